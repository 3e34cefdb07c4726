// SkillItemEffects: the skill bar's charge effects: the icon's short pulse and sound when
// charges arrive, and the point the charge flights fly to.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class SkillItemEffects : public engine::Component {
public:
    // The pulse's target and icon become the item's effect target.
    void SetEffectParameters(engine::Transform* target);
    engine::Transform* GetSkillTarget() const { return _skillTarget.Get(); }
    // Starts a pulse and plays the sound unless a pulse is running.
    void SkillPulseCheck();
    void PlayCoinAudio();
    bool IsPulsing() const { return _skillPulseT >= 0.0f; }

    void Update() override;

    // ---- scene values ----
    engine::Ref<engine::Transform> _pulsingIcon;
    engine::Ref<engine::Transform> _skillTarget;
    std::string _addSkillAudioClip;
    float _pulseTime = 0.1f;
    float _pulseFactor = 1.3f;

private:
    friend struct engine::TemplateFieldsOf<SkillItemEffects>;

    float _skillPulseT = -1.0f;
};
