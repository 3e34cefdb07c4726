// Tests of the typed asset lookups: the registry first, then built-in resources by path or
// folder; what is cached, what is looked up again, and the order of several paths.
#include "src/core/ResourceHandler.h"
#include "src/core/ResourcesHandler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/AssetTypes.h"
#include "engine/core/SceneObject.h"
#include "src/core/DesignAssetRegistry.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempContent.h"

namespace {

namespace lookup {
// In a namespace, so that the default path is seen to drop it.
class HandlerSettings : public engine::Asset {
public:
    std::string Title;
    ENGINE_JSON_RECORD(HandlerSettings, Title)
};
}  // namespace lookup
using lookup::HandlerSettings;

// Has the same member as HandlerSettings but is another type, so a lookup that skips it must go by
// the type and not by the shape of the data.
class HandlerOther : public engine::Asset {
public:
    std::string Title;
    ENGINE_JSON_RECORD(HandlerOther, Title)
};

// The using-declaration above allows the unqualified name here. The content files in these tests
// name their type by the same short string.
ENGINE_REGISTER_ASSET(HandlerSettings)
ENGINE_REGISTER_ASSET(HandlerOther)

struct Loader : engine::Component {};

// Keeps the order of the items, so one comparison checks both the content and the order.
std::vector<std::string> Titles(const std::vector<std::shared_ptr<HandlerSettings>>& items) {
    std::vector<std::string> titles;
    for (const auto& item : items) titles.push_back(item->Title);
    return titles;
}

class ResourceHandlerTest : public testsupport::HeadlessWorld {
protected:
    // The registry and both handlers keep static state for the whole process. It is dropped before
    // and after a test, so that neither an earlier test nor a later one sees a cached asset.
    void SetUp() override {
        HeadlessWorld::SetUp();
        Forget();
    }
    void TearDown() override {
        Forget();
        HeadlessWorld::TearDown();
    }
    // Clears the three places where an asset can stay: the registry, the single item and the
    // array. The handlers keep their state per asset type, so a test that looks up another type
    // needs further resets here.
    static void Forget() {
        DesignAssetRegistry::ResetForTests();
        ResourceHandler<HandlerSettings>::ResetForTests();
        ResourcesHandler<HandlerSettings>::ResetForTests();
    }

    // The title is pasted into the JSON text without escaping, so it must not contain quotes or
    // backslashes. The labels are what LoadRegistry selects by.
    void Settings(const std::string& path, const std::string& title, std::initializer_list<std::string_view> labels = {}) {
        content.WriteAsset(path, "HandlerSettings", "{\"Title\":\"" + title + "\"}", labels);
    }
    void Other(const std::string& path) { content.WriteAsset(path, "HandlerOther", R"({"Title":"other"})"); }

    // The load is a routine and needs a live component to run on, which is all that Loader is for.
    // The sleep of one millisecond between checks gives work outside the frame loop real time to
    // finish before the limit of 5000 is used up.
    void LoadRegistry(const std::string& label) {
        auto* loader = engine::SceneObject::Create("loader")->AddComponent<Loader>();
        auto handle = loader->StartRoutine(DesignAssetRegistry::LoadAssets(label));
        ASSERT_TRUE(runner->RunUntil(
            [&] {
                if (handle.IsDone()) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            },
            5000));
    }

    // The test framework builds a new fixture object for each test, so every test starts with its
    // own content and writes only the files it needs.
    testsupport::TempContent content;
};

using OneItem = ResourceHandler<HandlerSettings>;
using AllItems = ResourcesHandler<HandlerSettings>;

TEST_F(ResourceHandlerTest, WithoutPathsLooksUpTheShortTypeName) {
    Settings("HandlerSettings", "root");
    // A decoy: a default path that kept the namespace would find this asset instead of the one
    // titled "root".
    Settings("lookup/HandlerSettings", "namespaced");
    ASSERT_NE(OneItem::GetItem(), nullptr);
    EXPECT_EQ(OneItem::GetItem()->Title, "root");
}

TEST_F(ResourceHandlerTest, TriesThePathsInOrderAndSkipsOtherTypes) {
    Other("Config/first");
    Settings("Config/second", "second");
    Settings("Config/third", "third");
    // The walk passes a path with no file, then an asset of the wrong type, and stops at
    // "Config/second". The third asset also fits but comes too late.
    auto item = OneItem::GetItem("Config/missing", "Config/first", "Config/second", "Config/third");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Title, "second");
}

TEST_F(ResourceHandlerTest, KeepsAFoundAssetButLooksAgainAfterAMiss) {
    EXPECT_EQ(OneItem::GetItem("Late"), nullptr);
    Settings("Late", "late");
    auto found = OneItem::GetItem("Late");
    ASSERT_NE(found, nullptr) << "a miss is not cached";

    content.Remove("Late");
    Settings("Elsewhere", "elsewhere");
    // The cache belongs to the type and not to the path. Once an asset is found, the argument no
    // longer matters: "Elsewhere" exists with its own title, yet the first asset is returned, even
    // though its file is gone.
    EXPECT_EQ(OneItem::GetItem("Elsewhere"), found) << "a found asset stays for the process";
}

TEST_F(ResourceHandlerTest, ARegistryEntryWinsOverEveryPath) {
    Settings("Built/in", "built-in");
    Settings("Labelled/a", "labelled", {"AutoLoad"});
    // The registry has to be filled before the first lookup. Once a built-in asset has been found,
    // it is kept, as the next test shows.
    LoadRegistry("AutoLoad");
    ASSERT_NE(OneItem::GetItem("Built/in"), nullptr);
    EXPECT_EQ(OneItem::GetItem("Built/in")->Title, "labelled");
    // The registry replaces the folder search and is not merged with it: "Built" holds an asset of
    // its own, but only the labelled one is returned.
    EXPECT_EQ(Titles(AllItems::GetItems("Built")), (std::vector<std::string>{"labelled"}));
}

TEST_F(ResourceHandlerTest, AFoundBuiltInAssetStaysAfterTheRegistryFills) {
    Settings("HandlerSettings", "early");
    ASSERT_NE(OneItem::GetItem(), nullptr);
    Settings("Labelled/a", "labelled", {"AutoLoad"});
    LoadRegistry("AutoLoad");
    EXPECT_EQ(OneItem::GetItem()->Title, "early");
}

TEST_F(ResourceHandlerTest, AMalformedFileIsLoggedAndCountsAsAMiss) {
    testsupport::LogCapture log;
    // The title is an array where a string is expected, so the file exists and names the right
    // type but cannot be read into it. The lookup has to log this and go on to the next path.
    content.WriteFile("Broken", R"({"type":"HandlerSettings","data":{"Title":[]}})");
    Settings("Fine", "fine");
    auto item = OneItem::GetItem("Broken", "Fine");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Title, "fine");
    EXPECT_TRUE(log.Contains(engine::ConsoleLevel::Error, "Broken.json")) << "names the file";
    EXPECT_TRUE(log.Contains(engine::ConsoleLevel::Error, "Title")) << "names the member";
}

TEST_F(ResourceHandlerTest, AllItemsConcatenateTheFoldersInOrder) {
    Settings("B/one", "b1");
    Settings("B/two", "b2");
    Other("B/other");
    Settings("A/one", "a1");
    // The folders are given as B before A, so sorting by name would fail here. The asset of the
    // other type and the missing folder add nothing and do not stop the walk.
    EXPECT_EQ(Titles(AllItems::GetItems("B", "Missing", "A")), (std::vector<std::string>{"b1", "b2", "a1"}));
}

TEST_F(ResourceHandlerTest, AllItemsWithoutFoldersReadTheShortTypeNameFolder) {
    Settings("HandlerSettings/x", "x");
    Settings("Elsewhere/y", "y");
    EXPECT_EQ(Titles(AllItems::GetItems()), (std::vector<std::string>{"x"}));
}

TEST_F(ResourceHandlerTest, AllItemsKeepOnlyANonEmptyArray) {
    const auto& empty = AllItems::GetItems("Pieces");
    EXPECT_TRUE(empty.empty());
    Settings("Pieces/one", "one");
    const auto& first = AllItems::GetItems("Pieces");
    ASSERT_EQ(first.size(), 1u) << "an empty result is looked up again";

    Settings("Pieces/two", "two");
    const auto& again = AllItems::GetItems("Pieces");
    // Comparing addresses shows that the stored array is handed out again. The folder is not read
    // a second time, so "two" does not appear.
    EXPECT_EQ(&again, &first) << "the same array object";
    EXPECT_EQ(Titles(again), (std::vector<std::string>{"one"}));
}

}  // namespace
