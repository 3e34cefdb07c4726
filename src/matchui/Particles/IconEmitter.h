// IconEmitter: the interface's particle emitter: copies of an icon burst out around the element
// and fly to an attractor point, one after another. It reports play, each emitted and arrived
// icon (the first and last arrivals too) and its stop to the flight on its object. Engine time.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

class ParticleController_Effect;
namespace engine {
class SceneObject;
class Transform;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class IconEmitter : public engine::Component {
public:
    void SetAttractor(engine::Transform* target) { _attractor = target; }
    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }
    void SetIcon(const std::string& sprite) { _iconSprite = sprite; }

    void Update() override;

    // ---- Design values ----
    engine::Ref<engine::SceneObject> _iconTemplate;  // an inactive child copied per icon
    int _count = 8;
    float _interval = 0.04f;  // seconds between two icons' starts
    float _flightTime = 0.5f;
    float _spreadRadius = 40.0f;

private:
    friend struct engine::TemplateFieldsOf<IconEmitter>;
    ParticleController_Effect* _Flight() const;

    engine::Ref<engine::Transform> _attractor;
    std::vector<engine::Ref<engine::Transform>> _icons;  // reused from play to play
    std::vector<engine::Vector3> _starts;
    std::string _iconSprite;
    float _time = 0.0f;
    int _emitted = 0;
    int _arrived = 0;
    bool _playing = false;
};
