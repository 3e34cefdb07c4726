// Tests of the real content pack: it loads whole, passes every content check, and the
// references of the level, reward, meta settings and rival data resolve through the game's
// own lookups; its balance asks for upgrades only after the first stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "src/core/CurrenciesData.h"
#include "src/core/ResourceHandler.h"
#include "src/core/ResourcesHandler.h"
#include "src/gamedata/Design/Rivals/AIPersonality.h"
#include "src/gamedata/Design/Pieces/CharacterData.h"
#include "src/gamedata/Design/Levels/EnemiesTemplateMap.h"
#include "src/gamedata/ContentCheck/ContentCheck.h"
#include "src/gamedata/Design/Meta/FeaturesSettings.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Design/Meta/LeaderboardLeaguesData.h"
#include "src/gamedata/Design/Rivals/PVPData.h"
#include "src/gamedata/Design/Pieces/SkillData.h"
#include "tests/gamedata/LevelRewardFixture.h"

namespace {

// The enemy kinds the pack's waves use; the match's enemy templates must provide each.
const std::set<std::string> EnemyKinds{"Basic",  "Runner",    "Brute",    "Boss",      "Diamond",
                                        "Snake", "Explosive", "FireBomb", "FreezeBomb"};

// A path length in world units that the pack's boards are drawn around, for balance sums.
constexpr float NominalPathLength = 16.0f;

// Loads the source tree's content once for the whole suite and shares it through the static pack,
// while the constructor and destructor clear the game's cached lookups around each test. The tests
// read the data in two ways: straight from pack, or through static lookups such as
// Stages::GetFile. The content root is process-wide state, so it has to stay on the real content
// from SetUpTestSuite until the last test is done.
class ContentPackTest : public ::testing::Test {
protected:
    // Order matters here: the types are registered and the root is switched before LoadAll, which
    // needs both to read the pack. The old root is saved before it is replaced.
    static void SetUpTestSuite() {
        // Every type the pack holds, the art set's sprites and the effect map included.
        GameDataSetup::RegisterAssetTypes();
        previousRoot = engine::Assets::ContentRoot();
        // The root is built from a build-time macro, not from the directory the test program is
        // started in.
        engine::Assets::SetContentRoot(std::string(HEXGUARD_SOURCE_DIR) + "/content");
        pack = new ContentPack(ContentPack::LoadAll(ContentScope::DesignData));
    }
    // Puts the earlier root back so that suites running later in the same process do not read the
    // real pack. Clearing the pointer keeps a repeated run from seeing the deleted pack.
    static void TearDownTestSuite() {
        delete pack;
        pack = nullptr;
        engine::Assets::SetContentRoot(previousRoot);
    }
    // Forgetting before the test drops data cached under another suite's root; forgetting after it
    // keeps this pack's data from reaching the next suite.
    ContentPackTest() { Forget(); }
    ~ContentPackTest() override { Forget(); }
    // A test that starts using a lookup whose handler is neither listed here nor covered by
    // ForgetLookups must add it, or data cached by an earlier test may be served to it.
    // ResourceHandler appears with the types read as one file, ResourcesHandler with those read as
    // a list.
    static void Forget() {
        testsupport::LevelRewardTest::ForgetLookups();
        ResourceHandler<PVPData>::ResetForTests();
        ResourceHandler<LeaderboardLeaguesData>::ResetForTests();
        ResourceHandler<CurrenciesData>::ResetForTests();
        ResourcesHandler<AIPersonality>::ResetForTests();
        ResourcesHandler<GamePieceData>::ResetForTests();
        ResourcesHandler<CharacterData>::ResetForTests();
        ResourcesHandler<SkillData>::ResetForTests();
    }

    // Looks a reward up by its kind and then requires a positive amount. It uses EXPECT
    // throughout, so one bad reward is reported with its place and the caller's loop goes on to
    // the next.
    static void ExpectRewardResolves(const RewardData& reward, const std::string& where) {
        SCOPED_TRACE(where);
        switch (reward.Type) {
            case RewardData::RewardType::Currency:
                EXPECT_TRUE(CurrenciesData::GetCurrencyData(reward.Id).has_value()) << reward.ToString();
                break;
            case RewardData::RewardType::Card:
                EXPECT_NE(GamePieceData::GetPiece(reward.Id), nullptr) << reward.ToString();
                break;
            // Other kinds have no lookup here, so for them the amount is the whole test; a new
            // kind that names an id needs its own case.
            default:
                break;
        }
        EXPECT_GT(reward.Amount, 0) << reward.ToString();
    }

    // Owned by the suite: set in SetUpTestSuite, deleted in TearDownTestSuite, and valid in
    // between.
    static inline ContentPack* pack = nullptr;
    static inline std::filesystem::path previousRoot;
};

TEST_F(ContentPackTest, PassesEveryContentCheck) {
    // With nothing loaded, an empty problem list would prove nothing, so an empty pack stops the
    // test first.
    ASSERT_FALSE(pack->Assets().empty());
    const auto problems = ContentCheck::Run(*pack);
    EXPECT_TRUE(problems.empty()) << ContentCheck::Describe(problems);
}

// Walks the campaign stage by stage, resolving the level and the rewards of each, and gathers the
// enemy kinds on the way to compare them once at the end.
TEST_F(ContentPackTest, StagesResolveAndHoldWhatTheCampaignNeeds) {
    auto stages = Stages::GetFile();
    ASSERT_NE(stages, nullptr);
    EXPECT_GE(stages->StagesInformation.size(), 20u);
    EXPECT_GE(stages->MultiplayerStagesInformation.size(), 3u);
    EXPECT_GE(stages->SkipInLoop, 0);
    // Together with the line above this keeps SkipInLoop a valid index into the stages: with 20
    // stages, 0 to 19 pass and 20 fails. The cast keeps the comparison between signed numbers.
    EXPECT_LT(stages->SkipInLoop, static_cast<int>(stages->StagesInformation.size()));
    ASSERT_NE(stages->GetDemoLevelData(), nullptr);
    std::set<std::string> kinds;
    for (std::size_t i = 0; i < stages->StagesInformation.size(); ++i) {
        SCOPED_TRACE(Stages::GetStageId(static_cast<int>(i)));
        const auto& stage = stages->StagesInformation[i];
        auto level = stage.GetLevelData();
        // The waves are read through this pointer below, so a missing level ends the test instead
        // of being dereferenced.
        ASSERT_NE(level, nullptr) << stage.LevelData;
        EXPECT_EQ(stage.Milestones.size(), 3u);
        // The three milestones must rise strictly: waves 5, 10 and 15 pass, while 5, 5 and 10 fail
        // on this line.
        EXPECT_LT(stage.GetWaveMilestone(0), stage.GetWaveMilestone(1));
        EXPECT_LT(stage.GetWaveMilestone(1), stage.GetWaveMilestone(2));
        for (const auto& wave : level->Waves) {
            // Collecting into a set means an unknown kind is reported once after the loop, not for
            // each wave that sends it. The variation is not kept.
            for (const auto& group : wave.Enemies) kinds.insert(group.Type.Type);
        }
        for (const auto& reward : stage.GetWinRewards(*stages)) ExpectRewardResolves(reward, "WinRewards");
        for (const auto& milestone : stage.Milestones) {
            for (const auto& reward : milestone.Rewards) ExpectRewardResolves(reward, "Milestones");
        }
    }
    // Multiplayer levels are only asked to load; their waves are not added to kinds.
    for (const auto& stage : stages->MultiplayerStagesInformation) EXPECT_NE(stage.GetLevelData(), nullptr) << stage.LevelData;
    // The comparison runs one way: a wave kind outside EnemyKinds fails, but a listed kind that no
    // wave uses does not.
    for (const std::string& kind : kinds) EXPECT_TRUE(EnemyKinds.contains(kind)) << kind;
}

// Compares the campaign with the enemy map in both directions: inside the loop each group sent
// must have an entry, and after it each mapped type must have been sent somewhere. The same pass
// checks where boss, diamond and snake groups stand.
TEST_F(ContentPackTest, EveryMappedEnemyKindWalksTheCampaignAndSpecialWavesSitWhereTheyBelong) {
    auto stages = Stages::GetFile();
    auto map = EnemiesTemplateMap::GetFile();
    ASSERT_NE(stages, nullptr);
    ASSERT_NE(map, nullptr);
    const std::set<std::string> bombs{"Explosive", "FireBomb", "FreezeBomb"};
    std::set<std::string> used;
    for (std::size_t i = 0; i < stages->StagesInformation.size(); ++i) {
        SCOPED_TRACE(stages->StagesInformation[i].LevelData);
        auto level = stages->StagesInformation[i].GetLevelData();
        ASSERT_NE(level, nullptr);
        // The last wave is taken with back() just below, which is undefined on an empty list.
        ASSERT_FALSE(level->Waves.empty());
        const auto& last = level->Waves.back();
        // Every stage ends on its hex boss, and the boss event is raised by that line.
        EXPECT_TRUE(std::any_of(last.Enemies.begin(), last.Enemies.end(), [](const auto& e) { return e.IsBoss(); }));
        for (std::size_t w = 0; w < level->Waves.size(); ++w) {
            SCOPED_TRACE("wave " + std::to_string(w + 1));
            const auto& wave = level->Waves[w];
            // An empty wave must stop the test here, because the any_of searches below would find
            // nothing in it and pass it by.
            ASSERT_FALSE(wave.Enemies.empty());
            for (const auto& group : wave.Enemies) {
                // Type and variation must match in the same entry; an entry with the right type
                // but another variation does not count.
                const bool mapped = std::any_of(map->Data.begin(), map->Data.end(), [&](const auto& entry) {
                    return entry.Type.Type == group.Type.Type && entry.Type.Variation == group.Type.Variation;
                });
                EXPECT_TRUE(mapped) << group.Type.Type << "_" << group.Type.Variation;
                used.insert(group.Type.Type);
                // The opening stage may send neither bombs nor a snake; later stages are free to.
                if (i == 0) {
                    EXPECT_FALSE(bombs.contains(group.Type.Type) || group.Type.Type == "Snake");
                }
            }
            // A gold-rush wave is its own wave: only Diamonds, never the stage's end.
            const bool diamonds = std::any_of(wave.Enemies.begin(), wave.Enemies.end(), [](const auto& e) { return e.IsDiamond(); });
            if (diamonds) {
                EXPECT_TRUE(wave.IsBonusWave());
                // One diamond group is enough to bring a wave here, and then a group of any other
                // kind beside it fails.
                EXPECT_TRUE(std::all_of(wave.Enemies.begin(), wave.Enemies.end(), [](const auto& e) { return e.IsDiamond(); }));
                // The index counts from zero, so in a level of ten waves the last has w at 9, and
                // 9 + 1 equals the size and fails.
                EXPECT_NE(w + 1, level->Waves.size());
            }
            // The snake leads a wave whose other enemies are its body; without one it would
            // walk the path alone and could not be killed.
            for (std::size_t g = 0; g < wave.Enemies.size(); ++g) {
                // The index is needed as well as the group: a snake in the second group has g at 1
                // and fails the first expectation below.
                if (wave.Enemies[g].Type.Type != "Snake") continue;
                EXPECT_EQ(g, 0u);
                EXPECT_EQ(wave.Enemies[g].Amount, 1);
                EXPECT_GE(wave.Enemies.size(), 2u);
            }
        }
    }
    // The reverse direction compares types alone, so a mapped variation that is not sent still
    // passes while another variation of its type is.
    for (const auto& entry : map->Data) EXPECT_TRUE(used.contains(entry.Type.Type)) << entry.Type.Type << " is in no campaign wave";
}

// Checks three points of the balance: the first wave against what the starting coins buy, the last
// wave against two imagined boards, and the rise of demand from stage to stage.
TEST_F(ContentPackTest, FirstStageSuitsTheStartingTowersAndLaterStagesAskForUpgrades) {
    auto stages = Stages::GetFile();
    ASSERT_NE(stages, nullptr);
    auto first = stages->StagesInformation.front().GetLevelData();
    auto last = stages->StagesInformation.back().GetLevelData();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);

    // The cheapest tower open from the first stage, at meta level 1 and its first in-match level.
    std::shared_ptr<GamePieceData> starter;
    for (const auto& tower : GamePieceData::GetFiles()) {
        // The null test comes first, so the first match is taken without reading a price from an
        // empty pointer. Towers that deal no damage are passed over, and of two equal prices the
        // earlier tower stays.
        if (tower->UnlockStage == 0 && tower->GetDPS(1, 0) > 0 && (!starter || tower->Price < starter->Price)) starter = tower;
    }
    ASSERT_NE(starter, nullptr);
    // Integer division rounds down to whole towers: 250 coins at a price of 100 buy 2. The lower
    // bound of 1 avoids dividing by zero when a tower is free.
    const int affordable = first->PlayerStartCoins / std::max(starter->Price, 1);
    EXPECT_GE(affordable, 2);
    // Strictly less: two towers of 10 damage per second give 20, so a first wave that asks for 20
    // already fails.
    EXPECT_LT(first->GetWaveDps(0, 1.0f, NominalPathLength), affordable * starter->GetDPS(1, 0));

    // The last stage's last wave outruns a board of six of the strongest towers at their top
    // in-match level while they are at meta level 1; ten of them ten meta levels on hold it.
    float strongest = 0.0f;
    float upgraded = 0.0f;
    for (const auto& tower : GamePieceData::GetFiles()) {
        const int top = static_cast<int>(tower->Stats.size()) - 1;
        // A tower without rows has top at -1, which is no in-match level to ask GetDPS for.
        if (top < 0) continue;
        strongest = std::max(strongest, tower->GetDPS(1, top));
        // Meta level 11 is ten levels above the 1 used for strongest. Ultimate forms are left out
        // of both figures.
        upgraded = std::max(upgraded, tower->GetDPS(11, top));
    }
    const int lastWave = static_cast<int>(last->Waves.size()) - 1;
    const float demand = last->GetWaveDps(lastWave, 1.0f, NominalPathLength);
    // If strongest is 50 and upgraded is 120, the demand has to lie above 300 and below 1200.
    EXPECT_GT(demand, 6.0f * strongest);
    EXPECT_LT(demand, 10.0f * upgraded);
    // And the demand grows along the campaign.
    for (std::size_t i = 1; i < stages->StagesInformation.size(); ++i) {
        auto previous = stages->StagesInformation[i - 1].GetLevelData();
        auto current = stages->StagesInformation[i].GetLevelData();
        // Only the last wave of each stage is compared, and equal demand fails as well as a drop.
        EXPECT_GT(current->GetWaveDps(static_cast<int>(current->Waves.size()) - 1, 1.0f, NominalPathLength),
                  previous->GetWaveDps(static_cast<int>(previous->Waves.size()) - 1, 1.0f, NominalPathLength))
            << stages->StagesInformation[i].LevelData;
    }
}

// The towers opening after the first stages buy no more damage per coin than the cannon ball,
// the first stage's starter, at any in-match level, and at least half of it; none outguns the
// strongest tower or ultimate form of the first stages.
TEST_F(ContentPackTest, LaterTowersGiveAtMostTheStartersDamagePerCoin) {
    // Both loops split on this number, so each tower falls on exactly one side: UnlockStage 0 to 3
    // sets the limit, 4 and up is measured against it.
    constexpr int LaterStage = 4;
    const auto ball = GamePieceData::GetPiece("weapons.ball");
    ASSERT_NE(ball, nullptr);
    float strongest = 0.0f;
    int later = 0;
    for (const auto& tower : GamePieceData::GetFiles()) {
        if (tower->UnlockStage >= LaterStage) continue;
        // The pointers look into the tower itself and its own list of forms, so they are used only
        // within this turn of the loop, while the tower is held.
        std::vector<const GamePieceData*> forms{tower.get()};
        for (const GamePieceData& form : tower->UltimateUpgrades) forms.push_back(&form);
        for (const GamePieceData* form : forms) {
            for (std::size_t level = 0; level < form->Stats.size(); ++level)
                strongest = std::max(strongest, form->GetDPS(1, static_cast<int>(level)));
        }
    }
    for (const auto& tower : GamePieceData::GetFiles()) {
        if (tower->UnlockStage < LaterStage) continue;
        SCOPED_TRACE(tower->Id);
        ++later;
        // The price is a divisor below.
        ASSERT_GT(tower->Price, 0);
        // Equal row counts keep the same level index valid for the ball as for the tower.
        ASSERT_EQ(tower->Stats.size(), ball->Stats.size());
        for (int level = 0; level < static_cast<int>(tower->Stats.size()); ++level) {
            // With a ball of 10 damage per second for 100 coins, the starter value is 0.1, so a
            // tower for 200 coins may deal from 10 up to 20.2. The extra one percent absorbs float
            // rounding when both are equal.
            const float perCoin = tower->GetDPS(1, level) / static_cast<float>(tower->Price);
            const float starter = ball->GetDPS(1, level) / static_cast<float>(ball->Price);
            EXPECT_LE(perCoin, starter * 1.01f) << "level " << level;
            EXPECT_GE(perCoin, starter * 0.5f) << "level " << level;
            // The share per coin alone would let a very expensive tower deal any amount, so its
            // plain damage is capped too.
            EXPECT_LE(tower->GetDPS(1, level), strongest) << "level " << level;
        }
    }
    // Without this, a pack with no later towers would pass with nothing compared.
    EXPECT_GT(later, 0);
}

// Loads the meta settings first and then resolves the rewards of each list, passing the list name,
// quest id or code as the place shown on failure.
TEST_F(ContentPackTest, MetaRewardsResolve) {
    auto levels = LevelsData::GetFile();
    auto pass = PassSettings::GetFile();
    auto quests = Quests::GetFile();
    auto schedule = RewardSchedule::GetFile();
    auto roulette = RouletteSettings::GetFile();
    auto vault = TimeVaultSettings::GetFile();
    auto codes = RedeemRewardData::GetFile();
    // One missing file stops the test, since these pointers are dereferenced below. The time vault
    // has no further check here; it only has to load.
    ASSERT_TRUE(levels && pass && quests && schedule && roulette && vault && codes);
    ASSERT_NE(SkillTreeSettings::GetFile(), nullptr);
    ASSERT_NE(IconsData::GetFile(), nullptr);
    ASSERT_NE(GeneralSettings::GetFile(), nullptr);
    // Covers levels 0 to 29; a level that asks for no experience fails as well as one whose reward
    // does not resolve.
    for (int level = 0; level < 30; ++level) {
        EXPECT_GT(levels->GetRequiredExpForLevel(level), 0);
        for (const auto& reward : levels->GetRewardForLevel(level).Rewards) ExpectRewardResolves(reward, "LevelsRewards");
    }
    for (const auto& reward : pass->FreeRewards) ExpectRewardResolves(reward, "FreeRewards");
    for (const auto& reward : pass->GoldRewards) ExpectRewardResolves(reward, "GoldRewards");
    EXPECT_EQ(quests->Daily.size(), 5u);
    EXPECT_EQ(quests->Weekly.size(), 5u);
    EXPECT_FALSE(quests->Achievements.empty());
    // Looping over pointers visits the three lists without copying them.
    for (const auto* list : {&quests->Daily, &quests->Weekly, &quests->Achievements}) {
        for (const auto& quest : *list) ExpectRewardResolves(quest.Reward, quest.Id);
    }
    for (const auto& reward : schedule->Daily) ExpectRewardResolves(reward, "Daily");
    for (const auto& reward : schedule->Monthly) ExpectRewardResolves(reward, "Monthly");
    for (const auto& reward : roulette->Rewards) ExpectRewardResolves(reward, "Roulette");
    for (const auto& entry : codes->Rewards) {
        for (const auto& reward : entry.Rewards) ExpectRewardResolves(reward, entry.Code);
    }
    ASSERT_NE(codes->FindCode("welcome"), nullptr);
}

// Checks that the ids known to the program are all in the pack's list; entries beyond them are
// allowed. It reads the pack directly, not through a cached lookup.
TEST_F(ContentPackTest, FeatureListHoldsTheProgramsFeatures) {
    auto features = pack->First<FeaturesSettings>();
    ASSERT_NE(features, nullptr);
    for (std::string_view id : FeaturesSettings::ProgramFeatureIds) {
        const bool found = std::any_of(features->Settings.begin(), features->Settings.end(),
                                       [&](const auto& entry) { return entry.Id == id; });
        EXPECT_TRUE(found) << id;
    }
}

TEST_F(ContentPackTest, RivalsAndLeaguesResolve) {
    auto pvp = PVPData::GetFile();
    ASSERT_NE(pvp, nullptr);
    // The defaults are plain ids in the data, so a misspelt one shows up only when it is looked
    // up.
    EXPECT_NE(CharacterData::GetCharacter(pvp->DefaultHero), nullptr) << pvp->DefaultHero;
    EXPECT_NE(SkillData::GetSkill(pvp->DefaultSkill), nullptr) << pvp->DefaultSkill;
    EXPECT_NE(GamePieceData::GetPiece(pvp->DefaultFillWeapon), nullptr) << pvp->DefaultFillWeapon;
    EXPECT_FALSE(AIPersonality::GetFiles().empty());
    auto players = PVPData::GetAllPlayers();
    // The optional is dereferenced in the loop below.
    ASSERT_TRUE(players.has_value());
    for (const auto& player : *players) {
        // A name lost in the lookup would show as a shorter list, for example 3 pieces against 4
        // names.
        EXPECT_EQ(player.GetLoadout().size(), player.Loadout.size());
        EXPECT_NE(player.GetHero(), nullptr) << player.Hero;
        EXPECT_NE(player.GetSkill(), nullptr) << player.Skill;
    }
    for (const auto& session : pvp->Sessions) {
        EXPECT_EQ(session.Player.GetLoadout().size(), session.Player.Loadout.size()) << session.PlayerName;
        // A session must resolve its personality besides its player's loadout; the hero and skill
        // of a session's player are not looked up here.
        EXPECT_NE(session.GetPersonality(), nullptr) << session.Personality;
    }
    // With the progress store's neutral answers the first match meets the first scripted rival.
    const auto rival = PVPData::GetCurrent();
    EXPECT_TRUE(rival.HasRival());
    EXPECT_NE(rival.GetPersonality(), nullptr);
    EXPECT_FALSE(PVPData::GetSessionLayout().empty());

    auto leagues = LeaderboardLeaguesData::GetFile();
    ASSERT_NE(leagues, nullptr);
    for (int tier = 0; tier < LeaderboardLeaguesData::TierCount; ++tier) {
        const auto league = LeaderboardLeaguesData::GetLeagueData(static_cast<LeaderboardTier>(tier));
        // Comparing the tier that comes back with the one asked for catches a lookup that answers
        // with another league's entry.
        EXPECT_EQ(league.Tier, static_cast<LeaderboardTier>(tier));
        EXPECT_GT(league.CoinsPerWin, 0);
    }
}

}  // namespace
