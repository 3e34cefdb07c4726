// The skill bar's pulse and sound for arriving charges.
#include "src/board/Skills/SkillItemEffects.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/templates/TemplateTypes.h"
#include "src/core/BetterTimer.h"
#include "src/services/Audio/AudioManager.h"

// Plays a short scale pulse and a sound on the skill icon. SkillPulseCheck starts the pulse by
// moving _skillPulseT from -1 to 0, and Update advances it until _pulseTime is reached, then sets
// it back to -1, which means idle.
void SkillItemEffects::SetEffectParameters(engine::Transform* target) {
    _skillTarget = target;
    _pulsingIcon = target;
}

void SkillItemEffects::SkillPulseCheck() {
    if (_skillPulseT > 0.0f) return;
    _skillPulseT = 0.0f;
    PlayCoinAudio();
}

void SkillItemEffects::PlayCoinAudio() { Audio::AudioManager::PlaySfx(std::string_view(_addSkillAudioClip)); }

void SkillItemEffects::Update() {
    if (_skillPulseT < 0.0f) return;
    _skillPulseT += BetterTimer::DeltaTime();
    // Up to the factor over the first half, back to 1 over the second.
    const float half = _pulseTime / 2.0f;
    // With a time of 0.1 and a factor of 1.3, half is 0.05: at 0.025 k is 0.5 and the scale 1.15,
    // at 0.05 it peaks at 1.3, at 0.075 it is 1.15 again.
    const float k = _skillPulseT <= half ? _skillPulseT / half : 1.0f - (_skillPulseT - half) / half;
    // A frame that oversteps the end makes k negative; the clamp turns that into 0, so the last
    // scale written is exactly 1.
    const float scale = 1.0f + (_pulseFactor - 1.0f) * std::clamp(k, 0.0f, 1.0f);
    if (engine::Transform* icon = _pulsingIcon.Get()) icon->SetLocalScale(engine::Vector3(scale));
    if (_skillPulseT >= _pulseTime) _skillPulseT = -1.0f;
}

ENGINE_TEMPLATE_FIELDS(SkillItemEffects, fields) {
    fields.Add("_pulsingIcon", &SkillItemEffects::_pulsingIcon)
        .Add("_skillTarget", &SkillItemEffects::_skillTarget)
        .Add("_addSkillAudioClip", &SkillItemEffects::_addSkillAudioClip)
        .Add("_pulseTime", &SkillItemEffects::_pulseTime)
        .Add("_pulseFactor", &SkillItemEffects::_pulseFactor);
}
