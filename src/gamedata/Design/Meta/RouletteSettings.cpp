// RouletteSettings: the lookup of the roulette settings.
#include "src/gamedata/Design/Meta/RouletteSettings.h"

#include "src/core/ResourceHandler.h"

std::shared_ptr<RouletteSettings> RouletteSettings::GetFile() { return ResourceHandler<RouletteSettings>::GetItem(); }
