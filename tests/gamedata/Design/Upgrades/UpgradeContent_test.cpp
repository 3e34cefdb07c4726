// Tests of the authored upgrade cards and player parameters in content/: the whole pack loads,
// the content check of these types passes, every reference resolves, and real offers can be
// dealt at every stage and wave a campaign reaches.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/Assets.h"
#include "src/core/BetterRandom.h"
#include "src/core/DesignAssetRegistry.h"
#include "src/core/ResourceHandler.h"
#include "src/core/ResourcesHandler.h"
#include "src/gamedata/ContentCheck/ContentCheck.h"
#include "src/gamedata/ContentCheck/UpgradeChecks.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/gamedata/Balance/PlayerParametersData.h"
#include "src/gamedata/Balance/SolverData.h"
#include "src/gamedata/Design/Upgrades/UpgradeSolverData.h"
#include "src/gamedata/Design/Upgrades/UpgradeTemplateData.h"
#include "src/gamedata/Design/Upgrades/UpgradesManager.h"

namespace {

// Runs the upgrade and player parameter code against the game's real content instead of files
// written by a test. The fixture registers the asset types, points the asset loader at the default
// content root and clears the lookups before and after each test, because that state is shared by
// the whole process. One test validates the loaded pack, one follows each card to the modifier it
// feeds, and the last deals offers over a grid of stages and waves.
class UpgradeContentTest : public ::testing::Test {
protected:
    UpgradeContentTest() {
        GameDataSetup::RegisterAssetTypes();  // the real pack holds every type of the game
        engine::Assets::SetContentRoot(engine::Assets::DefaultContentRoot());
        Forget();
    }
    ~UpgradeContentTest() override { Forget(); }
    // Resets the static lookups these tests rely on. A test that uses a further handler has to
    // reset it here too, or its state can carry over from one test to the next.
    static void Forget() {
        ResourcesHandler<UpgradeData>::ResetForTests();
        ResourceHandler<UpgradeTemplateData>::ResetForTests();
        ResourceHandler<UpgradeSolverData>::ResetForTests();
        ResourceHandler<PlayerParametersData>::ResetForTests();
        ResourceHandler<SolverData>::ResetForTests();
        DesignAssetRegistry::ResetForTests();
    }
};

TEST_F(UpgradeContentTest, ThePackPassesTheChecksOfItsUpgradesAndPlayerParameters) {
    const ContentPack pack = ContentPack::LoadAll(ContentScope::DesignData);
    ContentReport report;
    CheckUpgradeAndParameterContent(pack, report);
    // The problems are written into the failure message, so a failing run names the content to
    // correct.
    EXPECT_TRUE(report.Problems().empty()) << ContentCheck::Describe(report.Problems());

    // Cards have a lower bound, so new ones can be added freely. The four other types must each
    // have exactly one asset, and a second one fails the test.
    EXPECT_GE(pack.OfType<UpgradeData>().size(), 10u);
    ASSERT_EQ(pack.OfType<UpgradeTemplateData>().size(), 1u);
    ASSERT_EQ(pack.OfType<UpgradeSolverData>().size(), 1u);
    ASSERT_EQ(pack.OfType<PlayerParametersData>().size(), 1u);
    ASSERT_EQ(pack.OfType<SolverData>().size(), 1u);
    for (const auto& asset : pack.Assets()) {
        // The pack holds other design data as well, so the label is required just for the five
        // types this test covers.
        if (asset->Type() == typeid(UpgradeData) || asset->Type() == typeid(UpgradeTemplateData) ||
            asset->Type() == typeid(UpgradeSolverData) || asset->Type() == typeid(PlayerParametersData) ||
            asset->Type() == typeid(SolverData)) {
            EXPECT_TRUE(asset->HasLabel(DesignAssetRegistry::AutoLoadLabel)) << asset->Path();
        }
    }
}

TEST_F(UpgradeContentTest, EveryCardTheRunStatisticsTakeFeedsAModifierOfThePlayerParameters) {
    const auto parameters = PlayerParametersData::GetModifiers();
    ASSERT_TRUE(parameters.has_value());
    auto solver = UpgradeSolverData::GetFile();
    ASSERT_NE(solver, nullptr);
    // The card screen applies these itself; every other card goes to the run statistics.
    const char* screenEffects[] = {"heal", "coinsreward", "skillreward", "freetower"};
    for (const auto& upgrade : UpgradeData::GetFiles()) {
        // Matches any part of the id, so a new card with one of these words in its id is exempt
        // from the checks below.
        const bool byScreen = std::any_of(std::begin(screenEffects), std::end(screenEffects), [&](const char* effect) {
            return upgrade->Id.find(effect) != std::string::npos;
        });
        // Solved before the exemption is applied, so the screen's own cards pass through the
        // solver as well.
        const auto [modifier, value] = solver->Solve(upgrade->Id, *upgrade, UpgradeRarity::Rare);
        if (byScreen) continue;
        // The ids must match exactly. A modifier name that the player parameters do not list fails
        // here, with the card and the modifier in the message.
        EXPECT_TRUE(std::any_of(parameters->begin(), parameters->end(),
                                [&](const ModifierData& m) { return m.Id == modifier; }))
            << upgrade->Id << " feeds " << modifier;
        EXPECT_GT(value, 0.0f) << upgrade->Id;
        // A card without a value at some rarity would be offered and do nothing.
        for (int rarity = 0; rarity < UpgradeRarityCount; ++rarity) {
            EXPECT_GT(upgrade->GetValueByRarity(static_cast<UpgradeRarity>(rarity)), 0) << upgrade->Id << " " << rarity;
        }
    }
}

TEST_F(UpgradeContentTest, OffersAreDealtAtEveryStageAndWaveAsTheCardScreenAsks) {
    // A fixed seed makes the random offers repeatable, so a failing stage and wave can be
    // reproduced.
    BetterRandom::SetSeed(7);
    auto templates = UpgradeTemplateData::GetFile();
    ASSERT_NE(templates, nullptr);
    // What the card screen excludes with the pack's towers in the shop and the fourth slot covered.
    const CardsParameters mask = CardsParameters::AllWeaponTypes | CardsParameters::UnlockLoadout1 |
                                 CardsParameters::UnlockLoadout2 | CardsParameters::UnlockLoadout3;
    // Covers 21 stages x 15 waves x 2 life states x 2 ping values, which is 1260 first offers,
    // each followed by a reroll.
    for (int stage = 0; stage <= 20; ++stage) {
        for (int wave = 0; wave < 15; ++wave) {
            for (bool lowLives : {false, true}) {
                std::vector<std::string> excluded;
                const CardsParameters include = lowLives ? mask | CardsParameters::Heal : mask;
                for (const auto& upgrade : UpgradesManager::GetExcludedUpgrades(include, stage, wave)) {
                    // Keeps the ids, because both the template choice and the card generation take
                    // the exclusions in that form. Both must get the same list, or a template
                    // could be picked whose cards are then withheld.
                    excluded.push_back(upgrade->Id);
                }
                TemplateParameters p;
                // Low lives replace the Normal condition with Heal, while Coins and Skill are
                // allowed in both states.
                p.CardParameters = (lowLives ? TemplateConditions::Heal : TemplateConditions::Normal) |
                                   TemplateConditions::Coins | TemplateConditions::Skill;
                p.Exclude = excluded;
                p.Stage = stage;
                p.Wave = wave;
                for (bool ping : {false, true}) {
                    // A first offer has no earlier tier and passes -1. The reroll below passes the
                    // tier of the template it replaces.
                    const auto fresh = templates->GetTemplate(p, ping, -1, false, false);
                    ASSERT_TRUE(fresh.has_value()) << "stage " << stage << " wave " << wave << " ping " << ping;
                    const auto cards = UpgradesManager::Generate({*fresh, excluded, 3});
                    ASSERT_EQ(cards.size(), 3u);
                    for (const CardBase& card : cards) {
                        // The count alone is not enough, since a dealt card can still lack its
                        // data. The message names the template that could not be filled.
                        EXPECT_NE(card.CardData, nullptr) << templates->GetTemplateId(*fresh) << " at stage " << stage;
                    }
                    if (lowLives) {
                        // With low lives the chosen template itself must carry the Heal flag, not
                        // merely be permitted by the request.
                        EXPECT_TRUE(EnumFlagsHelper::ContainsFlag(fresh->TemplateConditions, TemplateConditions::Heal));
                    }
                    // Copies the request, so stage, wave and exclusions stay the same and the
                    // first template is the one addition.
                    TemplateParameters reroll = p;
                    reroll.ExcludeTemplate = *fresh;
                    const auto next = templates->GetTemplate(reroll, ping, fresh->TemplateTier, false, true);
                    ASSERT_TRUE(next.has_value());
                    // A reroll must lead to a different template, so each of these situations
                    // needs at least two that fit.
                    EXPECT_FALSE(UpgradeTemplateData::_CompareTemplates(*next, *fresh));
                }
            }
        }
    }
}

}  // namespace
