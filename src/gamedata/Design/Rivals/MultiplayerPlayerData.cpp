// MultiplayerPlayerData: resolving the rival's ids to their assets.
#include "src/gamedata/Design/Rivals/MultiplayerPlayerData.h"

#include "src/gamedata/Design/Pieces/CharacterData.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Design/Pieces/SkillData.h"

// Turns the ids in a rival's record into shared assets, looking them up again on each call.
std::vector<std::shared_ptr<GamePieceData>> MultiplayerPlayerData::GetLoadout() const {
    std::vector<std::shared_ptr<GamePieceData>> towers;
    towers.reserve(Loadout.size());
    for (const std::string& id : Loadout) {
        // Unknown ids are dropped, so the result can be shorter than Loadout: with four ids and
        // the second unknown, the third tower moves to index 1.
        if (auto tower = GamePieceData::GetPiece(id)) towers.push_back(std::move(tower));
    }
    return towers;
}

std::shared_ptr<CharacterData> MultiplayerPlayerData::GetHero() const {
    return Hero.empty() ? nullptr : CharacterData::GetCharacter(Hero);
}

std::shared_ptr<SkillData> MultiplayerPlayerData::GetSkill() const {
    return Skill.empty() ? nullptr : SkillData::GetSkill(Skill);
}
