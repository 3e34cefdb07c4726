// The board markers, their placement on the stage's cells, and the targets that follow them.
#include "src/matchui/Tutorials/TutorialSource.h"

#include <string>

#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "engine/templates/TemplateTypes.h"
#include "engine/text/Text.h"
#include "src/board/Grid/CellBehaviour.h"
#include "src/board/Placement/PlacementSystem.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/matchui/Tutorials/TutorialTarget.h"

namespace {

// Puts marker components on the board objects that the scene data names, and keeps interface
// rectangles over them. Update waits for PlayerBoard to return a board, filters the entries by the
// selected stage, finds each object with FindOnBoard and passes it to AddSource, which maps the
// kind string to a component type. A marker becomes its kind's current one when it is enabled; the
// matching target picks it up there and calls PlaceOver late in each frame.
bool AddSource(engine::SceneObject& cell, const std::string& kind) {
    if (kind == TutorialSourcePlacement::FirstTower) {
        cell.AddComponent<FirstTowerTutorialSource>();
    } else if (kind == TutorialSourcePlacement::SecondTower) {
        cell.AddComponent<SecondTowerTutorialSource>();
    } else if (kind == TutorialSourcePlacement::ThirdTower) {
        cell.AddComponent<ThirdTowerTutorialSource>();
    } else if (kind == TutorialSourcePlacement::FirstSkill) {
        cell.AddComponent<FirstSkillTutorialSource>();
    } else {
        return false;
    }
    return true;
}

// A board without cells is passed over, so a null result means "not yet" and Update asks again on
// the next frame.
PlacementSystem* PlayerBoard() {
    for (PlacementSystem* board : engine::FindAllOf<PlacementSystem>()) {
        if (!board->IsAiPlayer() && !board->GetCells().empty()) return board;
    }
    return nullptr;
}

// The board's cell of that name, else the first object of that name below the board (depth
// first, as the paths' waypoints lie there).
engine::SceneObject* FindNamed(engine::Transform& node, const std::string& name) {
    for (engine::Transform* child : node.Children()) {
        if (child->GetSceneObject()->Name() == name) return child->GetSceneObject();
        // A child's whole subtree is searched before its next sibling, so among duplicate names
        // the earlier branch wins, even with a deeper match.
        if (engine::SceneObject* below = FindNamed(*child, name)) return below;
    }
    return nullptr;
}

engine::SceneObject* FindOnBoard(const PlacementSystem& board, const std::string& name) {
    for (CellBehaviour* cell : board.GetCells()) {
        // The cell list may hold empty entries, so each one is tested before its name is read.
        if (cell && cell->GetSceneObject()->Name() == name) return cell->GetSceneObject();
    }
    return FindNamed(*board.GetTransform(), name);
}

}  // namespace

void TutorialSourcePlacement::Update() {
    if (_placed) return;
    const PlacementSystem* board = PlayerBoard();
    if (!board) return;
    // Set before the entries are walked: the pass happens once, and an entry that fails is logged
    // once instead of on each frame.
    _placed = true;
    const int stage = GameData::Stage_Selected();
    for (const Entry& entry : _entries) {
        // An entry for stage 2 is skipped while stage 3 is selected; one with stage -1 applies to
        // both.
        if (entry.Stage >= 0 && entry.Stage != stage) continue;
        engine::SceneObject* marked = FindOnBoard(*board, entry.Object);
        // A missing marker leaves its target where it is; the lesson still runs.
        if (!marked) {
            engine::Console::Error(engine::Text::Format(MissingObjectMessage, entry.Object));
        } else if (!AddSource(*marked, entry.Source)) {
            engine::Console::Error(engine::Text::Format(UnknownSourceMessage, entry.Source));
        }
    }
}

bool TutorialTargets::PlaceOver(engine::RectNode* rect, const engine::Vector3& world, const engine::Camera* camera) {
    if (!rect || !camera) return false;
    engine::Canvas* canvas = engine::Canvas::CanvasOf(rect);
    engine::RectNode* canvasRect = canvas ? engine::RectOf(canvas) : nullptr;
    if (!canvasRect) return false;
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    engine::Vector2 local{0.0f};
    // A screen-overlay canvas converts without a camera.
    if (!canvasRect->ScreenPointToLocalPoint({screen.x, screen.y}, canvas->EventCamera(), local)) return false;
    rect->SetAnchoredPosition(local);
    return true;
}

// Markers and targets register no fields; the cast only marks the parameter as used.
ENGINE_TEMPLATE_FIELDS(FirstTowerTutorialSource, fields) { (void)fields; }
ENGINE_TEMPLATE_FIELDS(SecondTowerTutorialSource, fields) { (void)fields; }
ENGINE_TEMPLATE_FIELDS(ThirdTowerTutorialSource, fields) { (void)fields; }
ENGINE_TEMPLATE_FIELDS(FirstSkillTutorialSource, fields) { (void)fields; }
// Only the entries come from scene data; _placed is run state and starts false.
ENGINE_TEMPLATE_FIELDS(TutorialSourcePlacement, fields) { fields.Add("_entries", &TutorialSourcePlacement::_entries); }
ENGINE_TEMPLATE_FIELDS(FirstTowerTutorialTarget, fields) { (void)fields; }
ENGINE_TEMPLATE_FIELDS(SecondTowerTutorialTarget, fields) { (void)fields; }
ENGINE_TEMPLATE_FIELDS(ThirdTowerTutorialTarget, fields) { (void)fields; }
ENGINE_TEMPLATE_FIELDS(FirstSkillTutorialTarget, fields) { (void)fields; }
