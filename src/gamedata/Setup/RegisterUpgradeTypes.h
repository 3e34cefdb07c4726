// The asset-type registrations of the upgrade cards and the player parameters.
#pragma once

// Registers UpgradeData, UpgradeSolverData, UpgradeTemplateData, PlayerParametersData and
// SolverData under their class names, and their content check; start-up and tests call it
// before loading content. Calling it again is harmless.
void RegisterUpgradeAndParameterTypes();
