// Rotations: field order, Euler angles in the z-x-y order, angle-axis, look rotation, slerp.
#include "engine/math/Quaternion.h"
#include "tests/engine/math/MathTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace engine {
namespace {

// Checks the quaternion helpers for component order, the order of Euler turns, and agreement
// between the different ways to build a rotation. Fixed cases pin down the conventions, such as a
// positive turn about up carrying forward toward right. Random cases with fixed seeds then check
// properties that have to hold for many inputs. Rotations are mostly compared through
// SameRotation, since q and -q turn vectors alike.
TEST(Quaternion, FieldsAreXYZWInMemoryAndFromXYZWFillsThemInThatOrder) {
    const Quaternion q = FromXYZW(1, 2, 3, 4);
    EXPECT_EQ(q.x, 1);
    EXPECT_EQ(q.y, 2);
    EXPECT_EQ(q.z, 3);
    EXPECT_EQ(q.w, 4);
    // Reading on from x through a pointer checks the memory layout itself, which the named fields
    // cannot show.
    const float* raw = &q.x;
    EXPECT_EQ(raw[3], 4);  // w last, as the stored record lists it
    EXPECT_EQ(QuaternionIdentity, FromXYZW(0, 0, 0, 1));
    EXPECT_EQ(ToString(QuaternionIdentity), "(0.00000, 0.00000, 0.00000, 1.00000)");
}

TEST(Quaternion, EulerRotatesAboutZThenXThenY) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3Forward, Vector3Right},
        {{90, 0, 0}, Vector3Forward, Vector3Down},
        {{0, 0, 90}, Vector3Right, Vector3Up},
        {{90, 90, 0}, Vector3Forward, Vector3Down},  // x first: y then spins the result about itself
        {{0, 90, 90}, Vector3Right, Vector3Up},      // z first, then y leaves up alone
        {{0, 180, 0}, Vector3(1, 2, 3), Vector3(-1, 2, -3)},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(testing::Near(Euler(c.euler) * c.input, c.expected, 1e-5f)) << ToString(c.euler);
    }
}

TEST(Quaternion, EulerAnglesRoundTripWithinTheirRanges) {
    const Vector3 angles[] = {{0, 0, 0}, {10, 20, 30}, {45, 300, 0}, {350, 10, 200}, {89, 45, 10}, {0, 359, 1}};
    for (const Vector3& a : angles) {
        const Vector3 back = EulerAngles(Euler(a));
        EXPECT_TRUE(testing::SameRotation(Euler(back), Euler(a))) << ToString(a);
        // This is stricter than the line above: the angles themselves must return, with x = 350
        // coming back as 350 and not -10, and a zero coming back as 0 and not as nearly 360.
        EXPECT_TRUE(testing::Near(back, a, 1e-2f)) << ToString(a) << " came back as " << ToString(back);
    }
    // Straight down: the same rotation comes back even though y and z share one axis.
    EXPECT_TRUE(testing::SameRotation(Euler(EulerAngles(Euler(90, 30, 20))), Euler(90, 30, 20), 1e-4f));
}

TEST(Quaternion, AngleAxisAngleAndSlerpAgree) {
    const Quaternion quarter = AngleAxis(90, Vector3Up);
    EXPECT_TRUE(testing::SameRotation(quarter, Euler(0, 90, 0)));
    EXPECT_NEAR(Angle(QuaternionIdentity, quarter), 90, 1e-3f);
    EXPECT_NEAR(Angle(quarter, quarter), 0, 1e-3f);
    EXPECT_NEAR(Angle(Slerp(QuaternionIdentity, quarter, 0.5f), QuaternionIdentity), 45, 1e-3f);
    // Slerp clamps the fraction, so 2 stops at the end rotation, while the unclamped form goes on
    // to twice the angle, 180 degrees.
    EXPECT_TRUE(testing::SameRotation(Slerp(QuaternionIdentity, quarter, 2.0f), quarter));
    EXPECT_TRUE(testing::SameRotation(SlerpUnclamped(QuaternionIdentity, quarter, 2.0f), Euler(0, 180, 0)));
    // The shorter way: -q is the same rotation and must not send slerp the long way round.
    EXPECT_NEAR(Angle(Slerp(QuaternionIdentity, -quarter, 0.5f), QuaternionIdentity), 45, 1e-3f);
    // An axis of zero length names no turn, and the result is identity.
    EXPECT_EQ(AngleAxis(30, Vector3Zero), QuaternionIdentity);
    EXPECT_TRUE(testing::SameRotation(Inverse(quarter) * quarter, QuaternionIdentity));
}

TEST(Quaternion, LookRotationPointsForwardAlongTheViewAndKeepsUpUp) {
    // None of these views is vertical, so an upright orientation exists for each, including the
    // one straight back along -z.
    const Vector3 views[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {-2, 0.5f, 3}};
    for (const Vector3& view : views) {
        const Quaternion look = LookRotation(view);
        EXPECT_TRUE(testing::Near(look * Vector3Forward, Normalized(view))) << ToString(view);
        // Forward alone leaves the roll open. An up axis with positive y together with a level
        // right axis settles it, so the three checks fix the whole rotation.
        EXPECT_GT((look * Vector3Up).y, 0.0f) << ToString(view);
        EXPECT_NEAR((look * Vector3Right).y, 0, 1e-5f) << "no roll for " << ToString(view);
    }
    EXPECT_TRUE(testing::SameRotation(LookRotation(Vector3Forward), QuaternionIdentity));
    EXPECT_EQ(LookRotation(Vector3Zero), QuaternionIdentity);
    // Looking straight up still turns forward onto the view.
    EXPECT_TRUE(testing::Near(LookRotation(Vector3Up) * Vector3Forward, Vector3Up));
    EXPECT_TRUE(testing::Near(FromToRotation(Vector3Right, Vector3Up) * Vector3Right, Vector3Up));
}

// Draws three Euler angles over a full turn. The rotations are not evenly spread, but they reach
// pitches past 90 degrees, which is enough for properties that hold for any pair.
Quaternion RandomRotation(std::mt19937& random) {
    std::uniform_real_distribution<float> angle(0.0f, 360.0f);
    return Euler(angle(random), angle(random), angle(random));
}

TEST(Quaternion, LookRotationAndLookAtHoldForRandomViews) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> component(-20.0f, 20.0f);
    for (int i = 0; i < 200; ++i) {
        const Vector3 from(component(random), component(random), component(random));
        const Vector3 target(component(random), component(random), component(random));
        const Vector3 up = Normalized(Vector3(component(random), component(random), component(random)));
        const Vector3 view = target - from;
        // With the view almost along up or against it, their cross product is close to zero and no
        // longer defines a plane, so the up checks below would compare noise.
        if (Angle(view, up) < 1.0f || Angle(view, up) > 179.0f) continue;
        const Quaternion look = LookRotation(view, up);
        EXPECT_NEAR(glm::length(look), 1.0f, 1e-5f);
        EXPECT_TRUE(testing::Near(look * Vector3Forward, Normalized(view), 1e-4f));
        // The turned up axis lies in the plane of the view and the given up, on up's side.
        const Vector3 turnedUp = look * Vector3Up;
        // The cross product is perpendicular to both the view and the given up, so a zero dot
        // product puts the turned axis in their plane.
        EXPECT_NEAR(glm::dot(turnedUp, Normalized(glm::cross(view, up))), 0.0f, 1e-4f);
        EXPECT_GT(glm::dot(turnedUp, up), 0.0f);
        EXPECT_TRUE(testing::SameRotation(LookAt(from, target, up), look));
    }
    // Equal points leave a view of zero length, which gives identity as it does in LookRotation.
    EXPECT_EQ(LookAt(Vector3One, Vector3One), QuaternionIdentity);
}

TEST(Quaternion, SlerpByAFractionCoversThatFractionOfTheAngle) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> fraction(0.0f, 1.0f);
    for (int i = 0; i < 200; ++i) {
        const Quaternion a = RandomRotation(random);
        const Quaternion b = RandomRotation(random);
        const float t = fraction(random);
        const float whole = Angle(a, b);
        const Quaternion between = Slerp(a, b, t);
        EXPECT_NEAR(glm::length(between), 1.0f, 1e-4f);
        // Together the two angles show that the result lies on the way from a to b: with 120
        // degrees between them and t = 0.25 they must be 30 and 90. The slack of 0.05 is in
        // degrees.
        EXPECT_NEAR(Angle(a, between), t * whole, 0.05f);
        EXPECT_NEAR(Angle(between, b), (1.0f - t) * whole, 0.05f);
        EXPECT_TRUE(testing::SameRotation(Slerp(a, b, -1.0f), a, 1e-4f));
        EXPECT_TRUE(testing::SameRotation(Slerp(a, b, 3.0f), b, 1e-4f));
    }
}

TEST(Quaternion, AngleAxisAboutUpAddsAnglesAndTurnsForwardTowardRight) {
    std::mt19937 random(9);
    std::uniform_real_distribution<float> degrees(-360.0f, 360.0f);
    for (int i = 0; i < 100; ++i) {
        const float a = degrees(random);
        const float b = degrees(random);
        // a + b can reach 720 degrees either way; comparing rotations instead of angles makes
        // whole turns drop out.
        EXPECT_TRUE(testing::SameRotation(AngleAxis(a, Vector3Up) * AngleAxis(b, Vector3Up), AngleAxis(a + b, Vector3Up), 1e-4f));
        EXPECT_TRUE(testing::SameRotation(AngleAxis(a, Vector3Up), Euler(0, a, 0), 1e-4f));
        EXPECT_TRUE(testing::SameRotation(AngleAxis(-a, Vector3Up), Inverse(AngleAxis(a, Vector3Up)), 1e-4f));
    }
    // The axis is five units long, and its length must not affect the turn.
    EXPECT_TRUE(testing::Near(AngleAxis(90, Vector3Up * 5.0f) * Vector3Forward, Vector3Right));
}

}  // namespace
}  // namespace engine
