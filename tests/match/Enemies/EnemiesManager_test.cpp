// The enemy registry: the side lists, the range query (inclusive range, only living, active,
// targetable enemies of one side, optionally visible ones, most advanced share of their own
// path first), the unsorted path-distance query, the rearmost enemy, and the one shared result
// list every query refills.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "tests/match/Enemies/EnemiesWorld.h"

namespace enemytests {
namespace {

using engine::Vector3;

class EnemiesManagerTest : public EnemiesWorld {};

std::vector<EnemyBase*> Copy(const std::vector<EnemyBase*>& list) { return list; }

// The queries' answers by their own words, from a walk over the side list: the living, active,
// targetable enemies of the side within range, the largest share first, ties in list order.
// (A NaN share has no place in that order: then the answer is what sorting the list's filtered
// enemies by share and list position gives.)
std::vector<EnemyBase*> InRangeByWalk(const Vector3& from, float range, bool visible, bool ai) {
    struct Entry {
        float share;
        std::size_t position;
        EnemyBase* enemy;
    };
    std::vector<Entry> found;
    const auto& side = ai ? EnemiesManager::GetAiPlayerEnemies() : EnemiesManager::GetPlayerEnemies();
    for (std::size_t i = 0; i < side.size(); ++i) {
        EnemyBase* enemy = side[i];
        if (visible && !enemy->IsVisible) continue;
        if (engine::Distance(from, enemy->GetTransform()->Position()) > range) continue;
        if (!enemy->IsAlive() || !enemy->GetSceneObject()->ActiveInHierarchy()) continue;
        if (enemy->IgnoreTarget() || enemy->IsAiTarget() != ai) continue;
        found.push_back({enemy->GetNormalizedCoverDistance(), i, enemy});
    }
    std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
        if (a.share != b.share) return a.share > b.share;
        return a.position < b.position;
    });
    std::vector<EnemyBase*> enemies;
    for (const Entry& entry : found) enemies.push_back(entry.enemy);
    return enemies;
}

EnemyBase* NeighbourByWalk(const Vector3& from, float range, bool ai, const EnemyBase& self, bool ahead) {
    for (EnemyBase* enemy : InRangeByWalk(from, range, false, ai)) {
        const bool side = ahead ? enemy->GetCoveredDistance() > self.GetCoveredDistance()
                                : enemy->GetCoveredDistance() < self.GetCoveredDistance();
        if (enemy != &self && side) return enemy;
    }
    return nullptr;
}

EnemyBase* FirstOf(const std::vector<EnemyBase*>& enemies) { return enemies.empty() ? nullptr : enemies.front(); }

// Runs a check inside the physics steps, where the queries use their per-step grids.
class InStep : public engine::Component {
public:
    std::function<void()> check;
    void PhysicsUpdate() override {
        if (check) check();
    }
};

TEST_F(EnemiesManagerTest, TheRangeQueryKeepsOnlyLivingActiveTargetableEnemiesOfTheSideWithinTheRange) {
    // Along the short path at z = 0, asked from x = 5 with range 3.
    TestEnemy* atRange = Spawn(shortPath, 8.0f);       // exactly at the range
    TestEnemy* inside = Spawn(shortPath, 4.0f);
    TestEnemy* beyond = Spawn(shortPath, 8.01f);
    TestEnemy* dead = Spawn(shortPath, 5.0f);
    TestEnemy* inactive = Spawn(shortPath, 5.5f);
    TestEnemy* untargetable = Spawn(shortPath, 6.0f);
    TestEnemy* rival = Spawn(shortPath, 6.5f, 1.0f, true);  // the rival's list, although on this path
    HealthOf(dead)->current = 0.0f;
    inactive->GetSceneObject()->SetActive(false);
    untargetable->SetIgnoreTarget(true);
    (void)beyond;

    EXPECT_EQ(Copy(EnemiesManager::GetEnemiesInRange({5, 0, 0}, 3.0f, false, false)),
              (std::vector<EnemyBase*>{atRange, inside}));
    EXPECT_EQ(Copy(EnemiesManager::GetEnemiesInRange({5, 0, 0}, 3.0f, false, true)), (std::vector<EnemyBase*>{rival}));
    EXPECT_EQ(EnemiesManager::Count(), 6);
    EXPECT_EQ(EnemiesManager::AICount(), 1);
}

TEST_F(EnemiesManagerTest, TheOrderIsTheShareOfTheirOwnPathCoveredNotTheDistanceAndTiesKeepRegistrationOrder) {
    // 16 of 40 is 0.4 of the long path, 6 of 20 is 0.3 of the short one; two at 0.25.
    TestEnemy* farOnLong = Spawn(longPath, 16.0f);
    TestEnemy* tieFirst = Spawn(shortPath, 5.0f);
    TestEnemy* nearOnShort = Spawn(shortPath, 6.0f);
    TestEnemy* tieSecond = Spawn(longPath, 10.0f);
    EXPECT_EQ(Copy(EnemiesManager::GetEnemiesInRange({8, 0, 5}, 100.0f, false, false)),
              (std::vector<EnemyBase*>{farOnLong, nearOnShort, tieFirst, tieSecond}));
}

// The neighbour query an enemy asks each step picks what the range query would list first among
// those ahead of (or behind) it: checked against the list for every enemy of a mixed field.
TEST_F(EnemiesManagerTest, TheNeighbourQueryPicksTheRangeQuerysFirstEnemyAheadOrBehind) {
    std::vector<TestEnemy*> field;
    for (int i = 0; i < 24; ++i) field.push_back(Spawn(i % 3 == 0 ? longPath : shortPath, 0.7f * static_cast<float>(i % 13)));
    field.push_back(Spawn(shortPath, 3.0f, 1.0f, true));  // the rival's
    HealthOf(field[4])->current = 0.0f;
    field[7]->GetSceneObject()->SetActive(false);
    field[9]->SetIgnoreTarget(true);
    for (float range : {0.5f, 1.5f, 4.0f}) {
        for (TestEnemy* self : field) {
            if (!self->GetSceneObject()->ActiveInHierarchy()) continue;
            const Vector3 from = self->GetTransform()->Position();
            const bool ai = self == field.back();
            for (bool ahead : {true, false}) {
                EnemyBase* expected = nullptr;
                for (EnemyBase* enemy : EnemiesManager::GetEnemiesInRange(from, range, false, ai)) {
                    const bool side = ahead ? enemy->GetCoveredDistance() > self->GetCoveredDistance()
                                            : enemy->GetCoveredDistance() < self->GetCoveredDistance();
                    if (enemy != self && side) {
                        expected = enemy;
                        break;
                    }
                }
                EXPECT_EQ(EnemiesManager::GetFirstNeighbourInRange(from, range, ai, *self, ahead), expected)
                    << "range " << range << ", ahead " << ahead << ", at " << self->GetCoveredDistance();
            }
        }
    }
}

// Inside a physics step the queries look only at nearby grid cells: their answers must be the
// walk's for every enemy of a dense mixed field, also after enemies moved, came and left within
// the step, with an enemy whose position is not finite (in every range) and one far off the board.
TEST_F(EnemiesManagerTest, InAPhysicsStepTheQueriesAnswerAsAWalkOverTheWholeSide) {
    std::vector<TestEnemy*> field;
    for (int i = 0; i < 60; ++i) {
        Path* path = i % 4 == 0 ? longPath : shortPath;
        field.push_back(Spawn(path, 0.37f * static_cast<float>(i % 29) + (path == longPath ? 0.0f : 0.05f), 0.5f + 0.1f * (i % 3)));
    }
    for (int i = 0; i < 8; ++i) field.push_back(Spawn(rivalPath, 0.6f * static_cast<float>(i), 1.0f, true));
    HealthOf(field[4])->current = 0.0f;
    field[7]->GetSceneObject()->SetActive(false);
    field[9]->SetIgnoreTarget(true);
    field[11]->SetAiMode(true);  // in the player's list, the rival's side by its flag
    field[13]->OnVisible();
    field[14]->OnVisible();
    // Equal shares: the tie goes to the earlier registered.
    field[34]->Place(field[22]->GetCoveredDistance());
    // Off any cell: without a path it stays where it was put.
    TestEnemy* lost = Spawn(shortPath, 1.0f);
    lost->SetPath(nullptr, {}, 0.0f);
    TestEnemy* far = Spawn(shortPath, 2.0f);
    far->SetPath(nullptr, {}, 0.0f);

    TestEnemy* strange = Spawn(shortPath, 3.0f);

    struct Round {
        Vector3 lostAt;
        Vector3 farAt;
        float strangeAt;  // NaN: a share that ranks against nothing
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Round rounds[] = {
        {{-50.0f, 0.0f, -50.0f}, {-60.0f, 0.0f, 0.0f}, 3.0f},
        {{nan, 0.0f, 0.0f}, {1.0e30f, 0.0f, 3.0f}, 3.0f},
        {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, nan},
    };
    int checks = 0;
    auto compare = [&](const char* when) {
        for (bool ai : {false, true}) {
            const auto& side = ai ? EnemiesManager::GetAiPlayerEnemies() : EnemiesManager::GetPlayerEnemies();
            for (EnemyBase* self : std::vector<EnemyBase*>(side)) {
                const Vector3 from = self->GetTransform()->Position();
                for (float range : {0.0f, 0.4f, 1.2f, 2.34f, 6.0f}) {
                    for (bool ahead : {true, false}) {
                        ++checks;
                        EXPECT_EQ(EnemiesManager::GetFirstNeighbourInRange(from, range, ai, *self, ahead),
                                  NeighbourByWalk(from, range, ai, *self, ahead))
                            << when << ": range " << range << ", ahead " << ahead << ", at " << self->GetCoveredDistance();
                    }
                }
            }
            for (const Vector3& from : {Vector3(3, 0, 0), Vector3(7.3f, 0, 4.9f), Vector3(1, 0, 10), Vector3(40, 0, 30)}) {
                for (float range : {0.5f, 2.0f, 9.0f, 1.0e9f}) {
                    for (bool visible : {false, true}) {
                        ++checks;
                        EXPECT_EQ(Copy(EnemiesManager::GetEnemiesInRange(from, range, visible, ai)),
                                  InRangeByWalk(from, range, visible, ai))
                            << when << ": from " << from.x << "," << from.z << ", range " << range;
                        EXPECT_EQ(EnemiesManager::GetFirstEnemyInRange(from, range, visible, ai),
                                  FirstOf(InRangeByWalk(from, range, visible, ai)))
                            << when << ": from " << from.x << "," << from.z << ", range " << range;
                    }
                }
            }
        }
    };
    auto* probe = engine::SceneObject::Create("Probe")->AddComponent<InStep>();
    for (const Round& round : rounds) {
        lost->GetTransform()->SetPosition(round.lostAt);
        far->GetTransform()->SetPosition(round.farAt);
        strange->Place(round.strangeAt);
        probe->check = [&] {
            ASSERT_TRUE(engine::Clock::InPhysicsStep());
            compare("at the step's start");
            // An enemy set on its path anew moves itself to the path's start.
            field[30]->SetPath(longPath, {}, 1.0f);
            field[31]->SetPath(shortPath, {}, 1.0f);
            compare("after two restarted");
            // Others step on along their paths, some several times, past those ahead of them.
            for (int i : {2, 5, 6, 40, 41, 57})
                for (int times = 0; times < 1 + i % 4; ++times) field[static_cast<std::size_t>(i)]->Advance();
            compare("after some moved on");
            EnemiesManager::UnregisterEnemy(field[33]);
            TestEnemy* late = Spawn(shortPath, 4.4f);
            late->SetPath(shortPath, {}, 1.0f);
            compare("after one left and one came");
            EnemiesManager::RegisterEnemy(field[33]);
        };
        Step(1, StepTime);
        probe->check = nullptr;
    }
    EXPECT_GT(checks, 3000);
}

// Within one step an enemy that steps past another is ahead of it at once, for the narrow
// queries (a few cells) and for the wide ones (the whole side) alike.
TEST_F(EnemiesManagerTest, AnEnemyThatStepsPastAnotherWithinTheStepIsAheadOfItAtOnce) {
    TestEnemy* self = Spawn(shortPath, 10.0f);
    TestEnemy* passer = Spawn(shortPath, 9.98f);
    Spawn(shortPath, 0.5f);  // spread the grid over several cells, behind
    Spawn(longPath, 2.0f);
    // Paused, the enemies take no steps of their own: only the one the probe asks for.
    LevelManager::Pause(true);
    std::vector<EnemyBase*> before, after;
    auto* probe = engine::SceneObject::Create("Probe")->AddComponent<InStep>();
    probe->check = [&] {
        const Vector3 from = self->GetTransform()->Position();
        for (float range : {1.2f, 30.0f}) before.push_back(EnemiesManager::GetFirstNeighbourInRange(from, range, false, *self, true));
        while (passer->GetCoveredDistance() <= self->GetCoveredDistance()) passer->Advance();
        for (float range : {1.2f, 30.0f}) after.push_back(EnemiesManager::GetFirstNeighbourInRange(from, range, false, *self, true));
        probe->check = nullptr;
    };
    Step(1, StepTime);
    EXPECT_EQ(before, (std::vector<EnemyBase*>{nullptr, nullptr}));
    EXPECT_EQ(after, (std::vector<EnemyBase*>{passer, passer}));
}

// Inside a step the grid narrows each query by where the enemies stood when they last moved:
// an enemy exactly at the range still counts and one a hair beyond does not, as in the walk, and
// the answers stay the walk's while enemies leave from anywhere in the list (its first, its
// last, one sharing a cell with others, one off every cell) and come back.
TEST_F(EnemiesManagerTest, InAStepTheQueriesKeepTheWalksAnswersAtTheRangesEdgeAndAsEnemiesLeaveAndComeBack) {
    std::vector<TestEnemy*> field;
    // Along the short path, a few close together (three at one place: equal shares) and a few
    // spread out; some on the long path.
    for (float at : {1.0f, 1.3f, 1.61f, 2.2f, 3.45f, 3.5f, 4.7f, 6.05f, 8.9f, 9.0f, 12.3f, 17.75f, 3.5f, 3.5f})
        field.push_back(Spawn(shortPath, at));
    for (float at : {0.4f, 1.9f, 3.3f, 7.7f}) field.push_back(Spawn(longPath, at));
    TestEnemy* lost = Spawn(shortPath, 5.0f);
    lost->SetPath(nullptr, {}, 0.0f);
    lost->GetTransform()->SetPosition({std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f});
    field.push_back(lost);

    int checks = 0;
    auto compareAll = [&](const char* when) {
        const auto side = EnemiesManager::GetPlayerEnemies();
        for (EnemyBase* self : side) {
            const Vector3 from = self->GetTransform()->Position();
            for (EnemyBase* other : side) {
                const float edge = engine::Distance(from, other->GetTransform()->Position());
                if (!std::isfinite(edge)) continue;
                for (float range : {edge, std::nextafter(edge, 0.0f), std::nextafter(edge, 1.0e9f)}) {
                    for (bool ahead : {true, false}) {
                        ++checks;
                        EXPECT_EQ(EnemiesManager::GetFirstNeighbourInRange(from, range, false, *self, ahead),
                                  NeighbourByWalk(from, range, false, *self, ahead))
                            << when << ": range " << range << ", ahead " << ahead << ", at " << self->GetCoveredDistance();
                    }
                    ++checks;
                    EXPECT_EQ(Copy(EnemiesManager::GetEnemiesInRange(from, range, false, false)),
                              InRangeByWalk(from, range, false, false))
                        << when << ": range " << range << ", at " << self->GetCoveredDistance();
                }
            }
        }
    };
    // Paused, the enemies take no steps of their own.
    LevelManager::Pause(true);
    auto* probe = engine::SceneObject::Create("Probe")->AddComponent<InStep>();
    probe->check = [&] {
        ASSERT_TRUE(engine::Clock::InPhysicsStep());
        compareAll("at the step's start");
        // The list's first, one in the middle of a cell of three, the list's last (off every
        // cell), then its new last.
        for (TestEnemy* leaving : {field[0], field[2], lost, field[17]}) {
            EnemiesManager::UnregisterEnemy(leaving);
            compareAll("after one left");
        }
        // One that moved since it left comes back at the list's end.
        field[2]->Place(5.9f);
        for (TestEnemy* back : {field[2], field[0]}) {
            EnemiesManager::RegisterEnemy(back);
            compareAll("after one came back");
        }
        field[6]->Advance();
        field[1]->Place(11.0f);
        EnemiesManager::EnemyMoved(*field[1]);
        compareAll("after two moved");
        probe->check = nullptr;
    };
    Step(1, StepTime);
    EXPECT_GT(checks, 10000);
}

TEST_F(EnemiesManagerTest, TheVisibilityFilterTakesSeenEnemiesAndThoseWhoseOverrideTimeRanOut) {
    TestEnemy* seen = Spawn(shortPath, 2.0f);
    TestEnemy* unseen = Spawn(shortPath, 3.0f);
    TestEnemy* overridden = Spawn(shortPath, 4.0f);
    seen->OnVisible();
    // The override time is 2 s for these; the others start later.
    EXPECT_EQ(Copy(EnemiesManager::GetEnemiesInRange({0, 0, 0}, 10.0f, true, false)), (std::vector<EnemyBase*>{seen}));
    unseen->Setup(0, 10.0f, {}, 3, false, 100.0f);
    seen->Setup(0, 10.0f, {}, 3, false, 100.0f);
    seen->OnVisible();
    // The override time runs on game time while the match plays only.
    LevelManager::Pause(true);
    Step(150, 1.0f / 50.0f);
    EXPECT_FALSE(overridden->IsVisible);
    LevelManager::Pause(false);
    Step(110, 1.0f / 50.0f);  // 2.2 s
    EXPECT_TRUE(overridden->IsVisible);
    EXPECT_FALSE(unseen->IsVisible);
    EXPECT_EQ(Copy(EnemiesManager::GetEnemiesInRange({0, 0, 0}, 10.0f, true, false)),
              (std::vector<EnemyBase*>{overridden, seen}));
    seen->OnInvisible();
    EXPECT_EQ(Copy(EnemiesManager::GetEnemiesInRange({0, 0, 0}, 10.0f, true, false)),
              (std::vector<EnemyBase*>{overridden}));
    EXPECT_EQ(EnemiesManager::GetEnemiesInRange({0, 0, 0}, 10.0f, false, false).size(), 3u);
}

TEST_F(EnemiesManagerTest, EveryQueryRefillsTheOneSharedResultListWithoutGrowingIt) {
    TestEnemy* a = Spawn(shortPath, 2.0f);
    TestEnemy* b = Spawn(shortPath, 12.0f);
    const std::vector<EnemyBase*>& first = EnemiesManager::GetEnemiesInRange({2, 0, 0}, 1.0f, false, false);
    ASSERT_EQ(Copy(first), (std::vector<EnemyBase*>{a}));
    const EnemyBase* const* storage = first.data();
    const auto capacity = first.capacity();
    EXPECT_GE(capacity, EnemiesManager::ResultCapacity);
    const std::vector<EnemyBase*>& second = EnemiesManager::GetEnemiesInDistance(12.0f, 0.5f, shortPath);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(Copy(first), (std::vector<EnemyBase*>{b})) << "the earlier result was replaced";
    EnemiesManager::GetEnemiesInRange({0, 0, 0}, 50.0f, false, false);
    EXPECT_EQ(first.data(), storage);
    EXPECT_EQ(first.capacity(), capacity);
    EXPECT_TRUE(EnemiesManager::GetEnemiesInRange({0, 0, 0}, 50.0f, false, true).empty());
}

TEST_F(EnemiesManagerTest, ThePathDistanceQueryIsUnsortedUnfilteredAndOfThatPathOnly) {
    TestEnemy* ahead = Spawn(shortPath, 7.0f);
    TestEnemy* dying = Spawn(shortPath, 5.0f);
    TestEnemy* untargetable = Spawn(shortPath, 3.0f);
    Spawn(shortPath, 2.9f);  // just beyond
    Spawn(longPath, 5.0f);   // another path
    Spawn(rivalPath, 5.0f, 1.0f, true);
    HealthOf(dying)->current = 0.0f;
    untargetable->SetIgnoreTarget(true);
    EXPECT_EQ(Copy(EnemiesManager::GetEnemiesInDistance(5.0f, 2.0f, shortPath)),
              (std::vector<EnemyBase*>{ahead, dying, untargetable}));
    EXPECT_EQ(EnemiesManager::GetEnemiesInDistance(5.0f, 0.0f, rivalPath).size(), 1u) << "the rival's list for its path";
    EXPECT_TRUE(EnemiesManager::GetEnemiesInDistance(5.0f, 2.0f, nullptr).empty());
}

TEST_F(EnemiesManagerTest, TheRearmostEnemyIgnoresOtherPathsAndKeepsTheFirstRegisteredOnATie) {
    EXPECT_EQ(EnemiesManager::GetLastEnemy(shortPath), nullptr);
    Spawn(longPath, 0.5f);  // first in the list, on another path
    TestEnemy* first = Spawn(shortPath, 3.0f);
    Spawn(shortPath, 3.0f);
    Spawn(shortPath, 8.0f);
    EXPECT_EQ(EnemiesManager::GetLastEnemy(shortPath), first);
    EXPECT_EQ(EnemiesManager::GetLastEnemy(rivalPath), nullptr);
    EXPECT_EQ(EnemiesManager::GetLastEnemy(nullptr), nullptr);
}

// Enemies leaving from the middle of the list and coming back: every object still finds its own
// enemy, and a gone one none.
TEST_F(EnemiesManagerTest, TheSearchByObjectFollowsTheListAsEnemiesLeaveAndComeBack) {
    std::vector<TestEnemy*> enemies;
    for (int i = 0; i < 6; ++i) enemies.push_back(Spawn(shortPath, 1.0f + static_cast<float>(i), 1.0f, i == 5));
    EnemiesManager::UnregisterEnemy(enemies[1]);
    EnemiesManager::UnregisterEnemy(enemies[3]);
    EnemiesManager::RegisterEnemy(enemies[1]);
    const struct {
        int enemy;
        bool ai;
        bool found;
    } cases[] = {{0, false, true}, {1, false, true}, {2, false, true}, {3, false, false},
                 {4, false, true}, {5, true, true},  {5, false, false}, {4, true, false}};
    for (const auto& c : cases) {
        TestEnemy* enemy = enemies[static_cast<std::size_t>(c.enemy)];
        EXPECT_EQ(EnemiesManager::GetEnemyBySceneObject(enemy->GetSceneObject(), c.ai), c.found ? enemy : nullptr)
            << "enemy " << c.enemy << ", rival side " << c.ai;
    }
}

TEST_F(EnemiesManagerTest, RegistrationFollowsTheSideAndUnregisteringAnAbsentEnemyChangesNothing) {
    TestEnemy* player = Spawn(shortPath, 1.0f);
    TestEnemy* rival = Spawn(rivalPath, 1.0f, 1.0f, true);
    TestEnemy* other = Spawn(shortPath, 2.0f);
    EnemiesManager::RegisterEnemy(player);  // twice is once
    EXPECT_EQ(EnemiesManager::GetAllEnemies(), (std::vector<EnemyBase*>{player, other, rival}));
    EXPECT_EQ(EnemiesManager::GetEnemyBySceneObject(rival->GetSceneObject(), true), rival);
    EXPECT_EQ(EnemiesManager::GetEnemyBySceneObject(rival->GetSceneObject(), false), nullptr);
    EXPECT_EQ(EnemiesManager::GetHealthBySceneObject(rival->GetSceneObject(), true), HealthOf(rival));
    EXPECT_EQ(EnemiesManager::GetHealthBySceneObject(nullptr, true), nullptr);
    EnemiesManager::UnregisterEnemy(player);
    EnemiesManager::UnregisterEnemy(player);
    EXPECT_EQ(EnemiesManager::GetAllEnemies(), (std::vector<EnemyBase*>{other, rival}));
    // A destroyed enemy leaves no dangling entry behind.
    engine::DestroyNow(other->GetSceneObject());
    EXPECT_EQ(EnemiesManager::GetPlayerEnemies().size(), 0u);
}

}  // namespace
}  // namespace enemytests

namespace enemytests {
namespace {

// A path folding back and forth in rows `gap` apart, `rows` rows of `width`: enemies far apart
// along it stand side by side.
Path* MakeFoldedPath(const char* name, float width, int rows, float gap, float z) {
    auto* object = engine::SceneObject::Create(name);
    for (int row = 0; row < rows; ++row) {
        for (float x : {0.0f, width}) {
            auto* node = engine::SceneObject::Create("Node");
            node->GetTransform()->SetParent(object->GetTransform());
            node->GetTransform()->SetPosition({row % 2 == 0 ? x : width - x, 0.0f, z + gap * static_cast<float>(row)});
        }
    }
    return object->AddComponent<Path>();
}

// Crowded fields (every query reaches most of the side) and a long thin one (a narrow query
// reaches a few of many), in a step while enemies move past each other, leave from anywhere in
// the list and come back: the ranked walks answer as the walk over the list.
TEST_F(EnemiesManagerTest, InCrowdedAndLongFieldsTheStepsQueriesAnswerAsAWalkWhileEnemiesMoveLeaveAndCome) {
    struct Field {
        const char* name;
        int enemies;
        float spacing;  // along the path
        bool folded;
    };
    const Field fields[] = {
        {"crowded", 150, 0.15f, true},
        {"crowded, all at a few places", 90, 0.0f, true},
        {"long and thin", 220, 0.8f, false},
    };
    for (const Field& field : fields) {
        SCOPED_TRACE(field.name);
        for (EnemyBase* enemy : std::vector<EnemyBase*>(EnemiesManager::GetPlayerEnemies()))
            EnemiesManager::UnregisterEnemy(enemy);
        Path* folded = MakeFoldedPath("Folded", 4.0f, 8, 0.6f, 50.0f);
        Path* across = MakeFoldedPath("Across", 4.5f, 5, 0.9f, 50.3f);  // another length over the same ground
        Path* line = MakePath("Line", 80.0f, 200.0f, false);
        std::vector<TestEnemy*> enemies;
        for (int i = 0; i < field.enemies; ++i) {
            Path* path = !field.folded ? (i % 7 == 3 ? longPath : line) : (i % 3 == 0 ? across : folded);
            // Mostly in order of registration, with some behind those registered before them;
            // the crowd at a few places shares shares.
            const float at = field.spacing > 0.0f ? field.spacing * static_cast<float>(field.enemies - i) +
                                                        (i % 5 == 0 ? 1.7f : 0.0f)
                                                  : 2.0f * static_cast<float>(i % 4);
            enemies.push_back(Spawn(path, at, 0.5f + 0.25f * static_cast<float>(i % 4)));
        }
        HealthOf(enemies[5])->current = 0.0f;
        enemies[8]->GetSceneObject()->SetActive(false);
        enemies[12]->SetIgnoreTarget(true);
        for (int i = 0; i < field.enemies; i += 3) enemies[static_cast<std::size_t>(i)]->OnVisible();

        int checks = 0;
        auto compare = [&](const char* when) {
            const auto side = EnemiesManager::GetPlayerEnemies();
            for (EnemyBase* self : side) {
                const Vector3 from = self->GetTransform()->Position();
                for (float range : {0.0f, 0.6f, 1.2f, 2.34f, 5.0f}) {
                    for (bool ahead : {true, false}) {
                        ++checks;
                        ASSERT_EQ(EnemiesManager::GetFirstNeighbourInRange(from, range, false, *self, ahead),
                                  NeighbourByWalk(from, range, false, *self, ahead))
                            << when << ": range " << range << ", ahead " << ahead << ", at " << self->GetCoveredDistance();
                    }
                }
            }
            for (std::size_t i = 0; i < side.size(); i += 9) {
                const Vector3 from = side[i]->GetTransform()->Position() + Vector3(0.3f, 0.0f, 0.2f);
                for (float range : {0.7f, 2.5f, 40.0f}) {
                    for (bool visible : {false, true}) {
                        ++checks;
                        const auto walk = InRangeByWalk(from, range, visible, false);
                        ASSERT_EQ(Copy(EnemiesManager::GetEnemiesInRange(from, range, visible, false)), walk)
                            << when << ": range " << range;
                        ASSERT_EQ(EnemiesManager::GetFirstEnemyInRange(from, range, visible, false), FirstOf(walk))
                            << when << ": range " << range;
                    }
                }
            }
        };
        auto* probe = engine::SceneObject::Create("Probe")->AddComponent<InStep>();
        // Paused, the enemies take no steps of their own: only those the probe moves.
        LevelManager::Pause(true);
        probe->check = [&] {
            ASSERT_TRUE(engine::Clock::InPhysicsStep());
            compare("at the step's start");
            // The rear ones step on, several times, past those ahead of them.
            for (std::size_t i = enemies.size() - 20; i < enemies.size(); i += 2)
                for (int times = 0; times < 12; ++times) enemies[i]->Advance();
            // Behind the path's start (a share below 0) and onto another's place exactly.
            enemies[20]->Place(-0.5f);
            EnemiesManager::EnemyMoved(*enemies[20]);
            enemies[21]->Place(enemies[40]->GetCoveredDistance());
            EnemiesManager::EnemyMoved(*enemies[21]);
            compare("after some moved");
            // The list's first, one in its middle and its last leave; one comes back.
            for (TestEnemy* leaving : {enemies[0], enemies[enemies.size() / 2], enemies.back()})
                EnemiesManager::UnregisterEnemy(leaving);
            compare("after three left");
            enemies[0]->Place(1.0f);
            EnemiesManager::RegisterEnemy(enemies[0]);
            compare("after one came back");
            probe->check = nullptr;
        };
        Step(1, StepTime);
        LevelManager::Pause(false);
        engine::DestroyNow(probe->GetSceneObject());
        EXPECT_GT(checks, 2000);
    }
}

}  // namespace
}  // namespace enemytests
