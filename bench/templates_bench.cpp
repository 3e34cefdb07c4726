// Building a copy of a scene template (a pooled enemy's size: 12 objects, 12 components with
// handles between them) against copying the same tree built live, which is what a template
// kept as a hidden prototype object would cost per copy.
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Runtime.h"
#include "engine/json/Json.h"
#include "engine/templates/SceneTemplate.h"

namespace benchtemplates {

struct Part : engine::Component {
    float speed = 1.0f;
    engine::Color tint = engine::Color::White;
    engine::Ref<engine::SceneObject> body;
    engine::Ref<Part> next;
};

}  // namespace benchtemplates

ENGINE_TEMPLATE_FIELDS(benchtemplates::Part, fields) {
    using benchtemplates::Part;
    fields.Add("speed", &Part::speed).Add("tint", &Part::tint).Add("body", &Part::body).Add("next", &Part::next);
}

namespace {

constexpr int Parts = 11;

std::string EnemyTree() {
    std::string children;
    for (int i = 0; i < Parts; ++i) {
        if (i) children += ",";
        std::string next = i + 1 < Parts ? "\"p" + std::to_string(i + 1) + "\"" : "null";
        children += R"({"Name":"Part","Position":{"x":)" + std::to_string(i) +
                    R"(,"y":0,"z":0},"Components":[{"Type":"benchtemplates::Part","Id":"p)" + std::to_string(i) +
                    R"(","Fields":{"speed":2.5,"tint":{"r":1,"g":0.5,"b":0.5,"a":1},"body":"root","next":)" + next +
                    "}}]}";
    }
    return R"({"Name":"Enemy","Id":"root","Components":[{"Type":"benchtemplates::Part","Fields":{"next":"p0"}}],"Children":[)" +
           children + "]}";
}

void TemplateCopy(benchmark::State& state) {
    engine::Runtime::Reset();
    engine::Runtime::Start();
    auto enemy = engine::SceneTemplate::Read(engine::Json::Parse(EnemyTree()), "data");
    for (auto _ : state) {
        engine::SceneObject* copy = enemy->Clone();
        benchmark::DoNotOptimize(copy);
        engine::DestroyNow(copy);
    }
    engine::Runtime::Reset();
}
BENCHMARK(TemplateCopy);

// The baseline: the engine's copy of a live tree equal to the template's.
void LiveTreeCopy(benchmark::State& state) {
    engine::Runtime::Reset();
    engine::Runtime::Start();
    auto enemy = engine::SceneTemplate::Read(engine::Json::Parse(EnemyTree()), "data");
    engine::SceneObject* original = enemy->Clone();
    original->SetActive(false);
    for (auto _ : state) {
        engine::SceneObject* copy = engine::Clone(original);
        copy->SetActive(true);
        benchmark::DoNotOptimize(copy);
        engine::DestroyNow(copy);
    }
    engine::Runtime::Reset();
}
BENCHMARK(LiveTreeCopy);

}  // namespace
