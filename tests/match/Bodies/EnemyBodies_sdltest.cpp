// Enemies as the player sees them on a board: the real enemy templates drawn by the SDL front
// end, hex stacks whose columns stand as high as their health and bosses with their bodies,
// each with its health bar on top, probed where the columns, the bars and the bodies must show.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/json/Json.h"
#include "engine/templates/SceneTemplate.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/match/Bodies/HexStack.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Health/Health.h"
#include "tests/engine/sdl/ScreenshotFixture.h"

namespace {

constexpr float PixelsPerUnit = 480.0f / 16.0f;  // an orthographic size of 8 on 480 pixels
// The hex's top face (its inner hex), the health bar's fill and back, as the sprites draw them.
const engine::Color HexInner{0.86f, 0.86f, 0.88f, 1.0f};
const engine::Color BarGreen{0.247f, 0.639f, 0.302f, 1.0f};
const engine::Color Ink{0.106f, 0.122f, 0.165f, 1.0f};
const engine::Color BossInner{0.82f, 0.82f, 0.85f, 1.0f};

engine::Color Tinted(const engine::Color& a, const engine::Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, 1.0f}; }

class EnemyBodiesScreenshot : public testsupport::ScreenshotTest {
protected:
    void SetUp() override {
        ScreenshotTest::SetUp();
        GameDataSetup::RegisterAssetTypes();
        engine::SceneTemplate::RegisterType();
        previousRoot = engine::Assets::ContentRoot();
        engine::Assets::SetContentRoot(engine::Assets::DefaultContentRoot());
    }
    void TearDown() override {
        engine::Assets::SetContentRoot(previousRoot);
        ScreenshotTest::TearDown();
    }

    static void BuildPools() {
        engine::SceneTemplate::Read(engine::Json::Parse(R"({"Name":"Pools","Components":[
            {"Type":"PoolsManager","Fields":{"HexPool":"hexes"}}],"Children":[{"Name":"Hexes","Components":[
            {"Type":"HexPool","Id":"hexes","Fields":{"_template":"Templates/Effects/Hex","_maxPoolSize":100}}]}]})"),
                                    "Templates/ScreenshotPools")
            ->Clone();
    }

    // An enemy of the content's templates at a board position, set up with its health and colour.
    static EnemyBase* Place(const char* name, engine::Vector3 at, float health, engine::Color color) {
        const auto tree = engine::Assets::Load<engine::SceneTemplate>(std::string("Templates/Enemies/") + name);
        EXPECT_NE(tree, nullptr) << name;
        if (!tree) return nullptr;
        engine::SceneObject* object = tree->Clone();
        auto* enemy = object->GetComponent<EnemyBase>();
        EXPECT_NE(enemy, nullptr) << name;
        enemy->TakeFromPool();
        enemy->Setup(0, health, color, 1, false, 1.0f);
        object->GetTransform()->SetPosition(at);
        return enemy;
    }

    engine::Vector2 Screen(float x, float z) const {
        return {static_cast<float>(Width) / 2.0f + x * PixelsPerUnit, static_cast<float>(Height) / 2.0f + z * PixelsPerUnit};
    }

    std::filesystem::path previousRoot;
};

TEST_F(EnemyBodiesScreenshot, StacksStandAsHighAsTheirHealthUnderTheirBarsBesideABoss) {
    const auto board = engine::Assets::Load<engine::SceneTemplate>("Boards/Campaign/stage_01");
    ASSERT_NE(board, nullptr);
    board->Clone();
    BuildPools();

    const engine::Color blue{0.23f, 0.51f, 0.84f, 1.0f};
    const engine::Color orange{0.91f, 0.45f, 0.23f, 1.0f};
    const engine::Color red{0.82f, 0.27f, 0.23f, 1.0f};
    EnemyBase* full = Place("Basic_Green", {-2.0f, 0.0f, -2.5f}, 80.0f, blue);
    EnemyBase* half = Place("Basic_Green", {0.0f, 0.0f, -2.5f}, 80.0f, orange);
    EnemyBase* boss = Place("Boss_Red", {1.5f, 0.0f, 1.5f}, 300.0f, red);
    ASSERT_TRUE(full && half && boss);
    Step(30);  // the spawn scaling and its pulse are over
    half->GetSceneObject()->GetComponent<Health>()->Damage(40.0f, "weapons.ball", DamageType::None);
    Step(240);  // the pulse, the bar's damping
    ASSERT_EQ(static_cast<HexStack*>(full)->HexCount(), 8);
    ASSERT_EQ(static_cast<HexStack*>(half)->HexCount(), 4);

    const engine::RgbaImage image = Draw();
    if (const char* out = std::getenv("HEXGUARD_SCREENSHOT_OUT")) engine::WritePng(out, image);

    // Hex i of a column stands 0.12 above the one below; its top face's middle is 0.05 above its
    // place. The bar's middle is 0.32 above the column's height (0.12 per hex).
    const float fullTop = -2.5f + 0.12f * 7 + 0.05f;
    const float halfTop = -2.5f + 0.12f * 3 + 0.05f;
    const float fullBar = -2.5f + 0.32f + 0.12f * 8;
    const float halfBar = -2.5f + 0.32f + 0.12f * 4;
    ExpectPixels(image, {
                            {Screen(-2.0f, fullTop), Tinted(HexInner, blue), "the full column's top hex, in its colour"},
                            {Screen(0.0f, halfTop), Tinted(HexInner, orange), "the hit column is half as high"},
                            {Screen(-2.0f, fullBar), BarGreen, "a full bar is green across"},
                            {Screen(-1.76f, fullBar), BarGreen, "to its right end"},
                            {Screen(-0.2f, halfBar), BarGreen, "the hit one's left half is green"},
                            {Screen(0.22f, halfBar), Ink, "and its right half shows the bar's back"},
                            {Screen(1.5f, 1.5f - 0.066f), Tinted(BossInner, red), "the boss's body in its colour"},
                        },
                 6);
    const engine::Vector2 aboveHalf = Screen(0.0f, fullTop);
    EXPECT_FALSE(Near(Probe(image, static_cast<int>(aboveHalf.x), static_cast<int>(aboveHalf.y)), Tinted(HexInner, orange), 6))
        << "no hex of the hit column stands where the full one's top is";
}

}  // namespace
