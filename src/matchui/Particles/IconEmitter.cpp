// The icon flights of the interface particles.
#include "src/matchui/Particles/IconEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/templates/TemplateTypes.h"
#include "engine/ui/Image.h"
#include "src/core/BetterTimer.h"
#include "src/matchui/Particles/ParticleController_Effect.h"

// Flies a set of icon copies from a ring around the element to the attractor, driven by one clock
// and two counters. Play prepares copies and start points and resets the counters; Update then
// releases, moves and retires icons in index order, so those from _arrived up to _emitted are the
// ones in the air. Each stage is reported to the flight component on the same object, if there is
// one, and Stop closes the run.
ParticleController_Effect* IconEmitter::_Flight() const { return GetComponent<ParticleController_Effect>(); }

void IconEmitter::Play() {
    if (!_iconTemplate) return;
    const int count = std::max(_count, 0);
    // Copies are added just for the shortfall and the list is not shortened: after a play with 8
    // icons, one with 5 uses the first five again.
    while (static_cast<int>(_icons.size()) < count) {
        engine::SceneObject* copy = engine::Clone(_iconTemplate.Get(), GetTransform());
        _icons.emplace_back(copy->GetTransform());
    }
    // Start points are fixed at play time, while Update reads the target anew each frame, so a
    // moving attractor is followed.
    _starts.assign(static_cast<std::size_t>(count), GetTransform()->Position());
    // Evenly round the element: a flight looks the same each time, with no random draw.
    for (int i = 0; i < count; ++i) {
        // With 8 icons the step is 45 degrees: icon 0 starts to the right, icon 2 straight up.
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(std::max(count, 1));
        _starts[static_cast<std::size_t>(i)] += engine::Vector3(std::cos(angle), std::sin(angle), 0.0f) * _spreadRadius;
        if (!_iconSprite.empty())
            if (auto* image = _icons[static_cast<std::size_t>(i)]->GetSceneObject()->GetComponent<engine::Image>())
                image->SetSprite(_iconSprite);
    }
    _time = 0.0f;
    _emitted = 0;
    _arrived = 0;
    _playing = true;
    if (auto* flight = _Flight()) flight->TriggerOnEffectStart();
    // Nothing will fly, so the run ends within this call. _playing must already be true here, or
    // Stop would return without reporting the end.
    if (count == 0) Stop();
}

void IconEmitter::Stop() {
    // Keeps the stop report to one per run, even if Stop is called again.
    if (!_playing) return;
    _playing = false;
    for (auto& icon : _icons)
        if (icon) icon->GetSceneObject()->SetActive(false);
    if (auto* flight = _Flight()) flight->TriggerOnEffectStop();
}

void IconEmitter::Update() {
    if (!_playing) return;
    _time += BetterTimer::DeltaTimeUnscaled();
    const int count = static_cast<int>(_starts.size());
    const engine::Vector3 target = _attractor ? _attractor->Position() : GetTransform()->Position();
    // A loop rather than a test, so a long frame catches up: with 0.04 s between icons, a first
    // frame of 0.1 s releases icons 0, 1 and 2.
    while (_emitted < count && _time >= static_cast<float>(_emitted) * _interval) {
        if (auto& icon = _icons[static_cast<std::size_t>(_emitted)]) icon->GetSceneObject()->SetActive(true);
        ++_emitted;
        if (auto* flight = _Flight()) flight->TriggerOnParticleStart();
    }
    for (int i = _arrived; i < _emitted; ++i) {
        engine::Transform* icon = _icons[static_cast<std::size_t>(i)].Get();
        // Each icon's time counts from its own start. At 0.33 s, icon 2 left at 0.08 s and with a
        // 0.5 s flight is halfway, t = 0.5.
        const float t = std::clamp((_time - static_cast<float>(i) * _interval) / _flightTime, 0.0f, 1.0f);
        if (icon)
            icon->SetPosition(_starts[static_cast<std::size_t>(i)] +
                              (target - _starts[static_cast<std::size_t>(i)]) * t);
    }
    // Icons arrive in the order they left.
    while (_arrived < _emitted && _time - static_cast<float>(_arrived) * _interval >= _flightTime) {
        if (auto& icon = _icons[static_cast<std::size_t>(_arrived)]) icon->GetSceneObject()->SetActive(false);
        ++_arrived;
        ParticleController_Effect* flight = _Flight();
        // The first arrival is announced before its ordinary arrival report, the last one after
        // it.
        if (flight && _arrived == 1) flight->TriggerOnFirstParticleFinish();
        if (flight) flight->TriggerOnParticleFinish();
        if (flight && _arrived == count) flight->TriggerOnLastParticleFinish();
    }
    if (_arrived >= count) Stop();
}

// The attractor and the sprite are not listed; they come in through SetAttractor and SetIcon.
ENGINE_TEMPLATE_FIELDS(IconEmitter, fields) {
    fields.Add("_iconTemplate", &IconEmitter::_iconTemplate)
        .Add("_count", &IconEmitter::_count)
        .Add("_interval", &IconEmitter::_interval)
        .Add("_flightTime", &IconEmitter::_flightTime)
        .Add("_spreadRadius", &IconEmitter::_spreadRadius);
}
