// Draw-order groups: the renderers of a unit draw together at the group's order, sorted
// among themselves by their own orders.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/DrawOrderGroup.h"
#include "engine/render/Renderers.h"
#include "tests/support/HeadlessWorld.h"

namespace {

class DrawOrder : public testsupport::HeadlessWorld {
protected:
    // A shape renderer below a parent, marked by its width so the draw list can be read back.
    static engine::ShapeRenderer* Part(engine::SceneObject* parent, float mark, int order) {
        auto* object = engine::SceneObject::Create("part");
        if (parent) object->GetTransform()->SetParent(parent->GetTransform());
        auto* renderer = object->AddComponent<engine::ShapeRenderer>();
        renderer->shape.size = {mark, 1};
        renderer->SetSortingOrder(order);
        return renderer;
    }
    static std::string Order() {
        std::vector<engine::WorldDrawItem> items;
        engine::RenderWorld::Collect(items);
        std::string marks;
        for (const auto& item : items) marks += std::to_string(static_cast<int>(item.shape.size.x));
        return marks;
    }
};

TEST_F(DrawOrder, AGroupDrawsItsRenderersTogetherAtItsOwnOrder) {
    auto* front = engine::SceneObject::Create("front enemy");
    auto* frontGroup = front->AddComponent<engine::DrawOrderGroup>();
    auto* back = engine::SceneObject::Create("back enemy");
    auto* backGroup = back->AddComponent<engine::DrawOrderGroup>();
    Part(front, 1, 10);  // body
    Part(front, 2, 20);  // health bar above the body
    Part(back, 3, 10);
    Part(back, 4, 20);
    Part(nullptr, 5, 15);  // ungrouped: its own order is its key
    frontGroup->SetSortingOrder(16);
    backGroup->SetSortingOrder(14);
    EXPECT_EQ(Order(), "34512") << "back unit, the loose renderer, then the front unit";
    backGroup->SetSortingOrder(16);
    EXPECT_EQ(Order(), "51234") << "equal groups keep their order and never interleave";
    frontGroup->SetEnabled(false);
    EXPECT_EQ(Order(), "15342") << "without its group a renderer sorts by its own order";
}

TEST_F(DrawOrder, TheNearestGroupAboveARendererHoldsIt) {
    auto* piece = engine::SceneObject::Create("piece");
    piece->AddComponent<engine::DrawOrderGroup>()->SetSortingOrder(5);
    auto* head = engine::SceneObject::Create("head");
    head->GetTransform()->SetParent(piece->GetTransform());
    auto* headGroup = head->AddComponent<engine::DrawOrderGroup>();
    headGroup->SetSortingOrder(100);
    auto* deep = Part(head, 1, 0);
    auto* shallow = Part(piece, 2, 0);
    EXPECT_EQ(engine::DrawOrderGroup::Of(*deep), headGroup);
    EXPECT_EQ(engine::DrawOrderGroup::Of(*shallow), piece->GetComponent<engine::DrawOrderGroup>());
    EXPECT_EQ(Order(), "21");
}

}  // namespace
