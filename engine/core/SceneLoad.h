// An operation that finishes over frames (scene load and unload, asset loads);
// routines wait for it with co_await.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class SceneLoad {
public:
    virtual ~SceneLoad() = default;

    bool IsDone() const { return _isDone; }
    // 0..1; a scene load whose activation is held stops at 0.9.
    float Progress() const { return _progress; }

    // Scene loads only: while false the load stops at 0.9 and the scene is not activated.
    bool AllowSceneActivation() const { return _allowSceneActivation; }
    void SetAllowSceneActivation(bool allow) { _allowSceneActivation = allow; }

    // Called once on the main thread when the operation completes (at once when already done).
    void OnCompleted(std::function<void(SceneLoad&)> handler);

    // For the owner of the operation.
    void SetProgress(float progress) { _progress = progress; }
    void Complete();

private:
    bool _isDone = false;
    bool _allowSceneActivation = true;
    float _progress = 0.0f;
    std::vector<std::function<void(SceneLoad&)>> _completed;
};

using SceneLoadPtr = std::shared_ptr<SceneLoad>;

inline void SceneLoad::OnCompleted(std::function<void(SceneLoad&)> handler) {
    if (_isDone) {
        handler(*this);
        return;
    }
    _completed.push_back(std::move(handler));
}

inline void SceneLoad::Complete() {
    if (_isDone) return;
    _isDone = true;
    _progress = 1.0f;
    auto handlers = std::move(_completed);
    for (auto& handler : handlers) handler(*this);
}

}  // namespace engine
