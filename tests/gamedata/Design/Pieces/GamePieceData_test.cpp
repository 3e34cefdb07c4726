// Tests of the tower piece data: upgrade and card costs with and without card packs, level
// growth of damage and range, the damage-per-second figure, the footprint badge, the texts
// and the lookups of tower files.
#include "src/gamedata/Design/Pieces/GamePieceData.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetError.h"
#include "engine/assets/Assets.h"
#include "tests/gamedata/PieceContentFixture.h"
#include "tests/support/FakeLocalizationProvider.h"

namespace {

using testsupport::PieceContentTest;
using Slot = GamePieceLayoutSlot;

// Compares a tower piece's getters with figures worked out by hand: costs, growth of damage and
// range, damage per second, badge geometry, texts and file lookups. The costs also depend on state
// outside the piece, namely the static card-pack switch, the settings asset and the source of held
// card counts, so the cost tests set these up before they ask the piece. The step differs between
// the two price rules: the piece's own formula counts from level - 1, the card-pack formula from
// the level itself. This formula text, growth 1.25 per step, is pasted into the larger JSON
// objects of the cost tests.
constexpr const char* kExponential125 = R"({"Formula":3,"ExponentialGrowthParameters":{"GrowthRate":1.25}})";

// Common rarity, priced by a card-pack entry (50 coins doubling per level, 1 card x 2.5 per level).
constexpr const char* kCommonLevelUp = R"({"LevelUp":[{"Id":"Common",
    "CardsBaseValue":1,"LevelUpCards":{"Formula":3,"ExponentialGrowthParameters":{"GrowthRate":2.5}},
    "CashBaseValue":50,"LevelUpCash":{"Formula":3,"ExponentialGrowthParameters":{"GrowthRate":2.0}}}]})";

class GamePieceDataTest : public PieceContentTest {};

// Card packs are not switched on here, so the piece's own rule applies: the base times the growth
// at step level - 1, rounded down. Level 4 gives 195.3125 and so 195.
TEST_F(GamePieceDataTest, UpgradeCostFloorsTheOwnFormulaFromStepZero) {
    const GamePieceData fresh;
    EXPECT_EQ(fresh.BaseUpgradeCost, 100);
    EXPECT_EQ(fresh.GetUpgradeCost(1), 100);  // formula None: the base at every level
    EXPECT_EQ(fresh.GetUpgradeCost(7), 100);

    const auto piece = Read<GamePieceData>(std::string(R"({"BaseUpgradeCost":100,"LevelUpPriceFormula":)") +
                                           kExponential125 + "}");
    struct Case {
        int level;
        int cost;
    };
    // 100 x 1.25^(level - 1): 100, 125, 156.25, 195.3125, rounded down.
    for (const Case c : {Case{1, 100}, Case{2, 125}, Case{3, 156}, Case{4, 195}}) {
        EXPECT_EQ(piece.GetUpgradeCost(c.level), c.cost) << "level " << c.level;
    }
}

// The cost is the cards held plus level + 1, so it stays out of reach however many cards are
// collected: 5 held at level 3 give 9, at level 1 they give 7.
TEST_F(GamePieceDataTest, CardCostWithoutCardPacksAlwaysExceedsTheCardsHeld) {
    auto piece = Read<GamePieceData>(R"({"Id":"weapons.ball","Rarity":1})");
    EXPECT_EQ(piece.GetCardCost(3), 4);  // no cards held: level + 1

    // Answers 5 for this piece's id alone. If the piece asked with another id it would get 0, and
    // the cost at level 3 would stay at 4.
    GatchaCardCount::SetSource([](const std::string& towerId) { return towerId == "weapons.ball" ? 5 : 0; });
    EXPECT_EQ(piece.GetCardCost(3), 9);
    EXPECT_EQ(piece.GetCardCost(1), 7);
}

TEST_F(GamePieceDataTest, CardPacksPriceByRarityFromStepLevelRoundingHalfToEven) {
    content.WriteAsset(GatchaSettings::ResourcePath, "GatchaSettings", kCommonLevelUp);
    GatchaSettings::OverrideCardPacksForTests(true);
    // Card-pack prices ignore the cards held, so these 40 do not show in the costs of 2 and 6.
    // They return in the fallback at the end: 40 + 3 + 1 = 44.
    GatchaCardCount::SetSource([](const std::string&) { return 40; });

    auto common = Read<GamePieceData>(std::string(R"({"Rarity":1,"LevelUpPriceFormula":)") + kExponential125 + "}");
    EXPECT_EQ(common.GetUpgradeCost(1), 100);  // 50 x 2^1: the step is the level itself
    // 50 x 2^3 = 400, where the piece's own formula would give 156.
    EXPECT_EQ(common.GetUpgradeCost(3), 400);
    EXPECT_EQ(common.GetCardCost(1), 2);  // 2.5 goes to the even 2
    EXPECT_EQ(common.GetCardCost(2), 6);  // 6.25

    // Rarity None and a rarity without an entry keep the piece's own rules.
    for (RarityType rarity : {RarityType::None, RarityType::Epic}) {
        // The copy differs in its rarity alone, so any change in cost comes from the rarity. Its
        // own formula gives 100 x 1.25^2 = 156.25, rounded down to 156.
        auto piece = common;
        piece.Rarity = rarity;
        EXPECT_EQ(piece.GetUpgradeCost(3), 156);
        EXPECT_EQ(piece.GetCardCost(3), 44);
    }
}

TEST_F(GamePieceDataTest, CardPackRulesNeedTheSwitchAndTheSettings) {
    auto common = Read<GamePieceData>(R"({"Rarity":1,"BaseUpgradeCost":70})");

    // Settings present, packs off (the fixed table): the piece's own rules.
    content.WriteAsset(GatchaSettings::ResourcePath, "GatchaSettings", kCommonLevelUp);
    // The piece has no growth formula, so its own cost stays at 70; the settings would give 50 x
    // 2^2 = 200. The card cost is level + 1 = 3 with no cards held, where the settings would give
    // 6.
    EXPECT_EQ(common.GetUpgradeCost(2), 70);
    EXPECT_EQ(common.GetCardCost(2), 3);

    // Packs on, settings missing: the piece's own rules too.
    content.Remove(GatchaSettings::ResourcePath);
    // Drops the lookups after the removal, so that nothing found in the first half can answer for
    // the asset that is gone.
    ForgetLookups();
    GatchaSettings::OverrideCardPacksForTests(true);
    EXPECT_EQ(common.GetUpgradeCost(2), 70);
    EXPECT_EQ(common.GetCardCost(2), 3);
}

// The first argument is the meta level, whose step is level - 1; the second picks the Stats row,
// counted from 0. Damage, tick damage and blast damage share DamageFormula, while range has its
// own.
TEST_F(GamePieceDataTest, DamageTickBlastAndRangeGrowFromTheRowOfTheTowerLevel) {
    const auto piece = Read<GamePieceData>(R"({
        "Stats":[{"Damage":10,"TickDamage":2,"BlastDamage":6,"Range":3},
                 {"Damage":20,"TickDamage":4,"BlastDamage":12,"Range":3.5}],
        "DamageFormula":{"Formula":3,"ExponentialGrowthParameters":{"GrowthRate":2.0}},
        "RangeFormula":{"Formula":1,"LinearGrowthParameters":{"IncrementSteps":1,"IncrementSize":0.5,"IncrementFactor":1.0}}})");

    EXPECT_FLOAT_EQ(piece.GetDamage(1, 0), 10.0f);  // meta level 1 is step 0
    EXPECT_FLOAT_EQ(piece.GetDamage(3, 0), 40.0f);
    EXPECT_FLOAT_EQ(piece.GetDamage(2, 1), 40.0f);
    EXPECT_FLOAT_EQ(piece.GetTickDamage(2, 1), 8.0f);
    // Row 1 starts at 12, and meta level 3 is step 2: 12 x 2^2 = 48.
    EXPECT_FLOAT_EQ(piece.GetBlastDamage(3, 1), 48.0f);
    EXPECT_FLOAT_EQ(piece.GetRange(1, 0), 3.0f);
    EXPECT_FLOAT_EQ(piece.GetRange(3, 1), 4.5f);  // 3.5 + 2 steps of 0.5

    // These are the indexes just outside the two rows. Each getter answers 0 instead of reading
    // past the list, so a caller cannot tell a missing row from a value of zero.
    for (int towerLevel : {-1, 2}) {
        EXPECT_EQ(piece.GetDamage(1, towerLevel), 0.0f) << towerLevel;
        EXPECT_EQ(piece.GetTickDamage(1, towerLevel), 0.0f) << towerLevel;
        EXPECT_EQ(piece.GetBlastDamage(1, towerLevel), 0.0f) << towerLevel;
        EXPECT_EQ(piece.GetRange(1, towerLevel), 0.0f) << towerLevel;
        EXPECT_EQ(piece.GetDPS(1, towerLevel), 0.0f) << towerLevel;
    }
}

// One row: damage 10 every second, one shot, no range; each case changes what it names.
struct DpsCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    // Bare JSON members without braces, because the test adds the braces itself; an empty text
    // changes nothing.
    const char* stats;  // members added to the row
    const char* piece;  // members added to the piece
    GamePieceData::DPSFactors factors;
    // The meta level; the tower level is fixed at 0 because there is just one row.
    int level;
    float dps;
};

// Joins the content fixture, which supplies Read, with a value parameter, so each case in the
// table runs as a test with a fixture object of its own.
class GamePieceDataDpsTest : public PieceContentTest, public ::testing::WithParamInterface<DpsCase> {};

// The figures fit one model. The shots n are ShotsAmount x ShotsPerSpread, and the cycle is
// FireRate, a time, plus the longer of the hang time and (ShotsAmount - 1) x ShotsRate. A blast
// counts 1 + 2r times, with r half the radius held between 0 and 1. The result is all damage of a
// cycle divided by its length: three shots of 10 with 0.25 between them give 30 / (1 + 0.5) = 20.
TEST_P(GamePieceDataDpsTest, MatchesTheWorkedFigure) {
    const DpsCase& c = GetParam();
    engine::Json::Value row = engine::Json::Parse(R"({"Damage":10,"FireRate":1,"ShotsAmount":1})");
    // A case may replace a member of the base row as well as add one: the burst cases turn
    // ShotsAmount from 1 into 3 or 2.
    row.update(engine::Json::Parse(std::string("{") + c.stats + "}"));
    engine::Json::Value data =
        engine::Json::Parse(R"({"DamageFormula":{"Formula":3,"ExponentialGrowthParameters":{"GrowthRate":2.0}}})");
    data.update(engine::Json::Parse(std::string("{") + c.piece + "}"));
    // The finished row goes in last and as the single element, so tower level 0 below always finds
    // it.
    data["Stats"] = engine::Json::Value::array({row});
    const auto piece = Read<GamePieceData>(engine::Json::Dump(data));
    EXPECT_FLOAT_EQ(piece.GetDPS(c.level, 0, c.factors), c.dps);
}

// Sets the six factors that the cases vary and leaves the rest of the struct at its defaults. All
// arguments are floats in a fixed order (damage modifier and factor, fire rate modifier and
// factor, range, blast range), so two swapped ones still compile and just change the expected
// figure.
GamePieceData::DPSFactors Factors(float damageModifier, float damageFactor, float firerRateModifier,
                                  float fireRateFactor, float rangeFactor, float blastRangeFactor) {
    GamePieceData::DPSFactors f;
    f.DamageModifier = damageModifier;
    f.DamageFactor = damageFactor;
    f.FireRateModifier = firerRateModifier;
    f.FireRateFactor = fireRateFactor;
    f.RangeFactor = rangeFactor;
    f.BlastRangeFactor = blastRangeFactor;
    return f;
}

// Default-built factors are neutral: with them the plain row gives its 10 per second.
const GamePieceData::DPSFactors kOnes{};

// Modifier and factor multiply: fire rate 2 x 2 gives 40, damage 2 x 1.5 gives 30. A cycle of
// length 0 gives 0 instead of a division by zero, and a range of 0 leaves the cycle alone. The
// reduction for ultimate towers goes by the unlock stage, 0.95 at 50 and 0.9 at 100; stages 10 and
// 7 leave the figure as it is, and so does stage 50 on a tower that is not ultimate.
INSTANTIATE_TEST_SUITE_P(
    Cases, GamePieceDataDpsTest,
    ::testing::Values(
        DpsCase{"single_shot", "", "", kOnes, 1, 10.0f},
        DpsCase{"meta_level_grows_damage", "", "", kOnes, 3, 40.0f},
        // n = 3; the burst adds 2 x 0.25 s to the cycle: 30 / 1.5.
        DpsCase{"burst_of_three", R"("ShotsAmount":3,"ShotsRate":0.25,"ShotsPerSpread":1)", "", kOnes, 1, 20.0f},
        // n = 3 x 4 = 12: 120 / 1.5.
        DpsCase{"spread_of_four", R"("ShotsAmount":3,"ShotsRate":0.25,"ShotsPerSpread":4)", "", kOnes, 1, 80.0f},
        // Radius 0: area factor 1, so the blast adds 5 once.
        DpsCase{"blast_radius_zero", R"("BlastDamage":5,"BlastRadius":0)", "", kOnes, 1, 15.0f},
        // Radius 1: r = 0.5, area 2.
        DpsCase{"blast_radius_one", R"("BlastDamage":5,"BlastRadius":1)", "", kOnes, 1, 20.0f},
        // Radius 4: r = 2 is capped at 1, area 3.
        DpsCase{"blast_radius_capped", R"("BlastDamage":5,"BlastRadius":4)", "", kOnes, 1, 25.0f},
        // A negative radius gives area 1.
        DpsCase{"blast_radius_negative", R"("BlastDamage":5,"BlastRadius":-2)", "", kOnes, 1, 15.0f},
        // Blast range factor 0.5 halves r: radius 4 gives r = 1, area 3.
        DpsCase{"blast_range_factor", R"("BlastDamage":5,"BlastRadius":4)", "", Factors(1, 1, 1, 1, 1, 0.5f), 1,
                25.0f},
        // 3 ticks of 2 in a 1.5 s hang; the hang time outlasts the burst: (10 + 6) / 2.5.
        DpsCase{"ticks", R"("TickDamage":2,"HangTime":1.5,"TickRate":0.5)", "", kOnes, 1, 6.4f},
        // Two shots: ticks count per shot, the cycle takes the longer of hang and burst:
        // (20 + 2 x 2 x 2) / (1 + 1).
        DpsCase{"ticks_per_shot", R"("ShotsAmount":2,"ShotsRate":0.5,"TickDamage":2,"HangTime":1,"TickRate":0.5)",
                "", kOnes, 1, 14.0f},
        // No tick rate: no ticks, but the hang time still lengthens the cycle.
        DpsCase{"hang_without_tick_rate", R"("TickDamage":2,"HangTime":1)", "", kOnes, 1, 5.0f},
        // Range 4 with range factor 16 (16^(1/4) = 2): the cycle is divided by 8.
        DpsCase{"range", R"("Range":4)", "", Factors(1, 1, 1, 1, 16, 1), 1, 80.0f},
        DpsCase{"fire_rate_modifiers", "", "", Factors(1, 1, 2, 2, 1, 1), 1, 40.0f},
        DpsCase{"damage_modifiers", "", "", Factors(2, 1.5f, 1, 1, 1, 1), 1, 30.0f},
        DpsCase{"dps_factor", "", R"("DPSFactor":2)", kOnes, 1, 20.0f},
        DpsCase{"no_cycle", R"("FireRate":0)", "", kOnes, 1, 0.0f},
        DpsCase{"ultimate_stage_10", "", R"("UltimateTower":true,"UnlockStage":10)", kOnes, 1, 10.0f},
        DpsCase{"ultimate_stage_50", "", R"("UltimateTower":true,"UnlockStage":50)", kOnes, 1, 9.5f},
        DpsCase{"ultimate_stage_100", "", R"("UltimateTower":true,"UnlockStage":100)", kOnes, 1, 9.0f},
        DpsCase{"ultimate_other_stage", "", R"("UltimateTower":true,"UnlockStage":7)", kOnes, 1, 10.0f},
        DpsCase{"not_ultimate_stage_50", "", R"("UnlockStage":50)", kOnes, 1, 10.0f}),
    [](const ::testing::TestParamInfo<DpsCase>& info) { return std::string(info.param.name); });

TEST_F(GamePieceDataTest, DpsWithoutFactorsEqualsAllFactorsOne) {
    const auto piece = Read<GamePieceData>(R"({"Stats":[{"Damage":7,"FireRate":0.5,"ShotsAmount":2,"ShotsRate":0.1,"Range":2.5}]})");
    // The row has a burst and a range, so the cycle and range parts take part as well; a default
    // factor other than 1 in either would make the two calls differ.
    EXPECT_FLOAT_EQ(piece.GetDPS(1, 0), piece.GetDPS(1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1));
}

TEST_F(GamePieceDataTest, FootprintBadgeAddsAnOffsetPerFlagAndClamps) {
    // A footprint with the badge position and size expected for an offset of 10.
    struct Case {
        Slot layout;
        engine::Vector2 position;
        engine::Vector2 size;
    };
    // Offsets are signed for the position, so opposite flags cancel, and the sum is held to 10
    // either way on each axis. The sizes fit a sum of the absolute offsets held to 20. TopRight
    // with TopLeft gives x = 10 - 10 = 0 and y = 20 held to 10, while its size is 20 by 20.
    const Case cases[] = {
        {Slot::None, {0, 0}, {0, 0}},
        {Slot::Top, {0, 10}, {0, 10}},
        {Slot::Left | Slot::Bot, {-10, -10}, {10, 10}},
        {Slot::Top | Slot::Bot, {0, 0}, {0, 20}},
        // (10, 20) clamps to (10, 10).
        {Slot::Top | Slot::TopRight, {10, 10}, {10, 20}},
        {Slot::TopRight | Slot::TopLeft, {0, 10}, {20, 20}},
        {Slot::Top | Slot::Bot | Slot::Right | Slot::Left | Slot::TopRight | Slot::TopLeft | Slot::BotRight |
             Slot::BotLeft,
         {0, 0}, {20, 20}},
    };
    for (const Case& c : cases) {
        GamePieceData piece;
        piece.Layout = c.layout;
        const auto position = piece.CalculateAnchoredPosition(10.0f);
        const auto size = piece.CalculateSizeDelta(10.0f);
        const int flags = static_cast<int>(c.layout);
        EXPECT_FLOAT_EQ(position.x, c.position.x) << flags;
        EXPECT_FLOAT_EQ(position.y, c.position.y) << flags;
        EXPECT_FLOAT_EQ(size.x, c.size.x) << flags;
        EXPECT_FLOAT_EQ(size.y, c.size.y) << flags;
    }
}

TEST_F(GamePieceDataTest, TextsPreferTheTranslationAndFallBackToTheAuthoredOnes) {
    const auto piece = Read<GamePieceData>(R"({"Id":"weapons.ball","Name":"Ball","Description":"Rolls."})");
    EXPECT_EQ(piece.GetName(), "Ball");  // no provider
    EXPECT_EQ(piece.GetDescription(), "Rolls.");

    auto provider = std::make_shared<testsupport::FakeLocalizationProvider>();
    // Just the name gets a translation, so the fallback is shown to be decided for each key, not
    // once for the whole provider.
    provider->Add("en", "weapons.ball.name", "Cannon Ball");
    TranslationsService::SetProvider(provider);
    EXPECT_EQ(piece.GetName(), "Cannon Ball");
    EXPECT_EQ(piece.GetDescription(), "Rolls.");  // no text for the description key
}

TEST_F(GamePieceDataTest, MetaIdAndDisplaySprite) {
    auto piece = Read<GamePieceData>(R"({"Id":"weapons.ball.ultimate","LevelSprites":["a","b"]})");
    // Without an override the piece's own id serves as its meta id. The override set below lets an
    // ultimate form answer with the id of its base tower.
    EXPECT_EQ(piece.GetMetaId(), "weapons.ball.ultimate");
    // The first level sprite stands in while there is no ShopSprite; once one is set it wins. With
    // neither, the result is an empty string, and the empty sprite list must not be indexed.
    EXPECT_EQ(piece.GetDisplaySprite(), "a");
    piece.MetaIdOverride = "weapons.ball";
    piece.ShopSprite = "shop";
    EXPECT_EQ(piece.GetMetaId(), "weapons.ball");
    EXPECT_EQ(piece.GetDisplaySprite(), "shop");
    EXPECT_EQ(GamePieceData{}.GetDisplaySprite(), "");
}

TEST_F(GamePieceDataTest, DefaultsOfANewAssetAndOfAnEmptyDataObject) {
    // An object that names no field has to leave the defaults of the code in place, such as a base
    // cost of 100 and a factor of 1, and absent lists stay empty.
    const auto piece = Read<GamePieceData>("{}");
    EXPECT_FLOAT_EQ(piece.PriceIncreaseFactor, 5.0f);
    EXPECT_FLOAT_EQ(piece.DPSFactor, 1.0f);
    EXPECT_EQ(piece.BaseUpgradeCost, 100);
    EXPECT_FALSE(piece.HasGamePieceObject());
    EXPECT_TRUE(piece.Stats.empty());
    EXPECT_TRUE(piece.UltimateUpgrades.empty());
}

TEST_F(GamePieceDataTest, TowerFilesLoadWithTheirUltimateFormsAndLeaveHeroesOut) {
    content.WriteAsset("GamePieces/weapons.ball", "GamePieceData",
                       R"({"Id":"weapons.ball","Layout":5,"UpgradeParameters":3,"GamePieceObject":"Pieces/Ball",
                           "ProjectileColors":[{"r":1.0,"g":0.5,"b":0.0,"a":1.0}],"HolderBaseOffset":{"x":0.0,"y":0.5,"z":0.0},
                           "Stats":[{"Damage":4}],
                           "UltimateUpgrades":[{"Id":"weapons.ball.ultimate","MetaIdOverride":"weapons.ball",
                                                "UltimateTower":true,"UnlockStage":10,"Stats":[{"Damage":40}]}]})");
    content.WriteAsset("GamePieces/weapons.arrow", "GamePieceData", R"({"Id":"weapons.arrow"})");
    content.WriteAsset("Characters/hero.knight", "CharacterData", R"({"Id":"hero.knight"})");

    // The hero asset must not appear here or in the lookup by id further down, although a hero
    // supports the piece operations too.
    const auto& pieces = GamePieceData::GetFiles();
    ASSERT_EQ(pieces.size(), 2u);
    const auto ball = GamePieceData::GetPiece("weapons.ball");
    ASSERT_TRUE(ball);
    // Layout 5 is Top (1) with Right (4), and UpgradeParameters 3 is Damage with Range: the file
    // stores flag sets as plain numbers.
    EXPECT_EQ(ball->Layout, Slot::Top | Slot::Right);
    EXPECT_EQ(ball->UpgradeParameters, CardsParameters::Damage | CardsParameters::Range);
    EXPECT_TRUE(ball->HasGamePieceObject());
    ASSERT_EQ(ball->ProjectileColors.size(), 1u);
    EXPECT_FLOAT_EQ(ball->ProjectileColors[0].g, 0.5f);
    EXPECT_FLOAT_EQ(ball->HolderBaseOffset.y, 0.5f);
    // Fatal, because the next lines index the nested form.
    ASSERT_EQ(ball->UltimateUpgrades.size(), 1u);
    EXPECT_EQ(ball->UltimateUpgrades[0].GetMetaId(), "weapons.ball");
    // The nested form is a full piece with rows of its own, so it answers 40, not the 4 of the
    // tower that contains it.
    EXPECT_FLOAT_EQ(ball->UltimateUpgrades[0].GetDamage(1, 0), 40.0f);
    EXPECT_FALSE(GamePieceData::GetPiece("hero.knight"));
    EXPECT_FALSE(GamePieceData::GetPiece("weapons.none"));
}

TEST_F(GamePieceDataTest, AMalformedTowerFileNamesTheFileAndTheField) {
    // Damage holds a text where a number is expected, which makes the reading of this one field
    // fail.
    content.WriteAsset("GamePieces/weapons.bad", "GamePieceData", R"({"Id":"weapons.bad","Stats":[{"Damage":"high"}]})");
    try {
        // A direct load throws, whereas GetFiles at the end of the test swallows the same failure
        // and returns an empty list.
        engine::Assets::Load<GamePieceData>("GamePieces/weapons.bad");
        FAIL() << "no error";
    } catch (const engine::AssetError& error) {
        const std::string message = error.what();
        // Just the asset name and the path of the field are looked for, so the rest of the message
        // may be reworded while these two have to stay. The path includes the index of the row,
        // here Stats[0].
        EXPECT_NE(message.find("weapons.bad"), std::string::npos) << message;
        EXPECT_NE(message.find("Stats[0].Damage"), std::string::npos) << message;
    }
    // The lookup logs the bad file and goes on without it.
    EXPECT_TRUE(GamePieceData::GetFiles().empty());
}

}  // namespace
