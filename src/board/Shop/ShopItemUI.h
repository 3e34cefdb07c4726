// ShopItemUI: one slot of the in-match shop: the tower's icon on its background, its price,
// the cover that hides an unavailable slot and the lock of a tower not yet unlocked. A press on
// the slot starts the purchase drag; each frame the price turns red when the cash does not
// cover it, and the slot raises its affordability pulse when it becomes affordable.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"

class GamePieceData;
class ShopBehaviour;
namespace engine {
class Image;
class Material;
class SceneObject;
class TextLabel;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class ShopItemUI : public engine::Component, public engine::IPressHandler {
public:
    // The price colours: red while the cash does not cover it (and of a locked slot), else white.
    static constexpr engine::Color TooExpensiveColor{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr engine::Color AffordableColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Seconds on the engine clock after creation before the pulse may fire.
    static constexpr float EffectDelay = 2.0f;

    ShopItemUI();
    ShopItemUI(const ShopItemUI& other);

    void Init(std::shared_ptr<GamePieceData> shopItemData, ShopBehaviour* shopBehaviour);
    void SetLocked(bool isLocked);
    void SetCover(bool shouldCover);
    bool IsCovered() const;
    bool IsLocked() const { return _locked; }
    // The override price when set (0 or more), else floor(current price x discount).
    int GetCurrentPrice() const;
    // The design price.
    int GetBasePrice() const;
    const std::shared_ptr<GamePieceData>& GetItemData() const { return _shopItemData; }
    // Clears the override and prices the tower at its design price times the factor.
    void UpdatePrice(float priceFactor);
    void SetOverridePrice(int price);
    void SetDiscount(float discount);
    void SetOverridePriceColor(const engine::Color& color) { _overridePriceColor = color; }
    bool CanBuy() const { return _canBuy; }
    engine::EventList<>& OnCanBuy() { return _onCanBuy; }

    // The slot's button: starts a purchase unless the cover is shown.
    void BuyButton();
    void OnPress(engine::PointerEvent& eventData) override;
    void Update() override;

    // ---- scene values ----
    engine::Ref<engine::Image> _background;
    engine::Ref<engine::Image> _iconBackground;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::TextLabel> _priceText;
    engine::Ref<engine::SceneObject> _cover;
    engine::Ref<engine::SceneObject> _lock;

private:
    friend struct engine::TemplateFieldsOf<ShopItemUI>;

    void _RefreshPriceText();
    void _SetGrayscale(engine::Image* image, const std::shared_ptr<engine::Material>& normal, bool gray);

    std::shared_ptr<engine::Material> _grayscaleMaterial;
    // The images' own materials, put back when the slot is unlocked.
    std::shared_ptr<engine::Material> _backgroundMaterial;
    std::shared_ptr<engine::Material> _iconBackgroundMaterial;
    std::shared_ptr<engine::Material> _iconMaterial;
    std::shared_ptr<GamePieceData> _shopItemData;
    engine::Ref<ShopBehaviour> _shopBehaviour;
    float _priceDiscount = 1.0f;
    engine::Color _overridePriceColor{0.0f, 0.0f, 0.0f, 0.0f};  // fully transparent = none
    float _currentPrice = 0.0f;
    int _overridePrice = -1;
    float _effectDelay = EffectDelay;
    bool _canBuy = false;
    bool _locked = false;
    engine::EventList<> _onCanBuy{"_onCanBuy"};
};
