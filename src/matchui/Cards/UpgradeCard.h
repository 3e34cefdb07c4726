// UpgradeCard: one card slot of the run-upgrade screen: its icon, rarity background and text,
// its take button and, on the rarest cards, the rewarded-ad button that takes it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/gamedata/Design/Upgrades/UpgradeData.h"
#include "src/gamedata/Design/Upgrades/UpgradeRarity.h"

namespace engine {
class CanvasGroup;
class Image;
class MethodTable;
class TextLabel;
}  // namespace engine
class CardEffects;
class UpgradeCardsScreen;

class UpgradeCard : public engine::Component {
public:
    using TakeAction = std::function<void()>;
    static constexpr const char* ValueToken = "{VALUE}";
    static constexpr const char* CoinsRewardId = "upgrades.coinsreward";

    void Setup(UpgradeCardsScreen* screen, std::shared_ptr<UpgradeData> data, UpgradeRarity rarity, TakeAction take);
    void ResetCard();
    // Whether the card's button takes pointer input.
    void ToggleCard(bool toggle);
    void SetCardIcon(const std::string& sprite);
    void SetCardTowerIcon(const std::string& sprite);
    void SetCardDescription(const std::string& description);
    // The descriptions as set up (with the value in place), for appending a tower or skill name.
    std::vector<std::string> Descriptions() const;
    const std::shared_ptr<UpgradeData>& GetUpgradeData() const { return _upgradeData; }
    UpgradeRarity GetUpgradeRarity() const { return _upgradeRarity; }
    CardEffects* GetCardEffects() const;
    // The value the card shows for its rarity (the coin card grows with the shop purchases).
    int ShownValue() const { return _shownValue; }
    bool ShowsAdButton() const;

    // Bound to the card's buttons.
    void BuyButton();
    void Button_Claim();
    static void RegisterMethods(engine::MethodTable& table);

    // ---- Scene-set values ----
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Image> _towerIcon;
    std::vector<engine::Ref<engine::SceneObject>> _rarityBackground;  // by rarity value
    std::vector<engine::Ref<engine::TextLabel>> _description;
    engine::Ref<engine::SceneObject> _priceIcon;
    engine::Ref<engine::SceneObject> _levelParent;
    std::vector<engine::Ref<engine::SceneObject>> _maxLevelObject;
    std::vector<engine::Ref<engine::SceneObject>> _currentLevelObject;
    engine::Ref<engine::SceneObject> _buy;
    engine::Ref<engine::CanvasGroup> _buyCanvasGroup;
    engine::Ref<CardEffects> _cardEffects;
    bool _displayCard = false;
    engine::Ref<engine::SceneObject> _rvButton;

private:
    std::string _CardName() const;
    engine::Ref<UpgradeCardsScreen> _cardsScreen;
    std::shared_ptr<UpgradeData> _upgradeData;
    UpgradeRarity _upgradeRarity = UpgradeRarity::Common;
    TakeAction _buyAction;
    int _shownValue = 0;
};
