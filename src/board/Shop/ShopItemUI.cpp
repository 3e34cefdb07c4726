// One shop slot: its pictures, price, cover and lock, and the per-frame price colour and
// affordability pulse.
#include "src/board/Shop/ShopItemUI.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/templates/TemplateTypes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/TextLabel.h"
#include "src/board/Shop/ShopBehaviour.h"
#include "src/core/TextHelpers.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/match/Level/LevelManager.h"

// One grey material is made here and shared by every slot cloned from this one, since the copy
// constructor passes the pointer on.
ShopItemUI::ShopItemUI() : _grayscaleMaterial(std::make_shared<engine::Material>(std::string(engine::Material::GrayscaleShader))) {}

// Piece data, shop, prices and lock state are not carried over, so a clone needs Init and then
// SetLocked before use, as in the shop's set-up.
ShopItemUI::ShopItemUI(const ShopItemUI& other)
    : engine::Component(other),
      engine::IPressHandler(other),
      _background(other._background),
      _iconBackground(other._iconBackground),
      _icon(other._icon),
      _priceText(other._priceText),
      _cover(other._cover),
      _lock(other._lock),
      _grayscaleMaterial(other._grayscaleMaterial),
      _onCanBuy(other._onCanBuy) {}

// Also used to swap the tower of a live slot. It resets the grown price to the base price but
// leaves the discount and any override in place, so the text may show something other than the
// base price.
void ShopItemUI::Init(std::shared_ptr<GamePieceData> shopItemData, ShopBehaviour* shopBehaviour) {
    _shopItemData = std::move(shopItemData);
    _shopBehaviour = shopBehaviour;
    if (!_shopItemData) return;
    if (engine::Image* image = _iconBackground.Get()) image->SetSprite(_shopItemData->ShopBackgroundSprite);
    if (engine::Image* image = _icon.Get()) {
        const bool hasShopSprite = !_shopItemData->ShopSprite.empty();
        // Falls back from the shop picture to the first level's picture, and to an empty name if
        // there is neither.
        image->SetSprite(hasShopSprite ? _shopItemData->ShopSprite
                                       : (_shopItemData->LevelSprites.empty() ? std::string() : _shopItemData->LevelSprites[0]));
    }
    _currentPrice = static_cast<float>(_shopItemData->Price);
    _RefreshPriceText();
}

void ShopItemUI::_SetGrayscale(engine::Image* image, const std::shared_ptr<engine::Material>& normal, bool gray) {
    if (image) image->SetMaterial(gray ? _grayscaleMaterial : normal);
}

// The materials are stored whenever the slot is not locked yet. Locking a locked slot again skips
// that, as it would store the grey material as the normal one and unlocking could never restore
// the colours.
void ShopItemUI::SetLocked(bool isLocked) {
    // The images' own materials are taken the first time, before any is greyed.
    if (!_locked) {
        if (const engine::Image* image = _background.Get()) _backgroundMaterial = image->GetMaterial();
        if (const engine::Image* image = _iconBackground.Get()) _iconBackgroundMaterial = image->GetMaterial();
        if (const engine::Image* image = _icon.Get()) _iconMaterial = image->GetMaterial();
    }
    _locked = isLocked;
    if (const engine::TextLabel* text = _priceText.Get()) {
        // Hides the label's whole parent, so whatever sits beside the price goes with it.
        if (engine::Transform* parent = text->GetTransform()->Parent()) parent->GetSceneObject()->SetActive(!isLocked);
    }
    if (engine::SceneObject* lock = _lock.Get()) lock->SetActive(isLocked);
    _SetGrayscale(_background.Get(), _backgroundMaterial, isLocked);
    _SetGrayscale(_iconBackground.Get(), _iconBackgroundMaterial, isLocked);
    _SetGrayscale(_icon.Get(), _iconMaterial, isLocked);
}

void ShopItemUI::SetCover(bool shouldCover) {
    if (engine::SceneObject* cover = _cover.Get()) cover->SetActive(shouldCover);
}

bool ShopItemUI::IsCovered() const {
    const engine::SceneObject* cover = _cover.Get();
    return cover && cover->ActiveSelf();
}

// An override is the final price and ignores the discount. Otherwise the discounted price is
// rounded down: 75 at 0.5 costs 37.
int ShopItemUI::GetCurrentPrice() const {
    if (_overridePrice >= 0) return _overridePrice;
    return static_cast<int>(std::floor(_currentPrice * _priceDiscount));
}

int ShopItemUI::GetBasePrice() const { return _shopItemData ? _shopItemData->Price : 0; }

void ShopItemUI::UpdatePrice(float priceFactor) {
    _overridePrice = -1;
    // Starts from the base price each time, so the caller passes the total growth, not the latest
    // step: factors of 1.1 and then 1.21 on 100 give 110 and then 121.
    _currentPrice = static_cast<float>(GetBasePrice()) * priceFactor;
    _RefreshPriceText();
}

void ShopItemUI::SetOverridePrice(int price) {
    _overridePrice = price;
    _RefreshPriceText();
}

void ShopItemUI::SetDiscount(float discount) {
    _priceDiscount = discount;
    _RefreshPriceText();
}

void ShopItemUI::_RefreshPriceText() {
    if (engine::TextLabel* text = _priceText.Get()) text->SetText(TextHelpers::NumberToText(GetCurrentPrice()));
}

void ShopItemUI::BuyButton() {
    // The cover is what stops a press; the lock is not asked here.
    if (IsCovered()) return;
    if (ShopBehaviour* shop = _shopBehaviour.Get()) shop->BuyButton(this);
}

void ShopItemUI::OnPress(engine::PointerEvent& /*eventData*/) { BuyButton(); }

void ShopItemUI::Update() {
    if (_effectDelay > 0.0f) _effectDelay -= engine::Clock::DeltaTime();
    engine::TextLabel* text = _priceText.Get();
    // An alpha above zero marks a fixed colour as set. Returning here also means such a slot never
    // raises _onCanBuy.
    if (_overridePriceColor.a > 0.0f) {
        if (text) text->SetColor(_overridePriceColor);
        return;
    }
    if (!LevelManager::HasInstance()) return;
    const bool delayOver = _effectDelay <= 0.0f;
    if (LevelManager::Cash() < GetCurrentPrice()) {
        if (text) text->SetColor(TooExpensiveColor);
        // Arms the event again once the price is out of reach, though not while the delay runs, so
        // a brief dip in cash does not trigger it anew.
        if (delayOver) _canBuy = false;
        return;
    }
    if (text) text->SetColor(AffordableColor);
    const engine::SceneObject* lock = _lock.Get();
    // Raises the event on the change to affordable, not in each frame. At a price of 50, cash
    // going from 40 to 60 raises it once and 80 adds nothing; after a fall to 10, reaching 50
    // raises it again. A covered or locked slot waits until it is free.
    if (delayOver && !IsCovered() && !(lock && lock->ActiveSelf()) && !_canBuy) {
        _canBuy = true;
        _onCanBuy.Raise();
    }
}

ENGINE_TEMPLATE_FIELDS(ShopItemUI, fields) {
    fields.Add("_background", &ShopItemUI::_background)
        .Add("_iconBackground", &ShopItemUI::_iconBackground)
        .Add("_icon", &ShopItemUI::_icon)
        .Add("_priceText", &ShopItemUI::_priceText)
        .Add("_cover", &ShopItemUI::_cover)
        .Add("_lock", &ShopItemUI::_lock)
        .AddEvent("_onCanBuy", &ShopItemUI::_onCanBuy);
}
