// Tests of the label load into the design-asset registry: grouping by exact type, repeated
// loads, refused and stopped loads, run over a headless world and a temporary content root.
#include "src/core/DesignAssetRegistry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/AssetTypes.h"
#include "engine/core/SceneObject.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempContent.h"

namespace {

class RegistryPiece : public engine::Asset {
public:
    std::string Title;
    ENGINE_JSON_RECORD(RegistryPiece, Title)
};

// Derives from the piece so that grouping by exact type can be told from grouping by base type.
// Its record names the inherited Title again beside its own Level.
class RegistryHero : public RegistryPiece {
public:
    int Level = 0;
    ENGINE_JSON_RECORD(RegistryHero, Title, Level)
};

// Registered like the others, but no test writes an asset of this type, so it stands for a type
// without an entry.
class RegistryUnused : public engine::Asset {
public:
    ENGINE_JSON_RECORD(RegistryUnused)
};

// The asset files give their type by name, and registration is what lets that name become an
// object.
ENGINE_REGISTER_ASSET(RegistryPiece)
ENGINE_REGISTER_ASSET(RegistryHero)
ENGINE_REGISTER_ASSET(RegistryUnused)

struct Loader : engine::Component {};

std::vector<std::string> Titles(const std::vector<std::shared_ptr<RegistryPiece>>& items) {
    std::vector<std::string> titles;
    for (const auto& item : items) titles.push_back(item->Title);
    return titles;
}

std::vector<std::string> TitlesOf(const std::optional<std::vector<std::shared_ptr<RegistryPiece>>>& items) {
    return items ? Titles(*items) : std::vector<std::string>{"<none>"};
}

class DesignAssetRegistryTest : public testsupport::HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        DesignAssetRegistry::ResetForTests();
        // Loads are routines and need a component to run on. This one belongs to the test's world.
        loader = engine::SceneObject::Create("loader")->AddComponent<Loader>();
    }
    void TearDown() override {
        DesignAssetRegistry::ResetForTests();
        HeadlessWorld::TearDown();
    }

    void Piece(const std::string& path, const std::string& title, std::initializer_list<std::string_view> labels) {
        // The title goes into the JSON as it is, so it must not contain quotes or backslashes.
        content.WriteAsset(path, "RegistryPiece", "{\"Title\":\"" + title + "\"}", labels);
    }

    // Steps frames until the routine has ended; the label load reads files on a worker.
    bool RunToEnd(const engine::RoutineHandle& handle) {
        return runner->RunUntil(
            [&] {
                if (handle.IsDone()) return true;
                // Stepping frames does not wait for the worker, so each unfinished check gives it
                // a millisecond of real time. The limit below keeps a load that never ends from
                // hanging the test.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            },
            5000);
    }

    bool Load(const std::string& label) { return RunToEnd(loader->StartRoutine(DesignAssetRegistry::LoadAssets(label))); }

    testsupport::TempContent content;
    Loader* loader = nullptr;
};

TEST_F(DesignAssetRegistryTest, GroupsLabelledAssetsByTheirExactType) {
    Piece("Pieces/a", "a", {"AutoLoad"});
    // The wanted label comes second here, so a match on the first label alone would miss this
    // asset.
    Piece("Pieces/b", "b", {"Other", "AutoLoad"});
    Piece("Pieces/unlabelled", "x", {});
    content.WriteAsset("Heroes/h", "RegistryHero", R"({"Title":"h","Level":3})", {"AutoLoad"});

    // GetItem and GetItems report a missing entry differently: a null pointer and an empty
    // optional.
    EXPECT_EQ(DesignAssetRegistry::GetItem<RegistryPiece>(), nullptr) << "nothing before the first load";
    EXPECT_FALSE(DesignAssetRegistry::GetItems<RegistryPiece>().has_value());

    ASSERT_TRUE(Load(DesignAssetRegistry::AutoLoadLabel));
    EXPECT_FALSE(DesignAssetRegistry::IsLoading());

    // The hero derives from the piece but has an entry of its own.
    EXPECT_EQ(TitlesOf(DesignAssetRegistry::GetItems<RegistryPiece>()), (std::vector<std::string>{"a", "b"}));
    ASSERT_NE(DesignAssetRegistry::GetItem<RegistryPiece>(), nullptr);
    EXPECT_EQ(DesignAssetRegistry::GetItem<RegistryPiece>()->Title, "a");
    auto heroes = DesignAssetRegistry::GetItems<RegistryHero>();
    ASSERT_TRUE(heroes.has_value());
    ASSERT_EQ(heroes->size(), 1u);
    EXPECT_EQ((*heroes)[0]->Level, 3);
    EXPECT_EQ(DesignAssetRegistry::GetItem<RegistryUnused>(), nullptr);
    EXPECT_FALSE(DesignAssetRegistry::GetItems<RegistryUnused>().has_value());

    // Each call hands out a new array over the same assets.
    auto first = DesignAssetRegistry::GetItems<RegistryPiece>();
    // Clearing the returned list must not empty the registry's own, which the next call shows.
    first->clear();
    EXPECT_EQ(DesignAssetRegistry::GetItems<RegistryPiece>()->size(), 2u);
}

TEST_F(DesignAssetRegistryTest, LaterLoadsPutTheirAssetsFirstAndListNoneTwice) {
    Piece("p1", "one", {"AutoLoad"});
    Piece("p2", "two", {"AutoLoad", "Extra"});
    Piece("p3", "three", {"Extra"});

    ASSERT_TRUE(Load("AutoLoad"));
    // The pointer is kept so that the check after the next loads can compare objects, not just
    // titles.
    const auto two = (*DesignAssetRegistry::GetItems<RegistryPiece>())[1];
    ASSERT_TRUE(Load("AutoLoad"));
    EXPECT_EQ(TitlesOf(DesignAssetRegistry::GetItems<RegistryPiece>()), (std::vector<std::string>{"one", "two"}));

    // This load delivers "two" and "three", which go to the front. "one" keeps its place behind
    // them, and "two" is moved, not listed twice.
    ASSERT_TRUE(Load("Extra"));
    EXPECT_EQ(TitlesOf(DesignAssetRegistry::GetItems<RegistryPiece>()),
              (std::vector<std::string>{"two", "three", "one"}));
    EXPECT_EQ((*DesignAssetRegistry::GetItems<RegistryPiece>())[0], two) << "the same object, never a copy";

    // The same rule again: "one" and "two" come to the front, and "three" is left behind them.
    ASSERT_TRUE(Load("AutoLoad"));
    EXPECT_EQ(TitlesOf(DesignAssetRegistry::GetItems<RegistryPiece>()),
              (std::vector<std::string>{"one", "two", "three"}));
}

TEST_F(DesignAssetRegistryTest, ALoadStartedWhileAnotherRunsEndsAtOnce) {
    Piece("p1", "one", {"AutoLoad"});
    Piece("p2", "two", {"Extra"});

    // The routine runs up to its first wait inside StartRoutine, so the registry already counts as
    // loading on the next line, without a frame step.
    auto first = loader->StartRoutine(DesignAssetRegistry::LoadAssets("AutoLoad"));
    EXPECT_TRUE(DesignAssetRegistry::IsLoading());
    auto second = loader->StartRoutine(DesignAssetRegistry::LoadAssets("Extra"));
    EXPECT_TRUE(second.IsDone()) << "refused without waiting a frame";
    EXPECT_FALSE(first.IsDone());

    ASSERT_TRUE(RunToEnd(first));
    // "two" is missing because a refused load is dropped, not queued until the first one ends.
    EXPECT_EQ(TitlesOf(DesignAssetRegistry::GetItems<RegistryPiece>()), (std::vector<std::string>{"one"}));
    EXPECT_FALSE(DesignAssetRegistry::IsLoading());
}

TEST_F(DesignAssetRegistryTest, AStoppedLoadDoesNotBlockTheNext) {
    Piece("p1", "one", {"AutoLoad"});
    auto stopped = loader->StartRoutine(DesignAssetRegistry::LoadAssets("AutoLoad"));
    // Stopping has to clear the loading state as well. If it stayed set, the Load below would be
    // refused and register nothing.
    loader->StopRoutine(stopped);
    EXPECT_FALSE(DesignAssetRegistry::IsLoading());
    // A few frames pass so that anything left of the stopped load could still show itself. The
    // final list must hold "one" exactly once.
    Step(3);

    ASSERT_TRUE(Load("AutoLoad"));
    EXPECT_EQ(TitlesOf(DesignAssetRegistry::GetItems<RegistryPiece>()), (std::vector<std::string>{"one"}));
}

TEST_F(DesignAssetRegistryTest, AFailingLoadRegistersWhatWasDelivered) {
    testsupport::LogCapture log;
    Piece("good", "good", {"AutoLoad"});
    // The file has the label but a number where Title needs text, so it is picked by the load and
    // then fails to be read.
    content.WriteFile("broken", R"({"type":"RegistryPiece","labels":["AutoLoad"],"data":{"Title":7}})");

    // The load still runs to its end, so one bad file costs only its own asset.
    ASSERT_TRUE(Load("AutoLoad"));
    EXPECT_EQ(TitlesOf(DesignAssetRegistry::GetItems<RegistryPiece>()), (std::vector<std::string>{"good"}));
    EXPECT_TRUE(log.Contains(engine::ConsoleLevel::Error, "broken")) << "the engine names the bad file";
}

TEST_F(DesignAssetRegistryTest, AnEmptyLoadLeavesAnEmptyTable) {
    // No asset carries this label. The load ends normally, and the type still has no entry, not an
    // empty list.
    ASSERT_TRUE(Load("Nothing"));
    EXPECT_EQ(DesignAssetRegistry::GetItem<RegistryPiece>(), nullptr);
    EXPECT_FALSE(DesignAssetRegistry::GetItems<RegistryPiece>().has_value());
}

}  // namespace
