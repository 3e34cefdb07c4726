// StageDataManagerHooks: connects the readers that wait for the stage economy (the rival and
// PvP data) to its formulas.
#pragma once

// Installs the player, weapon and hero power ratings and the PvP power of APSData into the
// rival data's readers, keeping every other reader as installed. Start-up calls it once after
// GameData::InstallServiceHooks; calling it again changes nothing.
void ConnectStageEconomyReaders();
