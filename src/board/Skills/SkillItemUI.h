// SkillItemUI: one item of the skill bar: the skill's icon on its background, the charge count
// (white above 0, red at 0, or the override colour), the cover and the lock. A press on it
// starts aiming the skill.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"

class SkillBarBehaviour;
class SkillData;
namespace engine {
class Image;
class Material;
class SceneObject;
class TextLabel;
class Transform;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class SkillItemUI : public engine::Component, public engine::IPressHandler {
public:
    static constexpr engine::Color ChargesColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color NoChargesColor{1.0f, 0.0f, 0.0f, 1.0f};

    SkillItemUI();
    SkillItemUI(const SkillItemUI& other);

    // Charges: the data's amount at the level plus the run statistics' extra charges.
    void Init(std::shared_ptr<SkillData> skillData, SkillBarBehaviour* trayBehaviour, int level);
    void AddAmount(int amount);
    void RemoveSkillAmount();
    // Rewrites the count without recolouring it (the charges stay).
    void OverrideAmount(int amount);
    void SetCover(bool shouldCover);
    bool IsCovered() const;
    void SetLocked(bool isLocked);
    // Alpha 0 = no override.
    void SetOverridePriceColor(const engine::Color& color) { _overridePriceColor = color; }
    int GetAmount() const { return _amount; }
    const std::shared_ptr<SkillData>& GetSkillData() const { return _skillData; }
    engine::Transform* GetSkillEffectTarget() const;

    // The item's button: works while uncovered and with charges left.
    void BuyButton();
    void CancelButton();
    void OnPress(engine::PointerEvent& eventData) override;
    void Update() override;

    // ---- scene values ----
    engine::Ref<engine::Image> _background;
    engine::Ref<engine::Image> _iconBackground;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::TextLabel> _stackText;
    engine::Ref<engine::SceneObject> _cover;
    engine::Ref<engine::SceneObject> _lock;
    engine::Ref<engine::Transform> _skillEffectsTarget;
    engine::Color _overridePriceColor{0.0f, 0.0f, 0.0f, 0.0f};

private:
    friend struct engine::TemplateFieldsOf<SkillItemUI>;

    void _RefreshCount(bool recolour);
    void _ApplyColour();

    std::shared_ptr<SkillData> _skillData;
    engine::Ref<SkillBarBehaviour> _trayBehaviour;
    int _amount = 0;
    bool _locked = false;
    std::shared_ptr<engine::Material> _grayscaleMaterial;
    std::shared_ptr<engine::Material> _backgroundMaterial;
    std::shared_ptr<engine::Material> _iconBackgroundMaterial;
    std::shared_ptr<engine::Material> _iconMaterial;
};
