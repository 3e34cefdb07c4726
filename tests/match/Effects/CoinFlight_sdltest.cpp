// A coin flight as the player sees it: the content's flight drawn by the SDL front end over
// the screen, its coin on its way from where the gain happened towards the cash counter.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/json/Json.h"
#include "engine/templates/SceneTemplate.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/match/Effects/CoinsEffect.h"
#include "src/match/Pooling/PoolsManager.h"
#include "tests/engine/sdl/ScreenshotFixture.h"

namespace {

// Renders a one-coin flight built from the real content template and checks two pixels of the
// resulting frame. The fixture registers the asset types and points the asset root at the default
// content. The test then builds a pool from inline JSON, launches the coin, steps the clock and
// compares the picture with the position the coin's transform reports.
const engine::Color CoinRim{0.788f, 0.588f, 0.165f, 1.0f};

class CoinFlightScreenshot : public testsupport::ScreenshotTest {
protected:
    void SetUp() override {
        ScreenshotTest::SetUp();
        GameDataSetup::RegisterAssetTypes();
        engine::SceneTemplate::RegisterType();
        previousRoot = engine::Assets::ContentRoot();
        engine::Assets::SetContentRoot(engine::Assets::DefaultContentRoot());
    }
    void TearDown() override {
        // The content root is static state, so the path saved in SetUp has to go back or later
        // tests would load from this one's.
        engine::Assets::SetContentRoot(previousRoot);
        ScreenshotTest::TearDown();
    }
    std::filesystem::path previousRoot;
};

TEST_F(CoinFlightScreenshot, TheCoinFliesFromTheGainTowardsTheCounter) {
    // The manager's field refers to the pool by the id "coins", and Clone has to run before
    // PoolsManager is asked for that pool.
    engine::SceneTemplate::Read(engine::Json::Parse(R"({"Name":"Pools","Components":[
        {"Type":"PoolsManager","Fields":{"CoinsEffectPool":"coins"}}],"Children":[{"Name":"Coins","Components":[
        {"Type":"CoinsEffectPool","Id":"coins","Fields":{"_template":"Templates/Effects/CoinsFlight"}}]}]})"),
                                "Templates/ScreenshotPools")
        ->Clone();
    engine::Canvas* canvas = engine::UI::CreateCanvas("Interface");
    engine::SceneObject* counter = Element(canvas->GetSceneObject(), "Counter", {200, 420}, {40, 40});
    CoinsEffect* flight = PoolsManager::CoinsEffectPool()->Get3D(canvas->GetTransform(), engine::RectOf(counter),
                                                                 {60, 100, 0}, 1, {});
    ASSERT_NE(flight, nullptr);
    Step(15);  // a quarter of a second into its flight
    engine::Transform* coin = nullptr;
    // An amount of 1 flies a single coin, so the active child is taken to be it.
    for (engine::Transform* child : flight->GetTransform()->Children())
        if (child->GetSceneObject()->ActiveSelf()) coin = child;
    ASSERT_NE(coin, nullptr);
    const engine::Vector3 at = coin->Position();
    EXPECT_GT(at.x, 70.0f) << "on its way right";
    EXPECT_GT(at.y, 110.0f) << "and up";

    const engine::RgbaImage image = Draw();
    if (const char* out = std::getenv("HEXGUARD_SCREENSHOT_OUT")) engine::WritePng(out, image);
    // Sampling at the coin's own position keeps the check independent of the exact flight curve.
    ExpectPixels(image, {{{at.x, at.y}, CoinRim, "the coin's middle"}, {{60.0f, 100.0f}, Background, "it has left the start"}},
                 8);
}

}  // namespace
