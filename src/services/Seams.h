// The service packages' seams in one place: readers that the game data fill at start-up.
// An unfilled seam answers its neutral value and development builds report it once (SeamCheck).
#pragma once

// The interstitial rule's two inputs (the fixed A/B table's "Inters" test and the match
// attempts): filled by the game data's start-up wiring (GameDataSetup::InstallHooks).
#include "src/services/InterstitialRule.h"
