// Encode and decode of a 200-entry stored dictionary through the record serialiser,
// against nlohmann's own dump and parse of the same text as the baseline.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/json/Json.h"

namespace {

struct IntPair {
    std::string Key;
    int Value = 0;
    ENGINE_JSON_RECORD(IntPair, Key, Value)
};

struct IntDictionary {
    std::vector<IntPair> data;
    ENGINE_JSON_RECORD(IntDictionary, data)
};

IntDictionary MakeDictionary() {
    IntDictionary dictionary;
    // The braces fill the pair in declaration order, so Key must stay ahead of Value; i = 7 gives
    // "k7" with 7, and no key repeats.
    for (int i = 0; i < 200; ++i) dictionary.data.push_back({"k" + std::to_string(i), i});
    return dictionary;
}

void BM_RecordEncode(benchmark::State& state) {
    // Built before the loop, so the timing covers the encoding and the returned text's lifetime,
    // not the filling of 200 entries.
    IntDictionary dictionary = MakeDictionary();
    for (auto _ : state) benchmark::DoNotOptimize(engine::Json::ToJson(dictionary));
}
BENCHMARK(BM_RecordEncode);

void BM_BaselineDump(benchmark::State& state) {
    // Parsing the serialiser's own text gives both encoders the same content, and ordered_json
    // keeps its members in the order they were read.
    auto value = nlohmann::ordered_json::parse(engine::Json::ToJson(MakeDictionary()));
    for (auto _ : state) benchmark::DoNotOptimize(value.dump());
}
BENCHMARK(BM_BaselineDump);

void BM_RecordDecode(benchmark::State& state) {
    std::string text = engine::Json::ToJson(MakeDictionary());
    for (auto _ : state) benchmark::DoNotOptimize(engine::Json::FromJson<IntDictionary>(text));
}
BENCHMARK(BM_RecordDecode);

void BM_BaselineParse(benchmark::State& state) {
    std::string text = engine::Json::ToJson(MakeDictionary());
    // Stops at nlohmann's generic value tree; no IntDictionary is filled, unlike in
    // BM_RecordDecode.
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
}
BENCHMARK(BM_BaselineParse);

}  // namespace
