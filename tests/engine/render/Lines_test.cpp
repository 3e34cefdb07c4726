// Line renderers with n points and trails stepped headless: points, spaces, bounds, what they
// hand the back end, and a trail's recording, expiry and clearing.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Lines.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::Vector3;

// Fixture for tests that build one renderer each, so a collected list holds either that renderer's
// single item or nothing. Step, from the base, advances frames by a fixed time and so makes trail
// ages exact.
class Lines : public testsupport::HeadlessWorld {
protected:
    static std::vector<engine::WorldDrawItem> Collected() {
        std::vector<engine::WorldDrawItem> items;
        engine::RenderWorld::Collect(items);
        return items;
    }
};

TEST_F(Lines, ALineTakesNPointsAndGuardsItsIndices) {
    auto* line = engine::SceneObject::Create("beam")->AddComponent<engine::LineRenderer>();
    line->SetPositionCount(3);
    line->SetPosition(0, {0, 0, 0});
    line->SetPosition(1, {1, 0, 0});
    line->SetPosition(2, {1, 0, 2});
    EXPECT_EQ(line->PositionCount(), 3u);
    EXPECT_EQ(line->GetPosition(2), Vector3(1, 0, 2));
    {
        // Bad indices are reported as errors rather than thrown: the write is dropped without
        // growing the line, and the read falls back to a zero vector.
        testsupport::LogCapture log;
        line->SetPosition(3, {9, 9, 9});
        EXPECT_EQ(line->GetPosition(7), Vector3(0.0f));
        EXPECT_TRUE(log.Contains(engine::ConsoleLevel::Error, "index 3 is out of range (3 points)"));
        EXPECT_TRUE(log.Contains(engine::ConsoleLevel::Error, "index 7 is out of range"));
    }
    EXPECT_EQ(line->PositionCount(), 3u);
    line->SetPositionCount(2);
    EXPECT_EQ(line->GetPosition(1), Vector3(1, 0, 0)) << "shrinking keeps the first points";

    line->width = 0.2f;
    line->endWidth = 0.6f;
    // Colour keys come first, then alpha keys, each a value with its time from 0 to 1.
    line->colorGradient = engine::Gradient({{engine::Color::Red, 0}, {engine::Color::Blue, 1}}, {{1, 0}});
    auto items = Collected();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kind, engine::WorldDrawItem::Kind::Line);
    EXPECT_EQ(items[0].points->size(), 2u);
    // Compared by address: the item points at the renderer's own gradient, so the renderer has to
    // stay alive while the item is used.
    EXPECT_EQ(items[0].colors, &*line->colorGradient);
    EXPECT_FLOAT_EQ(items[0].endWidth, 0.6f);
    Vector3 min, max;
    line->WorldBounds(min, max);
    // The points end at x = 1 and the larger of the two widths is added in full, 1 + 0.6 = 1.6.
    EXPECT_NEAR(max.x, 1.6f, 1e-5f) << "bounds reach as far as the widest end";

    line->SetPositionCount(1);
    EXPECT_TRUE(Collected().empty()) << "one point draws nothing";
}

TEST_F(Lines, PointsInTheObjectsSpaceMoveWithIt) {
    auto* object = engine::SceneObject::Create("string");
    object->GetTransform()->SetPosition({2, 0, 0});
    auto* line = object->AddComponent<engine::LineRenderer>();
    line->useWorldSpace = false;
    line->positions = {{0, 0, 0}, {0, 0, 1}};
    auto items = Collected();
    ASSERT_EQ(items.size(), 1u);
    // The local point (0, 0, 1) plus the object's position (2, 0, 0) gives (2, 0, 1), so items
    // carry world points.
    EXPECT_EQ((*items[0].points)[1], Vector3(2, 0, 1));
    EXPECT_EQ(line->positions[1], Vector3(0, 0, 1)) << "the authored points stay local";
}

TEST_F(Lines, ATrailRecordsWhereItsObjectWentAndForgetsAfterItsTime) {
    auto* object = engine::SceneObject::Create("shot");
    auto* trail = object->AddComponent<engine::TrailRenderer>();
    trail->time = 0.25f;
    trail->minVertexDistance = 0.5f;
    Step(1, 0.05f);
    // The first step records a point at once, with no earlier point to measure a distance from.
    EXPECT_EQ(trail->PositionCount(), 1u);
    for (int i = 1; i <= 4; ++i) {
        object->GetTransform()->SetPosition({0.2f * static_cast<float>(i), 0, 0});
        Step(1, 0.05f);
    }
    // Moves of 0.2 a frame: a point at 0, then at 0.6 (0.4 was too close to 0).
    ASSERT_EQ(trail->PositionCount(), 2u);
    EXPECT_NEAR(trail->GetPosition(1).x, 0.6f, 1e-5f);
    auto items = Collected();
    ASSERT_EQ(items.size(), 1u);
    const auto& drawn = *items[0].points;
    // The object's current place, 0.8, leads the drawn points although it is only 0.2 from the
    // last recorded one, followed by 0.6 and 0.
    ASSERT_EQ(drawn.size(), 3u) << "from the object back to the oldest point";
    EXPECT_NEAR(drawn[0].x, 0.8f, 1e-5f);
    EXPECT_NEAR(drawn[2].x, 0.0f, 1e-5f);
    EXPECT_EQ(items[0].colors, &trail->colorGradient);

    // The point at 0.6 is just 0.15 s old, within the 0.25 s limit, so it survives and moves down
    // to index 0.
    Step(2, 0.05f);  // the first point is 0.3 s old now
    EXPECT_EQ(trail->PositionCount(), 1u);
    EXPECT_NEAR(trail->GetPosition(0).x, 0.6f, 1e-5f);

    trail->Clear();
    object->GetTransform()->SetPosition({5, 0, 5});
    EXPECT_TRUE(Collected().empty()) << "a cleared trail draws no streak to the new place";
    Step(1, 0.05f);
    EXPECT_EQ(trail->PositionCount(), 1u);
    EXPECT_EQ(trail->GetPosition(0), Vector3(5, 0, 5));

    trail->emitting = false;
    // A move of 2 is far beyond minVertexDistance, so only the emitting flag can keep the count at
    // 1.
    object->GetTransform()->SetPosition({7, 0, 5});
    Step(1, 0.05f);
    EXPECT_EQ(trail->PositionCount(), 1u) << "a trail that does not emit only lets its points expire";
}

TEST_F(Lines, ATrailsFirstColourKeyCanBeRetinted) {
    auto* trail = engine::SceneObject::Create("ball")->AddComponent<engine::TrailRenderer>();
    trail->colorGradient = engine::Gradient({{engine::Color::White, 0.0f}, {engine::Color::Blue, 1.0f}}, {{1, 0}, {0, 1}});
    // This is a copy, so editing it changes nothing until SetKeys, which takes both lists and
    // therefore gets the alpha keys handed back.
    auto keys = trail->colorGradient.ColorKeys();
    keys[0] = {engine::Color::Yellow, 0.0f};
    trail->colorGradient.SetKeys(keys, trail->colorGradient.AlphaKeys());
    EXPECT_EQ(trail->colorGradient.Evaluate(0.0f), engine::Color::Yellow);
    EXPECT_NEAR(trail->colorGradient.Evaluate(1.0f).a, 0.0f, 1e-6f) << "the other keys stay";
}

}  // namespace
