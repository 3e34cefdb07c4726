// The board's row-by-row entrance.
#include "src/matchui/BoardEffects/GridCellsIteratorEffect.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/CurveJson.h"
#include "engine/templates/TemplateTypes.h"
#include "src/board/Grid/CellBehaviour.h"
#include "src/board/Placement/PlacementSystem.h"
#include "src/core/BetterTimer.h"
#include "src/matchui/BoardEffects/BoardEffectsGate.h"
#include "src/matchui/BoardEffects/GridCellAnimator.h"
#include "src/services/Audio/AudioManager.h"

// Runs the board's entrance on unscaled time. Start plays at once on an initialised board, or
// subscribes and waits for it; _Play only arms the first wait. When that wait runs out, Update
// collects the rows, then starts the animators of one row after another, adding each row's delay
// to the wait. Cells are therefore chosen when the first row is due, not when the board becomes
// ready.
int GridCellsIteratorEffect::RowKey(float z) {
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<int>(std::nearbyint(z));
}

std::vector<std::vector<int>> GridCellsIteratorEffect::Rows(const std::vector<float>& depths) {
    // The descending map puts the largest key first: depths 2.1, 0.9, 1.8 have keys 2, 1, 2 and
    // give the rows {0, 2} and {1}.
    std::map<int, std::vector<int>, std::greater<>> byKey;
    for (int i = 0; i < static_cast<int>(depths.size()); ++i) byKey[RowKey(depths[i])].push_back(i);
    std::vector<std::vector<int>> rows;
    rows.reserve(byKey.size());
    for (auto& [key, cells] : byKey) rows.push_back(std::move(cells));
    return rows;
}

float GridCellsIteratorEffect::RowDelay(int index, int rowCount) const {
    if (!_useLerpedDelay) return _fixedDelay;
    // A single row takes t = 0, which avoids dividing by zero. With three rows, index 1 gives t =
    // 0.5, and a linear curve from 0.2 to 0.02 gives 0.11 s.
    const float t = rowCount < 2 ? 0.0f : static_cast<float>(index) / static_cast<float>(rowCount - 1);
    return _delayStart + (_delayEnd - _delayStart) * std::clamp(_delayCurve.Evaluate(t), 0.0f, 1.0f);
}

void GridCellsIteratorEffect::Start() {
    if (!BoardEffectsGate::MatchKnown()) return;
    if (!ABShortcuts::GameplayEffectsOn()) {
        SetEnabled(false);
        return;
    }
    PlacementSystem* board = GetComponent<PlacementSystem>();
    if (!board) return;
    _placementSystem = board;
    if (board->IsInit()) {
        _Play();
        return;
    }
    // The callback holds a handle, not a raw pointer, so it does nothing if this component is gone
    // when the event comes.
    engine::Ref<GridCellsIteratorEffect> self(this);
    _subscription = board->Initialized().Add([self] {
        if (GridCellsIteratorEffect* effect = self.Get()) {
            effect->_Unsubscribe();
            effect->_Play();
        }
    });
}

void GridCellsIteratorEffect::OnDestroy() { _Unsubscribe(); }

void GridCellsIteratorEffect::_Unsubscribe() {
    if (_subscription != 0)
        if (PlacementSystem* board = _placementSystem.Get()) board->Initialized().Remove(_subscription);
    // Zero stands for no subscription; clearing the id even when the board is gone makes a
    // repeated call harmless.
    _subscription = 0;
}

void GridCellsIteratorEffect::_Play() {
    if (_playing || _collected) return;  // once per scene
    _playing = true;
    _wait = _firstDelay;
}

void GridCellsIteratorEffect::_CollectRows() {
    // Set before the board is checked, so a lost board leaves no rows and Update ends the entrance
    // instead of collecting again.
    _collected = true;
    PlacementSystem* board = _placementSystem.Get();
    if (!board) return;
    std::vector<CellBehaviour*> cells;
    std::vector<float> depths;
    for (CellBehaviour* cell : board->GetCells()) {
        // Cells that cannot animate are dropped before grouping, so they form no row that would
        // cost a wait and a sound.
        if (!cell || !cell->GetSceneObject()->ActiveInHierarchy() || !cell->GetComponent<GridCellAnimator>()) continue;
        cells.push_back(cell);
        depths.push_back(cell->GetTransform()->Position().z);
    }
    const auto rows = Rows(depths);
    const int count = static_cast<int>(rows.size());
    for (int i = 0; i < count; ++i) {
        Row row;
        row.delay = RowDelay(i, count);
        for (int index : rows[i]) row.cells.emplace_back(cells[index]);
        _rows.push_back(std::move(row));
    }
    // Reversed after the delays are set, so each row keeps its own: waits of 0.2, 0.11 and 0.02
    // are then played as 0.02, 0.11 and 0.2.
    if (_direction == Direction::BottomToTop) std::reverse(_rows.begin(), _rows.end());
}

void GridCellsIteratorEffect::Update() {
    if (!_playing) return;
    _wait -= BetterTimer::DeltaTimeUnscaled();
    // Overdue time carries over, so a long frame can start several rows: a wait of -0.15 with
    // delays of 0.1 plays two rows and leaves 0.05. The last row's delay also runs out before
    // playing ends.
    while (_playing && _wait <= 0.0f) {
        if (!_collected) _CollectRows();
        if (_next >= _rows.size()) {
            _playing = false;
            _rows.clear();
            break;
        }
        Row& row = _rows[_next++];
        for (const auto& cell : row.cells)
            if (CellBehaviour* found = cell.Get())
                if (auto* animator = found->GetComponent<GridCellAnimator>()) animator->PlayEntranceAnimation();
        if (_playRowSound) {
            if (_rowSoundDelay <= 0.0f)
                PlayRowSound();
            else
                CallLater(PlayRowSoundMethod, _rowSoundDelay);
        }
        _wait += row.delay;
    }
}

void GridCellsIteratorEffect::PlayRowSound() { Audio::AudioManager::PlaySfx(_rowAudioClip); }

void GridCellsIteratorEffect::RegisterMethods(engine::MethodTable& table) {
    // CallLater asks for the method by this same name, so the delayed sound depends on this entry.
    table.Add(PlayRowSoundMethod, &GridCellsIteratorEffect::PlayRowSound);
}

ENGINE_TEMPLATE_FIELDS(GridCellsIteratorEffect, fields) {
    fields.Add("_direction", &GridCellsIteratorEffect::_direction)
        .Add("_firstDelay", &GridCellsIteratorEffect::_firstDelay)
        .Add("_fixedDelay", &GridCellsIteratorEffect::_fixedDelay)
        .Add("_useLerpedDelay", &GridCellsIteratorEffect::_useLerpedDelay)
        .Add("_delayStart", &GridCellsIteratorEffect::_delayStart)
        .Add("_delayEnd", &GridCellsIteratorEffect::_delayEnd)
        .Add("_delayCurve", &GridCellsIteratorEffect::_delayCurve)
        .Add("_playRowSound", &GridCellsIteratorEffect::_playRowSound)
        .Add("_rowAudioClip", &GridCellsIteratorEffect::_rowAudioClip)
        .Add("_rowSoundDelay", &GridCellsIteratorEffect::_rowSoundDelay);
}
