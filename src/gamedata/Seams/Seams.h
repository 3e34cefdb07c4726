// The game data's seams in one place: readers that a later piece of the game fills at start-up
// so that design data and the interface framework can call it. Each is filled by
// GameDataSetup::InstallHooks (the boot order, after the design-asset types are registered),
// except where said; an unfilled seam answers its neutral value and development builds report
// it once (SeamCheck).
#pragma once

// Tower card counts for card costs: filled from the progress store (GameData::InstallServiceHooks).
#include "src/gamedata/Seams/GatchaCardCount.h"
// The rival and PvP data's progress readers: filled from the progress store
// (GameData::InstallServiceHooks); their stage-economy readers by ConnectStageEconomyReaders.
#include "src/gamedata/Seams/RivalDataSources.h"
// The stage-economy half of the rival readers, connected right after the progress store's.
#include "src/gamedata/Seams/StageEconomyReaders.h"
// The blessing item's main-menu flag refresh: filled by the menu shell when the main menu
// starts (BlessingItemUI::SetMainMenuFlagsRefresher).
#include "src/gamedata/Blessings/BlessingItemUI.h"
// The services' interstitial rule reads the fixed A/B table and the attempts through
// ABShortcuts::SetInterRuleSources, filled by ConnectInterRule from GameDataSetup::InstallHooks.
#include "src/services/InterstitialRule.h"
