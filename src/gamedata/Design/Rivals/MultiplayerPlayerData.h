// MultiplayerPlayerData: a PvP rival's loadout, hero and skill, named by their ids.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"

class CharacterData;
class GamePieceData;
class SkillData;

struct MultiplayerPlayerData {
    std::vector<std::string> Loadout;  // tower ids; empty counts as not set
    std::string Hero;                  // a hero id, "" for none
    std::string Skill;                 // a skill id, "" for none

    // The towers of the loadout in order; ids that name no tower are left out.
    std::vector<std::shared_ptr<GamePieceData>> GetLoadout() const;
    std::shared_ptr<CharacterData> GetHero() const;
    std::shared_ptr<SkillData> GetSkill() const;

    bool operator==(const MultiplayerPlayerData&) const = default;

    ENGINE_JSON_RECORD(MultiplayerPlayerData, Loadout, Hero, Skill)
};
