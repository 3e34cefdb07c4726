// Tests of the tutorial cover: its cut-out in screen fractions and on the material, touches
// through the cut-out, following the target, and the fades with their turn-arounds.
#include "src/services/Tutorials/CoverImage.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/Material.h"
#include "tests/services/Tutorials/OverlayWorld.h"

namespace {

using namespace tutorialtest;
using Tutorials::CoverImage;

// The tests place a cover over a target button and check what it draws, which touches it takes and
// how it fades. SetCover turns the target's rectangle into a cut-out that must agree in two
// places: the graphic, which decides about touches, and the material, which the shader draws from.
// The fade calls work separately from it and decide whether the graphic is enabled. Frames are
// stepped by hand, since both following the target and fading advance with them.
class CoverImageTest : public OverlayWorld {};

// Rebuilds the rectangle from the four components of the material's vector, so that it can be
// compared with the one the graphic holds.
engine::Rect MaterialRect(const engine::Material& material) {
    const engine::Vector4 v = material.GetVector(CoverImage::KEY_CutoutRect);
    return engine::Rect(v.x, v.y, v.z, v.w);
}

TEST_F(CoverImageTest, StartsHiddenAndDrawsWithItsOwnCutoutMaterial) {
    EXPECT_FALSE(cover->IsOn());
    EXPECT_FALSE(graphic->Enabled());
    EXPECT_FALSE(cover->IsFading());
    ASSERT_NE(cover->GetOverlayMaterial(), nullptr);
    EXPECT_EQ(cover->GetOverlayMaterial()->ShaderName(), CoverImage::ShaderName);
    EXPECT_EQ(graphic->GetMaterial(), cover->GetOverlayMaterial());
    EXPECT_EQ(CoverImage::KEY_CutoutRect, engine::Material::PropertyToId("_CutoutRect"));
    EXPECT_EQ(CoverImage::KEY_EdgeSoftness, engine::Material::PropertyToId("_EdgeSoftness"));

    // An authored material of the cut-out shader is copied, so the original keeps its values.
    struct Case {
        const char* shader;
        bool keepsParameter;
    };
    for (const Case c : {Case{"Falkrim/Tutorials/UICutout", true}, Case{"UI/Default", false}}) {
        SCOPED_TRACE(c.shader);
        auto authored = std::make_shared<engine::Material>(c.shader);
        // A marker that only the authored material carries: finding it on the cover's material
        // proves that the parameters were copied.
        authored->SetFloat("_Tint", 0.25f);
        engine::SceneObject* object = engine::UI::CreateElement("other", canvas->GetSceneObject());
        auto* own = object->AddComponent<Tutorials::CutoutGraphic>();
        // The material has to be set before the cover is added, because the swap is checked right
        // after AddComponent, with no frame in between.
        own->SetMaterial(authored);
        auto* other = object->AddComponent<CoverImage>();
        ASSERT_NE(other->GetOverlayMaterial(), nullptr);
        EXPECT_NE(other->GetOverlayMaterial(), authored);
        EXPECT_EQ(own->GetMaterial(), other->GetOverlayMaterial());
        EXPECT_EQ(other->GetOverlayMaterial()->ShaderName(), CoverImage::ShaderName);
        EXPECT_EQ(other->GetOverlayMaterial()->HasProperty("_Tint"), c.keepsParameter);

        other->SetCover(target, 0.0f, Vector3(0.0f), 0.5f, true);
        // Writing the cut-out into the authored material would give the same hole to everything
        // else that shares it.
        EXPECT_FALSE(authored->HasProperty(CoverImage::KEY_CutoutRect));
    }
}

TEST_F(CoverImageTest, CutoutSpansTheTargetPlusMarginAndOffsetInScreenFractions) {
    // The target covers pixels (200, 300) to (300, 350).
    struct Case {
        const char* what;
        float margin;
        Vector3 offset;
        engine::Rect expected;
    };
    // The margin grows the rectangle on every side and the offset then shifts it: 200 - 10 + 5 =
    // 195 on the left and 350 + 10 - 5 = 355 at the top. An offset of 0.005 on each axis is
    // treated as none.
    const Case cases[] = {
        {"tight", 0.0f, Vector3(0.0f), Fractions(200, 300, 300, 350)},
        {"margin", 10.0f, Vector3(0.0f), Fractions(190, 290, 310, 360)},
        {"margin and offset", 10.0f, Vector3(5, -5, 0), Fractions(195, 285, 315, 355)},
        {"offset too small to count", 0.0f, Vector3(0.005f, 0.005f, 0), Fractions(200, 300, 300, 350)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cover->SetCover(target, c.margin, c.offset, 0.3f, true);
        ExpectRectNear(graphic->MaskRect(), c.expected);
        ExpectRectNear(MaterialRect(*cover->GetOverlayMaterial()), c.expected);
        EXPECT_FLOAT_EQ(cover->GetOverlayMaterial()->GetFloat(CoverImage::KEY_EdgeSoftness), 0.3f);
        EXPECT_TRUE(graphic->HasCutout());
        ExpectRectNear(graphic->Cutout(), c.expected);
    }
    // Setting the cover neither shows it nor changes its fade.
    EXPECT_FALSE(cover->IsOn());
    // Without a target the old hole closes: the whole cover blocks.
    cover->SetCover(nullptr, 0.0f, Vector3(0.0f), 0.0f, true);
    EXPECT_FALSE(graphic->HasCutout());
    cover->CoverFadeIn(true);
    // The point is the middle of the old cut-out, where the touch would reach the button if the
    // hole were still open.
    EXPECT_EQ(TopHit({250, 325}), graphic->GetSceneObject());
}

TEST_F(CoverImageTest, TouchesPassThroughTheCutoutEdgesIncludedAndAreBlockedElsewhere) {
    engine::SceneObject* button = target->GetSceneObject();
    engine::SceneObject* coverObject = graphic->GetSceneObject();
    EXPECT_EQ(TopHit({250, 325}), button) << "a hidden cover takes no touches";

    cover->SetCover(target, 0.0f, Vector3(0.0f), 0.0f, true);
    cover->CoverFadeIn(true);
    struct Case {
        Vector2 point;
        bool through;
    };
    // The points on the edges and two of the corners count as inside; one pixel further out, at
    // 199, 301, 299 or 351, the cover takes the touch.
    const Case cases[] = {
        {{250, 325}, true},  {{200, 325}, true},  {{300, 325}, true},  {{250, 300}, true},
        {{250, 350}, true},  {{200, 300}, true},  {{300, 350}, true},  {{199, 325}, false},
        {{301, 325}, false}, {{250, 299}, false}, {{250, 351}, false}, {{10, 10}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(TopHit(c.point), c.through ? button : coverObject);
    }

    // A cover that does not block lets every touch through.
    cover->SetCover(target, 0.0f, Vector3(0.0f), 0.0f, false);
    EXPECT_EQ(TopHit({10, 10}), nullptr);
    EXPECT_EQ(TopHit({199, 325}), nullptr);
}

TEST_F(CoverImageTest, CutoutFollowsTheTargetOnlyOnceItMovesAUnitOrRescales) {
    cover->SetCover(target, 0.0f, Vector3(0.0f), 0.0f, true);
    cover->CoverFadeIn(true);
    const engine::Rect start = Fractions(200, 300, 300, 350);

    target->SetAnchoredPosition({200.9f, 300.0f});
    Step();
    ExpectRectNear(graphic->MaskRect(), start);
    // The target now spans 200.9 to 300.9, so 300.5 lies on the button but outside the old
    // cut-out, which ends at 300. The cover takes the touch.
    EXPECT_EQ(TopHit({300.5f, 325}), graphic->GetSceneObject()) << "the cut-out stayed where it was";

    // Only 0.1 from the last position but a full unit from 200, where the cut-out was last set.
    // The distance is measured from there, so slow drifting adds up and is followed in the end.
    target->SetAnchoredPosition({201.0f, 300.0f});
    Step();
    ExpectRectNear(graphic->MaskRect(), Fractions(201, 300, 301, 350));

    // The change of 0.005 in scale would widen the target by half a pixel and is ignored; a scale
    // of 2 widens it from 100 to 200 pixels, so the right edge moves from 301 to 401.
    target->SetLocalScale({1.005f, 1.0f, 1.0f});
    Step();
    ExpectRectNear(graphic->MaskRect(), Fractions(201, 300, 301, 350));
    target->SetLocalScale({2.0f, 1.0f, 1.0f});
    Step();
    ExpectRectNear(graphic->MaskRect(), Fractions(201, 300, 401, 350));

    // A faded-out cover forgets its target.
    cover->CoverFadeOut(true);
    EXPECT_EQ(cover->LastTarget(), nullptr);
    target->SetAnchoredPosition({500.0f, 300.0f});
    Step();
    // The target has moved by 299 pixels, yet the cut-out keeps its last place, because nothing is
    // followed any more.
    ExpectRectNear(graphic->MaskRect(), Fractions(201, 300, 401, 350));
}

TEST_F(CoverImageTest, FadesFollowTheEaseCurveOnGameTime) {
    cover->CoverFadeIn(false);
    // Enabled from the first frame of a fade-in, transparent but blocking.
    EXPECT_TRUE(cover->IsOn());
    EXPECT_TRUE(cover->IsFading());
    EXPECT_FLOAT_EQ(Visibility(), 0.0f);
    Step(1);
    // One frame is a quarter of the fade: 3 * 0.0625 - 2 * 0.015625 = 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(Visibility(), 0.15625f, 1e-5f);  // ease-in-out at a quarter: 3t^2 - 2t^3
    Step(1);
    EXPECT_NEAR(Visibility(), 0.5f, 1e-5f);
    Step(2);
    EXPECT_FLOAT_EQ(Visibility(), 1.0f);
    EXPECT_TRUE(cover->IsOn());
    EXPECT_FALSE(cover->IsFading());

    cover->CoverFadeOut(false);
    EXPECT_TRUE(cover->IsFading());
    EXPECT_FLOAT_EQ(Visibility(), 1.0f);
    Step(2);
    // The fade-out runs the same curve downwards, and the curve is symmetric, so the halfway value
    // is again 0.5.
    EXPECT_NEAR(Visibility(), 0.5f, 1e-5f);
    Step(2);
    EXPECT_FALSE(cover->IsOn());
    EXPECT_FALSE(cover->IsFading());
    EXPECT_FLOAT_EQ(Visibility(), 0.0f);

    // At game speed 2 a fade takes half the frames.
    BetterTimer::Timescale = 2.0f;
    cover->CoverFadeIn(false);
    Step(1);
    EXPECT_NEAR(Visibility(), 0.5f, 1e-5f);
    Step(1);
    EXPECT_FALSE(cover->IsFading());
    EXPECT_FLOAT_EQ(Visibility(), 1.0f);

    // Instant fades need no frame.
    cover->CoverFadeOut(true);
    EXPECT_FALSE(cover->IsOn());
    cover->CoverFadeIn(true);
    EXPECT_TRUE(cover->IsOn());
    EXPECT_FALSE(cover->IsFading());
    EXPECT_FLOAT_EQ(Visibility(), 1.0f);
}

TEST_F(CoverImageTest, FadeInTurnsARunningFadeOutAroundButRestartsAFullCover) {
    cover->CoverFadeIn(true);
    cover->CoverFadeOut(false);
    // A whole fade takes 0.5 s, so 0.2 s is 0.4 of it. The curve gives 0.48 - 0.128 = 0.352 there,
    // which leaves a visibility of about 0.648.
    Step(1, 0.2f);
    const float reached = Visibility();
    EXPECT_GT(reached, 0.0f);
    EXPECT_LT(reached, 1.0f);

    cover->CoverFadeIn(false);
    EXPECT_NEAR(Visibility(), reached, 1e-5f) << "continues from the visibility reached";
    // The way back takes as long as the fade-out had run, 0.2 s. After 0.19 s it is still fading,
    // and the next 0.02 s carries it past the end.
    Step(1, 0.19f);
    EXPECT_TRUE(cover->IsFading());
    EXPECT_GT(Visibility(), reached);
    Step(1, 0.02f);
    EXPECT_FALSE(cover->IsFading()) << "done 0.2 s after the turn";
    EXPECT_FLOAT_EQ(Visibility(), 1.0f);

    // Fully on: a fade-in starts again from transparent.
    cover->CoverFadeIn(false);
    EXPECT_TRUE(cover->IsFading());
    EXPECT_FLOAT_EQ(Visibility(), 0.0f);
    // The cover stays enabled although it is transparent again, as at the start of any fade-in.
    EXPECT_TRUE(cover->IsOn());
}

TEST_F(CoverImageTest, FadingOutAHiddenCoverKeepsItHidden) {
    // Fading out from full would flash the dimming on and block touches for a whole fade.
    cover->CoverFadeOut(false);
    // Checked before any frame has run: the call itself must leave the cover off, not merely end
    // that way after a fade.
    EXPECT_FALSE(cover->IsOn());
    EXPECT_FALSE(cover->IsFading());
    EXPECT_FLOAT_EQ(Visibility(), 0.0f);
    EXPECT_EQ(TopHit({10, 10}), nullptr);
    // One more frame shows that no fade was left waiting to switch the cover on later.
    Step(1);
    EXPECT_FALSE(cover->IsOn());
}

}  // namespace
