// UpgradeCardsScreen: the run-upgrade card screen the match opens after some waves. It deals
// three cards from a template that fits the player's situation, lets the player take one (the
// rarest behind a rewarded ad), reroll or take all three through an ad, applies each taken card
// at once and, when the taken card has left, tells the match controller through OnBoughtCard.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AtomicEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/gamedata/Design/Upgrades/CardsParameters.h"
#include "src/gamedata/Design/Upgrades/UpgradeTemplateData.h"
#include "src/gamedata/Design/Upgrades/UpgradesManager.h"
#include "src/match/Level/MatchLinks.h"
#include "src/services/IAnalyticsProvider.h"

class CardEffects;
class ShopBehaviour;
class UpgradeCard;
namespace engine {
class CanvasGroup;
class MethodTable;
class Transform;
}  // namespace engine

class UpgradeCardsScreen : public engine::Component, public MatchLinks::IUpgradeCardsScreen {
public:
    static constexpr float REWARDS_INCREASE_MODIFIER = 1.05f;
    static constexpr int CardsPerOffer = 3;
    static constexpr int HealLives = 4;  // lives at or below which the offer turns to healing
    static constexpr const char* RefreshCardsQuest = "RefreshCards";
    static constexpr const char* HealId = "heal";
    static constexpr const char* CoinsRewardId = "coinsreward";
    static constexpr const char* SkillRewardId = "skillreward";
    static constexpr const char* FreeTowerId = "freetower";
    static constexpr const char* PurchaseCostId = "purchasecost";
    static constexpr const char* PurchaseCostSlotId = "purchasecostslot";

    // ---- the match's links ----
    bool IsShowing() const override;
    void ShowParticles() override;
    // true opens the screen and deals a fresh offer; false closes it.
    void SetFading(bool fade) override;
    engine::AtomicEvent<>* OnBoughtCard() override { return &_onBoughtCard; }

    // ---- buttons ----
    void Button_Refresh();
    void Button_ClaimAll();
    // The visual part of taking the card: it leaves, the rest fade out.
    void Buy(UpgradeCard* card);
    // Raises the card-bought event, once per offer.
    void FinishedBuying();
    std::string GetRaritySprite(UpgradeRarity rarity) const;
    static void RegisterMethods(engine::MethodTable& table);

    // ---- the offer's inputs, public for the screen's tests ----
    // The template conditions of the player's situation.
    static TemplateConditions Conditions(int lives, int skills, int affordableTowers, int overPricedTowers);
    // The ids of the upgrades the shop and the lives rule out now.
    std::vector<std::string> ExcludedIds() const;
    const std::optional<TemplateData>& CurrentTemplate() const { return _currentCardsTemplate; }
    int CardsClaimed() const { return _cardsClaimed; }
    bool FreeRerollPicked() const { return _freeRerollPicked; }
    bool ClaimAllShown() const { return _ping; }
    // Deals the cards into the slots in a shuffled order (public for the tests).
    void _ShowCards(std::vector<CardBase> cards);

    void OnWake() override;
    void Update() override;

    // ---- Scene-set values ----
    std::string _showCardAudioClip;
    std::string _selectCardAudioClip;
    float _delayStarCardsSounds = 0.3f;
    float _timeBetweenCardsSounds = 0.3f;
    std::vector<engine::Ref<UpgradeCard>> _upgradeCards;
    engine::Ref<engine::SceneObject> _particle;
    engine::Ref<CardEffects> _titleEffects;
    engine::Ref<CardEffects> _claimAllButton;
    engine::Ref<CardEffects> _rerollButton;
    engine::Ref<engine::SceneObject> _rerollAdIndicator;
    engine::Ref<engine::SceneObject> _optionsParent;
    bool _freeReroll = false;
    bool _resetPerUpgrade = false;
    bool _allowDuplicateCards = false;
    float _claimedCardsModifier = 0.0f;
    float RewardsIncreaseModifier = REWARDS_INCREASE_MODIFIER;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    float _fadeTime = 0.25f;

    // Set by the taken card's exit once it raised the card-bought event.
    bool _claimedCard = false;

private:
    void _Generate();
    void _Generate(const TemplateData& current);
    void _ChooseTemplate(int tier, const std::optional<TemplateData>& exclude);
    void _Buy(const std::shared_ptr<UpgradeData>& data, UpgradeRarity rarity, engine::Transform* cardRect);
    void _Reroll();
    void _ShowRerollButton();
    void _ShowClaimAll(bool show);
    AnalyticsParameters _OfferParameters() const;
    ShopBehaviour* _Shop();
    static void _SetParentActive(CardEffects* effects, bool active);

    ShopBehaviour* _shopBehaviour = nullptr;
    engine::Ref<engine::Component> _shopRef;  // keeps the found shop checked
    std::shared_ptr<UpgradeTemplateData> _upgradeTemplateData;
    std::optional<TemplateData> _currentCardsTemplate;
    int _cardsClaimed = 0;
    bool _ping = false;
    bool _freeRerollPicked = false;
    bool _claimed = false;
    engine::AtomicEvent<> _onBoughtCard;
    float _fadingTimer = -1.0f;
    float _source = 0.0f;
    float _target = 1.0f;
    // The show-card sounds: time until the next and how many are left.
    float _soundTimer = -1.0f;
    int _soundsLeft = 0;
};
