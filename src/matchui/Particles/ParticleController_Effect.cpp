// One reward flight: its delay, its placement and its notifications.
#include "src/matchui/Particles/ParticleController_Effect.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/templates/TemplateTypes.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Screen.h"
#include "src/core/BetterTimer.h"
#include "src/matchui/Particles/IconEmitter.h"

namespace {
// Carries one flight from request to clean-up. StartEffect stores the end points and either places
// the flight at once or lets Update count down the delay; placing it positions the object, hands
// the target to the emitter and plays it. The emitter then calls back through the Trigger methods,
// which keep the icon counts and pass each event to its subscribers. On the stop event the object
// can destroy itself.
template <class List, class... Args>
void RaiseAll(const List& handlers, Args... args) {
    // A handler may subscribe or clear: run a copy.
    const List copy = handlers;
    for (const auto& handler : copy)
        if (handler) handler(args...);
}
}  // namespace

engine::RectNode* ParticleController_Effect::GetRect() const { return _rect.Get(); }

IconEmitter* ParticleController_Effect::GetParticleSystem() {
    if (!_particle) _particle = GetComponent<IconEmitter>();
    return _particle.Get();
}

void ParticleController_Effect::StartEffect(engine::Transform* source, engine::Transform* target, float delay) {
    // _rect doubles as the started mark: once it is found, further calls are ignored.
    if (_rect) return;
    _rect = GetComponent<engine::RectNode>();
    if (!_rect) return;
    _source = source;
    // Remembers that a source was given, so Update can tell one that has gone from one that never
    // existed.
    _hadSource = source != nullptr;
    _target = target;
    _delay = delay;
    // The timer at zero starts the wait. With a delay of 0.5, Update adds frame times until 0.5 is
    // reached and places the flight on the following frame.
    if (delay > 0.0f) {
        _timer = 0.0f;
        return;
    }
    _Place();
}

void ParticleController_Effect::Update() {
    // A negative timer means that no wait is pending.
    if (_timer < 0.0f) return;
    // A source that disappears ends the wait at once.
    if (_timer < _delay && !(_hadSource && !_source)) {
        _timer += BetterTimer::DeltaTime();
        return;
    }
    // Cleared before placing, so the flight is not placed again next frame.
    _timer = -1.0f;
    _Place();
}

void ParticleController_Effect::_Place() {
    IconEmitter* emitter = GetParticleSystem();
    if (!emitter) return;
    // Without a source, or with one that has gone, the flight starts from the middle of the
    // screen. The position must be set before Play, which takes the icons' start points from it.
    if (engine::Transform* source = _source.Get())
        GetTransform()->SetPosition(source->Position());
    else
        GetTransform()->SetPosition({engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f, 0.0f});
    emitter->SetAttractor(_target.Get());
    emitter->Play();
}

void ParticleController_Effect::Play() {
    if (IconEmitter* emitter = GetParticleSystem()) emitter->Play();
}

void ParticleController_Effect::SetEffectIcon(const std::string& sprite) {
    if (IconEmitter* emitter = GetParticleSystem()) emitter->SetIcon(sprite);
}

void ParticleController_Effect::ClearEvents() {
    OnEffectStart.clear();
    OnParticleStart.clear();
    OnParticleFinish.clear();
    OnFirstParticleFinish.clear();
    OnLastParticleFinish.clear();
    OnEffectStop.clear();
}

void ParticleController_Effect::TriggerOnEffectStart() { RaiseAll(OnEffectStart); }
void ParticleController_Effect::TriggerOnParticleStart() { RaiseAll(OnParticleStart, ++_particleCreated); }
void ParticleController_Effect::TriggerOnParticleFinish() {
    ++_particleFinished;
    // Passes arrivals first, then icons released so far: (1, 3) means one has landed out of three
    // sent.
    RaiseAll(OnParticleFinish, _particleFinished, _particleCreated);
}
void ParticleController_Effect::TriggerOnFirstParticleFinish() { RaiseAll(OnFirstParticleFinish); }
void ParticleController_Effect::TriggerOnLastParticleFinish() { RaiseAll(OnLastParticleFinish); }

// Counts are reset before the handlers run, so a replay starts from zero. Destruction comes last,
// so the handlers still find the object.
void ParticleController_Effect::TriggerOnEffectStop() {
    _particleCreated = 0;
    _particleFinished = 0;
    RaiseAll(OnEffectStop);
    if (_destroyOnStop) engine::Destroy(GetSceneObject());
}

// Just the self-destruction flag is listed; source, target and delay arrive with StartEffect.
ENGINE_TEMPLATE_FIELDS(ParticleController_Effect, fields) {
    fields.Add("_destroyOnStop", &ParticleController_Effect::_destroyOnStop);
}
