// The object follows the chosen point of its line; an index the line lacks leaves it alone.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Lines.h"
#include "src/matchui/BoardEffects/AttachToLineRenderer.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using AttachToLineRendererTest = testsupport::HeadlessWorld;

TEST_F(AttachToLineRendererTest, FollowsThePointOrStaysPut) {
    auto* line = engine::SceneObject::Create("Line")->AddComponent<engine::LineRenderer>();
    line->SetPositions({{0, 0, 0}, {1, 0, 2}, {3, 0, 4}});
    // No point of the line equals {9, 9, 9}, so that value in expected means the object was not
    // moved. The line has three points: index 2 is the last valid one, 3 is one past the end and
    // -1 lies before the start.
    struct Case {
        int index;
        bool withLine;
        engine::Vector3 expected;
    } cases[] = {
        {1, true, {1, 0, 2}}, {2, true, {3, 0, 4}}, {3, true, {9, 9, 9}}, {-1, true, {9, 9, 9}}, {0, false, {9, 9, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        auto* object = engine::SceneObject::Create("Pinned");
        object->GetTransform()->SetPosition({9, 9, 9});
        auto* attach = object->AddComponent<AttachToLineRenderer>();
        // Without a line, index 0 would otherwise be valid, so that case tests the unset pointer
        // alone.
        if (c.withLine) attach->_lineRenderer = line;
        attach->_position = c.index;
        Step();
        EXPECT_EQ(object->GetTransform()->Position(), c.expected);
    }
    // The line moves: the object follows on the next frame.
    auto* object = engine::SceneObject::Create("Pinned");
    auto* attach = object->AddComponent<AttachToLineRenderer>();
    attach->_lineRenderer = line;
    attach->_position = 0;
    // Point 0 was {0, 0, 0} until this write, so reaching {5, 0, 5} takes reading the line's
    // current points during the step.
    line->positions[0] = {5, 0, 5};
    Step();
    EXPECT_EQ(object->GetTransform()->Position(), engine::Vector3(5, 0, 5));
}

}  // namespace
