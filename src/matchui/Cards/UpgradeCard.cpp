// One card slot of the run-upgrade screen.
#include "src/matchui/Cards/UpgradeCard.h"

#include <cmath>
#include <string_view>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Rounding.h"
#include "engine/templates/TemplateTypes.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/match/Analytics/GameplayAnalytics.h"
#include "src/match/Level/LevelManager.h"
#include "src/matchui/Cards/CardEffects.h"
#include "src/matchui/Cards/UpgradeCardsScreen.h"
#include "src/services/AdsManager.h"
#include "src/services/AnalyticsEvents.h"
#include "src/services/AnalyticsManager.h"

namespace {

// Fills one card slot and handles the press that takes it. Setup stores the offer and paints it,
// then, unless the slot is display-only, arms the take action and reports the card as shown. A
// press reaches BuyButton directly or through the rewarded ad of Button_Claim. BuyButton has the
// screen start the exit effects, runs the stored action that applies the upgrade, and reports the
// pick last. Scene references are resolved at each use, so an unset one is skipped.
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* found = object.Get()) found->SetActive(active);
}

// The search resumes behind the inserted value, so a value that itself contains the token is not
// replaced again. With the value "5", "+{VALUE} now" matches at 1, becomes "+5 now", and the next
// search starts at 2. The token must not be empty: it would match at every position and the loop
// would not end.
std::string ReplaceAll(std::string text, std::string_view token, const std::string& value) {
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
    return text;
}

}  // namespace

// Setup rewrites the icon and the text and hides the tower icon, so a caller that wants its own
// icon, tower icon or description must set them after this call. With null data the slot keeps its
// old looks, and BuyButton and Button_Claim then do nothing.
void UpgradeCard::Setup(UpgradeCardsScreen* screen, std::shared_ptr<UpgradeData> data, UpgradeRarity rarity,
                        TakeAction take) {
    _cardsScreen = screen;
    _upgradeData = std::move(data);
    _upgradeRarity = rarity;
    if (!_upgradeData) return;
    SetCardIcon(_upgradeData->Icon);
    SetActive(_towerIcon.Get() ? engine::Ref<engine::SceneObject>(_towerIcon->GetSceneObject()) : nullptr, false);
    int value = _upgradeData->GetValueByRarity(rarity);
    if (_upgradeData->Id == CoinsRewardId && screen) {
        // The coin reward is multiplied by the modifier raised to the number of purchases. With a
        // modifier of 1.5, 2 purchases and a value of 10 this gives 2.25 x 10 = 22.5, and rounding
        // half to even shows 22.
        const double grown =
            std::pow(static_cast<double>(screen->RewardsIncreaseModifier), LevelManager::PurchaseCounter()) * value;
        value = engine::RoundToIntHalfEven(grown);
    }
    _shownValue = value;
    SetCardDescription(ReplaceAll(_upgradeData->Description, ValueToken, std::to_string(value)));
    for (const auto& background : _rarityBackground) SetActive(background, false);
    // The rarity's numeric value is the index into _rarityBackground, so the scene's list must
    // follow the enum's order. A rarity beyond the end of the list shows no background.
    const auto index = static_cast<std::size_t>(rarity);
    if (index < _rarityBackground.size()) SetActive(_rarityBackground[index], true);
    for (const auto& object : _maxLevelObject) SetActive(object, false);
    for (const auto& object : _currentLevelObject) SetActive(object, false);
    SetActive(_levelParent, false);
    // A display-only slot stops here: it gets no take action, sends no analytics and leaves the ad
    // button as the scene has it.
    if (_displayCard) return;
    SetActive(_priceIcon, false);
    _buyAction = std::move(take);
    // The screen's Buy switches input off on every slot, so a newly dealt card has to switch it on
    // again.
    ToggleCard(true);
    AnalyticsParameters extra = GameplayAnalytics::GenerateExtraParameters(std::nullopt);
    extra[std::string(AnalyticsEvents::Key::Card)] = _CardName();
    AnalyticsManager::Custom(AnalyticsEvents::CustomEvent::CardShown, extra);
    const bool adCard = ShowsAdButton();
    SetActive(_rvButton, adCard);
    if (adCard) {
        AnalyticsManager::RewardedOffered(AnalyticsEvents::Rewarded::ClaimEpicCard,
                                          AnalyticsParameters{{std::string(AnalyticsEvents::Key::Stage), GameData::Stage_Selected()},
                                                              {std::string(AnalyticsEvents::Key::Wave), LevelManager::CurrentWave()},
                                                              {std::string(AnalyticsEvents::Key::EpicCard), _upgradeData->Id}});
    }
}

// Relies on the numeric order of UpgradeRarity: Rare itself has no ad button, the values above it
// do.
bool UpgradeCard::ShowsAdButton() const { return static_cast<int>(_upgradeRarity) > static_cast<int>(UpgradeRarity::Rare); }

// The name sent to analytics is the upgrade id, a dot and the rarity name; without data the part
// before the dot is empty.
std::string UpgradeCard::_CardName() const {
    return (_upgradeData ? _upgradeData->Id : std::string()) + "." + std::string(UpgradeRarityName(_upgradeRarity));
}

void UpgradeCard::ResetCard() {
    if (CardEffects* effects = _cardEffects.Get()) effects->ResetCard();
}

void UpgradeCard::ToggleCard(bool toggle) {
    if (engine::CanvasGroup* group = _buyCanvasGroup.Get()) group->SetBlocksRaycasts(toggle);
}

void UpgradeCard::SetCardIcon(const std::string& sprite) {
    if (engine::Image* icon = _icon.Get()) icon->SetSprite(sprite);
}

// Setup leaves the tower icon hidden, so giving it a sprite also has to show it.
void UpgradeCard::SetCardTowerIcon(const std::string& sprite) {
    engine::Image* icon = _towerIcon.Get();
    if (!icon) return;
    icon->SetSprite(sprite);
    icon->GetSceneObject()->SetActive(true);
}

void UpgradeCard::SetCardDescription(const std::string& description) {
    for (const auto& label : _description)
        if (engine::TextLabel* found = label.Get()) found->SetText(description);
}

std::vector<std::string> UpgradeCard::Descriptions() const {
    std::vector<std::string> texts;
    for (const auto& label : _description)
        if (const engine::TextLabel* found = label.Get()) texts.push_back(found->Text());
    return texts;
}

CardEffects* UpgradeCard::GetCardEffects() const { return _cardEffects.Get(); }

void UpgradeCard::BuyButton() {
    // A card of a closing screen, or one taken already, stays as it is.
    UpgradeCardsScreen* screen = _cardsScreen.Get();
    if (!screen || !_buyAction || !_upgradeData) return;
    if (const CardEffects* effects = _cardEffects.Get(); effects && effects->IsSelected()) return;
    SetActive(_rvButton, false);
    // Buy marks this card as selected before the action runs, so a repeated press ends at the
    // IsSelected test above.
    screen->Buy(this);
    _buyAction();
    AnalyticsParameters extra = GameplayAnalytics::GenerateExtraParameters(std::nullopt);
    extra[std::string(AnalyticsEvents::Key::Card)] = _CardName();
    AnalyticsManager::Custom(AnalyticsEvents::CustomEvent::CardPicked, extra);
}

void UpgradeCard::Button_Claim() {
    if (!_upgradeData) return;
    engine::Ref<UpgradeCard> self(this);
    // The answer can arrive after the card is gone, so the callback holds a Ref and resolves it
    // then. Going through BuyButton repeats its tests at that moment, and a card taken while the
    // ad ran is not taken again.
    AdsManager::ShowRewarded(AnalyticsEvents::Rewarded::ClaimEpicCard, [self](bool watched) {
        UpgradeCard* card = self.Get();
        if (!watched || !card) return;
        card->BuyButton();
    });
    // Reported for each request, whether or not the ad is watched to its end.
    AnalyticsManager::RewardedTriggered(AnalyticsEvents::Rewarded::ClaimEpicCard,
                                        AnalyticsParameters{{std::string(AnalyticsEvents::Key::Stage), GameData::Stage_Selected()},
                                                            {std::string(AnalyticsEvents::Key::Wave), LevelManager::CurrentWave()},
                                                            {std::string(AnalyticsEvents::Key::EpicCard), _upgradeData->Id}});
}

void UpgradeCard::RegisterMethods(engine::MethodTable& table) {
    table.Add("BuyButton", &UpgradeCard::BuyButton);
    table.Add("Button_Claim", &UpgradeCard::Button_Claim);
}

// Only the scene-set values are listed; the offer, the take action and the shown value are run
// state that Setup fills.
ENGINE_TEMPLATE_FIELDS(UpgradeCard, fields) {
    fields.Add("_icon", &UpgradeCard::_icon)
        .Add("_towerIcon", &UpgradeCard::_towerIcon)
        .Add("_rarityBackground", &UpgradeCard::_rarityBackground)
        .Add("_description", &UpgradeCard::_description)
        .Add("_priceIcon", &UpgradeCard::_priceIcon)
        .Add("_levelParent", &UpgradeCard::_levelParent)
        .Add("_maxLevelObject", &UpgradeCard::_maxLevelObject)
        .Add("_currentLevelObject", &UpgradeCard::_currentLevelObject)
        .Add("_buy", &UpgradeCard::_buy)
        .Add("_buyCanvasGroup", &UpgradeCard::_buyCanvasGroup)
        .Add("_cardEffects", &UpgradeCard::_cardEffects)
        .Add("_displayCard", &UpgradeCard::_displayCard)
        .Add("_rvButton", &UpgradeCard::_rvButton);
}
