// PathManager: the per-match holder of both sides' enemy paths. It picks each spawned enemy's
// path by the stage's selection type with separate state per side, answers the nearest-path
// and points-in-range questions, and blinks the path markers while a skill is aimed.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"
#include "engine/templates/TemplateTypes.h"
#include "src/core/PrivateSingleton.h"
#include "src/gamedata/Design/Levels/PathSelectionType.h"
#include "src/match/Paths/Path.h"

namespace engine {
class SpriteRenderer;
}

class PathManager : public PrivateSingleton<PathManager> {
public:
    using PathSelectionType = ::PathSelectionType;

    // The colour the markers blink towards, (173, 255, 201, 255) / 255.
    static constexpr engine::Color BLINK_COLOR{0.6784314f, 1.0f, 0.7882353f, 1.0f};
    // Half a blink period.
    static constexpr float BLINK_TIME = 0.8f;

    // Set-up of the spawn path choice for a wave. SetSelectionType also points the player's
    // ping-pong upward; only the player's choice is ever reset or forced.
    static void SetSelectionType(PathSelectionType type);
    static void ResetLastPathIndex();
    static void OverrideLastPathIndex(int index);

    // The path the side's next spawn is expected to take, without moving its index (a Random
    // peek draws the index that the next GetNextPath then takes).
    static Path* PeakNextPath();
    static Path* PeakNextAIPath();
    // Advances the side's choice and returns the spawn path; none when the side has no path.
    static Path* GetNextPath(int currentEnemyLine, bool aiTargets);

    static Path* GetPath(int index);
    static Path* GetAiPath(int index);
    // The side's path whose closest point is nearest (the earlier path on a tie); none
    // without a manager or a path.
    static Path* GetClosestPath(const engine::Vector3& point, bool aiTargets);
    // Every sample point within range of the side's paths, path after path.
    static std::vector<engine::Vector3> GetPointsInRange(const engine::Vector3& point, float range, bool aiTargets);

    static void SetBlinking(bool blinking);
    static engine::Vector3 GetPathOffset();
    // The number of the player's paths.
    static int GetNumberOfPaths();

    // The smallest and largest length of the player's paths; 1 without a path.
    float GetMinDistance();
    float GetMaxDistance();
    void _SetBlinking(bool blinking);

    void OnWake() override;
    void Update() override;

private:
    friend struct engine::TemplateFieldsOf<PathManager>;

    // One side's spawn path choice.
    struct SpawnChoice {
        int lastPathIndex = -1;
        bool pingPongDown = false;
        int nextPathRandom = 0;
        int enemyLine = -1;
    };

    static constexpr float BlinkPeriod = 2.0f * BLINK_TIME;

    std::vector<engine::Ref<Path>>& _PathsOf(bool aiTargets) { return aiTargets ? _aiPlayerPaths : _paths; }
    SpawnChoice& _ChoiceOf(bool aiTargets) { return aiTargets ? _aiChoice : _playerChoice; }
    Path* _Peak(bool aiTargets);
    Path* _Next(int currentEnemyLine, bool aiTargets);
    static Path* _At(const std::vector<engine::Ref<Path>>& paths, int index);
    // The paths on the manager's node and its active nodes below, in scene order.
    std::vector<engine::Ref<Path>> _FindPaths();
    void _RefreshMarkers();

    std::vector<engine::Ref<Path>> _paths;
    std::vector<engine::Ref<Path>> _aiPlayerPaths;
    std::vector<engine::Ref<engine::SpriteRenderer>> _pathRenderers;
    std::vector<engine::Color> _pathStartColors;
    engine::Curve _blinkCurve = engine::Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    float _blinkTimer = -1.0f;
    engine::Vector3 _pathOffset{0.0f};
    PathSelectionType _pathSelectionType = PathSelectionType::None;
    SpawnChoice _playerChoice;
    SpawnChoice _aiChoice;
};
