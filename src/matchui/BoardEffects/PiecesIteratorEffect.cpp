// The upgrade-pick effect on the towers a picked card concerns.
#include "src/matchui/BoardEffects/PiecesIteratorEffect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/templates/TemplateTypes.h"
#include "src/board/Pieces/GamePieceObject.h"
#include "src/core/BetterTimer.h"
#include "src/gamedata/ABTests/ABShortcuts.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Stats/StatsManager.h"
#include "src/services/Mobile/GameManager.h"
#include "src/towers/Towers/TowerBase.h"

// Plays the picked-card effect on the matching towers, one row at a time from the lowest z up.
// Each pick queues a Run with its own wait; Update counts it down, collects the towers when it
// first expires, then plays a row per interval until the run is empty and erased. Rows are told
// apart by SameRow, whose tolerance grows with the values, about 0.001 at z = 1000; its tiny floor
// keeps it above zero, so that two zeros still match.
bool PiecesIteratorEffect::SameRow(float a, float b) {
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(a - b) < tolerance;
}

std::vector<int> PiecesIteratorEffect::SortTopLeftFirst(const std::vector<engine::Vector3>& positions) {
    std::vector<int> order;
    for (int i = 0; i < static_cast<int>(positions.size()); ++i) {
        const engine::Vector3& p = positions[i];
        // Inserts before the first listed position that belongs after this one; equal positions
        // keep their input order.
        auto at = std::find_if(order.begin(), order.end(), [&](int listed) {
            const engine::Vector3& q = positions[listed];
            if (SameRow(p.z, q.z)) return p.x < q.x;
            return p.z > q.z;
        });
        order.insert(at, i);
    }
    return order;
}

std::vector<std::vector<int>> PiecesIteratorEffect::BottomUpRows(const std::vector<engine::Vector3>& positions) {
    std::vector<int> order = SortTopLeftFirst(positions);
    // Reversing also turns each row right to left: (x 0, z 1), (x 1, z 1), (x 0, z 0) sort as 0,
    // 1, 2 and give the rows {2} and {1, 0}.
    std::reverse(order.begin(), order.end());
    std::vector<std::vector<int>> rows;
    for (int index : order) {
        // Compared with the row's first piece, not its latest, so small differences cannot add up
        // along a row.
        if (rows.empty() || !SameRow(positions[rows.back().front()].z, positions[index].z)) rows.emplace_back();
        rows.back().push_back(index);
    }
    return rows;
}

void PiecesIteratorEffect::Start() {
    if (!Mobile::GameManager::IsLoaded() || !ABShortcuts::GameplayEffectsOn()) return;
    engine::Ref<PiecesIteratorEffect> self(this);
    _subscription = StatsManager::OnPickedCard().Add([self](CardsParameters flags) {
        if (PiecesIteratorEffect* effect = self.Get()) effect->_OnPickedCard(flags);
    });
}

void PiecesIteratorEffect::OnDisable() {
    if (_subscription != 0) StatsManager::OnPickedCard().Remove(_subscription);
    _subscription = 0;
}

void PiecesIteratorEffect::_OnPickedCard(CardsParameters flags) { _runs.push_back(Run{flags, _firstDelay, false, {}}); }

void PiecesIteratorEffect::_Collect(Run& run) {
    // Set before the early return, so that a run that finds no towers is still erased by Update.
    run.collected = true;
    const auto towers = LevelManager::GetTowers();
    if (!towers || run.flags == CardsParameters::None) return;
    std::vector<GamePieceObject*> pieces;
    std::vector<engine::Vector3> positions;
    for (MatchLinks::ITower* tower : *towers) {
        // Towers that are not a TowerBase give null here and are skipped. Pieces and positions are
        // filled together, so one index serves both.
        auto* base = dynamic_cast<TowerBase*>(tower);
        GamePieceObject* piece = base ? base->GetGamePieceObject() : nullptr;
        if (!piece || !piece->IsContainsFlag(run.flags)) continue;
        pieces.push_back(piece);
        positions.push_back(piece->GetTransform()->Position());
    }
    for (const auto& row : BottomUpRows(positions)) {
        run.rows.emplace_back();
        for (int index : row) run.rows.back().emplace_back(pieces[index]);
    }
}

// Each picked card runs on its own; the waits follow the engine clock, not the game speed.
void PiecesIteratorEffect::Update() {
    const float delta = BetterTimer::DeltaTimeUnscaled();
    for (Run& run : _runs) {
        run.wait -= delta;
        // Every pass removes a row, so the loop ends even with an interval of 0; a long frame may
        // play several rows.
        while (run.wait <= 0.0f) {
            if (!run.collected) _Collect(run);
            if (run.rows.empty()) break;
            bool played = false;
            for (const auto& piece : run.rows.front()) {
                if (GamePieceObject* found = piece.Get()) {
                    found->PlayPickedCardEffect();
                    played = true;
                }
            }
            run.rows.erase(run.rows.begin());
            // Towers gone since the pick are passed over without a wait.
            if (played) run.wait += _delayBetweenPieces;
        }
    }
    // Erased after the loop, since removing runs inside it would invalidate the iteration. A run
    // still waiting also has no rows, hence the test of the collected flag.
    std::erase_if(_runs, [](const Run& run) { return run.collected && run.rows.empty(); });
}

ENGINE_TEMPLATE_FIELDS(PiecesIteratorEffect, fields) {
    fields.Add("_firstDelay", &PiecesIteratorEffect::_firstDelay)
        .Add("_delayBetweenPieces", &PiecesIteratorEffect::_delayBetweenPieces);
}
