// Start-up wiring of the game data: every design-asset type registered before the labelled
// assets load, and the progress store connected to the services that read it.
#pragma once

namespace GameDataSetup {

// Safe to call more than once; types already registered are kept.
void RegisterAssetTypes();
// After RegisterAssetTypes: the interstitial rule, card counts and rival sources read the store.
void InstallHooks();

}  // namespace GameDataSetup
