// The content checks of the level, wave, reward, meta settings and rival data, and the ids
// of the pack that their references must resolve to.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "src/core/DesignAssetRegistry.h"
#include "src/gamedata/ContentCheck/ContentCheck.h"
#include "src/gamedata/Balance/MathHelpers.h"
#include "src/gamedata/Design/Meta/RewardData.h"

// The ids a pack defines, gathered once per run.
struct ContentIds {
    std::set<std::string, std::less<>> Currencies;
    std::set<std::string, std::less<>> Towers;  // GamePieceData ids, ultimate forms not included
    std::set<std::string, std::less<>> Heroes;
    std::set<std::string, std::less<>> Skills;
    std::set<std::string, std::less<>> Packs;
    std::set<std::string, std::less<>> Features;
    std::set<std::string, std::less<>> Personalities;
    std::set<std::string, std::less<>> PrimaryAttributes;
    std::set<std::string, std::less<>> Modifiers;
    // Only checked against when the pack holds the asset that lists them.
    bool HasCurrencyList = false;
    bool HasPackList = false;
    bool HasParameterList = false;

    static ContentIds From(const ContentPack& pack);
};

// Levels and the stage list.
void CheckLevelContent(const ContentPack& pack, const ContentIds& ids, ContentReport& report);
// Rewards of the meta settings, the quests, the pass, the player levels and the feature list.
void CheckMetaContent(const ContentPack& pack, const ContentIds& ids, ContentReport& report);
// PvP data, rival personalities and the league table.
void CheckRivalContent(const ContentPack& pack, const ContentIds& ids, ContentReport& report);
// The blessings and the modifiers their solver maps them to.
void CheckBlessingContent(const ContentPack& pack, const ContentIds& ids, ContentReport& report);

// One reward: a known type, an id that resolves for currencies, cards and packs, an amount above 0.
void CheckReward(const ContentIds& ids, const engine::Asset& asset, const std::string& field, const RewardData& reward,
                 ContentReport& report);
void CheckRewards(const ContentIds& ids, const engine::Asset& asset, std::string_view field,
                  const std::vector<RewardData>& rewards, ContentReport& report);
// A growth formula of a kind the formulas know.
void CheckFormula(const engine::Asset& asset, const std::string& field, const MathHelpers::FormulaParameters& formula,
                  ContentReport& report);
// A board or scene that design data name by template path: a file of the content folder whose
// type is a scene template. Read by its header only: the template's own components belong to
// the match's libraries, which check the whole of it.
inline constexpr std::string_view SceneTemplateTypeName = "SceneTemplate";
// The match's own design asset of hit styles (its damage numbers); its type is the match's.
inline constexpr std::string_view MatchStyleTypeName = "StatusEffectsDataAsset";
bool NamesSceneTemplate(std::string_view path);
void CheckSceneTemplateName(const engine::Asset& asset, const std::string& field, const std::string& path,
                            ContentReport& report);
// A settings type that the game reads through one asset, the first that carries "AutoLoad":
// a second such asset would be silently ignored.
template <class T>
void CheckSingleAsset(const ContentPack& pack, ContentReport& report) {
    std::shared_ptr<T> first;
    for (const auto& asset : pack.OfType<T>()) {
        if (!asset->HasLabel(DesignAssetRegistry::AutoLoadLabel)) continue;
        if (!first)
            first = asset;
        else
            report.Add(*asset, "", "a second \"AutoLoad\" asset of its type; the game reads only " + first->Path() + ".json");
    }
}
