// The path manager: paths found below it, the spawn path sequences of every selection type per
// side (with the single-path ping-pong and the carried-over batch line that must still give a
// path), nearest paths and points in range, path lengths and the marker blink.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/json/Json.h"
#include "engine/render/Renderers.h"
#include "engine/templates/SceneTemplate.h"
#include "src/match/Paths/PathManager.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using Type = PathManager::PathSelectionType;

std::string Waypoints(float z, float length) {
    return R"([{"Position":{"x":0,"y":0,"z":)" + std::to_string(z) + R"(}},{"Position":{"x":)" +
           std::to_string(length) + R"(,"y":0,"z":)" + std::to_string(z) + "}}]";
}

std::string PathObject(const std::string& name, const std::string& id, float z, float length, bool active = true) {
    return R"({"Name":")" + name + R"(","Active":)" + (active ? "true" : "false") + R"(,"Components":[{"Type":"Path","Id":")" +
           id + R"("}],"Children":)" + Waypoints(z, length) + "}";
}

// The player's three paths below the manager (lengths 4, 5 and 6 at z = 0, 2, 4; a fourth,
// inactive one is not a path of the match), the rival's two beside it, and a marker.
const std::string BoardTree = R"({"Name":"Board","Children":[
  {"Name":"Paths","Position":{"x":0.5,"y":0,"z":-1},
   "Components":[{"Type":"PathManager","Fields":{"_aiPlayerPaths":["rivalA","rivalB"],"_pathRenderers":["marker"]}}],
   "Children":[)" + PathObject("P0", "p0", 0, 4) + "," + PathObject("P1", "p1", 2, 5) + "," +
                              PathObject("P2", "p2", 4, 6) + "," + PathObject("Off", "off", 6, 9, false) + R"(]},
  )" + PathObject("RivalA", "rivalA", 20, 4) + "," + PathObject("RivalB", "rivalB", 22, 4) + R"(,
  {"Name":"Marker","Components":[{"Type":"SpriteRenderer","Id":"marker","Fields":{"color":{"r":0.2,"g":0.4,"b":0.6,"a":1}}}]}
]})";

class PathManagerTest : public testsupport::HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::SceneTemplate::RegisterType();
    }

    SceneObject* Build(const std::string& tree) {
        return engine::SceneTemplate::Read(engine::Json::Parse(tree), "Templates/Board")->Clone();
    }

    // Index of the path among the side's paths, -2 for none (-1 is never a valid answer).
    static int IndexOf(Path* path, bool ai) {
        if (!path) return -2;
        for (int i = 0; i < 3; ++i) {
            if ((ai ? PathManager::GetAiPath(i) : PathManager::GetPath(i)) == path) return i;
        }
        return -3;
    }

    static std::vector<int> Spawn(const std::vector<int>& lines, bool ai = false) {
        std::vector<int> chosen;
        for (int line : lines) chosen.push_back(IndexOf(PathManager::GetNextPath(line, ai), ai));
        return chosen;
    }

    static void StartWave(Type type, int forced = 0) {
        PathManager::SetSelectionType(type);
        PathManager::ResetLastPathIndex();
        if (type == Type::None) PathManager::OverrideLastPathIndex(forced);
    }
};

TEST_F(PathManagerTest, TheActivePathsBelowTheManagerAreThePlayersAndTheListedOnesTheRivals) {
    Build(BoardTree);
    EXPECT_EQ(PathManager::GetNumberOfPaths(), 3);
    EXPECT_EQ(PathManager::GetPath(0)->GetSceneObject()->Name(), "P0");
    EXPECT_EQ(PathManager::GetPath(2)->GetSceneObject()->Name(), "P2");
    EXPECT_EQ(PathManager::GetPath(3), nullptr);
    EXPECT_EQ(PathManager::GetPath(-1), nullptr);
    EXPECT_FALSE(PathManager::GetPath(1)->IsAiPath());
    EXPECT_EQ(PathManager::GetAiPath(1)->GetSceneObject()->Name(), "RivalB");
    EXPECT_TRUE(PathManager::GetAiPath(0)->IsAiPath());
    EXPECT_EQ(PathManager::GetPathOffset(), Vector3(0.5f, 0.0f, -1.0f));
}

TEST_F(PathManagerTest, EachSelectionTypeGivesItsSequence) {
    Build(BoardTree);
    struct Case {
        const char* name;
        Type type;
        int forced;
        std::vector<int> lines;
        std::vector<int> paths;
    };
    const Case cases[] = {
        {"cycle", Type::Cycle, 0, {0, 0, 0, 0, 0}, {0, 1, 2, 0, 1}},
        {"ping-pong", Type::PingPong, 0, {0, 0, 0, 0, 0, 0, 0}, {0, 1, 2, 1, 0, 1, 2}},
        {"batch", Type::CycleBatch, 0, {0, 0, 1, 1, 2}, {0, 0, 1, 1, 2}},
        {"batch wraps", Type::CycleBatch, 0, {5, 6, 7, 8}, {0, 1, 2, 0}},
        {"forced", Type::None, 1, {0, 1, 2}, {1, 1, 1}},
        {"forced outside the list", Type::None, 7, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartWave(c.type, c.forced);
        EXPECT_EQ(Spawn(c.lines), c.paths);
    }
}

TEST_F(PathManagerTest, PeeksAgreeWithTheNextSpawn) {
    Build(BoardTree);
    for (Type type : {Type::Cycle, Type::PingPong, Type::Random}) {
        SCOPED_TRACE(static_cast<int>(type));
        StartWave(type);
        for (int i = 0; i < 12; ++i) {
            Path* expected = PathManager::PeakNextPath();
            ASSERT_NE(expected, nullptr);
            EXPECT_EQ(PathManager::GetNextPath(0, false), expected);
        }
    }
    // Random spawns where the last peek drew, however many spawns follow it.
    StartWave(Type::Random);
    Path* drawn = PathManager::PeakNextPath();
    EXPECT_EQ(PathManager::GetNextPath(0, false), drawn);
    EXPECT_EQ(PathManager::GetNextPath(0, false), drawn);
    // Batch and forced peeks name the current path, 0 before the first spawn.
    StartWave(Type::CycleBatch);
    EXPECT_EQ(PathManager::PeakNextPath(), PathManager::GetPath(0));
}

TEST_F(PathManagerTest, TheRivalsChoiceIsItsOwnAndIsNeverReset) {
    Build(BoardTree);
    StartWave(Type::Cycle);
    EXPECT_EQ(Spawn({0, 0}), (std::vector<int>{0, 1}));
    EXPECT_EQ(Spawn({0}, true), (std::vector<int>{0}));
    EXPECT_EQ(Spawn({0}), (std::vector<int>{2}));
    StartWave(Type::Cycle);  // a new wave resets the player only
    EXPECT_EQ(Spawn({0}, true), (std::vector<int>{1}));
    EXPECT_EQ(Spawn({0}), (std::vector<int>{0}));
    EXPECT_EQ(Spawn({0}, true), (std::vector<int>{0}));

    // Its None choice is path 0: nothing ever forces its index.
    StartWave(Type::None, 1);
    EXPECT_EQ(Spawn({0, 0}, true), (std::vector<int>{0, 0}));
    EXPECT_EQ(Spawn({0}), (std::vector<int>{1}));
}

TEST_F(PathManagerTest, ABatchWaveStartingWithThePreviousWavesLastLineStillGetsAPath) {
    Build(BoardTree);
    StartWave(Type::CycleBatch);
    EXPECT_EQ(Spawn({0, 0}), (std::vector<int>{0, 0}));  // a wave of one enemy group
    StartWave(Type::CycleBatch);
    EXPECT_EQ(Spawn({0, 0, 1}), (std::vector<int>{0, 0, 1}));
}

TEST_F(PathManagerTest, WithOnePathPingPongStaysOnIt) {
    // No path component below: the manager's own children become its one path.
    Build(R"({"Name":"Paths","Components":[{"Type":"PathManager"}],"Children":)" + Waypoints(0, 3) + "}");
    ASSERT_EQ(PathManager::GetNumberOfPaths(), 1);
    EXPECT_FLOAT_EQ(PathManager::GetPath(0)->GetTotalDistance(), 3.0f);
    StartWave(Type::PingPong);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(IndexOf(PathManager::PeakNextPath(), false), 0);
        EXPECT_EQ(IndexOf(PathManager::GetNextPath(0, false), false), 0);
    }
}

TEST_F(PathManagerTest, WithoutAManagerTheQueriesAnswerNone) {
    EXPECT_EQ(PathManager::GetNextPath(0, false), nullptr);
    EXPECT_EQ(PathManager::GetPath(0), nullptr);
    EXPECT_EQ(PathManager::GetAiPath(0), nullptr);
    EXPECT_EQ(PathManager::GetClosestPath({0, 0, 0}, false), nullptr);
    EXPECT_TRUE(PathManager::GetPointsInRange({0, 0, 0}, 5.0f, false).empty());
    PathManager::SetSelectionType(Type::Cycle);
    PathManager::OverrideLastPathIndex(2);
}

TEST_F(PathManagerTest, TheClosestPathAndPointsInRangeAreTakenOverOneSide) {
    Build(BoardTree);
    // The manager's node sits at (0.5, 0, -1): P0 runs at z = -1, P1 at z = 1.
    EXPECT_EQ(IndexOf(PathManager::GetClosestPath({1, 0, 0.1f}, false), false), 1);
    // Equally near P0 and P1: the earlier path.
    EXPECT_EQ(IndexOf(PathManager::GetClosestPath({1, 0, 0}, false), false), 0);
    EXPECT_EQ(IndexOf(PathManager::GetClosestPath({1, 0, 30}, true), true), 1);

    // Within 1.1 of (1.1, 0, 0): the first sample of P0 and of P1 (0.6 along), P0's first.
    const std::vector<Vector3> points = PathManager::GetPointsInRange({1.1f, 0, 0}, 1.1f, false);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0].z, -1.0f, 1e-5f);
    EXPECT_NEAR(points[1].z, 1.0f, 1e-5f);
    EXPECT_NEAR(points[1].x, 1.1f, 1e-5f);
    EXPECT_TRUE(PathManager::GetPointsInRange({1.1f, 0, 0}, 1.1f, true).empty());
}

TEST_F(PathManagerTest, MinAndMaxDistanceOverThePlayersPaths) {
    SceneObject* board = Build(BoardTree);
    auto* manager = board->ComponentInChildren<PathManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_FLOAT_EQ(manager->GetMinDistance(), 4.0f);
    EXPECT_FLOAT_EQ(manager->GetMaxDistance(), 6.0f);
}

TEST_F(PathManagerTest, MarkersBlinkTowardsTheBlinkColourAndBack) {
    SceneObject* board = Build(BoardTree);
    auto* marker = board->ComponentInChildren<engine::SpriteRenderer>();
    ASSERT_NE(marker, nullptr);
    const engine::Color start{0.2f, 0.4f, 0.6f, 1.0f};
    auto expectColor = [&](const engine::Color& expected) {
        EXPECT_NEAR(marker->color.r, expected.r, 1e-3f);
        EXPECT_NEAR(marker->color.g, expected.g, 1e-3f);
        EXPECT_NEAR(marker->color.b, expected.b, 1e-3f);
    };

    PathManager::SetBlinking(true);
    expectColor(start);
    Step(8, 0.1f);  // 0.8 s: the top of the blink
    expectColor(PathManager::BLINK_COLOR);
    Step(4, 0.1f);  // 1.2 s: halfway back; the default ease is symmetric
    expectColor(start + (PathManager::BLINK_COLOR - start) * 0.5f);
    Step(4, 0.1f);  // 1.6 s: back at the start
    expectColor(start);
    Step(3, 0.1f);
    PathManager::SetBlinking(false);
    EXPECT_EQ(marker->color, start);
}

}  // namespace
