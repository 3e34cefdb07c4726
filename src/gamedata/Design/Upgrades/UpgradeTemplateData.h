// UpgradeTemplateData: the design asset of the run-upgrade card templates (which three
// upgrades at which rarities are offered together), the weighted choice of a template for the
// match's situation, and the short ids analytics name cards and templates by.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/json/JsonRecord.h"
#include "src/gamedata/Design/Upgrades/CardsParameters.h"
#include "src/gamedata/Design/Upgrades/UpgradeRarity.h"

struct SlotParametersData {
    std::string UpgradeId;
    UpgradeRarity CardRarity = UpgradeRarity::Common;

    bool operator==(const SlotParametersData&) const = default;
    ENGINE_JSON_RECORD(SlotParametersData, UpgradeId, CardRarity)
};

// One card template. Waves in its bounds count from 1.
struct TemplateData {
    // Exactly three; the loader rejects a template with any other count.
    static constexpr std::size_t SlotCount = 3;

    float weight = 1.0f;
    int TemplateTier = 1;  // 1 to 4 in use
    ::TemplateConditions TemplateConditions = ::TemplateConditions::None;
    std::vector<SlotParametersData> CardSlots;
    int UnlockStage = 0;
    int WaveMin = 0;
    int WaveMax = 0;  // below 1: no upper bound

    bool operator==(const TemplateData&) const = default;
    ENGINE_JSON_RECORD(TemplateData, weight, TemplateTier, TemplateConditions, CardSlots, UnlockStage, WaveMin, WaveMax)
};

struct CardIdRarity {
    UpgradeRarity CardRarity = UpgradeRarity::Common;
    std::string ShortCut;

    ENGINE_JSON_RECORD(CardIdRarity, CardRarity, ShortCut)
};

struct CardIdType {
    std::string UpgradeId;
    std::string ShortCut;

    ENGINE_JSON_RECORD(CardIdType, UpgradeId, ShortCut)
};

// What the card screen asks a template for.
struct TemplateParameters {
    TemplateConditions CardParameters = TemplateConditions::None;  // the conditions wanted
    std::optional<TemplateData> ExcludeTemplate;                   // the offer on screen, on a reroll
    std::vector<std::string> Exclude;                              // upgrade ids that may not be offered
    int Stage = 0;
    int Wave = 0;  // the current wave, from 0
};

class UpgradeTemplateData : public engine::Asset {
public:
    static constexpr std::string_view TypeName = "UpgradeTemplateData";
    static constexpr std::string_view ResourcePath = "UpgradeTemplateData";
    static constexpr std::string_view ClaimAllMember = "_claimAllTemplateDatas";
    static constexpr std::string_view EpicCardsMember = "_epicCardsTemplateDatas";
    static constexpr std::string_view NoTemplateMessage =
        "UpgradeTemplateData: no card template fits stage {0}, wave {1} with the excluded upgrades";

    // The authored lists, read-only at run time. Offers alternate between the two sets.
    std::vector<TemplateData> _claimAllTemplateDatas;
    std::vector<TemplateData> _epicCardsTemplateDatas;
    std::vector<std::string> _rarityBackgroundSprites;  // by UpgradeRarity
    std::vector<CardIdRarity> _cardRarityShortcuts;
    std::vector<CardIdType> _cardTypeShortcuts;

    // The asset, looked up by type and cached; none when missing.
    static std::shared_ptr<UpgradeTemplateData> GetFile();

    // Picks a template: from the claim-all set when ping is set, else the epic-card set; among
    // the templates allowed for the stage and wave, without excluded upgrades, without repeated
    // upgrades unless allowed and, when asked, unlike the excluded template; narrowed to the
    // templates above tier (lowered until some exist); narrowed to those matching the wanted
    // conditions (Discount, Coins, Skill and Heal dropped in that order until some match); then
    // drawn by weight times the tier factor. None, logged, when no template passes the filters.
    std::optional<TemplateData> GetTemplate(const TemplateParameters& templateParameters, bool ping, int tier,
                                            bool allowDuplicates, bool excludeTemplate) const;

    // 1 -> 15, 2 -> 45, 3 -> 35, 4 -> 5, any other tier -> 1.
    static int GetWeightTierFactor(const TemplateData& templateData);
    // The slots name different upgrade ids.
    static bool _HasNoDuplicateUpgrades(const TemplateData& templateData);
    // No slot's upgrade id is among the excluded.
    static bool _MatchLayout(const TemplateData& templateData, const std::vector<std::string>& excluded);
    // Equal upgrade ids and rarities slot by slot, and equal tiers; weights, conditions and
    // bounds are not compared.
    static bool _CompareTemplates(const TemplateData& a, const TemplateData& b);
    // The templates whose tier is above tier, in order.
    static std::vector<TemplateData> _GetTemplateListByTier(const std::vector<TemplateData>& templates, int tier);

    // The rarity's background sprite; "" (none) for a rarity outside the list.
    std::string GetRaritySprite(UpgradeRarity rarity) const;
    // Rarity shortcut + "_" + type shortcut; a missing rarity entry drops the prefix and its
    // "_", a missing type entry the second part.
    std::string GetCardId(std::string_view type, UpgradeRarity rarity) const;
    // The card ids of the slots, joined with "_".
    std::string GetTemplateId(const TemplateData& templateData) const;

    // The design errors for which a template choice could never end or could index past a
    // template's slots, each as "member: problem" (e.g. "_epicCardsTemplateDatas[3].CardSlots:
    // ..."). Checked for every stage and wave a match can ask with no upgrade excluded: a fresh
    // offer and a reroll from each template that could be on screen must find a template, and
    // every tier list they reach must hold one with the condition Normal. The loader rejects an
    // asset with any error.
    std::vector<std::string> Validate() const;

    ENGINE_JSON_RECORD(UpgradeTemplateData, _claimAllTemplateDatas, _epicCardsTemplateDatas, _rarityBackgroundSprites,
                       _cardRarityShortcuts, _cardTypeShortcuts)

private:
    using TemplateList = std::vector<const TemplateData*>;

    static bool _IsCandidate(const TemplateData& t, const TemplateParameters& p, bool allowDuplicates,
                             bool excludeTemplate);
    static TemplateList _Candidates(const std::vector<TemplateData>& set, const TemplateParameters& p,
                                    bool allowDuplicates, bool excludeTemplate);
    static TemplateList _TierList(const TemplateList& candidates, int tier);
    static TemplateList _MatchConditions(const TemplateList& tierList, TemplateConditions wanted);
    static const TemplateData& _PickWeighted(const TemplateList& taken, const TemplateList& tierList);
    static void _ValidateSet(const std::vector<TemplateData>& set, std::string_view member,
                             std::vector<std::string>& errors);
};
