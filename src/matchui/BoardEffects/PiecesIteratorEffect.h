// PiecesIteratorEffect: when the player picks a run-upgrade card, every tower the card concerns
// plays its card effect, a row at a time from the bottom of the board (only with the board
// effects of the A/B table on).
#pragma once

#include <vector>

#include "engine/core/AtomicEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "src/gamedata/Design/Upgrades/CardsParameters.h"

class GamePieceObject;

class PiecesIteratorEffect : public engine::Component {
public:
    // Top-left first: each position goes before the first listed one that lies lower (smaller
    // z) or, in the same row, further right (larger x); the indices into `positions`.
    static std::vector<int> SortTopLeftFirst(const std::vector<engine::Vector3>& positions);
    // Two z values lie in the same row when they differ by less than the larger of 1e-6 x the
    // larger magnitude and 8 x the smallest positive float.
    static bool SameRow(float a, float b);
    // The groups that play together for a picked card, bottom-right row first: indices into
    // `positions`.
    static std::vector<std::vector<int>> BottomUpRows(const std::vector<engine::Vector3>& positions);

    void Start() override;
    void OnDisable() override;
    void Update() override;

    // ---- Scene-set values ----
    float _firstDelay = 1.0f;
    float _delayBetweenPieces = 0.1f;

private:
    // One picked card's run: the rows still to play and the time to the next.
    struct Run {
        CardsParameters flags = CardsParameters::None;
        float wait = 0.0f;
        bool collected = false;
        std::vector<std::vector<engine::Ref<GamePieceObject>>> rows;
    };
    void _OnPickedCard(CardsParameters flags);
    static void _Collect(Run& run);
    std::vector<Run> _runs;
    engine::AtomicEvent<CardsParameters>::SubscriptionId _subscription = 0;
};
