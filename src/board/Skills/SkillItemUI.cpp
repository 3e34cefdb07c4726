// One skill bar item: its pictures, charge count and colour, cover and lock.
#include "src/board/Skills/SkillItemUI.h"

#include "engine/core/SceneObject.h"
#include "engine/templates/TemplateTypes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/TextLabel.h"
#include "src/board/Skills/SkillBarBehaviour.h"
#include "src/core/TextHelpers.h"
#include "src/gamedata/Design/Pieces/SkillData.h"
#include "src/match/Stats/StatsManager.h"

// Shows one skill with its charges and passes presses on to the bar. Init binds the data and the
// bar, and AddAmount and RemoveSkillAmount change _amount and redraw the count. Update reapplies
// the colour every frame, so an override colour wins over whatever a count change has just set. A
// press runs through OnPress and BuyButton to the bar's UseSkillButton; the charge itself is taken
// later, when the bar places the skill.
SkillItemUI::SkillItemUI()
    : _grayscaleMaterial(std::make_shared<engine::Material>(std::string(engine::Material::GrayscaleShader))) {}

// Copies the authored references and shares the grayscale material. Skill, bar, charges and saved
// materials start empty, so a copy needs its own Init before a press can do anything.
SkillItemUI::SkillItemUI(const SkillItemUI& other)
    : engine::Component(other),
      engine::IPressHandler(other),
      _background(other._background),
      _iconBackground(other._iconBackground),
      _icon(other._icon),
      _stackText(other._stackText),
      _cover(other._cover),
      _lock(other._lock),
      _skillEffectsTarget(other._skillEffectsTarget),
      _overridePriceColor(other._overridePriceColor),
      _grayscaleMaterial(other._grayscaleMaterial) {}

void SkillItemUI::Init(std::shared_ptr<SkillData> skillData, SkillBarBehaviour* trayBehaviour, int level) {
    _skillData = std::move(skillData);
    _trayBehaviour = trayBehaviour;
    // Without data only the statistics' share counts: an amount of 2 at this level plus 1 extra
    // gives 3 charges, and null data gives 1.
    _amount = (_skillData ? _skillData->GetAmount(level) : 0) + StatsManager::GetSkillAmountStat(false);
    if (_skillData) {
        if (engine::Image* image = _iconBackground.Get()) image->SetSprite(_skillData->BackgroundSprite);
        if (engine::Image* image = _icon.Get()) image->SetSprite(_skillData->SkillSprite);
    }
    // The colour is left alone here; Update sets it on the next frame.
    _RefreshCount(false);
}

void SkillItemUI::AddAmount(int amount) {
    _amount += amount;
    _RefreshCount(true);
}

// Does not check for 0 itself: BuyButton refuses to start aiming without charges.
void SkillItemUI::RemoveSkillAmount() {
    --_amount;
    _RefreshCount(true);
}

// Changes only the label. BuyButton still goes by _amount, and the next AddAmount or
// RemoveSkillAmount writes the real count again.
void SkillItemUI::OverrideAmount(int amount) {
    if (engine::TextLabel* text = _stackText.Get()) text->SetText(TextHelpers::NumberToText(amount));
}

void SkillItemUI::_RefreshCount(bool recolour) {
    if (engine::TextLabel* text = _stackText.Get()) text->SetText(TextHelpers::NumberToText(_amount));
    if (recolour) _ApplyColour();
}

void SkillItemUI::_ApplyColour() {
    if (engine::TextLabel* text = _stackText.Get()) text->SetColor(_amount > 0 ? ChargesColor : NoChargesColor);
}

void SkillItemUI::SetCover(bool shouldCover) {
    if (engine::SceneObject* cover = _cover.Get()) cover->SetActive(shouldCover);
}

// An item without a cover object counts as uncovered, so it can still be pressed.
bool SkillItemUI::IsCovered() const {
    const engine::SceneObject* cover = _cover.Get();
    return cover && cover->ActiveSelf();
}

// Swaps the images between grayscale and their own materials, hides the count while locked and
// shows the lock.
void SkillItemUI::SetLocked(bool isLocked) {
    // The images' own materials are taken the first time, before any is greyed.
    if (!_locked) {
        if (const engine::Image* image = _background.Get()) _backgroundMaterial = image->GetMaterial();
        if (const engine::Image* image = _iconBackground.Get()) _iconBackgroundMaterial = image->GetMaterial();
        if (const engine::Image* image = _icon.Get()) _iconMaterial = image->GetMaterial();
    }
    // Must follow the block above: while _locked is true a second lock skips the saving, which
    // would otherwise store the grayscale material as the normal one and leave the item grey after
    // unlocking.
    _locked = isLocked;
    if (engine::TextLabel* text = _stackText.Get()) text->GetSceneObject()->SetActive(!isLocked);
    if (engine::SceneObject* lock = _lock.Get()) lock->SetActive(isLocked);
    auto gray = [this, isLocked](engine::Image* image, const std::shared_ptr<engine::Material>& normal) {
        if (image) image->SetMaterial(isLocked ? _grayscaleMaterial : normal);
    };
    gray(_background.Get(), _backgroundMaterial);
    gray(_iconBackground.Get(), _iconBackgroundMaterial);
    gray(_icon.Get(), _iconMaterial);
}

// Falls back to the item's own transform, so effects have a target even when none is authored.
engine::Transform* SkillItemUI::GetSkillEffectTarget() const {
    return _skillEffectsTarget ? _skillEffectsTarget.Get() : GetTransform();
}

void SkillItemUI::BuyButton() {
    if (IsCovered() || _amount <= 0) return;
    if (SkillBarBehaviour* bar = _trayBehaviour.Get()) bar->UseSkillButton(this);
}

// Clears the bar's current selection, whichever item it came from.
void SkillItemUI::CancelButton() {
    if (SkillBarBehaviour* bar = _trayBehaviour.Get()) bar->ResetSkillSelection();
}

void SkillItemUI::OnPress(engine::PointerEvent& /*eventData*/) { BuyButton(); }

void SkillItemUI::Update() {
    // Any alpha above 0 turns the override on; it then hides the red of an empty item as well.
    if (_overridePriceColor.a > 0.0f) {
        if (engine::TextLabel* text = _stackText.Get()) text->SetColor(_overridePriceColor);
        return;
    }
    _ApplyColour();
}

ENGINE_TEMPLATE_FIELDS(SkillItemUI, fields) {
    fields.Add("_background", &SkillItemUI::_background)
        .Add("_iconBackground", &SkillItemUI::_iconBackground)
        .Add("_icon", &SkillItemUI::_icon)
        .Add("_stackText", &SkillItemUI::_stackText)
        .Add("_cover", &SkillItemUI::_cover)
        .Add("_lock", &SkillItemUI::_lock)
        .Add("_skillEffectsTarget", &SkillItemUI::_skillEffectsTarget)
        .Add("_overridePriceColor", &SkillItemUI::_overridePriceColor);
}
