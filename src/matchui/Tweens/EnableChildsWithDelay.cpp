// Children shown one by one.
#include "src/matchui/Tweens/EnableChildsWithDelay.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/templates/TemplateTypes.h"
#include "src/core/BetterTimer.h"
#include "src/gamedata/ABTests/ABShortcuts.h"
#include "src/services/Audio/AudioManager.h"

// Hides the container's children when enabled, then shows them one by one on unscaled time.
// OnEnable rebuilds the queue and resets the counters, so each enabling restarts the sequence;
// Update counts _wait down, shows the next child and may play the clip that ClipFor picks, which
// is the first one when the list is too short.
std::string EnableChildsWithDelay::ClipFor(int shownCount, const std::vector<std::string>& clips) {
    if (clips.empty()) return {};
    const auto n = static_cast<std::size_t>(shownCount);
    return clips.size() > n ? clips[n] : clips[0];
}

engine::Transform* EnableChildsWithDelay::_Container() const {
    return _transform ? _transform.Get() : GetTransform();
}

void EnableChildsWithDelay::OnEnable() {
    _done = false;
    _pending.clear();
    engine::Transform* container = _Container();
    for (engine::Transform* child : container->Children()) {
        child->GetSceneObject()->SetActive(false);
        // The excluded child is hidden like the others but not queued, so it stays hidden here.
        if (child->GetSceneObject() != _excluded.Get()) _pending.emplace_back(child->GetSceneObject());
    }
    _next = 0;
    _shown = 0;
    _started = false;
    _wait = _delayStart;
}

void EnableChildsWithDelay::Update() {
    if (_done) return;
    _wait -= BetterTimer::DeltaTimeUnscaled();
    if (_wait > 0.0f) return;
    if (!_started) {
        _started = true;
        // A separate container is activated only after the start delay, when its children are
        // already hidden.
        if (engine::Transform* container = _Container(); container != GetTransform())
            container->GetSceneObject()->SetActive(true);
    }
    if (_next >= _pending.size()) {
        _done = true;
        return;
    }
    // An empty reference does not raise _shown, but still uses up its delay.
    if (engine::SceneObject* child = _pending[_next].Get()) {
        child->SetActive(true);
        ++_shown;
        if (_playSoundOnEnable && !_enableAudioClip.empty() && ABShortcuts::GameplayEffectsOn())
            Audio::AudioManager::PlaySfx(ClipFor(_shown, _enableAudioClip));
    }
    ++_next;
    // Adding carries the overrun over: a _wait of -0.02 with a delay of 0.1 leaves 0.08. At most
    // one child is shown per update.
    _wait += _delayBetween;
}

ENGINE_TEMPLATE_FIELDS(EnableChildsWithDelay, fields) {
    fields.Add("_transform", &EnableChildsWithDelay::_transform)
        .Add("_delayStart", &EnableChildsWithDelay::_delayStart)
        .Add("_delayBetween", &EnableChildsWithDelay::_delayBetween)
        .Add("_excluded", &EnableChildsWithDelay::_excluded)
        .Add("_playSoundOnEnable", &EnableChildsWithDelay::_playSoundOnEnable)
        .Add("_enableAudioClip", &EnableChildsWithDelay::_enableAudioClip);
}
