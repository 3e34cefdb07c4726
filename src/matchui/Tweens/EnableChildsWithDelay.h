// EnableChildsWithDelay: reveals the children of a container one by one when it is enabled,
// each with its sound while the board effects are on. Engine time.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
class Transform;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class EnableChildsWithDelay : public engine::Component {
public:
    // The sound of the n-th shown child (from 1): entry n while the list holds more than n
    // entries, else entry 0; empty for an empty list.
    static std::string ClipFor(int shownCount, const std::vector<std::string>& clips);

    bool IsSequenceDone() const { return _done; }

    void OnEnable() override;
    void Update() override;

    // ---- Design values ----
    engine::Ref<engine::Transform> _transform;  // the container; this object when unset
    float _delayStart = 0.2f;
    float _delayBetween = 0.1f;
    engine::Ref<engine::SceneObject> _excluded;
    bool _playSoundOnEnable = false;
    std::vector<std::string> _enableAudioClip;

private:
    friend struct engine::TemplateFieldsOf<EnableChildsWithDelay>;
    engine::Transform* _Container() const;

    std::vector<engine::Ref<engine::SceneObject>> _pending;  // children still to show, in order
    std::size_t _next = 0;
    int _shown = 0;
    float _wait = 0.0f;
    bool _started = false;  // the start delay has passed
    bool _done = true;
};
