// The sequencer's creation, enable and disable handling, its operations and its two routines.
#include "src/services/Sequencer/EasySequencer.h"

#include "engine/ui/CanvasGroup.h"
#include "src/services/Sequencer/ISequencer.h"
#include "src/services/Sequencer/Sequences.h"
#include "src/services/Sequencer/Tweens.h"

// Plays a list of objects in and out, entry by entry, by starting a tween for each towards its
// shown or its start value. Creation records the home positions and puts the entries in their
// start state; enabling can start the reveal, and disabling hides the entries again unless
// _onlyShake is set. Both routines take Move positions from _HomeOf and start tweens through
// _Animate. Neither waits for a tween to finish, only for the delays and, in the reveal, for
// nested sequences.
void EasySequencer::OnWake() {
    for (const AnimationSettings& entry : _objectsToEnable.Objects) {
        engine::SceneObject* object = entry.Target.Get();
        if (!object) continue;
        engine::Transform* transform = object->GetTransform();
        if (entry.AnimationType == AnimationType::Move) {
            // Called for its side effect: the home has to be recorded before the next line moves
            // the object, or the start offset would later count as its home.
            _HomeOf(*object);
            transform->SetLocalPosition(entry.Origin);
        } else if (entry.AnimationType == AnimationType::Scale) {
            transform->SetLocalScale(entry.Origin);
        }
        if (!_onlyShake) object->SetActive(false);
    }
}

void EasySequencer::OnEnable() {
    if (_enableOnStart) EnableObjects();
}

void EasySequencer::OnDisable() {
    if (_onlyShake) return;
    for (const AnimationSettings& entry : _objectsToEnable.Objects) {
        engine::SceneObject* object = entry.Target.Get();
        if (!object) continue;
        if (entry.AnimationType == AnimationType::Move) {
            // Computed from the recorded home, not from the current position, so an object caught
            // halfway through its intro does not drift. Home (100, 0, 0) with Origin (0, -50, 0)
            // gives (100, -50, 0) every time.
            object->GetTransform()->SetLocalPosition(_HomeOf(*object) + entry.Origin);
        } else if (entry.AnimationType == AnimationType::Scale) {
            object->GetTransform()->SetLocalScale(engine::Vector3Zero);
        }
        object->SetActive(false);
    }
}

engine::Vector3 EasySequencer::_HomeOf(engine::SceneObject& object) {
    for (const auto& [held, home] : _originalPositions) {
        if (held.Get() == &object) return home;
    }
    // The first record stands: an object listed twice would otherwise take the start offset
    // of its first entry as its home.
    const engine::Vector3 home = object.GetTransform()->LocalPosition();
    _originalPositions.emplace_back(&object, home);
    return home;
}

void EasySequencer::EnableObjects() { StartRoutine(EnableObjectsInSequence()); }

void EasySequencer::ReplayAnimation() {
    // With _onlyShake the objects stay visible during the start delay and the intros replay over
    // them.
    if (!_onlyShake) DisableAllObjects();
    StartRoutine(EnableObjectsInSequence());
}

void EasySequencer::DisableObject() { StartRoutine(DisableInReverse(true)); }

void EasySequencer::PlayInReverse() { StartRoutine(DisableInReverse(true)); }

void EasySequencer::PlayIReverseNoDelay() { StartRoutine(DisableInReverse(false)); }

// Activates without intro or delay and leaves scale, position and opacity alone, so an entry still
// at its start scale appears at that scale.
void EasySequencer::EnableAllObjects() {
    for (const AnimationSettings& entry : _objectsToEnable.Objects) {
        if (engine::SceneObject* object = entry.Target.Get()) object->SetActive(true);
    }
}

// Only deactivates; unlike OnDisable it resets no scale or position. The reveal sets the start
// values itself, so a replay still begins correctly.
void EasySequencer::DisableAllObjects() {
    for (const AnimationSettings& entry : _objectsToEnable.Objects) {
        if (engine::SceneObject* object = entry.Target.Get()) object->SetActive(false);
    }
}

// Starts the tween towards the given value and returns without waiting. A Fade takes its target
// opacity from the x component alone. The tween package is handed a finished curve, while
// Sequences gets the ease type and builds the curve itself.
void EasySequencer::_Animate(const AnimationSettings& entry, engine::SceneObject& object, const engine::Vector3& to) {
    const bool tween = _operationType == OperationType::Tween;
    engine::Transform* transform = object.GetTransform();
    switch (entry.AnimationType) {
        case AnimationType::Scale:
            if (tween) {
                Tweens::Scale(transform, to, entry.AnimationDuration, Sequences::GetAnimationCurve(entry.EasingType));
            } else {
                Sequences::Scale(transform, to, entry.AnimationDuration, entry.EasingType, _operationType);
            }
            break;
        case AnimationType::Move:
            if (tween) {
                Tweens::LocalMove(transform, to, entry.AnimationDuration,
                                  Sequences::GetAnimationCurve(entry.EasingType));
            } else {
                Sequences::LocalMove(transform, to, entry.AnimationDuration, entry.EasingType, _operationType);
            }
            break;
        case AnimationType::Fade: {
            engine::CanvasGroup* group = object.GetComponent<engine::CanvasGroup>();
            if (!group) break;
            if (tween) {
                Tweens::Fade(group, to.x, entry.AnimationDuration, Sequences::GetAnimationCurve(entry.EasingType));
            } else {
                Sequences::Fade(group, to.x, entry.AnimationDuration, entry.EasingType, _operationType);
            }
            break;
        }
        default: break;
    }
}

engine::Routine EasySequencer::EnableObjectsInSequence() {
    if (_startDelay > 0.0f) co_await engine::Wait::Seconds(_startDelay);
    // By index and by copy: the entries may be replaced while the routine waits.
    for (std::size_t i = 0; i < _objectsToEnable.Objects.size(); ++i) {
        const AnimationSettings entry = _objectsToEnable.Objects[i];
        engine::SceneObject* object = entry.Target.Get();
        // An entry without an object takes no time: its hold is skipped as well.
        if (!object) continue;
        object->SetActive(true);
        engine::Transform* transform = object->GetTransform();
        switch (entry.AnimationType) {
            case AnimationType::Scale:
                transform->SetLocalScale(entry.Origin);
                _Animate(entry, *object, engine::Vector3One);
                break;
            case AnimationType::Move: {
                const engine::Vector3 home = _HomeOf(*object);
                // Set again here because a replay finds the object where its last intro left it.
                // The tween then runs from home plus offset back to home.
                transform->SetLocalPosition(home + entry.Origin);
                _Animate(entry, *object, home);
                break;
            }
            case AnimationType::Fade:
                if (engine::CanvasGroup* group = object->GetComponent<engine::CanvasGroup>()) {
                    group->SetAlpha(entry.Origin.x);
                    // The end opacity moves from y into x, where _Animate reads it: Origin (0, 1,
                    // 0) sets opacity 0 and fades to 1.
                    _Animate(entry, *object, {entry.Origin.y, 0.0f, 0.0f});
                    break;
                }
                continue;  // nothing to fade: no waits either
            default: break;
        }
        // The nested sequence restarted when the object was activated; a destroyed one ends the wait.
        engine::Ref<ISequencer> nested = object->GetComponent<ISequencer>();
        while (nested && !nested->IsSequenceDone()) co_await engine::Wait::NextFrame{};
        // The hold counts from the start of the intro, since nothing waits for the tween. Without
        // a nested sequence, a delay of 1 and an ExtraHold of 0.25 start the next entry after 1.25
        // seconds, whether the intro lasts 0.5 or 2.
        const float hold = _delayBetweenEnabling + entry.ExtraHold;
        if (hold > 0.0f) co_await engine::Wait::Seconds(hold);
    }
}

// Sends each entry back towards its start value and deactivates it when its hold is over. The hold
// is thus all the time the exit can be seen: with a hold of 0.3 seconds, an exit of 0.5 is hidden
// before it ends, and with none the object is hidden at once.
engine::Routine EasySequencer::DisableInReverse(bool withDelays) {
    if (withDelays && _startDelay > 0.0f) co_await engine::Wait::Seconds(_startDelay);
    for (std::size_t i = 0; i < _objectsToEnable.Objects.size(); ++i) {
        const AnimationSettings entry = _objectsToEnable.Objects[i];
        engine::SceneObject* object = entry.Target.Get();
        if (!object) continue;
        switch (entry.AnimationType) {
            case AnimationType::Scale: _Animate(entry, *object, entry.Origin); break;
            case AnimationType::Move: _Animate(entry, *object, _HomeOf(*object) + entry.Origin); break;
            case AnimationType::Fade:
                if (object->GetComponent<engine::CanvasGroup>()) {
                    _Animate(entry, *object, {entry.Origin.x, 0.0f, 0.0f});
                    break;
                }
                continue;  // stays active
            default: break;
        }
        const float hold = _delayBetweenEnabling + (withDelays ? entry.ExtraHold : 0.0f);
        if (hold > 0.0f) {
            engine::Ref<engine::SceneObject> held = object;
            co_await engine::Wait::Seconds(hold);
            // The object may have been destroyed during the wait, so the pointer is fetched again
            // through the Ref before it is used.
            object = held.Get();
            if (!object) continue;
        }
        object->SetActive(false);
    }
}
