// ParticleController_Effect: one reward flight of the interface: an icon emitter on an element,
// placed at the reward's source and played towards its counter after an optional delay, with
// the notifications its emitter raises. Cosmetic: the grant has already been made.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class IconEmitter;
namespace engine {
class RectNode;
class Transform;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class ParticleController_Effect : public engine::Component {
public:
    // Places and plays the flight once; a flight that has started ignores further starts.
    // source may be none (the screen centre); delay is game time.
    void StartEffect(engine::Transform* source, engine::Transform* target, float delay);
    void Play();
    void SetEffectIcon(const std::string& sprite);
    engine::RectNode* GetRect() const;
    IconEmitter* GetParticleSystem();
    void ClearEvents();

    // The emitter's notifications.
    void TriggerOnEffectStart();
    void TriggerOnParticleStart();
    void TriggerOnParticleFinish();
    void TriggerOnFirstParticleFinish();
    void TriggerOnLastParticleFinish();
    void TriggerOnEffectStop();

    int ParticlesCreated() const { return _particleCreated; }
    int ParticlesFinished() const { return _particleFinished; }

    void Update() override;

    // Handlers run in subscription order.
    std::vector<std::function<void()>> OnEffectStart;
    std::vector<std::function<void(int created)>> OnParticleStart;
    std::vector<std::function<void(int finished, int created)>> OnParticleFinish;
    std::vector<std::function<void()>> OnFirstParticleFinish;
    std::vector<std::function<void()>> OnLastParticleFinish;
    std::vector<std::function<void()>> OnEffectStop;

    // ---- Design values ----
    bool _destroyOnStop = true;

private:
    friend struct engine::TemplateFieldsOf<ParticleController_Effect>;
    void _Place();

    engine::Ref<engine::RectNode> _rect;
    engine::Ref<IconEmitter> _particle;
    engine::Ref<engine::Transform> _source;
    engine::Ref<engine::Transform> _target;
    bool _hadSource = false;
    float _delay = 0.0f;
    float _timer = -1.0f;  // >= 0 while waiting out the delay
    int _particleCreated = 0;
    int _particleFinished = 0;
};
