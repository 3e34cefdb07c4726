// A live dictionary of 200 entries changed 1,000 times (each change rewrites its whole stored
// value) against the raw store writes of the same 1,000 texts, on equal store files; the
// encoding alone shows how much of the difference is the JSON text.
#include "src/core/BetterPrefsDictionary.h"

#include <benchmark/benchmark.h>

#include "bench/support/BenchFolder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/store/ProfileStore.h"

namespace {

constexpr int EntryCount = 200;
constexpr int ChangeCount = 1000;
constexpr const char* LiveKey = "Game::Bench::Counters";
constexpr const char* RecordKey = "Game::Bench::Counters|~*~|S<DictionaryWrapper<string,int>>";

// One temporary folder for the whole run, removed at exit.
const benchsupport::BenchFolder& Folder() { return benchsupport::BenchFolder::Shared(); }

const std::vector<std::string>& EntryKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> made;
        for (int i = 0; i < EntryCount; ++i) made.push_back("counter." + std::to_string(i));
        return made;
    }();
    return keys;
}

// Change i sets entry i % 200 to i.
int ChangedEntry(int change) { return change % EntryCount; }

BetterPrefs::Dictionary<std::string, int> StartContent() {
    BetterPrefs::Dictionary<std::string, int> content;
    for (int i = 0; i < EntryCount; ++i) content.Add(EntryKeys()[static_cast<std::size_t>(i)], 1000 + i);
    return content;
}

// The texts the live dictionary writes, one per change, made once for the baseline.
const std::vector<std::string>& ChangeTexts() {
    static const std::vector<std::string> texts = [] {
        auto content = StartContent();
        std::vector<std::string> made;
        for (int change = 0; change < ChangeCount; ++change) {
            content.InsertOrAssign(EntryKeys()[static_cast<std::size_t>(ChangedEntry(change))], change);
            made.push_back(engine::Json::ToJson(BetterPrefs::DictionaryWrapper<std::string, int>(content)));
        }
        return made;
    }();
    return texts;
}

void BM_LiveDictionary_1000Changes(benchmark::State& state) {
    engine::ProfileStore::Open(Folder().File("live.db"));
    BetterPrefs::BetterPrefsDictionary_Int counters(LiveKey, StartContent(), true);
    for (auto _ : state) {
        for (int change = 0; change < ChangeCount; ++change)
            counters[EntryKeys()[static_cast<std::size_t>(ChangedEntry(change))]] = change;
    }
    if (engine::ProfileStore::GetString(RecordKey) != ChangeTexts().back()) state.SkipWithError("stored text differs");
    state.SetItemsProcessed(state.iterations() * ChangeCount);
    engine::ProfileStore::Close();
}
BENCHMARK(BM_LiveDictionary_1000Changes)->Unit(benchmark::kMillisecond);

void BM_RawStore_SameTexts(benchmark::State& state) {
    const auto& texts = ChangeTexts();
    engine::ProfileStore::Open(Folder().File("raw.db"));
    for (auto _ : state) {
        for (const std::string& text : texts) engine::ProfileStore::SetString(RecordKey, text);
    }
    state.SetItemsProcessed(state.iterations() * ChangeCount);
    engine::ProfileStore::Close();
}
BENCHMARK(BM_RawStore_SameTexts)->Unit(benchmark::kMillisecond);

// The live dictionary's own share: the 1,000 encodings of the whole content, without the store.
void BM_EncodingOnly_1000Changes(benchmark::State& state) {
    auto content = StartContent();
    for (auto _ : state) {
        for (int change = 0; change < ChangeCount; ++change) {
            content.InsertOrAssign(EntryKeys()[static_cast<std::size_t>(ChangedEntry(change))], change);
            benchmark::DoNotOptimize(engine::Json::ToJson(BetterPrefs::DictionaryWrapper<std::string, int>(content)));
        }
    }
    state.SetItemsProcessed(state.iterations() * ChangeCount);
}
BENCHMARK(BM_EncodingOnly_1000Changes)->Unit(benchmark::kMillisecond);

}  // namespace
