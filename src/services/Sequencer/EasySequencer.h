// EasySequencer: reveals a list of objects one after another, each with a scale, move or fade
// intro, waits for nested sequences, and hides them again in the same order.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "src/services/Sequencer/AnimationSettings.h"

// The delays (_startDelay, _delayBetweenEnabling, ExtraHold) run on the engine's clock and do
// not follow the game-speed factor; the intros run on game time on the routine runner, so they
// finish even when this object is deactivated meanwhile. The reveal and reverse routines run on
// this component and end when its object is deactivated. A new reveal or reverse does not stop
// one that runs already.
class EasySequencer : public engine::Component {
public:
    // How an intro is timed.
    enum class OperationType : int {
        Routine_DeltaTime = 0,
        Routine_SmoothDeltaTime = 1,
        Routine_FixedDeltaTime = 2,
        Tween = 3,  // handed to the tween package
    };

    EasySequencer() = default;
    explicit EasySequencer(AnimationSettingsWrapper objectsToEnable) : _objectsToEnable(std::move(objectsToEnable)) {}

    void EnableObjects();
    // Unless _onlyShake, hides every listed object first.
    void ReplayAnimation();
    void DisableObject();
    void PlayInReverse();
    // The reverse without start delay and without extra holds.
    void PlayIReverseNoDelay();
    void EnableAllObjects();
    void DisableAllObjects();
    // The next reveal starts at once.
    void ClearStartDelay() { _startDelay = 0.0f; }

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Authoring; the entries are read at creation, so set them before the object first becomes active.
    OperationType GetOperationType() const { return _operationType; }
    void SetOperationType(OperationType operationType) { _operationType = operationType; }
    bool EnableOnStart() const { return _enableOnStart; }
    void SetEnableOnStart(bool enableOnStart) { _enableOnStart = enableOnStart; }
    float StartDelay() const { return _startDelay; }
    void SetStartDelay(float seconds) { _startDelay = seconds; }
    float DelayBetweenEnabling() const { return _delayBetweenEnabling; }
    void SetDelayBetweenEnabling(float seconds) { _delayBetweenEnabling = seconds; }
    bool OnlyShake() const { return _onlyShake; }
    void SetOnlyShake(bool onlyShake) { _onlyShake = onlyShake; }
    const AnimationSettingsWrapper& ObjectsToEnable() const { return _objectsToEnable; }
    void SetObjectsToEnable(AnimationSettingsWrapper objects) { _objectsToEnable = std::move(objects); }

private:
    engine::Routine EnableObjectsInSequence();
    engine::Routine DisableInReverse(bool withDelays);

    // The home position of a Move object; one not seen at creation gets its current one.
    engine::Vector3 _HomeOf(engine::SceneObject& object);
    // The intro of one entry towards a value, by the operation type.
    void _Animate(const AnimationSettings& entry, engine::SceneObject& object, const engine::Vector3& to);

    OperationType _operationType = OperationType::Routine_DeltaTime;
    bool _enableOnStart = true;
    float _startDelay = 1.0f;
    float _delayBetweenEnabling = 1.0f;
    bool _onlyShake = false;
    AnimationSettingsWrapper _objectsToEnable;
    std::vector<std::pair<engine::Ref<engine::SceneObject>, engine::Vector3>> _originalPositions;
};
