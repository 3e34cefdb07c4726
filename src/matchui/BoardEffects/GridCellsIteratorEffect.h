// GridCellsIteratorEffect: the board's entrance once it has been set up: its cells appear a row
// at a time (rows by rounded world depth), each row with its sound. Engine time: the game
// speed does not hurry the rows. Only with the board effects of the A/B table on.
#pragma once

#include <string>
#include <vector>

#include "engine/core/AtomicEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Curve.h"

class CellBehaviour;
class PlacementSystem;
namespace engine {
class MethodTable;
}

class GridCellsIteratorEffect : public engine::Component {
public:
    enum class Direction { TopToBottom = 0, BottomToTop = 1 };
    static constexpr const char* PlayRowSoundMethod = "PlayRowSound";

    // The key of the row a cell at world depth z joins: z rounded to the nearest whole number,
    // halves to the even one.
    static int RowKey(float z);
    // Indices into `depths` grouped by row key, rows largest key first, list order within.
    static std::vector<std::vector<int>> Rows(const std::vector<float>& depths);
    // The wait after the row at `index` of the largest-first order of `rowCount` rows.
    float RowDelay(int index, int rowCount) const;

    void PlayRowSound();
    // The rows still to play, or a wait still running.
    bool IsPlaying() const { return _playing; }

    void Start() override;
    void OnDestroy() override;
    void Update() override;
    static void RegisterMethods(engine::MethodTable& table);

    // ---- Scene-set values ----
    Direction _direction = Direction::TopToBottom;
    float _firstDelay = 1.0f;
    float _fixedDelay = 0.1f;
    bool _useLerpedDelay = false;
    float _delayStart = 0.2f;
    float _delayEnd = 0.02f;
    engine::Curve _delayCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    bool _playRowSound = true;
    std::string _rowAudioClip;
    float _rowSoundDelay = 0.1f;

private:
    void _Play();
    void _CollectRows();
    void _Unsubscribe();

    engine::Ref<PlacementSystem> _placementSystem;
    engine::AtomicEvent<>::SubscriptionId _subscription = 0;
    bool _playing = false;
    bool _collected = false;
    float _wait = 0.0f;
    // Rows in playing order, each with its wait.
    struct Row {
        std::vector<engine::Ref<CellBehaviour>> cells;
        float delay = 0.0f;
    };
    std::vector<Row> _rows;
    std::size_t _next = 0;
};
