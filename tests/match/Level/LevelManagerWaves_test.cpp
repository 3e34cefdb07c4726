// The spawn streams and the wave flow of the match controller: spawn delays and spacing, enemy
// health per wave and pass, boss and gold-rush events, wave rewards, the restart of the wave
// list outside the campaign, and the two sides of a PvP match.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/json/Json.h"
#include "engine/templates/SceneTemplate.h"
#include "src/gamedata/ABTests/ABRef.h"
#include "src/gamedata/ABTests/ABShortcuts.h"
#include "src/match/Paths/PathManager.h"
#include "src/match/Pooling/EnemiesPool.h"
#include "src/services/AnalyticsManager.h"
#include "tests/match/Enemies/EnemiesWorld.h"
#include "tests/support/FakeAnalyticsProvider.h"
#include "tests/support/MatchTestReset.h"

// The wave state the tests read and set.
class LevelManagerTestAccess {
public:
    // Position in the player's spawn stream: 0 when a wave starts, 1 after the first of five
    // enemies, -1 once the stream is finished.
    static int PlayerEnemy(const LevelManager& level) { return level._currentEnemy; }
    static int RivalEnemy(const LevelManager& level) { return level._currentAIEnemy; }
    // The controller keeps its own copy of the mode, so changing GameData after Play is not
    // enough; a test that switches late sets both.
    static void SetStageMode(LevelManager& level, StageMode mode) { level._stageMode = mode; }
    // Clearing the pointer after reading it makes the next non-null LastEnemy() a new spawn, so a
    // polling loop records each enemy once.
    static void ForgetLastEnemy(LevelManager& level) { level._lastEnemy = nullptr; }
    static std::array<engine::Color, 6> Colors(const LevelManager& level) { return level._enemiesColors; }
};

namespace enemytests {
namespace {

using Access = ::LevelManagerTestAccess;
// With this as the fixed step, one Step(1) is one frame, and the tests turn seconds into frames:
// 0.5 s is 30 frames, 1 s is 60.
constexpr float Frame = 1.0f / 60.0f;

// An enemy that keeps the colour it was set up with.
class ColorEnemy : public EnemyBase {
public:
    engine::Color color;
    // Keeps the colour, then still runs the base set-up, without which the enemy would lack its
    // health, coins and wave.
    void Setup(int wave, float health, const engine::Color& newColor, int coinsWorth, bool waitForPush,
               float visibilityOverrideTime) override {
        color = newColor;
        EnemyBase::Setup(wave, health, newColor, coinsWorth, waitForPush, visibilityOverrideTime);
    }
};

struct CountingConnection : engine::Component, MatchLinks::IConnectionPopup {
    int checks = 0;
    void CheckConnectionStatus() override { ++checks; }
};

// Hooks the flow hands over to, recorded.
struct Calls {
    // Static because the hooks that write here are lambdas without captures. The values therefore
    // survive from one test to the next, and SetUp and the fixture's destructor both call Reset.
    static inline std::vector<int> rewards;
    static inline std::vector<int> skills;
    static inline std::vector<int> shownWaves;
    static inline int goldRushShown = 0;
    static inline int wins = 0;
    static inline int cards = 0;
    static inline std::vector<float> progress;
    // Points at a component owned by the scene. Play sets it, and Reset clears it so that it does
    // not outlast the world it came from.
    static inline EnemiesPool* pool = nullptr;
    static void Reset() {
        rewards.clear();
        skills.clear();
        shownWaves.clear();
        goldRushShown = wins = cards = 0;
        progress.clear();
        pool = nullptr;
    }
};

class WavesTest : public testsupport::HeadlessWorld {
protected:
    // The match globals are reset on both sides of a test: here against what an earlier test left,
    // and in the destructor for whichever runs next.
    WavesTest() { testsupport::ResetMatchGlobals(); }
    ~WavesTest() override {
        testsupport::ResetMatchGlobals();
        Calls::Reset();
    }

    // Has to be repeatable, since one test calls TearDown and SetUp again for each of its cases.
    void SetUp() override {
        HeadlessWorld::SetUp();
        GameDataSetup::RegisterAssetTypes();
        GameDataSetup::InstallHooks();
        engine::SceneTemplate::RegisterType();
        ResourceHandler<Stages>::ResetForTests();
        Mobile::GameManager::MarkLoadedForTests();
        engine::Clock::SetFixedDeltaTime(Frame);
        Calls::Reset();
        // Enemies get their health and status parts through these two hooks. The fakes put on the
        // prototype in Play are found in place of the real components, which lets HealthOf read
        // the value an enemy was given.
        EnemyParts::FindHealth = [](engine::SceneObject& object) -> EnemyHealthPort* {
            return object.GetComponent<FakeHealth>();
        };
        EnemyParts::FindStatus = [](engine::SceneObject& object, EnemyHealthPort*) -> EnemyStatusPort* {
            return object.GetComponent<FakeStatus>();
        };
        // From here the wave flow's hand-overs go to recorders. A win is thus counted in
        // Calls::wins without any result screen, and the tests look at what the controller itself
        // did with its wave, loop and pause state.
        LevelManager::WaveCalls::PayWaveReward = [](int reward) { Calls::rewards.push_back(reward); };
        LevelManager::WaveCalls::Win = [] { ++Calls::wins; };
        LevelManager::WaveCalls::OpenUpgradeCards = [] { ++Calls::cards; };
        LevelManager::WaveCalls::GiveSkillReward = [](int skills) { Calls::skills.push_back(skills); };
        LevelManager::WaveCalls::ShowWaveProgress = [](float value) { Calls::progress.push_back(value); };
        LevelManager::WaveCalls::ShowWave = [](int wave) { Calls::shownWaves.push_back(wave); };
        LevelManager::WaveCalls::ShowGoldRush = [] { ++Calls::goldRushShown; };
        // The type name "None" stands for a kind without a pool. Every other name, Boss and
        // Diamond included, shares the one pool that Play makes, so the tests need a single
        // prototype.
        LevelManager::WaveCalls::FindEnemyPool = [](const EnemyType& type) {
            return type.Type == "None" ? nullptr : Calls::pool;
        };
    }

    void TearDown() override {
        ResourceHandler<Stages>::ResetForTests();
        HeadlessWorld::TearDown();
    }

    // The match on a level whose fields and waves are given as JSON, on a board with one
    // player path of length 20 along x (and, when asked, one rival path).
    LevelManager* Play(const std::string& levelJson, bool rivalPath = false) {
        // Campaign, demo and PvP stages all point at this one level, so a test can change the mode
        // without changing what is played. The mode itself should be set before this call, as the
        // controller starts inside it.
        content.WriteAsset("Levels/L0", "LevelData", levelJson);
        content.WriteAsset("Stages", "Stages",
                           R"({"DemoStageInformation":"Levels/L0","StagesInformation":[{"LevelData":"Levels/L0"}],
                               "MultiplayerStagesInformation":[{"LevelData":"Levels/L0"}]})");
        ResourceHandler<Stages>::ResetForTests();
        // Without a rival path a plain object takes its place, because the text joined below has a
        // comma before it and the Children list must stay valid JSON. With one, the Id "rival" is
        // what _aiPlayerPaths refers to.
        const std::string rival = rivalPath ? R"({"Name":"Rival","Components":[{"Type":"Path","Id":"rival"}],"Children":[
            {"Position":{"x":0,"y":0,"z":30}},{"Position":{"x":20,"y":0,"z":30}}]})"
                                            : R"({"Name":"NoRival"})";
        const std::string board = R"({"Name":"Board","Children":[
            {"Name":"Paths","Components":[{"Type":"PathManager","Fields":{"_aiPlayerPaths":[)" +
                                  std::string(rivalPath ? R"("rival")" : "") + R"(]}}],"Children":[
              {"Name":"P0","Components":[{"Type":"Path"}],"Children":[{"Position":{"x":0,"y":0,"z":-5}},
                                                                      {"Position":{"x":20,"y":0,"z":-5}}]}]},
            )" + rival + "]}";
        // The board with its PathManager and the EnemiesManager go into the scene before the
        // controller is activated, so both are there when it starts.
        engine::SceneTemplate::Read(engine::Json::Parse(board), "Templates/Paths")->Clone();
        engine::SceneObject::Create("Enemies")->AddComponent<EnemiesManager>();

        auto* prototypeObject = engine::SceneObject::Create("Hex");
        // The prototype is just the model for pooled copies. Kept inactive, it does not act as an
        // enemy on the board itself.
        prototypeObject->SetActive(false);
        auto* prototype = prototypeObject->AddComponent<ColorEnemy>();
        prototypeObject->AddComponent<FakeHealth>();
        prototypeObject->AddComponent<FakeStatus>();
        Calls::pool = engine::SceneObject::Create("Hex_Pool")->AddComponent<EnemiesPool>();
        Calls::pool->SetTemplate(PoolTemplate(engine::Ref<PoolObject>(prototype)));

        auto* object = engine::SceneObject::Create("LevelManager");
        // Inactive until the two parents are assigned, so the controller starts with them in
        // place.
        object->SetActive(false);
        object->AddComponent<GameplayQuestsUpdater>();
        object->AddComponent<StatsManager>();
        LevelManager* level = object->AddComponent<LevelManager>();
        level->_enemiesParent = engine::SceneObject::Create("PlayerEnemies")->GetTransform();
        level->_aiEnemiesParent = engine::SceneObject::Create("RivalEnemies")->GetTransform();
        object->SetActive(true);
        return level;
    }

    // Returned by value, so it is a snapshot: after a step or a ClearBoard the tests call it again
    // and do not reuse an old list.
    static std::vector<EnemyBase*> Enemies(bool ai = false) {
        return ai ? EnemiesManager::GetAiPlayerEnemies() : EnemiesManager::GetPlayerEnemies();
    }
    // Takes the enemies off the board without reporting a kill; a test that wants the kill counted
    // calls UpdateEnemyKilled itself.
    static void ClearBoard() {
        for (EnemyBase* enemy : EnemiesManager::GetAllEnemies()) enemy->ReturnToPool();
    }
    static float HealthOf(EnemyBase* enemy) { return enemy->GetSceneObject()->GetComponent<FakeHealth>()->max; }

    testsupport::TempStore store;
    testsupport::TempContent content;
};

// Enemies of 3 m/s, at least 2 m apart, after a 0.5 s start delay; the second line waits 1 s.
const std::string SpacedLevel = R"({"BaseHp":10,"MovementSpeed":3,"EnemyDistance":2,"Waves":[
    {"StartCondition":{"Delay":0.5},"Enemies":[{"Type":{"Type":"Hex"},"Amount":2,"Coins":3},
                                              {"Type":{"Type":"Hex"},"Amount":1,"Delay":1.0}]}]})";

TEST_F(WavesTest, TheStartDelayAndTheLineDelayCountOnFrameTimeAndEnemiesKeepTheirSpacing) {
    LevelManager* level = Play(SpacedLevel);
    // 0.5 s of frames: 30 frames count the delay down, the 31st spawns.
    Step(30);
    EXPECT_TRUE(Enemies().empty()) << "the start delay is still running";
    Step(1);
    ASSERT_EQ(Enemies().size(), 1u);
    EnemyBase* first = Enemies()[0];
    EXPECT_TRUE(first->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(first->GetCoins(), 3);
    EXPECT_EQ(first->GetTransform()->Parent(), level->_enemiesParent.Get());
    EXPECT_EQ(level->LastEnemy(), first);

    // The second waits until the first is more than 2 m along (3 m/s: about 40 frames).
    int frames = 0;
    // The frame limit turns a stream that has stalled into a failed assertion instead of a test
    // that hangs.
    while (Enemies().size() < 2 && frames < 200) {
        Step(1);
        ++frames;
    }
    ASSERT_EQ(Enemies().size(), 2u);
    EXPECT_GT(first->GetCoveredDistance(), 2.0f);
    // The tolerance is two frames of walking: 3 m/s x 2 / 60 = 0.1 m. The second enemy must come
    // right after the gap opens, not merely at some later time.
    EXPECT_NEAR(first->GetCoveredDistance(), 2.0f, 3.0f * 2 * Frame);

    // The next line's delay (1 s) counts once the start is clear again (about 40 frames).
    frames = 0;
    while (Enemies().size() < 3 && frames < 400) {
        Step(1);
        ++frames;
    }
    // At 3 / 60 = 0.05 m a frame, 2 m take 40 frames, and the 1 s delay adds 60, which makes 100.
    // The three frames of slack cover the steps in which a condition is first seen. Were both
    // counted at the same time, about 60 would do.
    EXPECT_GE(frames, 100);
    EXPECT_LE(frames, 103);
    EXPECT_EQ(Access::PlayerEnemy(*level), -1) << "the stream is finished";
    EXPECT_EQ(level->CurrentTotalWaveEnemies(), 3);
}

TEST_F(WavesTest, NothingSpawnsOrCountsDownWhileTheMatchIsPaused) {
    Play(SpacedLevel);
    // Uses up 20 of the 30 delay frames. The 200 paused frames must take nothing off the rest, so
    // 10 more pass without a spawn and the next one spawns.
    Step(20);
    LevelManager::Pause(true);
    Step(200);
    EXPECT_TRUE(Enemies().empty());
    LevelManager::Pause(false);
    Step(10);
    EXPECT_TRUE(Enemies().empty()) << "ten frames of the delay were left";
    Step(1);
    EXPECT_EQ(Enemies().size(), 1u);
}

TEST_F(WavesTest, EnemyHealthFollowsTheBaseHealthTheWaveFactorTheDifficultyAndThePass) {
    // Hard has no level factor (0), so it takes the class modifier 2; the second wave's base
    // health is 1.5 x 10 = 15; the first wave of each pass ignores its factor.
    LevelManager* level = Play(R"({"BaseHp":10,"MovementSpeed":50,"LoopIncreaseInterval":3,
        "DifficultyFactors":{"Hard":0,"Normal":1.5},"Waves":[
        {"BaseHpFactor":4,"Enemies":[{"Type":{"Type":"Hex"},"Amount":1,"Difficulty":3}]},
        {"BaseHpFactor":1.5,"Enemies":[{"Type":{"Type":"Hex"},"Amount":1,"Difficulty":2}]}]})");
    // Play has already started the match in the default mode, so Endless is set in GameData and in
    // the controller's own copy before the first frame. Without it the last wave would win the
    // stage and there would be no second pass.
    GameData::StageMode_Selected = StageMode::Endless;
    Access::SetStageMode(*level, StageMode::Endless);
    LevelManager::AddEnemyHealthModifier(1.0f);  // x2 from now on
    std::vector<float> healths;
    for (int frame = 0; frame < 600 && healths.size() < 4; ++frame) {
        Step(1);
        if (EnemyBase* enemy = level->LastEnemy()) {
            healths.push_back(HealthOf(enemy));
            Access::ForgetLastEnemy(*level);
        }
    }
    ASSERT_EQ(healths.size(), 4u);
    // 10 x 2 x 2 = 40. The wave's own factor of 4 is left out; with it the result would be 160.
    EXPECT_FLOAT_EQ(healths[0], 10 * 2.0f * 2.0f);         // wave 1: base alone x Hard x modifier
    EXPECT_FLOAT_EQ(healths[1], 15 * 1.5f * 2.0f);         // wave 2: 15 x Normal x modifier
    EXPECT_FLOAT_EQ(healths[2], 10 * 2.0f * 2.0f * 3.0f);  // second pass: x LoopIncreaseInterval
    EXPECT_FLOAT_EQ(healths[3], 15 * 1.5f * 2.0f * 3.0f);
    EXPECT_EQ(LevelManager::CurrentEndlessLoop(), 1);
    // 2 x 10 x 3 = 60. The second wave is running, yet neither its factor of 1.5 nor the added x2
    // modifier enters: just difficulty, base health and pass.
    EXPECT_FLOAT_EQ(LevelManager::GetInteractableHealth(EnemyDifficulty::Hard), 2.0f * 10 * 3.0f);
}

TEST_F(WavesTest, BossAndGoldRushEventsFireOncePerWaveEvenWhileTheLineDelayRuns) {
    Play(R"({"MovementSpeed":50,"Waves":[
        {"StartCondition":{"Delay":2},"Enemies":[{"Type":{"Type":"Boss"},"Amount":3}]},
        {"Enemies":[{"Type":{"Type":"Diamond"},"Amount":2}]},
        {"Enemies":[{"Type":{"Type":"Hex"},"Amount":1},{"Type":{"Type":"Boss"},"Amount":2}]}]})");
    int bosses = 0, goldRushes = 0;
    LevelManager::OnSpawnedBoss().Add([&] { ++bosses; });
    LevelManager::OnSpawnedGoldRush().Add([&] { ++goldRushes; });
    Step(1);
    // Three bosses in the line, one event: it is raised for the wave and not for each enemy.
    EXPECT_EQ(bosses, 1) << "raised while the start delay still runs";
    EXPECT_TRUE(Enemies().empty());
    for (int frame = 0; frame < 600 && LevelManager::CurrentWave() == 0; ++frame) Step(1);
    EXPECT_EQ(bosses, 1);
    // The loop stops on the frame in which the wave changes. The banner belongs to that change,
    // while the gold-rush event comes with the stream's next frame and is seen after the following
    // loop.
    EXPECT_EQ(goldRushes, 0);
    EXPECT_EQ(Calls::goldRushShown, 1) << "the gold-rush wave shows its banner, not its number";
    EXPECT_TRUE(Calls::shownWaves.empty());
    for (int frame = 0; frame < 600 && LevelManager::CurrentWave() == 1; ++frame) Step(1);
    EXPECT_EQ(goldRushes, 1);
    // Wave numbers are handed over from 0, so the third wave is 2. The gold-rush wave left no
    // entry in this list.
    EXPECT_EQ(Calls::shownWaves, std::vector<int>{2});
    for (int frame = 0; frame < 600 && LevelManager::CurrentWave() == 2; ++frame) Step(1);
    EXPECT_EQ(bosses, 2) << "once more in the third wave";
    EXPECT_EQ(goldRushes, 1);
}

TEST_F(WavesTest, AWaveEndPaysItsRewardsOpensTheCardsAndWaitsForAClearBoard) {
    // At 0.01 m/s an enemy needs 2000 s for the path, so none leaves by itself and the board
    // clears when the test says so.
    LevelManager* level = Play(R"({"MovementSpeed":0.01,"CoinsPerWave":7,"Waves":[
        {"CoinsPerWaveOverride":12,"SkillReward":2,"ShowUpgradesScreenOnFinish":true,
         "Enemies":[{"Type":{"Type":"Hex"},"Amount":1}]},
        {"Enemies":[{"Type":{"Type":"Hex"},"Amount":1}]},
        {"StartCondition":{"Type":1,"Delay":0.25},"Enemies":[{"Type":{"Type":"Hex"},"Amount":2}]}]})");
    int progressed = 0;
    LevelManager::OnProgressedWave().Add([&] { ++progressed; });
    Step(10);
    ASSERT_EQ(Enemies().size(), 1u);
    EXPECT_EQ(LevelManager::CurrentWave(), 0) << "the next wave waits for the board to clear";
    EXPECT_FLOAT_EQ(Calls::progress.back(), 0.0f);
    // Called by hand because going back to the pool is not a kill in itself.
    LevelManager::UpdateEnemyKilled();
    ClearBoard();
    Step(1);
    EXPECT_EQ(LevelManager::CurrentWave(), 1);
    EXPECT_EQ(progressed, 1);
    // The wave's override of 12 replaces the level's 7; the next wave has none and pays 7.
    EXPECT_EQ(Calls::rewards, std::vector<int>{12});
    // The fixed A/B table decides whether the ReBalance test withholds the skill reward.
    EXPECT_EQ(Calls::skills, ABRef::ReBalance().IsEnabled ? std::vector<int>{} : std::vector<int>{2});
    EXPECT_FALSE(LevelManager::IsPlaying()) << "the cards pause the match";
    // With the gameplay effects on, the screen opens after the scene's 0.3 s.
    if (ABShortcuts::GameplayEffectsOn()) {
        EXPECT_EQ(Calls::cards, 0);
        // 0.3 s is 18 frames: after 17 the cards must still be closed, and after 19 open. The
        // frame in between is left unchecked because of rounding.
        Step(17);
        EXPECT_EQ(Calls::cards, 0);
        Step(2);
    }
    EXPECT_EQ(Calls::cards, 1);
    EXPECT_EQ(Calls::shownWaves, std::vector<int>{1});
    EXPECT_EQ(level->CurrentWaveDeadEnemies(), 0);
    EXPECT_EQ(level->CurrentTotalWaveEnemies(), 1);
    LevelManager::Pause(false);

    // Wave 2 spawns its one enemy; wave 3 starts on FinishedSpawn with that enemy still on the
    // board, and both share one progress bar.
    Step(2);
    ASSERT_EQ(Enemies().size(), 1u);
    Step(1);
    EXPECT_EQ(LevelManager::CurrentWave(), 2);
    EXPECT_EQ(Calls::rewards, (std::vector<int>{12, 7}));
    // One enemy of wave 2 plus two of wave 3: the total is carried on when a wave starts before
    // the board is clear, whereas it started afresh with 1 above.
    EXPECT_EQ(level->CurrentTotalWaveEnemies(), 3);
    EXPECT_EQ(Calls::cards, 1);
    // Its start delay of 0.25 s counts once the start of the path is clear.
    Step(30);
    EXPECT_EQ(Enemies().size(), 1u) << "the slow enemy still blocks the start";
    ClearBoard();
    // 0.25 s is 15 frames, so after 14 nothing may have spawned. That also shows the 30 blocked
    // frames before took nothing off the delay.
    Step(14);
    EXPECT_TRUE(Enemies().empty());
    Step(3);
    EXPECT_EQ(Enemies().size(), 1u);
}

TEST_F(WavesTest, TheLastWaveWinsACampaignStageAndRestartsTheListElsewhere) {
    struct Case {
        StageMode mode;
        bool pvp;
        int wave;
        int loop;
        int wins;
    };
    // Expected wave, passes and wins for each mode. A win leaves the wave at -1 with no restart;
    // elsewhere the list starts again at wave 0 with the loop count at 1. The last row shows that
    // PvP restarts even in the Normal mode, which would otherwise win.
    const Case cases[] = {{StageMode::Normal, false, -1, 0, 1},
                          {StageMode::RandomWeapons, false, -1, 0, 1},
                          {StageMode::Endless, false, 0, 1, 0},
                          {StageMode::Preview, false, 0, 1, 0},
                          {StageMode::Normal, true, 0, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode) * 10 + (c.pvp ? 1 : 0));
        // Each case needs a fresh world, and the framework has already run SetUp for the first
        // one, so every round starts by taking the current world down.
        TearDown();
        Calls::Reset();
        engine::Runtime::Reset();
        SetUp();
        GameData::StageMode_Selected = c.mode;
        // Set in every case, -1 included, so that the PvP flag of one case cannot reach the next.
        GameData::Multiplayer_Mode = c.pvp ? 0 : -1;
        Play(R"({"MovementSpeed":50,"Waves":[{"Enemies":[{"Type":{"Type":"Hex"},"Amount":1}]}]})", c.pvp);
        for (int frame = 0; frame < 200 && Calls::wins == 0 && LevelManager::CurrentEndlessLoop() == 0; ++frame) Step(1);
        EXPECT_EQ(LevelManager::CurrentWave(), c.wave);
        EXPECT_EQ(LevelManager::CurrentEndlessLoop(), c.loop);
        EXPECT_EQ(Calls::wins, c.wins);
        if (c.wave < 0) {
            EXPECT_FALSE(LevelManager::IsPlaying());
            EXPECT_TRUE(Calls::rewards.empty()) << "a won stage pays no wave reward";
        }
    }
}

TEST_F(WavesTest, APvpMatchRunsBothStreamsAndWaitsForBothSidesToClear) {
    GameData::Multiplayer_Mode = 0;
    // In the scene before Play, so that the controller can find it from its first frame on.
    auto* connection = engine::SceneObject::Create("Connection")->AddComponent<CountingConnection>();
    LevelManager* level = Play(R"({"MovementSpeed":0.01,"Waves":[{"Enemies":[{"Type":{"Type":"Hex"},"Amount":1}]},
                                                                {"Enemies":[{"Type":{"Type":"Hex"},"Amount":1}]}]})",
                               true);
    Step(3);
    EXPECT_EQ(connection->checks, 3) << "the first frame's check, then one each frame";
    ASSERT_EQ(Enemies(false).size(), 1u);
    ASSERT_EQ(Enemies(true).size(), 1u);
    EXPECT_EQ(level->LastAIEnemy(), Enemies(true)[0]);
    EXPECT_TRUE(Enemies(true)[0]->IsAiTarget());
    EXPECT_EQ(Enemies(true)[0]->GetTransform()->Parent(), level->_aiEnemiesParent.Get());
    // Just the player's side is cleared. The rival's enemy, at 0.01 m/s, stays and must hold the
    // wave back.
    Enemies(false)[0]->ReturnToPool();
    Step(2);
    EXPECT_EQ(LevelManager::CurrentWave(), 0) << "the rival's enemy is still on its board";
    ClearBoard();
    Step(1);
    EXPECT_EQ(LevelManager::CurrentWave(), 1);
    EXPECT_EQ(Access::RivalEnemy(*level), 0) << "the rival stream restarts with the wave";
}

TEST_F(WavesTest, MendsAnEmptyWaveMovesOnAndASideWithoutPathSpawnsNothing) {
    // The first wave has no enemies at all, the second an empty line and a line whose type has
    // no pool; a rival side without paths gets no enemies but its stream still ends.
    GameData::Multiplayer_Mode = 0;
    // PvP without a rival path: the rival's stream has nowhere to spawn, but it still has to
    // finish, or the wave would wait for it without end.
    LevelManager* level = Play(R"({"MovementSpeed":50,"Waves":[{"Enemies":[]},
        {"Enemies":[{"Type":{"Type":"Hex"},"Amount":0},{"Type":{"Type":"None"},"Amount":2},
                    {"Type":{"Type":"Hex"},"Amount":1}]},
        {"Enemies":[{"Type":{"Type":"Hex"},"Amount":1}]}]})",
         false);
    Step(1);
    // A progress of dead over total would be 0 / 0 in a wave without enemies, which is NaN in
    // floating point; no such value may reach the bar.
    for (float value : Calls::progress) EXPECT_FALSE(std::isnan(value));
    EXPECT_EQ(LevelManager::CurrentWave(), 1) << "a wave without enemies is over at once";
    int frames = 0;
    while (LevelManager::CurrentWave() == 1 && frames++ < 300) {
        Step(1);
        EXPECT_TRUE(Enemies(true).empty());
    }
    EXPECT_EQ(LevelManager::CurrentWave(), 2);
    EXPECT_EQ(level->LastAIEnemy(), nullptr);
    for (float value : Calls::progress) EXPECT_FALSE(std::isnan(value));
}

TEST_F(WavesTest, EachWaveEndCommitsTheWaveQuestAndReportsTheStagesAcrossARestart) {
    auto analytics = std::make_shared<testsupport::FakeAnalyticsProvider>("fake");
    AnalyticsManager::ResetForTests();
    // Registered before Init and before the match starts, because the first stage report is made
    // in the first frame.
    AnalyticsManager::RegisterProvider(analytics);
    AnalyticsManager::Init();
    GameData::StageMode_Selected = StageMode::Endless;
    GameData::SetStage_Selected(0);
    Play(R"({"MovementSpeed":50,"Waves":[{"Enemies":[{"Type":{"Type":"Hex"},"Amount":1}]},
                                        {"Enemies":[{"Type":{"Type":"Hex"},"Amount":1}]}]})");
    for (int frame = 0; frame < 600 && LevelManager::CurrentEndlessLoop() == 0; ++frame) Step(1);
    ASSERT_EQ(LevelManager::CurrentEndlessLoop(), 1);
    // Two waves ended, the second by restarting the list, and both count.
    EXPECT_EQ(GameData::GetDailyQuestValues().Get(std::string(GameplayQuestsUpdater::CompleteWave)), 2);
    EXPECT_TRUE(LevelManager::GetGameplayQuestsUpdater()->Values().empty()) << "committed at each wave end";
    std::vector<std::string> stages;
    // Keeps the lines that begin with "Stage" and cuts them after the first closing bracket, so
    // that whatever follows it does not enter the comparison. A line without a bracket would
    // become empty, as npos + 1 wraps round to 0.
    for (const std::string& line : analytics->Lines())
        if (line.rfind("Stage", 0) == 0) stages.push_back(line.substr(0, line.find(')') + 1));
    // The first frame reports wave 1; after the restart the completed wave is -1.
    EXPECT_EQ(stages, (std::vector<std::string>{"StageStarted(0|1)", "StageCompleted(0|0|win)", "StageStarted(0|1)",
                                                "StageCompleted(0|-1|win)", "StageStarted(0|0)"}));
    AnalyticsManager::ResetForTests();
}

TEST_F(WavesTest, APvpMatchCountsNoWaveQuest) {
    GameData::Multiplayer_Mode = 0;
    Play(R"({"MovementSpeed":50,"Waves":[{"Enemies":[{"Type":{"Type":"Hex"},"Amount":1}]},{"Enemies":[]}]})", true);
    // The loop ends as soon as the first wave is over. That wave's end would have committed the
    // quest in the campaign, so the missing key shows that PvP does not count it.
    for (int frame = 0; frame < 600 && LevelManager::CurrentWave() == 0; ++frame) Step(1);
    ASSERT_EQ(LevelManager::CurrentWave(), 1);
    EXPECT_FALSE(GameData::GetDailyQuestValues().ContainsKey(std::string(GameplayQuestsUpdater::CompleteWave)));
}

TEST_F(WavesTest, DifficultiesTakeDifferentColoursWhileSamplesLastAndALineOverrideWins) {
    // A fixed seed makes the draw of colours repeatable.
    engine::Random::InitState(7);
    LevelManager* level = Play(R"({"MovementSpeed":50,"ColorData":{"Gradient":{"ColorKeys":[
            {"color":{"r":0,"g":0,"b":0,"a":1},"time":0},{"color":{"r":1,"g":1,"b":1,"a":1},"time":1}],
            "AlphaKeys":[{"alpha":1,"time":0},{"alpha":1,"time":1}]},"SamplesAmount":6},
        "Waves":[{"Enemies":[{"Type":{"Type":"Hex"},"Amount":1,"ColorOverride":{"r":0.1,"g":0.2,"b":0.3,"a":1}}]}]})");
    std::vector<float> reds;
    for (const engine::Color& color : Access::Colors(*level)) reds.push_back(color.r);
    std::sort(reds.begin(), reds.end());
    // Six samples of a black to white gradient have the reds 0, 0.2, 0.4, 0.6, 0.8 and 1, that is
    // i / 5. They are sorted first because the difficulties take them in random order; a sample
    // used twice would break the row.
    for (std::size_t i = 0; i < reds.size(); ++i) EXPECT_NEAR(reds[i], static_cast<float>(i) / 5.0f, 1e-4f);
    Step(1);
    ASSERT_EQ(Enemies().size(), 1u);
    EXPECT_EQ(Enemies()[0]->GetSceneObject()->GetComponent<ColorEnemy>()->color, (engine::Color{0.1f, 0.2f, 0.3f, 1.0f}));
}

TEST_F(WavesTest, TheSnakeEndsItsWaveStreamAndTheWaveSetsTheEnemySpeed) {
    LevelManager* level = Play(R"({"MovementSpeed":2,"Waves":[{"SpeedOverride":4,"Enemies":[{"Type":{"Type":"Hex"},"Amount":5}]},
                                                              {"Enemies":[{"Type":{"Type":"Hex"},"Amount":1}]}]})");
    EXPECT_FLOAT_EQ(LevelManager::GetEnemySpeed(), 4.0f);
    Step(1);
    ASSERT_EQ(Enemies().size(), 1u);
    EXPECT_FLOAT_EQ(Enemies()[0]->GetBaseSpeed(), 4.0f);
    LevelManager::SetNextWave(1);
    EXPECT_EQ(Access::PlayerEnemy(*level), 1) << "another wave's snake changes nothing";
    LevelManager::SetNextWave(0);
    // Ends the stream with four of its five enemies unspawned. Once the single one on the board is
    // gone, the next wave can start.
    EXPECT_EQ(Access::PlayerEnemy(*level), -1);
    ClearBoard();
    Step(1);
    EXPECT_EQ(LevelManager::CurrentWave(), 1);
    // The second wave has no override, so the speed returns to the level's 2.
    EXPECT_FLOAT_EQ(LevelManager::GetEnemySpeed(), 2.0f);
}

TEST_F(WavesTest, AnEnemyNearTheStartPointOnAnotherPathAlsoHoldsTheStreamBack) {
    Play(R"({"MovementSpeed":3,"EnemyDistance":2,"Waves":[{"Enemies":[{"Type":{"Type":"Hex"},"Amount":1}]}]})");
    // A path of its own passing 1.5 m from the start point (0, 0, -5), with an enemy on it.
    auto* pathObject = engine::SceneObject::Create("Beside");
    // The nodes are made children before the Path component is added, so they are in place when it
    // is.
    for (float x : {0.0f, 20.0f}) {
        auto* node = engine::SceneObject::Create("BesideNode");
        node->GetTransform()->SetParent(pathObject->GetTransform());
        node->GetTransform()->SetPosition({x, 0.0f, -3.5f});
    }
    auto* beside = pathObject->AddComponent<Path>();
    auto* object = engine::SceneObject::Create("Blocker");
    auto* blocker = object->AddComponent<TestEnemy>();
    blocker->SetHealth(object->AddComponent<FakeHealth>());
    blocker->SetStatusEffectsSolver(object->AddComponent<FakeStatus>());
    blocker->TakeFromPool();
    blocker->Setup(0, 10.0f, engine::Color{}, 1, false, 2.0f);
    EnemiesManager::RegisterEnemy(blocker);
    // With speed 0 the blocker stays at the start of its path, 1.5 m from the spawn point and
    // inside the 2 m distance. Since it is on another path, its covered distance says nothing; its
    // position must be what counts.
    blocker->SetPath(beside, {}, 0.0f);
    blocker->Place(0.0f);

    Step(30);
    EXPECT_EQ(Enemies().size(), 1u) << "only the blocker: it stands within 2 m of the start point";
    // Taken out of the manager's lists while its object still stands there, which shows that
    // registered enemies are the ones that block.
    EnemiesManager::UnregisterEnemy(blocker);
    Step(1);
    ASSERT_EQ(Enemies().size(), 1u);
    EXPECT_NE(Enemies()[0], blocker);
}

TEST_F(WavesTest, ALevelWithoutWavesIsNotRestartedEveryFrame) {
    GameData::StageMode_Selected = StageMode::Endless;
    Play(R"({"Waves":[]})");
    Step(10);
    // A restart in each frame would have raised the loop count step by step over these ten frames.
    EXPECT_EQ(LevelManager::CurrentWave(), 0);
    EXPECT_EQ(LevelManager::CurrentEndlessLoop(), 0) << "an empty list is not restarted every frame";
}

TEST_F(WavesTest, TheSkipButtonDoesNothingOnceTheStageIsWon) {
    Play(R"({"MovementSpeed":50,"Waves":[{"Enemies":[{"Type":{"Type":"Hex"},"Amount":1}]}]})");
    for (int frame = 0; frame < 200 && Calls::wins == 0; ++frame) Step(1);
    ASSERT_EQ(Calls::wins, 1);
    LevelManager::SkipWave();
    EXPECT_EQ(LevelManager::CurrentWave(), -1) << "the skip button does nothing once the stage is won";
    EXPECT_EQ(Calls::wins, 1);
}

// A wave's start makes its enemies ahead: its pools hold as many idle as its lines spawn (both
// sides' in PvP, lines of one kind counted together), while the limit the scene set stays.
class WavePrefillTest : public WavesTest {
protected:
    // Plays a wave whose delay of 100 s keeps anything from spawning, so the idle count is purely
    // what was made ahead. The two Hex lines add up to 12 + 3 = 15, doubled to 30 in PvP; the four
    // of type "None" have no pool and add nothing.
    void ExpectMadeAhead(bool pvp, int idle) {
        GameData::Multiplayer_Mode = pvp ? 0 : -1;
        Play(R"({"Waves":[{"StartCondition":{"Delay":100},"Enemies":[{"Type":{"Type":"Hex"},"Amount":12},
                                                                    {"Type":{"Type":"None"},"Amount":4},
                                                                    {"Type":{"Type":"Hex"},"Amount":3}]}]})",
             pvp);
        Step(2);
        ASSERT_NE(Calls::pool, nullptr);
        EXPECT_TRUE(Enemies(false).empty()) << "nothing spawned yet";
        EXPECT_EQ(Calls::pool->CountInactive(), idle);
        EXPECT_EQ(Calls::pool->MaxPoolSize(), engine::Pool<int>::DefaultMaxSize);
    }
};

TEST_F(WavePrefillTest, AWavesStartMakesItsLinesEnemiesAheadInTheirPools) { ExpectMadeAhead(false, 15); }
TEST_F(WavePrefillTest, APvpWavesStartMakesBothSidesEnemiesAhead) { ExpectMadeAhead(true, 30); }

}  // namespace
}  // namespace enemytests
