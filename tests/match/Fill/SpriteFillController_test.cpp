// Fill display: every property write pushes type, direction, amount, size and draw mode to the
// sprite's own drawing parameters, leaving the renderer's other parameters alone.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/SceneObject.h"
#include "engine/render/ParameterBlock.h"
#include "engine/render/Renderers.h"
#include "src/match/Fill/SpriteFillController.h"
#include "tests/support/HeadlessWorld.h"

namespace {

namespace Fill = engine::FillParameters;
using Type = SpriteFillController::FillType;
using Direction = SpriteFillController::FillDirection;

// Each test starts from one object that holds a sprite renderer and a fill controller. It writes
// through the controller and reads the outcome in two places: the controller's getters for the
// stored value, and the renderer's parameter block for the pushed one.
class SpriteFillControllerTest : public testsupport::HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        object = engine::SceneObject::Create("health bar");
        sprite = object->AddComponent<engine::SpriteRenderer>();
        // The sides differ so that a swapped width and height would show up in the pushed
        // SpriteSize.
        sprite->size = {2.0f, 0.5f};
        fill = object->AddComponent<SpriteFillController>();
    }

    // Asks the renderer anew on each call, so it also reflects a block that a test has replaced.
    // It needs the sprite made by SetUp.
    const engine::ParameterBlock& Pushed() const { return sprite->Parameters(); }

    engine::SceneObject* object = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    SpriteFillController* fill = nullptr;
};

TEST_F(SpriteFillControllerTest, AFreshControllerIsFullWithoutAFillTypeAndPushesNothing) {
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
    EXPECT_EQ(fill->Type(), Type::None);
    EXPECT_EQ(fill->Direction(), Direction::RightOrUp);
    // Adding the controller must not push by itself; the first push comes from a write or a
    // refresh.
    EXPECT_TRUE(Pushed().IsEmpty());
}

TEST_F(SpriteFillControllerTest, AWritePushesEveryParameterAndKeepsTheOthers) {
    engine::ParameterBlock authored;
    // Border and _Tint are seeded before the first write, because a push that began from an empty
    // block would lose both.
    authored.SetVector(Fill::Border, {0.1f, 0.2f, 0.3f, 0.4f});
    authored.SetFloat("_Tint", 0.75f);
    sprite->SetParameters(authored);

    fill->SetType(Type::Radial);
    fill->SetDirection(Direction::LeftOrDown);
    fill->SetFillAmount(0.25f);

    EXPECT_EQ(fill->Type(), Type::Radial);
    EXPECT_EQ(fill->Direction(), Direction::LeftOrDown);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.25f);
    // The enums reach the renderer as floats, Radial as 3 and LeftOrDown as 1, so renumbering
    // either enum changes what is drawn.
    EXPECT_FLOAT_EQ(Pushed().GetFloat(Fill::Type), 3.0f);
    EXPECT_FLOAT_EQ(Pushed().GetFloat(Fill::Direction), 1.0f);
    EXPECT_FLOAT_EQ(Pushed().GetFloat(Fill::Amount), 0.25f);
    EXPECT_EQ(Pushed().GetVector(Fill::SpriteSize), engine::Vector4(2.0f, 0.5f, 0.0f, 0.0f));
    // A simple sprite: draw mode 0 and the border it had.
    ASSERT_TRUE(Pushed().HasProperty(Fill::DrawMode));
    // The presence check before this makes the zero a pushed value rather than an absent one.
    EXPECT_FLOAT_EQ(Pushed().GetFloat(Fill::DrawMode), 0.0f);
    EXPECT_EQ(Pushed().GetVector(Fill::Border), engine::Vector4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_FLOAT_EQ(Pushed().GetFloat("_Tint"), 0.75f);
}

TEST_F(SpriteFillControllerTest, WritingTheSameValueAgainStillPushes) {
    struct Case {
        const char* name;
        std::function<void()> write;
    } cases[] = {
        {"type", [&] { fill->SetType(fill->Type()); }},
        {"direction", [&] { fill->SetDirection(fill->Direction()); }},
        {"amount", [&] { fill->SetFillAmount(fill->FillAmount()); }},
        {"update", [&] { fill->_UpdateRenderer(); }},
    };
    // These differ from the fresh values None and 1, so the checks in the loop cannot pass on
    // defaults.
    fill->SetType(Type::Horizontal);
    fill->SetFillAmount(0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied in each round, so what the previous case pushed cannot satisfy the checks of
        // this one.
        sprite->SetParameters(engine::ParameterBlock{});  // someone else cleared them
        c.write();
        // Every writer has to bring back the whole set: the direction case, for example, must
        // restore type 1 and amount 0.5 although it touches neither. A setter that returned early
        // on an equal value would leave the block empty.
        EXPECT_FLOAT_EQ(Pushed().GetFloat(Fill::Type), 1.0f);
        EXPECT_FLOAT_EQ(Pushed().GetFloat(Fill::Amount), 0.5f);
        EXPECT_EQ(Pushed().GetVector(Fill::SpriteSize), engine::Vector4(2.0f, 0.5f, 0.0f, 0.0f));
    }
}

TEST_F(SpriteFillControllerTest, SpritesFillApartAndARefreshTakesTheSizeAsDrawnNow) {
    auto* other = engine::SceneObject::Create("reload ring");
    auto* otherSprite = other->AddComponent<engine::SpriteRenderer>();
    auto* otherFill = other->AddComponent<SpriteFillController>();
    // Two different amounts: if the sprites shared one block, the second write would turn the
    // first sprite's 0.2 into 0.9.
    fill->SetFillAmount(0.2f);
    otherFill->SetFillAmount(0.9f);
    EXPECT_FLOAT_EQ(Pushed().GetFloat(Fill::Amount), 0.2f);
    EXPECT_FLOAT_EQ(otherSprite->Parameters().GetFloat(Fill::Amount), 0.9f);

    // The new size is set on the sprite, not through the controller, so the test asks for a
    // refresh before it expects 3 x 1 in the block.
    sprite->size = {3.0f, 1.0f};
    fill->_UpdateRenderer();
    EXPECT_EQ(Pushed().GetVector(Fill::SpriteSize), engine::Vector4(3.0f, 1.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(Pushed().GetFloat(Fill::Amount), 0.2f);
}

TEST_F(SpriteFillControllerTest, WithoutASpriteRendererTheValuesAreKeptAndTheFaultReportedOnce) {
    auto* bare = engine::SceneObject::Create("bare");
    auto* bareFill = bare->AddComponent<SpriteFillController>();
    // The capture has to exist before the first write, or the single warning would be missed.
    testsupport::LogCapture log;
    bareFill->SetFillAmount(0.4f);
    bareFill->SetFillAmount(0.3f);
    EXPECT_FLOAT_EQ(bareFill->FillAmount(), 0.3f);
    int warnings = 0;
    for (const auto& entry : log.Entries()) {
        if (entry.type == engine::ConsoleLevel::Warning) ++warnings;
    }
    EXPECT_EQ(warnings, 1);

    // A renderer added later is found at the next push.
    auto* lateSprite = bare->AddComponent<engine::SpriteRenderer>();
    // The refresh carries the last stored amount, 0.3, so values written while there was no
    // renderer are not lost.
    bareFill->_UpdateRenderer();
    EXPECT_FLOAT_EQ(lateSprite->Parameters().GetFloat(Fill::Amount), 0.3f);
}

}  // namespace
