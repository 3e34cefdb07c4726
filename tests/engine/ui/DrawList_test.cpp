// The draw list a renderer reads: draw order across canvases and the tree, colours with
// opacity groups and tints, fills, masks, an image's cut-out, text runs and custom quads.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/ui/UiWorld.h"

namespace {

using engine::Color;
using engine::Image;
using engine::UIDrawItem;
using engine::UIDrawKind;
using engine::Vector2;
using uitest::UiWorld;

// Builds small scenes, collects their draw list and compares the items with what a renderer should
// read. Picture gives an element's sprite the same text as its name, so Sprites can turn a list
// into names in draw order. Collect fills a new list on every call, which lets a test change an
// element and collect again to see just the new state. Item bounds are in screen pixels.
class DrawLists : public UiWorld {
protected:
    std::vector<UIDrawItem> Collect() {
        std::vector<UIDrawItem> items;
        engine::UI::CollectDrawList(items);
        return items;
    }
    Image* Picture(const char* sprite, engine::SceneObject* parent, Vector2 position, Vector2 size) {
        auto* image = ElementWith<Image>(sprite, parent, position, size);
        image->SetSprite(sprite);
        return image;
    }
    static std::vector<std::string> Sprites(const std::vector<UIDrawItem>& items) {
        std::vector<std::string> sprites;
        for (const auto& item : items) sprites.emplace_back(item.sprite);
        return sprites;
    }
};

TEST_F(DrawLists, OrderFollowsCanvasesAndTheTree) {
    Picture("back", nullptr, {0, 0}, {100, 100});
    Image* front = Picture("front", nullptr, {0, 0}, {100, 100});
    Picture("child", front->GetSceneObject(), {0, 0}, {10, 10});
    // The canvases are made in another order than they are drawn: "bottom" comes last but has the
    // lowest sorting order, so its picture leads the list. The fixture's own canvas falls between
    // the two.
    engine::Canvas* top = engine::UI::CreateCanvas("top");
    top->SetSortingOrder(1);
    Picture("popup", top->GetSceneObject(), {0, 0}, {10, 10});
    engine::Canvas* bottom = engine::UI::CreateCanvas("bottom");
    bottom->SetSortingOrder(-1);
    Picture("backdrop", bottom->GetSceneObject(), {0, 0}, {10, 10});
    Image* hidden = Picture("hidden", nullptr, {0, 0}, {10, 10});
    // Inactive objects add no item, so the indices below count only the five visible pictures.
    hidden->GetSceneObject()->SetActive(false);

    auto items = Collect();
    EXPECT_EQ(Sprites(items), (std::vector<std::string>{"backdrop", "back", "front", "child", "popup"}));
    EXPECT_EQ(items[1].objectId, engine::SceneObject::Find("back")->InstanceId());
    EXPECT_EQ(items[4].sortingOrder, 1);
    // Corners 0 and 2 are opposite ends of the rectangle, its smallest and its largest point.
    EXPECT_EQ(items[2].corners[0], Vector2(0, 0));
    EXPECT_EQ(items[2].corners[2], Vector2(100, 100));
    EXPECT_EQ(items[2].bounds, engine::Rect(0, 0, 100, 100));
}

TEST_F(DrawLists, ColourCarriesGroupsTintAndFill) {
    engine::SceneObject* panel = Element("panel", nullptr, {0, 0}, {500, 500});
    // The groups multiply: the bar's 0.8 times 0.5 from this one and 0.5 from the inner one gives
    // an alpha of 0.2.
    panel->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    engine::SceneObject* inner = Element("inner", panel, {0, 0}, {500, 500});
    inner->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    Image* bar = Picture("bar", inner, {0, 0}, {200, 20});
    bar->SetColor(Color(1, 0, 0, 0.8f));
    bar->SetType(engine::ImageMode::Filled);
    bar->SetFillMethod(engine::FillKind::Horizontal);
    bar->SetFillAmount(1.7f);
    // A duration of 0 puts the tint in place at once, with no frame needed. It halves the red from
    // 1 to 0.5 and, with an alpha of 1, leaves the opacity alone.
    bar->CrossFadeColor(Color(0.5f, 0.5f, 0.5f, 1), 0.0f, true, true);
    Image* gone = Picture("gone", inner, {0, 0}, {10, 10});
    gone->SetColor(Color(1, 1, 1, 0));

    auto items = Collect();
    ASSERT_EQ(items.size(), 1u) << "fully transparent items are left out";
    EXPECT_EQ(items[0].color, Color(0.5f, 0, 0, 0.8f * 0.25f));
    EXPECT_EQ(items[0].imageType, engine::ImageMode::Filled);
    EXPECT_FLOAT_EQ(items[0].fillAmount, 1.0f) << "fill amounts are clamped";

    // The outer group no longer counts, so the alpha rises to 0.8 * 0.5 = 0.4.
    inner->GetComponent<engine::CanvasGroup>()->SetIgnoreParentGroups(true);
    items = Collect();
    EXPECT_FLOAT_EQ(items[0].color.a, 0.8f * 0.5f);
    bar->SetFillAmount(0.0f);
    EXPECT_TRUE(Collect().empty()) << "an empty fill draws nothing";
}

TEST_F(DrawLists, MasksClipTheirChildren) {
    engine::SceneObject* viewport = Element("viewport", nullptr, {100, 100}, {200, 200});
    viewport->AddComponent<engine::RectClip>();
    Picture("inside", viewport, {50, 50}, {50, 50});
    // Positions are relative to the viewport, which covers 100 to 300 on both axes. This picture
    // spans 250 to 350, so it crosses the edge: it stays in the list and leaves the cutting to the
    // clip rectangle. The next starts at x 400 and is dropped altogether.
    Picture("across", viewport, {150, 150}, {100, 100});
    Picture("outside", viewport, {300, 0}, {50, 50});
    auto items = Collect();
    EXPECT_EQ(Sprites(items), (std::vector<std::string>{"inside", "across"}));
    for (const auto& item : items) {
        EXPECT_TRUE(item.clipped);
        EXPECT_EQ(item.clipRect, engine::Rect(100, 100, 200, 200));
    }
}

TEST_F(DrawLists, CutoutLeavesAHoleFramedByFourQuads) {
    Image* cover = Picture("cover", nullptr, {0, 0}, {1080, 1920});
    cover->SetColor(Color(0, 0, 0, 0.6f));
    // The rectangle is in fractions of the 1080 x 1920 picture: x 270 to 810 and y 480 to 960, a
    // hole of 540 x 480 pixels.
    cover->SetCutout(engine::Rect(0.25f, 0.25f, 0.5f, 0.25f), 0.1f);
    auto items = Collect();
    ASSERT_EQ(items.size(), 4u);
    // Two strips over the full width, y 0 to 480 and y 960 to 1920, then the pieces left and right
    // of the hole. The comparison goes by index, so this order is part of what is checked.
    const engine::Rect expected[4] = {{0, 0, 1080, 480}, {0, 960, 1080, 960}, {0, 480, 270, 480}, {810, 480, 270, 480}};
    float area = 0.0f;
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(items[i].bounds.x, expected[i].x, 1e-2f) << i;
        EXPECT_NEAR(items[i].bounds.y, expected[i].y, 1e-2f) << i;
        EXPECT_NEAR(items[i].bounds.width, expected[i].width, 1e-2f) << i;
        EXPECT_NEAR(items[i].bounds.height, expected[i].height, 1e-2f) << i;
        // Each quad shows only its own share of the picture, so the picture isn't squeezed into
        // the quads.
        EXPECT_NEAR(items[i].uv.width, expected[i].width / 1080, 1e-4f) << i;
        area += items[i].bounds.width * items[i].bounds.height;
    }
    // The four areas add up to the picture less the hole, so together they neither overlap nor
    // leave a gap.
    EXPECT_NEAR(area, 1080.0f * 1920.0f - 540.0f * 480.0f, 1.0f);
    // The second strip starts at y 960, halfway up the 1920.
    EXPECT_NEAR(items[1].uv.y, 0.5f, 1e-4f);
}

TEST_F(DrawLists, AnImageCarriesItsOwnCopyOfAMaterial) {
    auto shared = std::make_shared<engine::Material>("Overlay/Cutout");
    shared->SetFloat("_EdgeSoftness", 0.2f);
    Image* first = Picture("first", nullptr, {0, 0}, {10, 10});
    Image* second = Picture("second", nullptr, {0, 0}, {10, 10});
    first->SetMaterial(shared);
    // The second works on a copy, so its values stay its own.
    auto own = std::make_shared<engine::Material>(*shared);
    // Set through the id and read back below by name; both have to lead to the same property.
    own->SetVector(engine::Material::PropertyToId("_CutoutRect"), {0.1f, 0.2f, 0.3f, 0.4f});
    own->SetFloat("_EdgeSoftness", 0.5f);
    second->SetMaterial(own);
    EXPECT_FLOAT_EQ(shared->GetFloat("_EdgeSoftness"), 0.2f);
    EXPECT_FALSE(shared->HasProperty("_CutoutRect"));
    EXPECT_EQ(own->GetVector("_CutoutRect"), engine::Vector4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(own->ShaderName(), "Overlay/Cutout");
    // A float that was never set reads as 0 and raises no error.
    EXPECT_FLOAT_EQ(own->GetFloat("_Missing"), 0.0f);

    auto items = Collect();
    ASSERT_EQ(items.size(), 2u);
    // Compared by address: the list hands on the very object the image was given, not one more
    // copy.
    EXPECT_EQ(items[0].material, shared.get());
    EXPECT_EQ(items[1].material, own.get());
}

TEST_F(DrawLists, TextRunsInScreenPixels) {
    // Everything measured in canvas units doubles on screen: the font size of 20 becomes 40, the
    // fixed advance of 10 becomes 20.
    canvas->SetScaleFactor(2.0f);
    engine::SceneObject* object = Element("label", nullptr, {0, 0}, {200, 50});
    auto* label = object->AddComponent<engine::RichTextLabel>();
    label->SetFontSize(20);
    label->SetFont("Title");
    label->SetColor(Color(1, 1, 1, 0.5f));
    // The tags split the text into two runs, since colour and spacing differ between them. "BC" is
    // two characters of 20 pixels each, so its run is 40 wide and starts where "A" ends.
    label->SetText("<color=#00FF00>A</color><mspace=10>BC</mspace>");
    auto items = Collect();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].kind, UIDrawKind::Text);
    EXPECT_EQ(items[0].text, "A");
    EXPECT_EQ(items[0].font, "Title");
    EXPECT_EQ(items[0].color, Color(0, 1, 0, 0.5f)) << "a tag's colour keeps the label's alpha as its limit";
    EXPECT_FLOAT_EQ(items[0].fontSize, 40.0f);
    EXPECT_EQ(items[1].text, "BC");
    EXPECT_FLOAT_EQ(items[1].monospace, 20.0f);
    EXPECT_NEAR(items[1].bounds.x, items[0].bounds.XMax(), 1e-3f);
    EXPECT_FLOAT_EQ(items[1].bounds.width, 40.0f);
}

TEST_F(DrawLists, ElementsCanDrawTheirOwnQuads) {
    // A bar of three segments instead of one picture.
    struct Segments : engine::Graphic {
        void PopulateDrawItems(const engine::UIDrawContext& context, std::vector<UIDrawItem>& out) const override {
            for (int i = 0; i < 3; ++i) {
                UIDrawItem item;
                item.kind = UIDrawKind::Quad;
                // DrawColor is the element's colour after its tint, so custom quads fade like
                // ordinary pictures.
                item.color = DrawColor();
                // The rectangle is relative to the element. The third starts at 2 * 40 = 80, which
                // lands at x 180 for an element placed at 100. A quad that _FillQuad turns down is
                // not added.
                if (_FillQuad(context, engine::Rect(i * 40.0f, 0, 30, 10), item)) out.push_back(item);
            }
        }
    };
    Element("segments", nullptr, {100, 100}, {120, 10})->AddComponent<Segments>();
    auto items = Collect();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2].bounds, engine::Rect(180, 100, 30, 10));
}

}  // namespace
