// Automatic layout: horizontal and vertical rows (sizes between minimum and preferred, the
// surplus to flexible children, alignment, padding, spacing), grids from a start corner with
// a fixed column count, ignored children, size fitters, and rebuilding after changes.
#include <gtest/gtest.h>

#include "engine/ui/FitToContent.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/LayoutHints.h"
#include "engine/ui/ChildLayout.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/ui/UiWorld.h"

namespace {

using engine::SceneObject;
using engine::LayoutHints;
using engine::LayoutPass;
using engine::RectNode;
using engine::Vector2;
using uitest::UiWorld;

// The screen box of an element: bottom-left and size.
struct Box {
    float x, y, width, height;
    bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Box& box) {
    return out << "(" << box.x << ", " << box.y << ", " << box.width << " x " << box.height << ")";
}

Box BoxOf(const SceneObject* object) {
    auto corners = engine::RectOf(object)->WorldCorners();
    auto round = [](float v) { return std::round(v * 1000.0f) / 1000.0f; };
    return {round(corners[0].x), round(corners[0].y), round(corners[2].x - corners[0].x),
            round(corners[2].y - corners[0].y)};
}

class Layouts : public UiWorld {
protected:
    SceneObject* Child(SceneObject* parent, const char* name, Vector2 size) {
        SceneObject* child = engine::UI::CreateElement(name, parent);
        engine::RectOf(child)->SetSizeDelta(size);
        return child;
    }
    LayoutHints* Sized(SceneObject* object, float preferredWidth, float preferredHeight, float flexibleWidth = -1) {
        auto* element = object->AddComponent<LayoutHints>();
        element->SetPreferredWidth(preferredWidth);
        element->SetPreferredHeight(preferredHeight);
        element->SetFlexibleWidth(flexibleWidth);
        return element;
    }
    void Rebuild(SceneObject* root) { LayoutPass::ForceRebuildLayoutImmediate(engine::RectOf(root)); }
};

TEST_F(Layouts, HorizontalRowSharesTheSurplusByFlexibleSize) {
    SceneObject* row = Element("row", nullptr, {0, 0}, {600, 100});
    auto* group = row->AddComponent<engine::RowLayout>();
    group->SetPadding({10, 10, 5, 5});
    group->SetSpacing(20);
    group->SetChildForceExpandWidth(false);
    SceneObject* a = Child(row, "a", {1, 1});
    SceneObject* b = Child(row, "b", {1, 1});
    SceneObject* c = Child(row, "c", {1, 1});
    Sized(a, 100, -1);
    Sized(b, 200, -1);
    LayoutHints* flexible = Sized(c, 50, -1, 1);
    Rebuild(row);
    // 600 - 410 preferred leaves 190 for the one flexible child; heights fill the padding.
    EXPECT_EQ(BoxOf(a), (Box{10, 5, 100, 90}));
    EXPECT_EQ(BoxOf(b), (Box{130, 5, 200, 90}));
    EXPECT_EQ(BoxOf(c), (Box{350, 5, 240, 90}));
    EXPECT_FLOAT_EQ(group->PreferredWidth(), 410.0f);

    // Without flexible sizes the row is aligned as a block.
    flexible->SetFlexibleWidth(-1);
    group->SetChildAlignment(engine::TextAlign::MiddleCenter);
    group->SetChildForceExpandHeight(false);
    Sized(a, 100, 40)->SetLayoutPriority(2);
    Rebuild(row);
    EXPECT_EQ(BoxOf(a), (Box{105, 30, 100, 40}));
    EXPECT_EQ(BoxOf(b), (Box{225, 50, 200, 0}));
    EXPECT_EQ(BoxOf(c), (Box{445, 50, 50, 0}));

    // Too little room: sizes go from preferred down toward the minimum.
    engine::RectOf(row)->SetSizeDelta({220, 100});
    a->GetComponents<LayoutHints>()[0]->SetMinWidth(50);
    b->GetComponent<LayoutHints>()->SetMinWidth(50);
    Rebuild(row);
    // Minimum total 20 + 50 + 50 + 0 + 2 x 20 = 160, preferred 410: each child moves as far
    // from its minimum toward its preferred size as the room allows.
    float t = (220.0f - 160.0f) / (410.0f - 160.0f);
    EXPECT_NEAR(BoxOf(a).width, 50 + 50 * t, 1e-3f);
    EXPECT_NEAR(BoxOf(b).width, 50 + 150 * t, 1e-3f);
}

TEST_F(Layouts, VerticalColumnPlacesChildrenOfTheirOwnSize) {
    SceneObject* column = Element("column", nullptr, {0, 0}, {300, 600});
    auto* group = column->AddComponent<engine::ColumnLayout>();
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    group->SetSpacing(10);
    group->SetChildAlignment(engine::TextAlign::UpperRight);
    SceneObject* first = Child(column, "first", {100, 50});
    SceneObject* second = Child(column, "second", {200, 80});
    Rebuild(column);
    EXPECT_EQ(BoxOf(first), (Box{200, 550, 100, 50}));
    EXPECT_EQ(BoxOf(second), (Box{100, 460, 200, 80}));

    first->AddComponent<LayoutHints>()->SetIgnoreLayout(true);
    Rebuild(column);
    EXPECT_EQ(BoxOf(second), (Box{100, 520, 200, 80})) << "an ignored child leaves its place";
    EXPECT_EQ(BoxOf(first), (Box{200, 550, 100, 50})) << "and is itself left alone";

    group->SetReverseArrangement(true);
    first->GetComponent<LayoutHints>()->SetIgnoreLayout(false);
    Rebuild(column);
    EXPECT_EQ(BoxOf(second), (Box{100, 520, 200, 80}));
    EXPECT_EQ(BoxOf(first), (Box{200, 460, 100, 50}));
}

TEST_F(Layouts, GridFillsFromItsStartCornerAlongItsStartAxis) {
    struct Case {
        const char* name;
        engine::GridLayout::Corner corner;
        engine::GridLayout::StartAxis axis;
        Box first, fourth;  // children 0 and 3 of five, two fixed columns, 100 x 100 cells
    };
    using Grid = engine::GridLayout;
    using Corner = Grid::Corner;
    const auto rows = Grid::StartAxis::Horizontal;
    const auto columns = Grid::StartAxis::Vertical;
    const Case cases[] = {
        {"upper left, rows", Corner::UpperLeft, rows, {0, 200, 100, 100}, {100, 100, 100, 100}},
        {"upper right, rows", Corner::UpperRight, rows, {100, 200, 100, 100}, {0, 100, 100, 100}},
        {"lower left, rows", Corner::LowerLeft, rows, {0, 0, 100, 100}, {100, 100, 100, 100}},
        {"lower right, rows", Corner::LowerRight, rows, {100, 0, 100, 100}, {0, 100, 100, 100}},
        {"upper left, columns", Corner::UpperLeft, columns, {0, 200, 100, 100}, {100, 200, 100, 100}},
    };
    SceneObject* grid = Element("grid", nullptr, {0, 0}, {300, 300});
    auto* layout = grid->AddComponent<Grid>();
    layout->SetConstraint(Grid::Constraint::FixedColumnCount);
    layout->SetConstraintCount(2);
    SceneObject* children[5];
    for (auto& child : children) child = Child(grid, "cell", {10, 10});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layout->SetStartCorner(c.corner);
        layout->SetStartAxis(c.axis);
        Rebuild(grid);
        EXPECT_EQ(BoxOf(children[0]), c.first);
        EXPECT_EQ(BoxOf(children[3]), c.fourth);
    }

    // Centred as a block with spacing and padding; a fitter sizes the grid to two columns.
    layout->SetStartCorner(Grid::Corner::UpperLeft);
    layout->SetStartAxis(Grid::StartAxis::Horizontal);
    layout->SetSpacing({10, 20});
    layout->SetPadding({5, 5, 5, 5});
    auto* fitter = grid->AddComponent<engine::FitToContent>();
    fitter->SetHorizontalFit(engine::FitToContent::FitMode::PreferredSize);
    fitter->SetVerticalFit(engine::FitToContent::FitMode::PreferredSize);
    Rebuild(grid);
    EXPECT_EQ(engine::RectOf(grid)->Size(), Vector2(220, 350));
    EXPECT_EQ(BoxOf(children[0]), (Box{5, 245, 100, 100}));
    EXPECT_EQ(BoxOf(children[4]), (Box{5, 5, 100, 100}));

    // Flexible grids fit as many columns as the width allows.
    fitter->SetEnabled(false);
    engine::RectOf(grid)->SetSizeDelta({340, 400});
    layout->SetConstraint(Grid::Constraint::Flexible);
    Rebuild(grid);
    EXPECT_EQ(BoxOf(children[2]), (Box{225, 295, 100, 100}));
    EXPECT_EQ(BoxOf(children[3]), (Box{5, 175, 100, 100}));
}

TEST_F(Layouts, FittedListFollowsItsTextsAndChildren) {
    // Without an event system or renderer the canvases still settle their layouts each frame.
    engine::DestroyNow(events->GetSceneObject());
    SceneObject* list = Element("list", nullptr, {0, 0}, {300, 10});
    auto* group = list->AddComponent<engine::ColumnLayout>();
    group->SetChildForceExpandHeight(false);
    group->SetSpacing(4);
    list->AddComponent<engine::FitToContent>()->SetVerticalFit(engine::FitToContent::FitMode::PreferredSize);
    std::vector<engine::TextLabel*> labels;
    for (int i = 0; i < 3; ++i) {
        auto* label = Child(list, "label", {10, 10})->AddComponent<engine::TextLabel>();
        label->SetFontSize(20);
        label->SetText("Hello");
        labels.push_back(label);
    }
    Step();
    // Three lines of 1.2 x 20 and two gaps of 4.
    EXPECT_FLOAT_EQ(engine::RectOf(list)->Size().y, 80.0f);
    EXPECT_EQ(BoxOf(labels[2]->GetSceneObject()), (Box{0, 0, 300, 24}));

    labels[1]->SetText("two\nlines");
    Step();
    EXPECT_FLOAT_EQ(engine::RectOf(list)->Size().y, 104.0f);

    labels[0]->GetSceneObject()->SetActive(false);
    Step();
    EXPECT_FLOAT_EQ(engine::RectOf(list)->Size().y, 76.0f);

    // A child added later is laid out by the next frame too.
    Child(list, "late", {10, 10})->AddComponent<LayoutHints>()->SetPreferredHeight(30);
    Step();
    EXPECT_FLOAT_EQ(engine::RectOf(list)->Size().y, 110.0f);
}

}  // namespace
