// The run-upgrade card screen: dealing, rerolling, taking and applying cards.
#include "src/matchui/Cards/UpgradeCardsScreen.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/core/ComponentType.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rounding.h"
#include "engine/templates/TemplateTypes.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "src/board/Shop/ShopBehaviour.h"
#include "src/board/Shop/ShopItemUI.h"
#include "src/core/BetterTimer.h"
#include "src/gamedata/ABTests/ABShortcuts.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Screens/FoundationAudioManager.h"
#include "src/match/Analytics/GameplayQuestsUpdater.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Stats/StatsManager.h"
#include "src/matchui/Cards/CardEffects.h"
#include "src/matchui/Cards/UpgradeCard.h"
#include "src/services/AdsManager.h"
#include "src/services/AnalyticsEvents.h"
#include "src/services/AnalyticsManager.h"
#include "src/services/Haptics/HapticsManager.h"

namespace {

// Deals offers of cards and applies those taken. SetFading(true) starts an offer: a template is
// chosen from the state of the match, UpgradesManager turns it into cards, and _ShowCards gives
// each slot an action leading back to _Buy. Buy starts the visual exit, _Buy applies the upgrade,
// and the selected card's CardEffects calls FinishedBuying once its slide ends. Two flags have
// separate jobs: _claimed blocks reroll and claim-all once a card is applied, while _claimedCard
// keeps several finishing slides from raising the bought event more than once.
bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

constexpr std::array<CardsParameters, 4> UnlockSlots{CardsParameters::UnlockLoadout1, CardsParameters::UnlockLoadout2,
                                                     CardsParameters::UnlockLoadout3, CardsParameters::UnlockLoadout4};

}  // namespace

void UpgradeCardsScreen::OnWake() { _claimedCard = false; }

bool UpgradeCardsScreen::IsShowing() const { return GetSceneObject()->ActiveSelf(); }

void UpgradeCardsScreen::ShowParticles() {
    if (engine::SceneObject* particle = _particle.Get()) {
        // Switching off first makes an object still active from the last time go through
        // activation again; SetActive(true) alone would change nothing on it.
        particle->SetActive(false);
        particle->SetActive(true);
    }
    HapticsManager::Success();
}

void UpgradeCardsScreen::SetFading(bool fade) {
    // The object must be active for a fade in either direction; Update switches it off again when
    // a fade-out ends.
    GetSceneObject()->SetActive(true);
    _source = fade ? 0.0f : 1.0f;
    _target = fade ? 1.0f : 0.0f;
    _fadingTimer = 0.0f;
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetBlocksRaycasts(fade);
        // The starting alpha is applied at once, so the screen does not show its previous alpha
        // until the next Update.
        group->SetAlpha(_source);
    }
    if (fade) _Generate();
}

void UpgradeCardsScreen::Update() {
    if (_soundTimer >= 0.0f) {
        // The card sounds follow the engine clock, as the game speed does not concern them.
        _soundTimer -= BetterTimer::DeltaTimeUnscaled();
        if (_soundTimer < 0.0f && _soundsLeft > 0) {
            if (!_showCardAudioClip.empty()) Foundation::AudioManager::PlaySfx(_showCardAudioClip);
            // Each sound sets the wait for the next, and the last one parks the timer at -1. With
            // two sounds, a delay of 0.2 and a spacing of 0.1, they play at about 0.2 s and 0.3 s.
            _soundTimer = --_soundsLeft > 0 ? _timeBetweenCardsSounds : -1.0f;
        }
    }
    if (_fadingTimer < 0.0f) return;
    _fadingTimer += BetterTimer::DeltaTime();
    // A zero _fadeTime jumps straight to the target, and the same frame passes the end test below.
    const float t = _fadeTime > 0.0f ? std::clamp(_fadingTimer / _fadeTime, 0.0f, 1.0f) : 1.0f;
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(_source + t * (_target - _source));
    if (_fadingTimer < _fadeTime) return;
    _fadingTimer = -1.0f;
    // Only the end of a fade-in passes here: the title starts its own fade after the screen is
    // fully visible. A fade-out goes on to the clean-up below.
    if (_target > 0.0f) {
        if (CardEffects* title = _titleEffects.Get()) title->SetFading(true);
        return;
    }
    // The closed screen is made ready for its next opening: the bought event may rise again, and
    // cards that slid away return to their starting places before the object is switched off.
    _claimedCard = false;
    for (const auto& card : _upgradeCards)
        if (UpgradeCard* found = card.Get()) found->ResetCard();
    GetSceneObject()->SetActive(false);
}

// ---- Offers ----

TemplateConditions UpgradeCardsScreen::Conditions(int lives, int skills, int affordableTowers, int overPricedTowers) {
    // Normal and Heal exclude each other, while the other flags add up. Lives above HealLives, no
    // skills, one affordable tower and three over-priced ones give Normal, Skill and Discount; two
    // over-priced towers are not enough for Discount.
    TemplateConditions conditions = lives > HealLives ? TemplateConditions::Normal : TemplateConditions::Heal;
    if (skills <= 0) conditions |= TemplateConditions::Skill;
    if (affordableTowers <= 0) conditions |= TemplateConditions::Coins;
    if (overPricedTowers > 2) conditions |= TemplateConditions::Discount;
    return conditions;
}

ShopBehaviour* UpgradeCardsScreen::_Shop() {
    // _shopBehaviour is a raw pointer, so _shopRef serves as its check of life: the pointer is
    // handed out only while the Ref still resolves, and an empty Ref starts a new search. The
    // result can be null, and callers test it.
    if (!_shopRef) {
        _shopBehaviour = engine::FindAnyOf<ShopBehaviour>(true);
        _shopRef = _shopBehaviour;
    }
    return _shopRef ? _shopBehaviour : nullptr;
}

// Builds a mask describing the current match and lets UpgradesManager turn it, with the stage and
// wave, into the ids to leave out. The const_cast is there because _Shop may fill its cache, which
// a const method could not do.
std::vector<std::string> UpgradeCardsScreen::ExcludedIds() const {
    CardsParameters mask = CardsParameters::None;
    auto* shop = const_cast<UpgradeCardsScreen*>(this)->_Shop();
    if (shop) {
        const auto& slots = shop->GetShopItems();
        // In the RandomWeapons mode the slots' items are not consulted and all weapon types go
        // into the mask; otherwise each filled slot adds the parameters of its own tower.
        if (shop->GetStageMode() == StageMode::RandomWeapons) {
            mask = CardsParameters::AllWeaponTypes;
        } else {
            for (const auto& slot : slots)
                if (slot && slot->GetItemData()) mask |= slot->GetItemData()->UpgradeParameters;
        }
        // Slot i pairs with UnlockSlots[i], so the array has to keep the order of the shop slots.
        // The double bound covers a shop with fewer or more slots than there are unlock flags.
        for (std::size_t i = 0; i < slots.size() && i < UnlockSlots.size(); ++i)
            if (slots[i] && !slots[i]->IsCovered()) mask |= UnlockSlots[i];
    }
    if (LevelManager::Health() <= HealLives) mask |= CardsParameters::Heal;
    std::vector<std::string> ids;
    for (const auto& upgrade : UpgradesManager::GetExcludedUpgrades(mask, GameData::Stage_Selected(), LevelManager::CurrentWave()))
        if (upgrade) ids.push_back(upgrade->Id);
    return ids;
}

// A fresh offer passes tier -1 and no exclusion; a reroll passes the tier of the current template
// and the template itself as the one to avoid. The template file is fetched on first need. If that
// fails, _currentCardsTemplate is cleared, so no cards are dealt and the reroll and claim-all
// buttons do nothing.
void UpgradeCardsScreen::_ChooseTemplate(int tier, const std::optional<TemplateData>& exclude) {
    if (!_upgradeTemplateData) _upgradeTemplateData = UpgradeTemplateData::GetFile();
    if (!_upgradeTemplateData) {
        _currentCardsTemplate.reset();
        return;
    }
    TemplateParameters parameters;
    parameters.CardParameters = Conditions(LevelManager::Health(), LevelManager::Skills(),
                                           LevelManager::AffordableTowers(), LevelManager::OverPricedTowers());
    parameters.ExcludeTemplate = exclude;
    parameters.Exclude = ExcludedIds();
    parameters.Stage = GameData::Stage_Current();
    parameters.Wave = LevelManager::CurrentWave();
    _currentCardsTemplate =
        _upgradeTemplateData->GetTemplate(parameters, _ping, tier, _allowDuplicateCards, exclude.has_value());
}

void UpgradeCardsScreen::_Generate() {
    // _ping flips with each fresh offer, so claim-all is shown on every second one. Rerolls do not
    // touch it, and the button keeps its state through them.
    _ping = !_ping;
    // The template is chosen before the buttons are shown, because the analytics they send carry
    // the template's id.
    _ChooseTemplate(-1, std::nullopt);
    _claimed = false;
    // Must come before _ShowRerollButton, which reads _freeRerollPicked for the ad indicator. With
    // _resetPerUpgrade set, each fresh offer makes the free reroll available again.
    if (_freeReroll) _freeRerollPicked = !_resetPerUpgrade;
    _ShowRerollButton();
    _ShowClaimAll(_ping);
    if (!_currentCardsTemplate) return;
    _ShowCards(UpgradesManager::Generate({*_currentCardsTemplate, ExcludedIds(), CardsPerOffer}));
}

// The reroll's variant: it stays in the same tier, and leaves _ping, _claimed, the free reroll and
// claim-all as they are.
void UpgradeCardsScreen::_Generate(const TemplateData& current) {
    _ChooseTemplate(current.TemplateTier, current);
    _ShowRerollButton();
    if (!_currentCardsTemplate) return;
    _ShowCards(UpgradesManager::Generate({*_currentCardsTemplate, ExcludedIds(), CardsPerOffer}));
}

void UpgradeCardsScreen::_ShowCards(std::vector<CardBase> cards) {
    _claimedCard = false;
    // Cards without data are dropped first, since the loop below reads the id of each card without
    // testing it.
    std::erase_if(cards, [](const CardBase& card) { return !card.CardData; });
    if (cards.empty()) return;
    // A Fisher-Yates shuffle from the back. With three cards, the third swaps with one of the
    // first three, then the second with one of the first two. The random index has to stay below
    // n.
    for (int n = static_cast<int>(cards.size()); n >= 2; --n) std::swap(cards[n - 1], cards[engine::Random::Range(0, n)]);
    ShopBehaviour* shop = _Shop();
    for (std::size_t i = 0; i < cards.size() && i < _upgradeCards.size(); ++i) {
        UpgradeCard* slot = _upgradeCards[i].Get();
        if (!slot) continue;
        const CardBase card = cards[i];
        // The action outlives this call and may run when the screen or slot is gone, so it holds
        // Refs and its own copy of the card. If the slot is gone the upgrade still applies, just
        // without a place for the coin flight to start.
        engine::Ref<UpgradeCardsScreen> self(this);
        engine::Ref<UpgradeCard> slotRef(slot);
        slot->Setup(this, card.CardData, card.CardRarity, [self, slotRef, card] {
            if (UpgradeCardsScreen* screen = self.Get())
                screen->_Buy(card.CardData, card.CardRarity, slotRef ? slotRef->GetTransform() : nullptr);
        });
        const std::string& id = card.CardData->Id;
        // A card that concerns one shop slot shows that slot's tower. This follows Setup, which
        // has just reset the icon, tower icon and text. If the number, the slot or its item is
        // missing, the card keeps what Setup gave it.
        if (Contains(id, PurchaseCostSlotId) && shop) {
            // The slot number follows the id's last "-", from 1.
            const std::size_t dash = id.rfind('-');
            int number = 0;
            // At least one character must follow the dash and all must be digits before std::stoi
            // is called, as it throws on text without a number.
            const bool parsed = dash != std::string::npos && dash + 1 < id.size() &&
                                std::all_of(id.begin() + static_cast<long>(dash) + 1, id.end(), ::isdigit);
            if (parsed) number = std::stoi(id.substr(dash + 1));
            const auto& items = shop->GetShopItems();
            // Numbers count from 1 and the list from 0: an id ending in "-3" names items[2], and
            // "-0" is turned down.
            if (parsed && number >= 1 && number <= static_cast<int>(items.size()) && items[number - 1] &&
                items[number - 1]->GetItemData()) {
                const GamePieceData& tower = *items[number - 1]->GetItemData();
                slot->SetCardIcon(tower.ShopBackgroundSprite);
                if (!tower.LevelSprites.empty()) slot->SetCardTowerIcon(tower.LevelSprites.front());
                const std::vector<std::string> texts = slot->Descriptions();
                if (!texts.empty()) slot->SetCardDescription(texts.front() + "\n" + engine::Text::ToUpper(tower.GetName()));
            }
        }
        slot->GetSceneObject()->SetActive(true);
    }
    if (ABShortcuts::GameplayEffectsOn()) {
        _soundsLeft = CardsPerOffer;
        _soundTimer = _delayStarCardsSounds;
    }
}

// ---- Taking cards ----

void UpgradeCardsScreen::Buy(UpgradeCard* card) {
    for (const auto& slot : _upgradeCards) {
        UpgradeCard* found = slot.Get();
        if (!found) continue;
        if (CardEffects* effects = found->GetCardEffects()) {
            if (found == card)
                effects->SetSelected(this);
            else
                effects->SetFading(false);
        }
        // Input goes off on every slot, the taken one included, so no second card can be pressed
        // while the effects run.
        found->ToggleCard(false);
    }
    if (CardEffects* title = _titleEffects.Get()) title->SetFading(false);
    if (CardEffects* reroll = _rerollButton.Get()) reroll->SetFading(false);
    if (CardEffects* claimAll = _claimAllButton.Get()) claimAll->SetFading(false);
}

void UpgradeCardsScreen::_Buy(const std::shared_ptr<UpgradeData>& data, UpgradeRarity rarity, engine::Transform* cardRect) {
    if (!data) return;
    // During claim-all this method runs once per card; the flag limits the success haptic and the
    // pick sound to the first.
    if (!_claimed) {
        _claimed = true;
        HapticsManager::Success();
        if (!_selectCardAudioClip.empty()) Foundation::AudioManager::PlaySfx(_selectCardAudioClip);
    }
    // Counted before it is used below, so the first card taken already counts as 1.
    ++_cardsClaimed;
    const int value = data->GetValueByRarity(rarity);
    const float hpFactor = data->GetHpFactorByRarity(rarity);
    const std::string& id = data->Id;
    float increase = hpFactor;
    // The id is tested by parts, in this order, and the first match decides. An id containing two
    // of these parts therefore takes the earlier branch.
    if (Contains(id, HealId)) {
        HapticsManager::LightImpact();
        LevelManager::ChangeHealth(value);
    } else if (Contains(id, CoinsRewardId)) {
        // The same growth the card shows, so that it pays what it says.
        const float factor = std::pow(RewardsIncreaseModifier, static_cast<float>(LevelManager::PurchaseCounter()));
        const int cash = engine::RoundToIntHalfEven(static_cast<double>(factor * static_cast<float>(value)));
        HapticsManager::LightImpact();
        // The coin flight credits the cash on arrival; with no flight in the scene it is paid at once.
        if (cardRect && !LevelManager::OnCashEffectUI().Empty())
            LevelManager::ChangeCash(cash, *cardRect);
        else
            LevelManager::ChangeCash(cash);
        // The enemy health step grows by the same factor as the payout, so a coin card that pays
        // more also weighs more.
        increase = factor * hpFactor;
    } else if (Contains(id, SkillRewardId)) {
        HapticsManager::LightImpact();
        LevelManager::ChangeSkill(value);
    } else if (Contains(id, FreeTowerId)) {
        HapticsManager::LightImpact();
        if (ShopBehaviour* shop = _Shop()) shop->SetOverridePrice(value);
    } else {
        // Upgrades of other kinds go to StatsManager together with the claimed-cards term, and
        // return before the enemy health step at the end.
        StatsManager::BuyUpgrade(*data, rarity, _claimedCardsModifier * static_cast<float>(_cardsClaimed));
        if (Contains(id, PurchaseCostId))
            if (ShopBehaviour* shop = _Shop()) shop->SetModifierDiscount();
        return;
    }
    // Each card taken enlarges the divisor, so the same increase adds less later on. With a
    // modifier of 5, the third card divides by 5 x 3 + 100 = 115, and an increase of 23 adds 0.2.
    LevelManager::AddEnemyHealthModifier(increase / (_claimedCardsModifier * static_cast<float>(_cardsClaimed) + 100.0f));
}

// Called by CardEffects at the end of a taken card's slide, after it has set _claimedCard; calling
// it from elsewhere would bypass that guard.
void UpgradeCardsScreen::FinishedBuying() { _onBoughtCard.Raise(); }

std::string UpgradeCardsScreen::GetRaritySprite(UpgradeRarity rarity) const {
    // A const method cannot fill the cache, so before the first offer the file is fetched for this
    // call alone. Without data the sprite name is empty.
    const auto data = _upgradeTemplateData ? _upgradeTemplateData : UpgradeTemplateData::GetFile();
    return data ? data->GetRaritySprite(rarity) : std::string();
}

// ---- Reroll and claim all ----

AnalyticsParameters UpgradeCardsScreen::_OfferParameters() const {
    AnalyticsParameters extra{{std::string(AnalyticsEvents::Key::Stage), GameData::Stage_Selected()}, {std::string(AnalyticsEvents::Key::Wave), LevelManager::CurrentWave()}};
    if (_upgradeTemplateData && _currentCardsTemplate)
        extra[std::string(AnalyticsEvents::Key::Template)] = _upgradeTemplateData->GetTemplateId(*_currentCardsTemplate);
    else
        extra[std::string(AnalyticsEvents::Key::Template)] = std::string();
    return extra;
}

void UpgradeCardsScreen::_SetParentActive(CardEffects* effects, bool active) {
    if (!effects) return;
    // The parent is switched rather than the button itself, so whatever else hangs under that
    // parent comes and goes with it.
    if (engine::Transform* parent = effects->GetTransform()->Parent()) parent->GetSceneObject()->SetActive(active);
}

void UpgradeCardsScreen::_ShowRerollButton() {
    AnalyticsManager::RewardedOffered(AnalyticsEvents::Rewarded::RefreshCards, _OfferParameters());
    CardEffects* reroll = _rerollButton.Get();
    _SetParentActive(reroll, true);
    if (reroll) reroll->SetFading(true);
    if (_freeReroll)
        if (engine::SceneObject* icon = _rerollAdIndicator.Get()) icon->SetActive(_freeRerollPicked);
}

void UpgradeCardsScreen::_ShowClaimAll(bool show) {
    CardEffects* claimAll = _claimAllButton.Get();
    if (show) AnalyticsManager::RewardedOffered(AnalyticsEvents::Rewarded::ClaimAllCards, _OfferParameters());
    _SetParentActive(claimAll, show);
    if (claimAll) claimAll->SetFading(show);
}

// The free reroll is spent first and shows no ad; later presses go through the rewarded ad.
// Nothing happens once a card has been taken.
void UpgradeCardsScreen::Button_Refresh() {
    if (_claimed || !_currentCardsTemplate) return;
    if (_freeReroll && !_freeRerollPicked) {
        _freeRerollPicked = true;
        _Reroll();
        return;
    }
    engine::Ref<UpgradeCardsScreen> self(this);
    AdsManager::ShowRewarded(AnalyticsEvents::Rewarded::RefreshCards, [self](bool watched) {
        if (UpgradeCardsScreen* screen = self.Get(); screen && watched) screen->_Reroll();
    });
    AnalyticsManager::RewardedTriggered(AnalyticsEvents::Rewarded::RefreshCards, _OfferParameters());
}

void UpgradeCardsScreen::_Reroll() {
    if (!_currentCardsTemplate) return;
    CardEffects* reroll = _rerollButton.Get();
    _SetParentActive(reroll, false);
    // SetFading ignores a repeated direction, so this switch to hidden is what lets the
    // SetFading(true) inside _Generate start a new fade-in.
    if (reroll) reroll->SetFading(false);
    if (engine::SceneObject* options = _optionsParent.Get()) {
        options->SetActive(false);
        options->SetActive(true);
    }
    // A copy, because _ChooseTemplate replaces or clears _currentCardsTemplate while the old one
    // serves as the template to avoid.
    const TemplateData current = *_currentCardsTemplate;
    _Generate(current);
    if (GameplayQuestsUpdater* quests = LevelManager::GetGameplayQuestsUpdater()) quests->AddQuestValue(RefreshCardsQuest, 1);
}

void UpgradeCardsScreen::Button_ClaimAll() {
    if (_claimed || !_currentCardsTemplate) return;
    engine::Ref<UpgradeCardsScreen> self(this);
    AdsManager::ShowRewarded(AnalyticsEvents::Rewarded::ClaimAllCards, [self](bool watched) {
        UpgradeCardsScreen* screen = self.Get();
        // _claimed is tested again because a card may have been taken while the ad ran.
        if (!screen || !watched || screen->_claimed) return;
        for (const auto& slot : screen->_upgradeCards) {
            UpgradeCard* card = slot.Get();
            // Slots that hold no card or are switched off are not on offer and must not pay out.
            if (!card || !card->GetUpgradeData() || !card->GetSceneObject()->ActiveSelf()) continue;
            if (CardEffects* effects = card->GetCardEffects()) effects->SetSelected(screen);
            card->ToggleCard(false);
            // Calls _Buy directly instead of the slots' stored actions, so no card-picked event is
            // sent per card. The count of claimed cards rises with each pass, so later slots meet
            // a larger divisor in _Buy.
            screen->_Buy(card->GetUpgradeData(), card->GetUpgradeRarity(), card->GetTransform());
        }
        if (CardEffects* title = screen->_titleEffects.Get()) title->SetFading(false);
        if (CardEffects* claimAll = screen->_claimAllButton.Get()) claimAll->SetFading(false);
        if (CardEffects* reroll = screen->_rerollButton.Get()) reroll->SetFading(false);
    });
    AnalyticsManager::RewardedTriggered(AnalyticsEvents::Rewarded::ClaimAllCards, _OfferParameters());
}

void UpgradeCardsScreen::RegisterMethods(engine::MethodTable& table) {
    table.Add("Button_Refresh", &UpgradeCardsScreen::Button_Refresh);
    table.Add("Button_ClaimAll", &UpgradeCardsScreen::Button_ClaimAll);
}

// Lists the values that come from the scene; the timers, flags, current template and claimed count
// are run state and stay out.
ENGINE_TEMPLATE_FIELDS(UpgradeCardsScreen, fields) {
    fields.Add("_showCardAudioClip", &UpgradeCardsScreen::_showCardAudioClip)
        .Add("_selectCardAudioClip", &UpgradeCardsScreen::_selectCardAudioClip)
        .Add("_delayStarCardsSounds", &UpgradeCardsScreen::_delayStarCardsSounds)
        .Add("_timeBetweenCardsSounds", &UpgradeCardsScreen::_timeBetweenCardsSounds)
        .Add("_upgradeCards", &UpgradeCardsScreen::_upgradeCards)
        .Add("_particle", &UpgradeCardsScreen::_particle)
        .Add("_titleEffects", &UpgradeCardsScreen::_titleEffects)
        .Add("_claimAllButton", &UpgradeCardsScreen::_claimAllButton)
        .Add("_rerollButton", &UpgradeCardsScreen::_rerollButton)
        .Add("_rerollAdIndicator", &UpgradeCardsScreen::_rerollAdIndicator)
        .Add("_optionsParent", &UpgradeCardsScreen::_optionsParent)
        .Add("_freeReroll", &UpgradeCardsScreen::_freeReroll)
        .Add("_resetPerUpgrade", &UpgradeCardsScreen::_resetPerUpgrade)
        .Add("_allowDuplicateCards", &UpgradeCardsScreen::_allowDuplicateCards)
        .Add("_claimedCardsModifier", &UpgradeCardsScreen::_claimedCardsModifier)
        .Add("RewardsIncreaseModifier", &UpgradeCardsScreen::RewardsIncreaseModifier)
        .Add("_canvasGroup", &UpgradeCardsScreen::_canvasGroup)
        .Add("_fadeTime", &UpgradeCardsScreen::_fadeTime);
}
