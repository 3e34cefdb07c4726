// The rival places its skill through the same skill placement as the player: the rival board's
// own skill placement moves the skill object onto the aimed path point. Wired with the library,
// as the rival and the skills are built apart.
#include "engine/core/SceneObject.h"
#include "src/board/Rival/AI_Player.h"
#include "src/board/Skills/SkillObject.h"
#include "src/board/Skills/SkillsPlacementSystem.h"
#include "src/gamedata/Design/Pieces/SkillData.h"

namespace {

void PlaceRivalSkill(AI_Player& /*rival*/, engine::SceneObject& skillObject, const std::shared_ptr<SkillData>& skill,
                     bool isAi, const engine::Vector3& point) {
    auto* placed = skillObject.GetComponent<SkillObject>();
    if (!placed) return;
    placed->InitSkill(skill, isAi);
    for (SkillsPlacementSystem* placement : engine::FindAllOf<SkillsPlacementSystem>(true)) {
        if (placement->IsAiPlayer() == isAi) {
            placement->PlaceSkill(placed, point);
            return;
        }
    }
}

const bool installed = [] {
    AI_Player::SkillPlacement::PlaceSkill = &PlaceRivalSkill;
    return true;
}();

}  // namespace
