// The stage preview's board.
#include "src/matchui/Hud/PreviewManager.h"

#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderers.h"
#include "engine/templates/SceneTemplate.h"
#include "engine/templates/TemplateTypes.h"
#include "src/gamedata/Design/Levels/Stages.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/matchui/Tweens/DirectionIndicator.h"

// Shows a copy of the selected stage's board under this object and replaces it when the selection
// changes. _Show turns the selection into a stage index, loads that stage's board template and
// clones it, then hides the background and arrows and colours the cells through
// CellPreviewController. Update compares the selection with the one last shown and removes the old
// copy before calling _Show again.
void CellPreviewController::SetColor(const engine::Color& color) {
    if (!_spriteRenderer) _spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (_spriteRenderer) _spriteRenderer->color = color;
}

int PreviewManager::PreviewStageIndex(int selected, int stageCount, int skipInLoop) {
    if (stageCount <= 0) return -1;
    // With 10 stages and skipInLoop 3 the loop is 7 long, so selections 10 to 16 map to stages 3
    // to 9, and 17 comes back to 3.
    const int loop = stageCount - skipInLoop;
    // A loop of no stages would never end: stay on the last one.
    if (loop <= 0) return selected < stageCount ? selected : stageCount - 1;
    while (selected >= stageCount) selected -= loop;
    return selected;
}

void PreviewManager::OnWake() { _Show(); }

void PreviewManager::Update() {
    if (GameData::Stage_Selected() == _currentLevelIndex) return;
    if (_currentlevel) engine::DestroyNow(_currentlevel.Get());
    // _Show can return without a new board, so the reference is emptied first; ShownBoard then
    // gives nothing rather than the removed copy.
    _currentlevel = nullptr;
    _Show();
}

void PreviewManager::_Show() {
    const auto stages = Stages::GetFile();
    if (!stages) return;
    const int index = PreviewStageIndex(GameData::Stage_Selected(), static_cast<int>(stages->StagesInformation.size()),
                                        stages->SkipInLoop);
    if (index < 0) return;
    const auto level = stages->StagesInformation[static_cast<std::size_t>(index)].GetLevelData();
    // A missing stage or board leaves the preview empty; it is tried again while the selection differs.
    if (!level || level->LevelTemplate.empty()) return;
    const auto board = engine::Assets::Load<engine::SceneTemplate>(level->LevelTemplate);
    if (!board) return;
    engine::SceneObject* shown = board->Clone(GetTransform());
    _currentlevel = shown;
    // Stores the raw selection, not the looped index, because Update compares against the raw one.
    // Storing 5 for a selection of 12 would rebuild the board every frame.
    _currentLevelIndex = GameData::Stage_Selected();
    if (engine::Transform* background = shown->GetTransform()->Find(BackgroundName))
        background->GetSceneObject()->SetActive(false);
    for (CellPreviewController* cell : shown->ComponentsInChildren<CellPreviewController>(true))
        cell->SetColor(_cellsColor);
    for (DirectionIndicator* arrows : shown->ComponentsInChildren<DirectionIndicator>(true))
        arrows->GetSceneObject()->SetActive(false);
}

ENGINE_TEMPLATE_FIELDS(CellPreviewController, fields) {
    fields.Add("_spriteRenderer", &CellPreviewController::_spriteRenderer);
}

ENGINE_TEMPLATE_FIELDS(PreviewManager, fields) { fields.Add("_cellsColor", &PreviewManager::_cellsColor); }
