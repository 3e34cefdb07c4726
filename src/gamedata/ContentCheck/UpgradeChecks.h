// The content checks of the upgrade cards and the player parameters: ids that resolve, lists
// on which the card-template choice ends, and entries the game would silently pass over.
#pragma once

#include "src/gamedata/ContentCheck/ContentCheck.h"

void CheckUpgradeAndParameterContent(const ContentPack& pack, ContentReport& report);
