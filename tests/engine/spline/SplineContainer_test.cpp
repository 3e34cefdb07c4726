// The spline component: built from its children in child order, answering in world space
// through its object's placement.
#include "engine/spline/SplineContainer.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "tests/engine/math/MathTestSupport.h"
#include "tests/support/HeadlessWorld.h"

namespace engine {
namespace {

// Checks a path object with three waypoint children: BuildFromChildren turns them into knots in
// the object's own space, and the World queries convert through the object's placement. Moving
// children has to be followed by another build.
class SplineContainerTest : public testsupport::HeadlessWorld {};

TEST_F(SplineContainerTest, ChildrenInChildOrderBecomeTheKnotsInTheObjectsSpace) {
    SceneObject* path = SceneObject::Create("Path");
    auto* container = path->AddComponent<SplineContainer>();
    const Vector3 points[] = {{0, 0, 0}, {3, 0, 0}, {3, 0, 1}};
    for (const Vector3& p : points) {
        SceneObject* waypoint = SceneObject::Create("Waypoint");
        waypoint->GetTransform()->SetParent(path->GetTransform(), false);
        waypoint->GetTransform()->SetLocalPosition(p);
    }
    path->GetTransform()->GetChild(2)->GetSceneObject()->SetActive(false);  // markers count while hidden
    path->GetTransform()->SetPosition({10, 0, 0});
    path->GetTransform()->SetRotation(AngleAxis(90, Vector3Up));  // local +x becomes world -z
    // Built after the object was moved and turned, so knots taken in world space would fail the
    // position check below.
    container->BuildFromChildren(SplineShape::Linear);
    ASSERT_EQ(container->GetSpline().KnotCount(), 3u);
    EXPECT_EQ(container->GetSpline().Knot(1).position, Vector3(3, 0, 0));
    EXPECT_NEAR(container->GetSpline().Length(), 4.0f, 1e-5f);
    // Half of length 4 is local (2,0,0); the turn makes it (0,0,-2) and the move (10,0,-2).
    EXPECT_TRUE(testing::Near(container->WorldPointAt(0.5f), Vector3(10, 0, -2), 1e-4f));
    EXPECT_TRUE(testing::Near(container->WorldTangentAt(0.25f), Vector3(0, 0, -1), 1e-4f));
    EXPECT_NEAR(container->NearestShare({11, 5, -1}), 0.25f, 1e-4f);
    // The turn takes local +z to world +x, so the second segment runs from (10,0,-3) to (11,0,-3).
    EXPECT_TRUE(testing::Near(container->WorldNearestPoint({10.5f, 0, -4}), Vector3(10.5f, 0, -3), 1e-4f));

    // Reordering the children reorders the knots.
    path->GetTransform()->GetChild(0)->SetAsLastSibling();
    container->BuildFromChildren(SplineShape::Linear);
    // The old first child is now the last knot; a build that appended would have (3,0,1) here.
    EXPECT_EQ(container->GetSpline().Knot(2).position, Vector3(0, 0, 0));
}

}  // namespace
}  // namespace engine
