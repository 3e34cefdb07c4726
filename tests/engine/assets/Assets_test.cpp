// Tests of design-data loading over a small content tree in a temporary folder: loads by
// path and folder, the per-process cache, errors naming file and member, and the label load.
#include "engine/assets/Assets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <typeindex>
#include <vector>

#include "engine/assets/AssetTypes.h"
#include "engine/core/Console.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Runtime.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::Asset;
using engine::AssetError;
using engine::Assets;

// A nested record without a type of its own; errors inside it are reported with the list index, as
// in data.Stats[2].Damage.
struct Stat {
    float Damage = 0.0f;
    int Range = 0;
    ENGINE_JSON_RECORD(Stat, Damage, Range)
};

class PieceData : public Asset {
public:
    std::string Title;
    std::vector<Stat> Stats;
    // The member names double as the JSON keys under "data", so renaming a member changes the file
    // format these tests write.
    ENGINE_JSON_RECORD(PieceData, Title, Stats)
};

class HeroData : public PieceData {
public:
    int Level = 0;
    // The record repeats the inherited Title and Stats beside Level; the folder test reads a Title
    // from a HeroData file through this list.
    ENGINE_JSON_RECORD(HeroData, Title, Stats, Level)
};

class CurrencyData : public Asset {
public:
    std::vector<std::string> Ids;
    ENGINE_JSON_RECORD(CurrencyData, Ids)
};

// Design data kept as written: reading it copies the value, which recurses once per level.
class NotesData : public Asset {
public:
    engine::Json::Value Notes;
    ENGINE_JSON_RECORD(NotesData, Notes)
};

// Registration ties the "type" string of a file to a class. The plain macro uses the class name,
// while CurrencyData goes by the name CurrenciesData, which is what its files must say.
ENGINE_REGISTER_ASSET(PieceData)
ENGINE_REGISTER_ASSET(HeroData)
ENGINE_REGISTER_ASSET(NotesData)
ENGINE_REGISTER_ASSET_NAMED(CurrencyData, "CurrenciesData")

// A content tree of its own per test; the cache is forgotten with each root change.
class AssetsTest : public ::testing::Test {
protected:
    // The folder is created before it becomes the content root, since a label load over a missing
    // root logs a warning that would upset the log checks. The listener is the threaded kind
    // because label loads can report from a worker thread, hence the lock around _log.
    void SetUp() override {
        fs::create_directories(_root);
        Assets::SetContentRoot(_root);
        _logId = engine::Console::AddThreadedListener([this](const engine::LogMessage& message) {
            std::lock_guard lock(_logMutex);
            _log.push_back(message);
        });
    }

    // Draining comes first so that anything logged by queued work is still captured. The listener
    // holds this fixture by pointer and must go before the fixture does. Restoring the default
    // root keeps later tests in the process from looking into the temporary folder.
    void TearDown() override {
        engine::MainThreadQueue::Drain();
        engine::Console::RemoveThreadedListener(_logId);
        Assets::SetContentRoot(Assets::DefaultContentRoot());
    }

    // Creates missing parent folders and replaces an existing file. Binary mode keeps the bytes as
    // given, and the temporary stream closes at the end of the statement, so the file is complete
    // before a load reads it.
    void Write(const std::string& relative, const std::string& text) {
        fs::path file = _root / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // Forward slashes on every platform, the form in which load errors print the file.
    std::string FileName(const std::string& relative) const { return (_root / relative).generic_string(); }

    // Stands in for the main loop: callbacks of a label load run only inside Drain, so just
    // waiting would never finish. It gives up after 5000 rounds of at least 1 ms, about five
    // seconds or more. A failed ASSERT here returns from this helper only, and the calling test
    // goes on.
    void DrainUntilDone(const engine::SceneLoadPtr& operation) {
        for (int frame = 0; frame < 5000 && !operation->IsDone(); ++frame) {
            engine::MainThreadQueue::Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(operation->IsDone());
    }

    // Copies the texts of one level, in the order they arrived, under the lock because a worker
    // may be logging at the same time.
    std::vector<std::string> Logged(engine::ConsoleLevel type) {
        std::lock_guard lock(_logMutex);
        std::vector<std::string> texts;
        for (const auto& message : _log)
            if (message.type == type) texts.push_back(message.condition);
        return texts;
    }

    // Must stay declared before _root, whose initializer uses it; members are initialized in
    // declaration order.
    testsupport::TempDir _dir;
    fs::path _root = _dir / "content";

private:
    engine::Console::SubscriptionId _logId = 0;
    std::mutex _logMutex;
    std::vector<engine::LogMessage> _log;
};

const char* const Ball =
    R"({"type":"PieceData","labels":["AutoLoad","Weapons"],"data":{"Title":"Ball","Stats":[{"Damage":1.5,"Range":2}]}})";

TEST_F(AssetsTest, LoadsOneAssetByPathOnce) {
    Write("GamePieces/weapons.ball.json", Ball);
    Write("CurrenciesData.json", R"({"type":"CurrenciesData","name":"Money","data":{"Ids":["currency.coins"]}})");

    auto ball = Assets::Load<PieceData>("GamePieces/weapons.ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->Title, "Ball");
    ASSERT_EQ(ball->Stats.size(), 1u);
    // 1.5 has an exact binary form, so plain equality is enough for the float.
    EXPECT_EQ(ball->Stats[0].Damage, 1.5f);
    EXPECT_EQ(ball->Stats[0].Range, 2);
    EXPECT_EQ(ball->TypeName(), "PieceData");
    // Without a "name" member the name comes from the file, and only the final .json is dropped:
    // weapons.ball.json gives weapons.ball.
    EXPECT_EQ(ball->Name(), "weapons.ball");
    EXPECT_EQ(ball->Folder(), "GamePieces");
    EXPECT_EQ(ball->Path(), "GamePieces/weapons.ball");
    EXPECT_EQ(ball->Labels(), (std::vector<std::string>{"AutoLoad", "Weapons"}));
    EXPECT_EQ(ball->Type(), std::type_index(typeid(PieceData)));
    // This compares pointers: the typed and the untyped load both hand out the one cached object.
    EXPECT_EQ(Assets::Load<PieceData>("GamePieces/weapons.ball"), ball);
    EXPECT_EQ(Assets::LoadAsset("GamePieces/weapons.ball"), ball);

    auto money = Assets::Load<CurrencyData>("CurrenciesData");
    ASSERT_NE(money, nullptr);
    // A "name" in the file wins over the file name, yet the asset is still loaded by its path,
    // CurrenciesData.
    EXPECT_EQ(money->Name(), "Money");
    EXPECT_EQ(money->Folder(), "");
    EXPECT_EQ(money->Ids, (std::vector<std::string>{"currency.coins"}));
    EXPECT_TRUE(money->Labels().empty());

    // Cached for the process: a changed file is not read again.
    Write("GamePieces/weapons.ball.json", R"({"type":"PieceData","data":{"Title":"Changed"}})");
    EXPECT_EQ(Assets::Load<PieceData>("GamePieces/weapons.ball")->Title, "Ball");
}

// An absent file, a folder and an asset of another type are ordinary outcomes and give null;
// malformed files and malformed paths throw instead, as the tests below show.
TEST_F(AssetsTest, LoadGivesNullWhenNothingOfTheTypeIsThere) {
    Write("GamePieces/weapons.ball.json", Ball);
    Write("Heroes/knight.json", R"({"type":"HeroData","data":{"Title":"Knight","Level":3}})");

    EXPECT_EQ(Assets::Load<PieceData>("GamePieces/missing"), nullptr);
    EXPECT_EQ(Assets::Load<PieceData>("GamePieces"), nullptr);            // a folder, not a file
    EXPECT_EQ(Assets::Load<CurrencyData>("GamePieces/weapons.ball"), nullptr);  // another type
    // A derived asset is a PieceData too, yet keeps its own exact type.
    auto knight = Assets::Load<PieceData>("Heroes/knight");
    ASSERT_NE(knight, nullptr);
    EXPECT_EQ(knight->Type(), std::type_index(typeid(HeroData)));
    // The file's "type" chooses the class, not the template argument, so Level is filled in
    // although the load asked for a PieceData.
    EXPECT_EQ(std::dynamic_pointer_cast<HeroData>(knight)->Level, 3);
}

TEST_F(AssetsTest, LoadsAllOfATypeBelowAFolderInPathOrder) {
    Write("GamePieces/b.json", R"({"type":"PieceData","data":{"Title":"b"}})");
    Write("GamePieces/a.json", R"({"type":"PieceData","data":{"Title":"a"}})");
    Write("GamePieces/Deep/c.json", R"({"type":"HeroData","data":{"Title":"c"}})");
    // Neither this file nor the CurrenciesData one below may disturb the load: one lacks the .json
    // ending, the other is of a type not asked for.
    Write("GamePieces/notes.txt", "not an asset");
    Write("GamePieces/money.json", R"({"type":"CurrenciesData"})");
    Write("Other/d.json", R"({"type":"PieceData","data":{"Title":"d"}})");

    auto titles = [](const std::vector<std::shared_ptr<PieceData>>& pieces) {
        std::vector<std::string> result;
        for (const auto& piece : pieces) result.push_back(piece->Title);
        return result;
    };
    EXPECT_EQ(titles(Assets::LoadAll<PieceData>("GamePieces")), (std::vector<std::string>{"c", "a", "b"}));
    // An empty folder name means the whole root here, whereas LoadAsset refuses an empty path.
    EXPECT_EQ(titles(Assets::LoadAll<PieceData>("")), (std::vector<std::string>{"c", "a", "b", "d"}));
    EXPECT_EQ(Assets::LoadAll<HeroData>("GamePieces").size(), 1u);
    EXPECT_TRUE(Assets::LoadAll<PieceData>("Missing").empty());
    // Folder loads and single loads share the cache, so both give the same pointer.
    EXPECT_EQ(Assets::LoadAll<PieceData>("Other")[0], Assets::Load<PieceData>("Other/d"));
}

TEST_F(AssetsTest, BadFilesNameTheFileAndTheMember) {
    // Offsets in the messages count from 1 and may point just past the end: the truncated text has
    // 20 characters and fails at 21, the empty one fails at 1.
    struct Case {
        const char* text;
        const char* message;  // after "<file>: "
    } cases[] = {
        {R"({"type":"PieceData","data":{"Stats":[{},{},{"Damage":"high"}]}})",
         "member 'data.Stats[2].Damage': expected number, got string"},
        {R"({"type":"PieceData","data":{"Stats":[{"Range":1.5}]}})", "member 'data.Stats[0].Range': expected integer, got 1.5"},
        {R"({"type":"PieceData","data":[]})", "member 'data': expected object, got array"},
        {R"({"type":"Nope","data":{}})", "member 'type': unknown asset type 'Nope'"},
        {R"({"data":{}})", "member 'type' is missing"},
        {R"({"type":7})", "member 'type': expected string, got 7"},
        {R"({"type":"PieceData","labels":["AutoLoad",1]})", "member 'labels[1]': expected string, got 1"},
        {R"({"type":"PieceData","lables":["AutoLoad"]})",
         "unknown member 'lables' (an asset file has type, name, labels and data)"},
        {R"(["PieceData"])", "top level: expected object, got array"},
        {R"({"type":"PieceData",)", "invalid JSON at offset 21: "},
        {"", "invalid JSON at offset 1: "},
    };
    for (const auto& c : cases) {
        // Each case overwrites the same file, which works only because a failed load leaves
        // nothing in the cache.
        Write("GamePieces/bad.json", c.text);
        std::string expected = FileName("GamePieces/bad.json") + ": " + c.message;
        try {
            Assets::Load<PieceData>("GamePieces/bad");
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const AssetError& error) {
            // Only the beginning is compared, because after the offset comes the JSON parser's own
            // wording.
            EXPECT_EQ(std::string(error.what()).substr(0, expected.size()), expected);
        }
    }
    // One bad file makes the whole folder load throw; the last case has left an empty file there.
    // A label load logs such a file and carries on.
    EXPECT_THROW((void)Assets::LoadAll<PieceData>("GamePieces"), AssetError);
    // Nothing bad is cached: the mended file loads.
    Write("GamePieces/bad.json", R"({"type":"PieceData","data":{"Title":"mended"}})");
    EXPECT_EQ(Assets::Load<PieceData>("GamePieces/bad")->Title, "mended");
}

TEST_F(AssetsTest, PathsMustStayBelowTheRoot) {
    // In turn: empty, a parent step, an absolute path, an empty segment, a dot segment, a trailing
    // slash and a backslash. They throw rather than give null, which would look like a missing
    // asset.
    for (const char* path : {"", "../content/x", "/etc/passwd", "a//b", "a/./b", "a/", "a\\b"})
        EXPECT_THROW(Assets::LoadAsset(path), AssetError) << path;
    EXPECT_THROW(Assets::LoadAllAssets(".."), AssetError);
}

TEST_F(AssetsTest, LabelLoadDeliversEachLabelledAssetOnceOnTheMainThread) {
    Write("GamePieces/weapons.ball.json", Ball);
    // Labelled, but not with AutoLoad, so it must not be delivered.
    Write("GamePieces/weapons.axe.json", R"({"type":"PieceData","labels":["Weapons"],"data":{"Title":"Axe"}})");
    Write("Heroes/knight.json", R"({"type":"HeroData","labels":["AutoLoad"],"data":{"Level":2}})");
    // A file without "data" is still a valid asset, with its members at their defaults.
    Write("CurrenciesData.json", R"({"type":"CurrenciesData","labels":["AutoLoad"]})");
    Write("Broken/a.json", R"({"type":"PieceData","labels":["AutoLoad"],"data":{"Stats":[{"Damage":"x"}]}})");
    Write("Broken/b.json", R"({"type":"Nope","labels":["AutoLoad"]})");
    // This text cannot be parsed, so its labels are unknown; it is reported all the same.
    Write("Broken/c.json", "{not json");
    // Its type is unknown and its data has the wrong shape, but without the label neither is
    // reported: three errors are expected below, not four.
    Write("Broken/unlabelled.json", R"({"type":"Nope","data":[]})");
    // Loaded beforehand so that the label load meets an asset already in the cache.
    auto preloaded = Assets::Load<PieceData>("GamePieces/weapons.ball");

    std::vector<std::shared_ptr<Asset>> delivered;
    bool offMainThread = false;
    std::thread::id mainThread = std::this_thread::get_id();
    auto operation = Assets::LoadAssetsAsync("AutoLoad", [&](std::shared_ptr<Asset> asset) {
        // The flag accumulates over all calls, so a single delivery on a wrong thread is enough to
        // fail the check.
        offMainThread |= std::this_thread::get_id() != mainThread;
        delivered.push_back(std::move(asset));
    });
    ASSERT_NE(operation, nullptr);
    EXPECT_TRUE(delivered.empty());  // nothing arrives before the main loop drains the queue
    DrainUntilDone(operation);
    // One more round after completion would bring out any late or repeated delivery.
    engine::MainThreadQueue::Drain();

    std::vector<std::string> paths;
    for (const auto& asset : delivered) paths.push_back(asset->Path());
    // Fatal on mismatch, because the checks below index into delivered. The order is that of the
    // paths, not that of the labels or the writes.
    ASSERT_EQ(paths, (std::vector<std::string>{"CurrenciesData", "GamePieces/weapons.ball", "Heroes/knight"}));
    EXPECT_FALSE(offMainThread);
    EXPECT_EQ(operation->Progress(), 1.0f);
    EXPECT_EQ(delivered[1], preloaded);  // the cached object, not a second copy
    EXPECT_EQ(delivered[2]->Type(), std::type_index(typeid(HeroData)));
    EXPECT_EQ(Assets::Load<HeroData>("Heroes/knight"), delivered[2]);

    auto errors = Logged(engine::ConsoleLevel::Error);
    // Errors arrive in path order too, so they can be checked by position.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], FileName("Broken/a.json") + ": member 'data.Stats[0].Damage': expected number, got string");
    EXPECT_EQ(errors[1], FileName("Broken/b.json") + ": member 'type': unknown asset type 'Nope'");
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(errors[2].rfind(FileName("Broken/c.json") + ": invalid JSON at offset ", 0), 0u) << errors[2];

    // A second load of the label hands out the same objects again.
    std::vector<std::shared_ptr<Asset>> again;
    DrainUntilDone(Assets::LoadAssetsAsync("AutoLoad", [&](std::shared_ptr<Asset> asset) { again.push_back(asset); }));
    // Equality of the shared pointers: same objects, same order, nothing built anew.
    EXPECT_EQ(again, delivered);
}

TEST_F(AssetsTest, LabelLoadCarriesOnPastAFailingStepAndAMissingRoot) {
    Write("a.json", R"({"type":"PieceData","labels":["L"]})");
    Write("b.json", R"({"type":"PieceData","labels":["L"]})");
    int calls = 0;
    DrainUntilDone(Assets::LoadAssetsAsync("L", [&](std::shared_ptr<Asset>) {
        // The first callback throws and the second must still run; the exception's text ends up in
        // the console as an Exception entry.
        if (++calls == 1) throw std::runtime_error("step failed");
    }));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Logged(engine::ConsoleLevel::Exception), (std::vector<std::string>{"step failed"}));

    // This folder is never created. The operation still has to finish, with no deliveries and one
    // warning, or code waiting for it would hang.
    Assets::SetContentRoot(_dir / "nowhere");
    calls = 0;
    DrainUntilDone(Assets::LoadAssetsAsync("L", [&](std::shared_ptr<Asset>) { ++calls; }));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Logged(engine::ConsoleLevel::Warning).size(), 1u);
}

// A file nested 100,000 levels deep used to overflow the worker thread's stack.
TEST_F(AssetsTest, LabelLoadRefusesDeeplyNestedFilesNamingTheFileAndThePath) {
    const std::string prefix = R"({"type":"NotesData","labels":["L"],"data":{"Notes":)";
    // The closing brackets and braces balance, so depth is the file's only fault.
    Write("Deep/a.json", prefix + std::string(100000, '[') + std::string(100000, ']') + "}}");
    Write("Deep/b.json", R"({"type":"PieceData","labels":["L"],"data":{"Title":"fine"}})");
    std::vector<std::string> delivered;
    DrainUntilDone(Assets::LoadAssetsAsync("L", [&](std::shared_ptr<Asset> asset) { delivered.push_back(asset->Path()); }));
    // The neighbour after the refused file is still delivered.
    EXPECT_EQ(delivered, (std::vector<std::string>{"Deep/b"}));
    // The envelope and "data" open two levels: the 255th bracket is one too many.
    const std::string offset = std::to_string(prefix.size() + 255);
    // Two levels plus 254 brackets make the 256 allowed; the next bracket opens level 257. The
    // message shortens the middle of the path, so its length does not grow with the nesting.
    EXPECT_EQ(Logged(engine::ConsoleLevel::Error),
              (std::vector<std::string>{FileName("Deep/a.json") + ": invalid JSON at offset " + offset +
                                        ": nested deeper than 256 levels at 'data.Notes[0][0][0][0][0][0]...[0][0]'"}));
}

// An exit in the first frames used to tear the cache down under a worker still filling it.
TEST_F(AssetsTest, StoppingEndsTheWorkersBeforeTheyDeliverAnyMore) {
    // Many files keep the worker busy for a while, so that the stop is likely to land in the
    // middle of the load.
    constexpr int Files = 200;
    for (int i = 0; i < Files; ++i)
        Write("Many/" + std::to_string(i) + ".json", R"({"type":"PieceData","labels":["L"]})");
    // Loading can be ended directly or as part of the engine's shutdown, and both must give the
    // same guarantee.
    const std::function<void()> stops[] = {Assets::StopLoading, engine::Runtime::Shutdown};
    for (const auto& stop : stops) {
        Assets::SetContentRoot(_root);  // a fresh cache, so that every file is read again
        int delivered = 0;
        auto operation = Assets::LoadAssetsAsync("L", [&](std::shared_ptr<Asset>) { ++delivered; });
        // The callback refers to the local counter of this round, so it must not run once the
        // round is over.
        stop();
        // The worker has ended: nothing it posted before runs, and it posts nothing more.
        engine::MainThreadQueue::Drain();
        // Gives a worker that had wrongly survived the time to post something, which the next
        // check would find in the queue.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_TRUE(engine::MainThreadQueue::Empty());
        EXPECT_EQ(delivered, 0);
        // A stopped load does not count as done, so nobody should wait on it after a stop.
        EXPECT_FALSE(operation->IsDone());
    }
    Assets::StopLoading();  // with nothing running

    // Later loads run as usual.
    int delivered = 0;
    // Files read by the interrupted round may already be cached, yet all 200 must be delivered.
    DrainUntilDone(Assets::LoadAssetsAsync("L", [&](std::shared_ptr<Asset>) { ++delivered; }));
    EXPECT_EQ(delivered, Files);
}

TEST_F(AssetsTest, ThreadsLoadingTheSameFilesShareOneObjectEach) {
    constexpr int Files = 20;
    for (int i = 0; i < Files; ++i)
        Write("Many/" + std::to_string(i) + ".json", R"({"type":"PieceData","labels":["L"]})");
    std::vector<std::shared_ptr<Asset>> fromLabel;
    auto operation = Assets::LoadAssetsAsync("L", [&](std::shared_ptr<Asset> asset) { fromLabel.push_back(asset); });

    // Sized before the threads start, so the references they hold stay valid; each thread fills
    // its own list and needs no lock.
    std::vector<std::vector<std::shared_ptr<PieceData>>> loaded(4);
    std::vector<std::thread> threads;
    for (auto& list : loaded)
        threads.emplace_back([&list] {
            // Runs from the last file to the first while the label load works by path, which makes
            // the two sides meet on the same files at different moments.
            for (int i = Files - 1; i >= 0; --i) list.push_back(Assets::Load<PieceData>("Many/" + std::to_string(i)));
        });
    // The lists may be read only after the join. The list fromLabel needs none, as it is filled on
    // this thread during the drain.
    for (auto& thread : threads) thread.join();
    DrainUntilDone(operation);

    std::map<std::string, Asset*> byPath;
    for (const auto& asset : fromLabel) byPath[asset->Path()] = asset.get();
    ASSERT_EQ(byPath.size(), static_cast<std::size_t>(Files));
    // Each thread's pointer must equal the one the label load delivered. A path missing from the
    // map would yield null here and fail as well.
    for (const auto& list : loaded)
        for (const auto& piece : list) EXPECT_EQ(byPath[piece->Path()], piece.get());
}

}  // namespace
