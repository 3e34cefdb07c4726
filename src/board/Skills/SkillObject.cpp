// The placed skill object: its set-up from the design data, the drop and its deploy sound.
#include "src/board/Skills/SkillObject.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderers.h"
#include "engine/templates/TemplateTypes.h"
#include "src/board/Links/BoardLinks.h"
#include "src/board/Skills/SkillBehaviourLink.h"
#include "src/match/Fill/SpriteFillController.h"
#include "src/services/Audio/AudioManager.h"
#include "src/services/Haptics/HapticsManager.h"

// Turns a freshly created object into a working skill and lets it be dragged and dropped.
// InitSkill stores the data, hands it to the behaviour found on the same object, sets the pictures
// and raises _onCreate last, so listeners meet a finished object. InitDrag and TriggerDrop raise
// their own events, and OnEnable plays the deploy sound. Data, behaviour and base transforms may
// each be absent; the methods then fall back or do nothing.
void SkillObject::InitSkill(std::shared_ptr<SkillData> skill, bool isAi) {
    _isAi = isAi;
    _skillData = std::move(skill);
    // Its own object's behaviour, never one a copy brought along.
    _skillBase = GetComponent<SkillBehaviourLink>();
    // The behaviour gets the object first, then the data, then the side it plays for. An object
    // without a behaviour still gets its pictures and events.
    if (SkillBehaviourLink* behaviour = _skillBase.Get()) {
        behaviour->Setup(*this);
        behaviour->SetData(_skillData);
        behaviour->SetAiMode(isAi);
    }
    _level = 0;
    if (_skillData) {
        // An empty sprite name keeps the picture authored in the template; the background below
        // follows the same rule.
        if (engine::SpriteRenderer* icon = _icon.Get(); icon && !_skillData->SkillSprite.empty()) {
            icon->sprite = _skillData->SkillSprite;
        }
        if (engine::SpriteRenderer* background = _background.Get();
            background && !_skillData->BackgroundSprite.empty()) {
            background->sprite = _skillData->BackgroundSprite;
        }
    }
    _onCreate.Raise();
}

void SkillObject::TriggerDrop() {
    HapticsManager::Success();
    _onDrop.Raise();
}

// Does nothing while another drag runs, so _onDrag is raised only when this call has armed one.
// Without data the drag is armed with empty sprite names.
void SkillObject::InitDrag() {
    BoardLinks::IDragControl* drag = BoardLinks::DragControl();
    if (!drag || drag->IsDragging()) return;
    const std::string icon = _skillData ? _skillData->SkillSprite : std::string();
    const std::string background = _skillData ? _skillData->BackgroundSprite : std::string();
    drag->SetDrag(icon, background, _dragObject.Get(), _level, 0.0f, GamePieceLayoutSlot::None);
    _onDrag.Raise();
}

// Passed straight through and not stored here, so the pause state lives in the behaviour alone.
void SkillObject::SetSkillPause(bool pause) {
    if (SkillBehaviourLink* behaviour = _skillBase.Get()) behaviour->SetPause(pause);
}

// Without data the object is treated as a path skill.
SkillData::SkillType SkillObject::GetSkillType() const {
    return _skillData ? _skillData->SkillPlacementType : SkillData::SkillType::Path;
}

engine::Transform* SkillObject::GetRotationBase() const {
    return _rotationBase ? _rotationBase.Get() : GetTransform();
}

engine::Transform* SkillObject::GetPositionBase() const {
    return _positionBase ? _positionBase.Get() : GetTransform();
}

// Finds the behaviour already on waking, so SetSkillPause works before InitSkill, which looks it
// up again.
void SkillObject::OnWake() { _skillBase = GetComponent<SkillBehaviourLink>(); }

// Runs on every enabling, so switching the object off and on plays the sound again; an AI object
// uses its own audio source.
void SkillObject::OnEnable() {
    Audio::AudioManager::PlaySfx(std::string_view(_deployAudioClip), _isAi ? AiAudioSource : std::string_view());
}

// Adds no fields of its own to those of DragObject.
ENGINE_TEMPLATE_FIELDS(DragSkillObject, fields) { fields.Inherit<DragObject>(); }

ENGINE_TEMPLATE_FIELDS(SkillObject, fields) {
    fields.Add("_icon", &SkillObject::_icon)
        .Add("_background", &SkillObject::_background)
        .Add("_fireRateFill", &SkillObject::_fireRateFill)
        .Add("_dragObject", &SkillObject::_dragObject)
        .Add("_rotationBase", &SkillObject::_rotationBase)
        .Add("_positionBase", &SkillObject::_positionBase)
        .Add("_deployAudioClip", &SkillObject::_deployAudioClip)
        .AddEvent("_onCreate", &SkillObject::_onCreate)
        .AddEvent("_onDrag", &SkillObject::_onDrag)
        .AddEvent("_onDrop", &SkillObject::_onDrop);
}
