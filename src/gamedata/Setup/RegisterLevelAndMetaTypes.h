// The asset-type registrations of the level, wave, reward, meta settings and rival data.
#pragma once

// Registers every design asset type of that data under its class name, and their content
// checks; start-up and tests call it before loading content. Calling it again is harmless.
void RegisterLevelRewardAndRivalTypes();
