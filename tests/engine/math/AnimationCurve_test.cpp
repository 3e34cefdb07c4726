// Keyframe curves: Hermite values at and between keys, end holding, steps, editing, smoothing.
#include "engine/math/Curve.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

TEST(Curve, EvaluatesWorkedHermiteValuesBetweenKeys) {
    struct Case {
        const char* name;
        Curve curve;
        float time;
        float expected;
    };
    const Case cases[] = {
        // Flat ends give smoothstep: 3s^2 - 2s^3.
        {"ease in-out", Curve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"ease in-out", Curve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"ease in-out scaled", Curve::EaseInOut(2, 10, 4, 30), 2.5f, 13.125f},
        {"linear", Curve::Linear(0, 10, 2, 20), 0.5f, 12.5f},
        {"linear", Curve::Linear(0, 10, 2, 20), 1.5f, 17.5f},
        // Slopes 0 and 2 reproduce t^2 exactly.
        {"in-quad", Curve{{0, 0, 0, 0}, {1, 1, 2, 2}}, 0.25f, 0.0625f},
        {"in-quad", Curve{{0, 0, 0, 0}, {1, 1, 2, 2}}, 0.5f, 0.25f},
        // 0.125 x 1.5 + 0.5 + (-0.125) x (-1).
        {"out-back", Curve{{0, 0, 0, 1.5f}, {1, 1, -1, 0.5f}}, 0.5f, 0.8125f},
        // A segment two long scales the slopes by two: 0.5 x 1 + 0.125 x 8 + 0.5 x 3.
        {"long segment", Curve{{2, 1, 0, 4}, {4, 3, 0, 0}}, 3.0f, 3.0f},
        // Keys are hit exactly, also inner ones.
        {"three keys", Curve{{0, 0, 0, 0}, {0.5f, 0.3f, 1, 1}, {1, 1, 0, 0}}, 0.5f, 0.3f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name << " at " << c.time;
    }
}

TEST(Curve, HoldsEndValuesAndHandlesEmptySingleAndSteppedCurves) {
    const Curve curve = Curve::Linear(1, 5, 3, 9);
    EXPECT_FLOAT_EQ(curve.Evaluate(-100), 5);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 5);
    EXPECT_FLOAT_EQ(curve.Evaluate(3), 9);
    EXPECT_FLOAT_EQ(curve.Evaluate(100), 9);
    EXPECT_FLOAT_EQ(curve.FirstKeyTime(), 1);
    EXPECT_FLOAT_EQ(curve.LastKeyTime(), 3);

    const Curve flat = Curve::Constant(0, 10, 1);
    EXPECT_FLOAT_EQ(flat.Evaluate(3.7f), 1);
    EXPECT_FLOAT_EQ(flat.LastKeyTime(), 10);
    EXPECT_FLOAT_EQ(Curve().Evaluate(0.5f), 0);
    EXPECT_FLOAT_EQ(Curve().LastKeyTime(), 0);
    const Curve single(std::vector<Keyframe>{Keyframe(2, 7)});
    EXPECT_FLOAT_EQ(single.Evaluate(-1), 7);
    EXPECT_FLOAT_EQ(single.Evaluate(5), 7);

    const Curve stepOut{{0, 1, 0, kInfinity}, {1, 5, 0, 0}};
    const Curve stepIn{{0, 1, 0, 0}, {1, 5, kInfinity, 0}};
    for (const Curve* step : {&stepOut, &stepIn}) {
        EXPECT_FLOAT_EQ(step->Evaluate(0.01f), 1);
        EXPECT_FLOAT_EQ(step->Evaluate(0.99f), 1);
        EXPECT_FLOAT_EQ(step->Evaluate(1), 5);
    }
}

TEST(Curve, KeysStaySortedWhenAddedMovedAndRemoved) {
    Curve curve{{2, 20}, {0, 0}};
    EXPECT_EQ(curve[0].time, 0);
    EXPECT_EQ(curve.AddKey(Keyframe(1, 10)), 1);
    EXPECT_EQ(curve.AddKey(Keyframe(1, 99)), -1);  // a key already sits there
    EXPECT_EQ(curve[1].value, 10);
    EXPECT_EQ(curve.AddKey(3, 30), 3);

    EXPECT_EQ(curve.MoveKey(0, Keyframe(2.5f, -1)), 2);
    EXPECT_EQ(curve[2], Keyframe(2.5f, -1));
    EXPECT_EQ(curve[0].time, 1);
    // Moving onto an occupied time keeps the old time but takes the new value.
    EXPECT_EQ(curve.MoveKey(2, Keyframe(3, 7)), 2);
    EXPECT_EQ(curve[2], Keyframe(2.5f, 7));
    EXPECT_EQ(curve.MoveKey(9, Keyframe(0, 0)), -1);

    curve.RemoveKey(0);
    curve.RemoveKey(42);
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_EQ(curve.FirstKeyTime(), 2);
}

TEST(Curve, AddingAValueKeySmoothsItIntoTheCurve) {
    Curve line = Curve::Linear(0, 0, 2, 2);
    ASSERT_EQ(line.AddKey(1, 1), 1);
    EXPECT_FLOAT_EQ(line[1].inTangent, 1);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 1.5f);
}

TEST(Curve, SmoothingTakesAWeightedMeanOfTheNeighbouringSlopes) {
    // Segment slopes 2 (over 1) and 0.5 (over 2); the slope from first to last key is 1.
    struct Case {
        float weight;
        float slope;
    };
    for (const Case& c : {Case{0.0f, 1.25f}, Case{0.5f, 1.125f}, Case{1.0f, 1.0f}, Case{-3.0f, 1.25f}, Case{7.0f, 1.0f}}) {
        Curve curve{{0, 0, 9, 9}, {1, 2, 9, 9}, {3, 3, 9, 9}};
        curve.SmoothTangents(1, c.weight);
        EXPECT_FLOAT_EQ(curve[1].inTangent, c.slope) << c.weight;
        EXPECT_FLOAT_EQ(curve[1].outTangent, c.slope) << c.weight;
        EXPECT_FLOAT_EQ(curve[0].outTangent, 9) << "neighbours stay";
    }
    // Equal segments on both sides give their common slope whatever the weight.
    Curve inOut{{0, 0, 0, 0}, {0.5f, 0.5f, 20, 20}, {1, 1, 0, 0}};
    inOut.SmoothTangents(1, 0.5f);
    EXPECT_FLOAT_EQ(inOut[1].inTangent, 1);
    EXPECT_FLOAT_EQ(inOut.Evaluate(0.5f), 0.5f);

    Curve ends{{0, 0}, {2, 4}};
    ends.SmoothTangents(0, 0);
    ends.SmoothTangents(1, 0);
    EXPECT_FLOAT_EQ(ends[0].outTangent, 2);
    EXPECT_FLOAT_EQ(ends[1].inTangent, 2);
    Curve lone(std::vector<Keyframe>{Keyframe(1, 1, 5, 5)});
    lone.SmoothTangents(0, 0);
    EXPECT_FLOAT_EQ(lone[0].inTangent, 0);
}

}  // namespace
}  // namespace engine
