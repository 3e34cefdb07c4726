// Tests of the stored value records: the tag and JSON form of each math value, conversions on
// read (boxes, matrices, normalised planes and rays), zero records, and the scene-state records.
#include "src/core/BetterPrefs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/IntBounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/IntRect.h"
#include "engine/store/ProfileStore.h"
#include "engine/text/CultureInfo.h"
#include "src/core/Types/ObjectState.h"
#include "src/core/Types/TransformState.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempStore.h"

namespace {

using engine::ProfileStore;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

// Writes values through BetterPrefs and checks both the raw text in ProfileStore and what reading
// gives back. Each record's key is the caller's key plus a type tag, so values of different types
// can share one name. The plain fixture needs just a temporary store, while the scene fixture adds
// a parent and child node to record, disturb and restore. Conversions happen on the way in or out,
// such as normalised directions and world scale turned into local scale, so the tests compare
// stored and read forms separately.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Rotations are compared up to sign: q and -q are the same rotation.
void ExpectSameRotation(const engine::Quaternion& actual, const engine::Quaternion& expected) {
    // For unit quaternions the dot product is the cosine of half the angle between the two
    // rotations, so an absolute value of 1 means no difference.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

class StoredRecordsTest : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so records do not pass from one test
    // to the next through this member.
    testsupport::TempStore store;
};

// Ray and plane wrappers write what the value holds, so the unnormalised cases set fields directly.
engine::Plane RawPlane(Vector3 normal, float distance) {
    engine::Plane plane;
    plane.normal = normal;
    plane.distance = distance;
    return plane;
}

engine::Ray RawRay(Vector3 origin, Vector3 direction) {
    engine::Ray ray;
    ray.origin = origin;
    ray.direction = direction;
    return ray;
}

TEST_F(StoredRecordsTest, EachValueHasItsTagAndStoredForm) {
    // The cases all write under the key V, so the expected record keys differ only in the type
    // tag.
    struct Case {
        const char* name;
        // A std::function rather than a plain function pointer, because the matrix case captures a
        // local variable.
        std::function<void()> write;
        const char* recordKey;
        const char* text;
    };
    engine::Matrix4x4 matrix = engine::Matrix4x4Zero;
    // Only the first column is filled, which tells columns from rows: stored by rows, the values 1
    // to 4 would be spread over the x of m0 to m3 instead of all standing in m0.
    engine::SetColumn(matrix, 0, Vector4(1, 2, 3, 4));
    const Case cases[] = {
        {"Vector2", [] { BetterPrefs::SetVector2("V", {1.0f, 0.5f}); }, "V|~*~|S<Vector2>", R"({"x":1.0,"y":0.5})"},
        {"Vector3", [] { BetterPrefs::SetVector3("V", {1.0f, 0.5f, 0.0f}); }, "V|~*~|S<Vector3>",
         R"({"x":1.0,"y":0.5,"z":0.0})"},
        {"Vector4", [] { BetterPrefs::SetVector4("V", {1, 2, 3, -4}); }, "V|~*~|S<Vector4>",
         R"({"x":1.0,"y":2.0,"z":3.0,"w":-4.0})"},
        {"Quaternion", [] { BetterPrefs::SetQuaternion("V", engine::QuaternionIdentity); }, "V|~*~|S<Quaternion>",
         R"({"x":0.0,"y":0.0,"z":0.0,"w":1.0})"},
        {"Vector2Int", [] { BetterPrefs::SetVector2Int("V", {3, -4}); }, "V|~*~|S<Vector2IntWrapper>",
         R"({"x":3,"y":-4})"},
        {"Vector3Int", [] { BetterPrefs::SetVector3Int("V", {3, -4, 5}); }, "V|~*~|S<Vector3IntWrapper>",
         R"({"x":3,"y":-4,"z":5})"},
        {"Color", [] { BetterPrefs::SetColor("V", {1.0f, 0.5f, 0.25f, 0.0f}); }, "V|~*~|S<ColorWrapper>",
         R"({"r":1.0,"g":0.5,"b":0.25,"a":0.0})"},
        {"Rect", [] { BetterPrefs::SetRect("V", {1, 2, 3, 4}); }, "V|~*~|S<RectWrapper>",
         R"({"x":1.0,"y":2.0,"width":3.0,"height":4.0})"},
        {"IntRect", [] { BetterPrefs::SetRectInt("V", {1, 2, -3, 4}); }, "V|~*~|S<RectIntWrapper>",
         R"({"x":1,"y":2,"width":-3,"height":4})"},
        {"Bounds: size is twice the extents", [] { BetterPrefs::SetBounds("V", engine::Bounds({1, 2, 3}, {2, 4, 6})); },
         "V|~*~|S<BoundsWrapper>", R"({"center":{"x":1.0,"y":2.0,"z":3.0},"size":{"x":2.0,"y":4.0,"z":6.0}})"},
        {"IntBounds", [] { BetterPrefs::SetBoundsInt("V", engine::IntBounds({1, 2, 3}, {4, 5, 6})); },
         "V|~*~|S<BoundsIntWrapper>", R"({"position":{"x":1,"y":2,"z":3},"size":{"x":4,"y":5,"z":6}})"},
        {"Matrix4x4 by columns", [&] { BetterPrefs::SetMatrix4x4("V", matrix); }, "V|~*~|S<Matrix4x4Wrapper>",
         R"({"m0":{"x":1.0,"y":2.0,"z":3.0,"w":4.0},"m1":{"x":0.0,"y":0.0,"z":0.0,"w":0.0},)"
         R"("m2":{"x":0.0,"y":0.0,"z":0.0,"w":0.0},"m3":{"x":0.0,"y":0.0,"z":0.0,"w":0.0}})"},
        {"Plane as it is", [] { BetterPrefs::SetPlane("V", RawPlane({0, 3, 4}, -2)); }, "V|~*~|S<PlaneWrapper>",
         R"({"normal":{"x":0.0,"y":3.0,"z":4.0},"distance":-2.0})"},
        {"Ray as it is", [] { BetterPrefs::SetRay("V", RawRay({1, 0, 0}, {0, 0, 2})); }, "V|~*~|S<RayWrapper>",
         R"({"origin":{"x":1.0,"y":0.0,"z":0.0},"direction":{"x":0.0,"y":0.0,"z":2.0}})"},
        {"Ray2D", [] { BetterPrefs::SetRay2D("V", engine::Ray2D({1, 2}, {0, 1})); }, "V|~*~|S<Ray2DWrapper>",
         R"({"origin":{"x":1.0,"y":2.0},"direction":{"x":0.0,"y":1.0}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed because the tags differ: a record from the case before would stay beside the new
        // one and break the check for a single key.
        ProfileStore::DeleteAll();
        c.write();
        EXPECT_EQ(ProfileStore::Store().Keys(), std::vector<std::string>{c.recordKey});
        // The exact text is compared because it is the stored format: a renamed field, a new order
        // or 1 in place of 1.0 would fail here.
        EXPECT_EQ(ProfileStore::GetString(c.recordKey), c.text);
    }
}

TEST_F(StoredRecordsTest, ValuesReadBackAfterAReopen) {
    engine::Matrix4x4 matrix = engine::TRS({1, 2, 3}, engine::Euler(10, 20, 30), {1, 2, 3});
    const engine::Quaternion rotation = engine::Euler(10, 20, 30);
    // Everything goes under the one key A. If two types shared a tag, the later write would
    // replace the earlier and one of the reads below would fail.
    BetterPrefs::SetVector2("A", {0.1f, -2.5f});
    BetterPrefs::SetVector3("A", {0.1f, 0.2f, 0.3f});
    BetterPrefs::SetVector4("A", {0.1f, 0.2f, 0.3f, 0.4f});
    BetterPrefs::SetQuaternion("A", rotation);
    BetterPrefs::SetVector2Int("A", {7, -8});
    BetterPrefs::SetVector3Int("A", {7, -8, 9});
    BetterPrefs::SetColor("A", engine::Color::Yellow);
    BetterPrefs::SetRect("A", {0.5f, 1.5f, 2.5f, 3.5f});
    BetterPrefs::SetRectInt("A", {1, 2, 3, 4});
    BetterPrefs::SetBounds("A", engine::Bounds({1, 2, 3}, {0.2f, 0.4f, 0.6f}));
    BetterPrefs::SetBoundsInt("A", engine::IntBounds({-1, 0, 1}, {2, 2, 2}));
    BetterPrefs::SetMatrix4x4("A", matrix);
    BetterPrefs::SetPlane("A", engine::Plane({0, 1, 0}, 4.0f));
    BetterPrefs::SetRay("A", engine::Ray({1, 2, 3}, {0, 1, 0}));
    BetterPrefs::SetRay2D("A", engine::Ray2D({1, 2}, {1, 0}));
    // The reads below go through the reopened store, so they depend on what was saved and not on
    // values still held from the writes.
    store.Reopen();

    // Compared exactly, so the stored text must carry enough digits to give back the same float,
    // even for values such as 0.1f that have no exact binary form.
    EXPECT_EQ(BetterPrefs::GetVector2("A"), Vector2(0.1f, -2.5f));
    EXPECT_EQ(BetterPrefs::GetVector3("A"), Vector3(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(BetterPrefs::GetVector4("A"), Vector4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(BetterPrefs::GetQuaternion("A"), rotation);
    EXPECT_EQ(BetterPrefs::GetVector2Int("A"), engine::Vector2Int(7, -8));
    EXPECT_EQ(BetterPrefs::GetVector3Int("A"), engine::Vector3Int(7, -8, 9));
    EXPECT_EQ(BetterPrefs::GetColor("A"), engine::Color::Yellow);
    EXPECT_EQ(BetterPrefs::GetRect("A"), engine::Rect(0.5f, 1.5f, 2.5f, 3.5f));
    EXPECT_EQ(BetterPrefs::GetRectInt("A"), engine::IntRect(1, 2, 3, 4));
    engine::Bounds bounds = BetterPrefs::GetBounds("A");
    EXPECT_EQ(bounds.center, Vector3(1, 2, 3));
    // The size 0.2 is stored and halved to the extent 0.1 on reading. Doubling and halving are
    // exact for floats of this range, so no tolerance is needed.
    EXPECT_EQ(bounds.extents, Vector3(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(BetterPrefs::GetBoundsInt("A"), engine::IntBounds({-1, 0, 1}, {2, 2, 2}));
    EXPECT_EQ(BetterPrefs::GetMatrix4x4("A"), matrix);
    // The normal and the ray directions here have length 1, so normalising on reading leaves them
    // unchanged and exact comparison works.
    EXPECT_EQ(BetterPrefs::GetPlane("A"), engine::Plane({0, 1, 0}, 4.0f));
    EXPECT_EQ(BetterPrefs::GetRay("A"), engine::Ray({1, 2, 3}, {0, 1, 0}));
    EXPECT_EQ(BetterPrefs::GetRay2D("A"), engine::Ray2D({1, 2}, {1, 0}));
    EXPECT_TRUE(BetterPrefs::HasQuaternion("A"));
    EXPECT_TRUE(BetterPrefs::HasBoundsInt("A"));
    EXPECT_TRUE(BetterPrefs::HasRay2D("A"));
}

TEST_F(StoredRecordsTest, NothingStoredReadsAsAllZeros) {
    EXPECT_FALSE(BetterPrefs::HasQuaternion("Never"));
    EXPECT_FALSE(BetterPrefs::HasTransformState("Never"));
    // A missing quaternion reads as four zeros, which is not the identity and not a rotation at
    // all. Callers that need to tell a missing record from a stored one have to ask the Has method
    // first.
    EXPECT_EQ(BetterPrefs::GetQuaternion("Never"), engine::FromXYZW(0, 0, 0, 0));
    EXPECT_EQ(BetterPrefs::GetMatrix4x4("Never"), engine::Matrix4x4Zero);
    EXPECT_EQ(BetterPrefs::GetColor("Never"), engine::Color(0, 0, 0, 0));
    EXPECT_EQ(BetterPrefs::GetPlane("Never").normal, Vector3(0.0f));
    EXPECT_EQ(BetterPrefs::GetRay("Never").direction, Vector3(0.0f));

    auto state = BetterPrefs::GetTransformState("Never");
    EXPECT_EQ(state.Rotation, engine::FromXYZW(0, 0, 0, 0));
    // Applied to a node, this scale would collapse it, which is why restoring from a missing key
    // must leave the node alone.
    EXPECT_EQ(state.Scale, Vector3(0.0f));
    EXPECT_FALSE(state.IsStateLocal);
    auto object = BetterPrefs::GetObjectState("Never");
    EXPECT_FALSE(object.IsOn);
    EXPECT_EQ(object.TransformState.Scale, Vector3(0.0f));
}

TEST_F(StoredRecordsTest, PlanesAndRaysReadBackNormalised) {
    struct Case {
        const char* name;
        Vector3 stored;
        Vector3 read;
    };
    // The direction is divided by its length, so (0, 3, 4) with length 5 becomes (0, 0.6, 0.8).
    // The two tiny vectors bracket the cut-off: length 0.000005 gives zero, and 0.00002 still
    // gives a unit vector.
    const Case cases[] = {
        {"3-4-5", {0, 3, 4}, {0, 0.6f, 0.8f}},
        {"already unit", {1, 0, 0}, {1, 0, 0}},
        {"zero stays zero", {0, 0, 0}, {0, 0, 0}},
        {"below the threshold becomes zero", {0.000005f, 0, 0}, {0, 0, 0}},
        {"just above the threshold", {0.00002f, 0, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BetterPrefs::SetPlane("P", RawPlane(c.stored, 7.5f));
        BetterPrefs::SetRay("R", RawRay({1, 2, 3}, c.stored));
        engine::Plane plane = BetterPrefs::GetPlane("P");
        ExpectNear(plane.normal, c.read);
        // The distance comes back as stored; it is not divided by the length of the normal, even
        // when the normal was 5 long.
        EXPECT_EQ(plane.distance, 7.5f);
        engine::Ray ray = BetterPrefs::GetRay("R");
        ExpectNear(ray.direction, c.read);
        EXPECT_EQ(ray.origin, Vector3(1, 2, 3));
    }
    engine::Ray2D ray2D;
    ray2D.direction = {0, -5};
    BetterPrefs::SetRay2D("R", ray2D);
    // Length 5 is divided out here too: (0, -5) becomes (0, -1).
    EXPECT_EQ(BetterPrefs::GetRay2D("R").direction, Vector2(0, -1));
}

TEST_F(StoredRecordsTest, TextFormsUseAPointInEveryCulture) {
    // German formatting uses a comma as decimal mark, so a text built with the current culture
    // would show 0,00 here.
    engine::CultureInfo::SetCurrent(engine::CultureInfo::Get("de-DE"));
    const std::string transformText = BetterPrefs::TransformState::Default().ToString();
    const std::string objectText = BetterPrefs::ObjectState::Default().ToString();
    BetterPrefs::TransformState local = BetterPrefs::TransformState::Default();
    // The float nearest to 1.005 lies slightly below it, so two decimals give 1.00 and not 1.01.
    // The value 1234.5 shows that no thousands separator is written.
    local.Position = {1.005f, -2.5f, 1234.5f};
    local.IsStateLocal = true;
    const std::string localText = local.ToString();
    // The culture is global. The texts are already built, so resetting it before the checks does
    // not affect them and keeps a failure from leaving it changed.
    engine::CultureInfo::ResetCurrent();

    EXPECT_EQ(transformText,
              "Position: (0.00, 0.00, 0.00), Rotation: (0.00000, 0.00000, 0.00000, 1.00000), "
              "Scale: (1.00, 1.00, 1.00), IsStateLocal: False");
    EXPECT_EQ(objectText, "IsOn: True, TransformState: " + transformText);
    EXPECT_EQ(localText.substr(0, localText.find(", Rotation")), "Position: (1.00, -2.50, 1234.50)");
    EXPECT_NE(localText.find("IsStateLocal: True"), std::string::npos);
}

// Scene-state records on real scene nodes.
class StoredRecordsSceneState : public testsupport::HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        parent = engine::SceneObject::Create("Parent");
        child = engine::SceneObject::Create("Child");
        child->GetTransform()->SetParent(parent->GetTransform());
        parent->GetTransform()->SetPosition({10, 0, 0});
        parent->GetTransform()->SetLocalScale({2, 2, 2});
        parent->GetTransform()->SetRotation(engine::Euler(0, 90, 0));
        // Set after the parenting, so these values are relative to a parent that is moved, turned
        // and scaled, and the local and world values differ.
        child->GetTransform()->SetLocalPosition({1, 0.5f, 0});
        child->GetTransform()->SetLocalRotation(engine::Euler(30, 0, 0));
        child->GetTransform()->SetLocalScale({1, 3, 1});
    }

    testsupport::TempStore store;
    engine::SceneObject* parent = nullptr;
    engine::SceneObject* child = nullptr;
};

TEST_F(StoredRecordsSceneState, RecordsLocalOrWorldValues) {
    engine::Transform* node = child->GetTransform();
    // The flag asks for local values, which are copied without conversion and so can be compared
    // exactly.
    auto local = BetterPrefs::TransformState::Record(node, true);
    EXPECT_EQ(local.Position, Vector3(1, 0.5f, 0));
    EXPECT_EQ(local.Rotation, node->LocalRotation());
    EXPECT_EQ(local.Scale, Vector3(1, 3, 1));
    EXPECT_TRUE(local.IsStateLocal);

    auto world = BetterPrefs::TransformState::Record(node, false);
    EXPECT_EQ(world.Position, node->Position());
    EXPECT_EQ(world.Rotation, node->Rotation());
    // The parent's scale of 2 multiplies the local (1, 3, 1) into (2, 6, 2).
    ExpectNear(world.Scale, {2, 6, 2});
    EXPECT_FALSE(world.IsStateLocal);

    // Without a node the record is the default placement, with identity rotation and scale 1,
    // unlike the zeros read for a missing key. It is marked as not local even though local was
    // asked for.
    auto absent = BetterPrefs::TransformState::Record(nullptr, true);
    EXPECT_EQ(absent.Rotation, engine::QuaternionIdentity);
    EXPECT_EQ(absent.Scale, Vector3(1.0f));
    EXPECT_FALSE(absent.IsStateLocal);
}

TEST_F(StoredRecordsSceneState, StoresThePlacementAsNestedObjects) {
    engine::SceneObject* root = engine::SceneObject::Create("Root");
    // A node without a parent has equal local and world values, so the expected text can be
    // written out by hand.
    root->GetTransform()->SetPosition({1, 0.5f, 0});
    BetterPrefs::SetTransformState("Node", root->GetTransform(), false);
    EXPECT_EQ(ProfileStore::GetString("Node|~*~|S<TransformState>"),
              R"({"Position":{"x":1.0,"y":0.5,"z":0.0},"Rotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},)"
              R"("Scale":{"x":1.0,"y":1.0,"z":1.0},"IsStateLocal":false})");

    // An absent object is still stored, as switched on and with the default placement.
    BetterPrefs::SetObjectState("Gone", nullptr, true);
    EXPECT_EQ(ProfileStore::GetString("Gone|~*~|S<ObjectState>"),
              R"({"IsOn":true,"TransformState":{"Position":{"x":0.0,"y":0.0,"z":0.0},)"
              R"("Rotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},"Scale":{"x":1.0,"y":1.0,"z":1.0},"IsStateLocal":false}})");
    EXPECT_TRUE(BetterPrefs::HasObjectState("Gone"));
}

TEST_F(StoredRecordsSceneState, AWorldRecordPutsTheNodeBackWhereItWas) {
    engine::Transform* node = child->GetTransform();
    const Vector3 position = node->Position();
    const engine::Quaternion rotation = node->Rotation();
    BetterPrefs::SetTransformState("Child", node, false);
    store.Reopen();

    // All three local values are disturbed, so a part that the restore skipped would show up
    // below.
    node->SetLocalPosition({-4, 4, 4});
    node->SetLocalRotation(engine::Euler(0, 0, 45));
    node->SetLocalScale({9, 9, 9});
    BetterPrefs::RestoreTransformState(node, "Child");
    // The world position is turned back into a local one through the parent's rotation and scale,
    // which costs some precision, hence the wider tolerance.
    ExpectNear(node->Position(), position, 1e-4f);
    ExpectSameRotation(node->Rotation(), rotation);
    // The parent's world scale is (2, 2, 2), so the local scale is half the stored world scale.
    ExpectNear(node->LocalScale(), {1, 3, 1});

    // Without a parent the stored scale becomes the local scale as it is.
    engine::SceneObject* loose = engine::SceneObject::Create("Loose");
    // The same record serves any node: it is looked up by key and is not tied to the node it was
    // taken from.
    BetterPrefs::RestoreTransformState(loose->GetTransform(), "Child");
    ExpectNear(loose->GetTransform()->LocalScale(), {2, 6, 2});
    ExpectNear(loose->GetTransform()->Position(), position, 1e-4f);
}

TEST_F(StoredRecordsSceneState, ALocalRecordRestoresTheLocalValues) {
    engine::Transform* node = child->GetTransform();
    BetterPrefs::SetTransformState("Child", node, true);
    // The record is restored under a different parent from the one it was taken under, to show
    // that local values are applied as they are.
    node->SetParent(nullptr, true);
    node->SetLocalPosition({0, 0, 0});
    node->SetLocalScale({5, 5, 5});
    BetterPrefs::RestoreTransformState(node, "Child");
    EXPECT_EQ(node->LocalPosition(), Vector3(1, 0.5f, 0));
    EXPECT_EQ(node->LocalScale(), Vector3(1, 3, 1));
    ExpectSameRotation(node->LocalRotation(), engine::Euler(30, 0, 0));
}

TEST_F(StoredRecordsSceneState, NothingStoredOrNoNodeChangesNothing) {
    engine::Transform* node = child->GetTransform();
    BetterPrefs::RestoreTransformState(node, "Never");
    ProfileStore::SetString("Empty|~*~|S<TransformState>", "");
    BetterPrefs::RestoreTransformState(node, "Empty");
    // Reading a missing key gives zeros, so a restore that did not check for the record would have
    // moved the node to the origin and set its scale to 0.
    EXPECT_EQ(node->LocalPosition(), Vector3(1, 0.5f, 0));
    EXPECT_EQ(node->LocalScale(), Vector3(1, 3, 1));

    // Stored first so that the next call does find a record and only the node is absent.
    BetterPrefs::SetTransformState("Child", node, false);
    BetterPrefs::RestoreTransformState(nullptr, "Child");
    BetterPrefs::RestoreObjectState(nullptr, "Child");
    BetterPrefs::RestoreObjectState(child, "Never");
    // A missing object record reads as IsOn false, so applying it would have switched the child
    // off.
    EXPECT_TRUE(child->ActiveSelf());
}

TEST_F(StoredRecordsSceneState, AParentScaledToZeroLeavesThatAxisOfTheLocalScale) {
    engine::Transform* node = child->GetTransform();
    BetterPrefs::SetTransformState("Child", node, false);
    parent->GetTransform()->SetLocalScale({2, 0, 2});
    // The local scale is the stored world scale divided by the parent's: x and z give 2 / 2 = 1.
    // For y that would be 6 / 0, so the axis is skipped and keeps its present 3.
    BetterPrefs::RestoreTransformState(node, "Child");
    ExpectNear(node->LocalScale(), {1, 3, 1});
    EXPECT_TRUE(std::isfinite(node->LocalScale().y));
}

TEST_F(StoredRecordsSceneState, AnObjectStateKeepsItsOwnActiveFlag) {
    // With the parent off the child is inactive in the scene, though its own flag is still on.
    // Storing the combined state would bring the child back switched off.
    parent->SetActive(false);
    BetterPrefs::SetObjectState("Child", child, true);
    auto stored = BetterPrefs::GetObjectState("Child");
    EXPECT_TRUE(stored.IsOn);  // its own flag, although its parent is off
    EXPECT_EQ(stored.TransformState.Position, Vector3(1, 0.5f, 0));

    // Both the flag and the position are changed, since restoring an object state has to bring
    // back the two together.
    child->SetActive(false);
    child->GetTransform()->SetLocalPosition({0, 0, 0});
    BetterPrefs::RestoreObjectState(child, "Child");
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_EQ(child->GetTransform()->LocalPosition(), Vector3(1, 0.5f, 0));

    // The opposite direction: a record taken while off must switch the object off again.
    child->SetActive(false);
    BetterPrefs::SetObjectState("Off", child, false);
    child->SetActive(true);
    BetterPrefs::RestoreObjectState(child, "Off");
    EXPECT_FALSE(child->ActiveSelf());
}

TEST_F(StoredRecordsSceneState, ADestroyedObjectCountsAsAbsent) {
    // A Ref turns empty once its object is destroyed, whereas the raw child pointer keeps its old
    // address, so the calls after the destruction go through the handle.
    engine::Ref<engine::SceneObject> handle = child;
    BetterPrefs::SetObjectState("Child", child, true);
    engine::Destroy(child);
    // The frame step lets the destruction take effect before the handle is checked.
    Step();
    ASSERT_FALSE(handle);

    // A record does exist for this key, so it is the empty handle alone that must make the call do
    // nothing.
    BetterPrefs::RestoreObjectState(handle, "Child");
    BetterPrefs::SetObjectState("Gone", handle, true);
    // The same result as storing a null object: switched on, with scale 1.
    EXPECT_TRUE(BetterPrefs::GetObjectState("Gone").IsOn);
    EXPECT_EQ(BetterPrefs::GetObjectState("Gone").TransformState.Scale, Vector3(1.0f));
}

}  // namespace
