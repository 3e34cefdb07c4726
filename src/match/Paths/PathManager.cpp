// PathManager: finding the paths, the spawn path choice per side, the spatial queries over a
// side's paths and the marker blink.
#include "src/match/Paths/PathManager.h"

#include <algorithm>
#include <cfloat>
#include <functional>

#include "engine/core/SceneObject.h"
#include "engine/math/CurveJson.h"
#include "engine/render/Renderers.h"
#include "engine/templates/TemplateTypes.h"
#include "src/core/BetterRandom.h"
#include "src/core/BetterTimer.h"

using engine::Vector3;

// Gathers the path components on its node and the active nodes below at wake-up, then gives spawn
// code a path per side, answers distance queries and tints the path markers. The static calls go
// through Instance() and give none, zero or an empty list without a manager. Each side has its own
// path list and SpawnChoice, while both read the one _pathSelectionType. _Peak looks ahead and
// _Next stores the step; for Random the draw itself happens in _Peak. OnWake must run before
// markers can blink, because it records the colours that _RefreshMarkers starts from.
void PathManager::OnWake() {
    _paths = _FindPaths();
    _pathOffset = GetTransform()->LocalPosition();
    if (_paths.empty()) {
        Path* own = GetComponent<Path>();
        // Its children become the waypoints.
        if (!own) own = GetSceneObject()->AddComponent<Path>();
        _paths.emplace_back(own);
    }
    // One entry per marker, with white standing in for an empty reference, so that index i means
    // the same marker in both lists.
    _pathStartColors.clear();
    for (const auto& marker : _pathRenderers) _pathStartColors.push_back(marker ? marker->color : engine::Color::White);
    for (const auto& path : _paths) {
        if (path) path->SetPathMode(false);
    }
    // Runs after the loop over _paths, so a path held in both lists ends up in AI mode.
    for (const auto& path : _aiPlayerPaths) {
        if (path) path->SetPathMode(true);
    }
}

// Walks active-self nodes rather than asking for active ones: at wake-up the nodes below have
// not been activated yet.
std::vector<engine::Ref<Path>> PathManager::_FindPaths() {
    std::vector<engine::Ref<Path>> found;
    // A std::function because the lambda calls itself. A node's own paths are added before those
    // of its children, which fixes the indices that spawn choices and GetPath use.
    std::function<void(engine::SceneObject&)> visit = [&](engine::SceneObject& object) {
        for (Path* path : object.GetComponents<Path>()) found.emplace_back(path);
        for (engine::Transform* child : object.GetTransform()->Children()) {
            engine::SceneObject* below = child->GetSceneObject();
            // An inactive child drops its whole subtree. The manager's own node is visited without
            // this test.
            if (below->ActiveSelf()) visit(*below);
        }
    };
    visit(*GetSceneObject());
    return found;
}

// ---- spawn path choice ----

void PathManager::SetSelectionType(PathSelectionType type) {
    PathManager* manager = Instance();
    if (!manager) return;
    // The type is shared, so this switches the AI side too; lastPathIndex of both sides stays
    // where it was.
    manager->_pathSelectionType = type;
    manager->_playerChoice.pingPongDown = false;
}

void PathManager::ResetLastPathIndex() {
    // From -1 the next take gives path 0 for every type but Random: the cycles and the ping-pong
    // step up from -1, and None replaces an index outside the list with 0.
    if (PathManager* manager = Instance()) manager->_playerChoice.lastPathIndex = -1;
}

void PathManager::OverrideLastPathIndex(int index) {
    // The index counts as the last one used, not the next. With 4 paths and an override of 1,
    // Cycle takes path 2 next, while None stays on path 1.
    if (PathManager* manager = Instance()) manager->_playerChoice.lastPathIndex = index;
}

Path* PathManager::_At(const std::vector<engine::Ref<Path>>& paths, int index) {
    // Tested before the cast, which would turn a negative index into a huge one. An index in range
    // can still give none if the reference there is empty.
    if (index < 0 || index >= static_cast<int>(paths.size())) return nullptr;
    return paths[static_cast<std::size_t>(index)].Get();
}

namespace {

// With 3 paths the order is 0, 1, 2, 0. An index of -1 or one past the end also leads to 0.
int CycleStep(int index, int count) { return index + 1 >= count ? 0 : index + 1; }

// Turns the direction at either end. With a single path both ends are the same index, so the
// step is kept within the list: the choice stays on that path instead of stepping to -1.
int PingPongStep(int index, int count, bool& down) {
    // The turn comes before the step, so the end paths are not used twice in a row: 3 paths give
    // 0, 1, 2, 1, 0, 1.
    if (!down && index >= count - 1) {
        down = true;
    } else if (down && index <= 0) {
        down = false;
    }
    return std::clamp(index + (down ? -1 : 1), 0, std::max(count - 1, 0));
}

}  // namespace

Path* PathManager::_Next(int currentEnemyLine, bool aiTargets) {
    const auto& paths = _PathsOf(aiTargets);
    // A reference, so the steps below are stored in the side's own state. An empty list returns
    // before that state is changed.
    SpawnChoice& choice = _ChoiceOf(aiTargets);
    const int count = static_cast<int>(paths.size());
    if (count == 0) return nullptr;
    int& index = choice.lastPathIndex;
    switch (_pathSelectionType) {
        case PathSelectionType::Cycle: index = CycleStep(index, count); break;
        case PathSelectionType::PingPong: index = PingPongStep(index, count, choice.pingPongDown); break;
        // Takes what _Peak drew last; with two peeks in a row the later draw counts.
        case PathSelectionType::Random: index = choice.nextPathRandom; break;
        case PathSelectionType::CycleBatch:
            // A group keeps its path. The stored line is never reset with the index, so a wave
            // that starts with the previous wave's last line number would otherwise keep the
            // reset index -1 and get no path: an index outside the list always advances.
            if (currentEnemyLine != choice.enemyLine || index < 0 || index >= count) {
                choice.enemyLine = currentEnemyLine;
                index = CycleStep(index < 0 || index >= count ? -1 : index, count);
            }
            break;
        case PathSelectionType::None:
        default:
            // The index stays put once it is valid, so an override within the list holds for all
            // later spawns until it is changed.
            if (index < 0 || index >= count) index = 0;
            break;
    }
    return _At(paths, index);
}

Path* PathManager::_Peak(bool aiTargets) {
    const auto& paths = _PathsOf(aiTargets);
    SpawnChoice& choice = _ChoiceOf(aiTargets);
    const int count = static_cast<int>(paths.size());
    if (count == 0) return nullptr;
    const int index = choice.lastPathIndex;
    switch (_pathSelectionType) {
        case PathSelectionType::Random:
            choice.nextPathRandom = BetterRandom::Range(0, count);
            return _At(paths, choice.nextPathRandom);
        // This may turn pingPongDown at an end, but the index stays, so the following take agrees:
        // at index 2 of 3 the peek turns down and gives path 1, and _Next, already pointing down,
        // steps to 1 as well.
        case PathSelectionType::PingPong: return _At(paths, PingPongStep(index, count, choice.pingPongDown));
        case PathSelectionType::Cycle: return _At(paths, CycleStep(index, count));
        // The peek is not told an enemy line, so for CycleBatch it answers with the current
        // group's path, or path 0 before the first group.
        case PathSelectionType::CycleBatch:
        case PathSelectionType::None:
        default: return _At(paths, index < 0 || index >= count ? 0 : index);
    }
}

Path* PathManager::PeakNextPath() {
    PathManager* manager = Instance();
    return manager ? manager->_Peak(false) : nullptr;
}

Path* PathManager::PeakNextAIPath() {
    PathManager* manager = Instance();
    return manager ? manager->_Peak(true) : nullptr;
}

Path* PathManager::GetNextPath(int currentEnemyLine, bool aiTargets) {
    PathManager* manager = Instance();
    return manager ? manager->_Next(currentEnemyLine, aiTargets) : nullptr;
}

Path* PathManager::GetPath(int index) {
    PathManager* manager = Instance();
    return manager ? _At(manager->_paths, index) : nullptr;
}

Path* PathManager::GetAiPath(int index) {
    PathManager* manager = Instance();
    return manager ? _At(manager->_aiPlayerPaths, index) : nullptr;
}

// ---- spatial queries ----

Path* PathManager::GetClosestPath(const Vector3& point, bool aiTargets) {
    PathManager* manager = Instance();
    if (!manager) return nullptr;
    Path* best = nullptr;
    float bestDistance = FLT_MAX;
    for (const auto& ref : manager->_PathsOf(aiTargets)) {
        Path* path = ref.Get();
        if (!path) continue;
        const float distance = glm::distance(point, path->GetClosestPoint(point));
        // The !best test lets the first live path in whatever its distance, so a side with a live
        // path gets an answer.
        if (!best || distance < bestDistance) {
            best = path;
            bestDistance = distance;
        }
    }
    return best;
}

std::vector<Vector3> PathManager::GetPointsInRange(const Vector3& point, float range, bool aiTargets) {
    std::vector<Vector3> kept;
    PathManager* manager = Instance();
    if (!manager) return kept;
    for (const auto& ref : manager->_PathsOf(aiTargets)) {
        Path* path = ref.Get();
        if (!path) continue;
        // A spline path measures in its own space: keep only what is within range in the world.
        for (const Vector3& sample : path->GetPointsInRange(point, range)) {
            if (glm::distance(sample, point) <= range) kept.push_back(sample);
        }
    }
    return kept;
}

Vector3 PathManager::GetPathOffset() {
    PathManager* manager = Instance();
    return manager ? manager->_pathOffset : Vector3(0.0f);
}

int PathManager::GetNumberOfPaths() {
    PathManager* manager = Instance();
    return manager ? static_cast<int>(manager->_paths.size()) : 0;
}

float PathManager::GetMaxDistance() {
    // Works on a local copy: a call made before OnWake searches the scene for itself and leaves
    // _paths as it was.
    std::vector<engine::Ref<Path>> paths = _paths;
    if (paths.empty()) paths = _FindPaths();
    if (paths.empty()) return 1.0f;
    float longest = 0.0f;
    for (const auto& path : paths) {
        if (!path) continue;
        path->GetWaypoints();
        longest = std::max(longest, path->GetTotalDistance());
    }
    return longest;
}

float PathManager::GetMinDistance() {
    std::vector<engine::Ref<Path>> paths = _paths;
    if (paths.empty()) paths = _FindPaths();
    if (paths.empty()) return 1.0f;
    float shortest = FLT_MAX;
    for (const auto& path : paths) {
        if (!path) continue;
        path->GetWaypoints();
        shortest = std::min(shortest, path->GetTotalDistance());
    }
    return shortest;
}

// ---- marker blink ----

void PathManager::SetBlinking(bool blinking) {
    if (PathManager* manager = Instance()) manager->_SetBlinking(blinking);
}

void PathManager::_SetBlinking(bool blinking) {
    // A negative timer means off. Switching on again restarts the blink from its beginning, and
    // the refresh applies the change at once instead of waiting for Update, which returns early
    // when off.
    _blinkTimer = blinking ? 0.0f : -1.0f;
    _RefreshMarkers();
}

void PathManager::Update() {
    if (_blinkTimer < 0.0f) return;
    _blinkTimer += BetterTimer::DeltaTime();
    // Subtracts the period instead of setting 0, so the overshoot carries over and the rhythm
    // holds: 1.61 s becomes 0.01 s.
    if (_blinkTimer > BlinkPeriod) _blinkTimer -= BlinkPeriod;
    _RefreshMarkers();
}

void PathManager::_RefreshMarkers() {
    float t = 0.0f;
    if (_blinkTimer >= 0.0f) {
        // Folds the timer into a rise and a fall: 0.4 s gives 0.5, 0.8 s gives 1, and 1.2 s gives
        // 1.5, folded back to 0.5. When off, t stays 0, the start of the curve.
        t = _blinkTimer / BLINK_TIME;
        if (t > 1.0f) t = 2.0f - t;
    }
    // The curve can be set from the template, so its value is held to 0..1 to keep the tint
    // between the two colours.
    const float weight = std::clamp(_blinkCurve.Evaluate(t), 0.0f, 1.0f);
    const std::size_t count = std::min(_pathRenderers.size(), _pathStartColors.size());
    for (std::size_t i = 0; i < count; ++i) {
        engine::SpriteRenderer* marker = _pathRenderers[i].Get();
        if (!marker) continue;
        const engine::Color& start = _pathStartColors[i];
        // Blends from the recorded colour, not the current one; otherwise each frame's tint would
        // build on the last and the start colour would be lost.
        marker->color = start + (BLINK_COLOR - start) * weight;
    }
}

ENGINE_TEMPLATE_FIELDS(PathManager, fields) {
    // _paths is not registered, since OnWake finds it in the scene; the AI side's list comes from
    // the template alone.
    fields.Add("_aiPlayerPaths", &PathManager::_aiPlayerPaths)
        .Add("_pathRenderers", &PathManager::_pathRenderers)
        .Add("_blinkCurve", &PathManager::_blinkCurve)
        .Add("_pathSelectionType", &PathManager::_pathSelectionType);
}
