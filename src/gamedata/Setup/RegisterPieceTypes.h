// The asset-type registration of the tower, hero, skill, music, flag and card-pack data.
#pragma once

// Registers GamePieceData, CharacterData, SkillData, BackgroundMusicData, CountryIconsData and
// GatchaSettings under their type names, and adds their content checks. Start-up calls it
// before the labelled assets load (tests that read content too); calling it again changes nothing.
void RegisterPieceSkillAndHeroTypes();
