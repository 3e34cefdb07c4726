// The fixture of the screen and popup tests: a headless world with a fresh store and progress
// store, a recording analytics provider, headless sound and haptics, no general settings asset,
// and a test popup with a background, a content rectangle and three extras.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/haptics/Haptics.h"
#include "engine/math/Curve.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "src/core/BetterTimer.h"
#include "src/core/DesignAssetRegistry.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Design/Meta/GeneralSettings.h"
#include "src/gamedata/Screens/AudioEffects.h"
#include "src/gamedata/Screens/PopupBase.h"
#include "src/gamedata/Screens/ScreenBase.h"
#include "src/services/AnalyticsManager.h"
#include "src/services/Audio/AudioManager.h"
#include "src/services/Haptics/HapticsManager.h"
#include "tests/support/FakeAnalyticsProvider.h"
#include "tests/support/FakeClock.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/LogRecorders.h"
#include "tests/support/TempContent.h"
#include "tests/support/TempStore.h"

namespace testsupport {

// Records its hooks, each with whether the popup was open when it ran.
class TestPopup : public PopupBase {
public:
    std::string name = "popup.test";
    std::vector<std::string> calls;

    std::string AnalyticsScreenName() const override { return name; }
    void AfterScreenOpen(bool wasOpen) override {
        calls.push_back(std::string("open ") + (wasOpen ? "true" : "false") + (IsOpen() ? " active" : " inactive"));
    }
    void OnHide() override { calls.push_back(std::string("hide") + (IsOpen() ? " active" : " inactive")); }
};

class TestScreen : public ScreenBase {
public:
    std::string name = "screen.test";
    std::string AnalyticsScreenName() const override { return name; }
};

class ScreenWorld : public HeadlessWorld {
protected:
    // Chosen so that no phase ends exactly on a frame: 0.3 s take 9 frames, 0.2 s take 6.
    static constexpr float kFrame = 0.035f;

    ScreenWorld() { GameData::ResetForTests(); }
    ~ScreenWorld() override { GameData::ResetForTests(); }

    void SetUp() override {
        HeadlessWorld::SetUp();
        runner->SetFrameTime(kFrame);
        BetterTimer::Timescale = 1.0f;
        DesignAssetRegistry::ResetForTests();
        ResourceHandler<GeneralSettings>::ResetForTests();
        engine::Haptics::Set(nullptr);
        engine::AudioBackend::Set(nullptr);
        AnalyticsManager::ResetForTests();
        AnalyticsManager::Init();
        AnalyticsManager::RegisterProvider(analytics);
    }
    void TearDown() override {
        // A delayed call that found no method, or any other engine error, fails the test.
        for (const auto& entry : log->Entries())
            EXPECT_NE(entry.type, engine::ConsoleLevel::Error) << entry.message;
        BetterTimer::Timescale = 1.0f;
        ResourceHandler<GeneralSettings>::ResetForTests();
        DesignAssetRegistry::ResetForTests();
        AnalyticsManager::ResetForTests();
        engine::Haptics::Set(nullptr);
        engine::AudioBackend::Set(nullptr);
        HeadlessWorld::TearDown();
    }

    static engine::RectNode* Rect(engine::SceneObject* parent, const char* name) {
        auto* object = engine::SceneObject::CreateWithTransform<engine::RectNode>(name);
        object->GetTransform()->SetParent(parent->GetTransform());
        return static_cast<engine::RectNode*>(object->GetTransform());
    }

    // A closed popup with straight curves, so that values along a phase read as fractions.
    template <class T = TestPopup>
    T* MakePopup(int extras = 3) {
        auto* object = engine::SceneObject::CreateWithTransform<engine::RectNode>("popup");
        object->SetActive(false);
        auto* popup = object->AddComponent<T>();
        auto& refs = popup->EffectReferences();
        auto* background = Rect(object, "background")->GetSceneObject()->template AddComponent<engine::Image>();
        background->SetColor(kBackground);
        refs.Background = background;
        refs.Content = Rect(object, "content");
        for (int i = 0; i < extras; ++i) refs.Extras.emplace_back(Rect(object, ("extra" + std::to_string(i)).c_str()));
        popup->OwnEffectSettings().TimeCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        return popup;
    }
    TestScreen* MakeScreen(const std::string& name = "screen.test") {
        auto* object = engine::SceneObject::Create("screen");
        object->SetActive(false);
        auto* screen = object->AddComponent<TestScreen>();
        screen->name = name;
        return screen;
    }

    // An audio manager with an effects output, a click and a haptics manager, as in the menu.
    void MakeFeedback() {
        auto* audio = engine::SceneObject::Create("audio");
        auto* effects = audio->AddComponent<engine::AudioSource>();
        audio->AddComponent<Audio::AudioManager>()->SetEffectsSource(effects);
        auto* clicks = engine::SceneObject::Create("clicks")->AddComponent<AudioEffects>();
        clicks->SetButtonClips({engine::AudioClip::Create("click", 0.1f)});
        engine::SceneObject::Create("haptics")->AddComponent<HapticsManager>();
        Step();
    }
    static std::size_t Clicks() { return engine::AudioBackend::Headless()->StartCount("click"); }
    static std::size_t LightHaptics() {
        return engine::Haptics::Headless()->Count(engine::HapticPattern::LightImpact);
    }

    static float Scale(const engine::Ref<engine::RectNode>& rect) { return rect->LocalScale().x; }
    static float ContentScale(const Popup* popup) { return popup->Content()->LocalScale().x; }
    static float ExtraScale(Popup* popup, int i) { return Scale(popup->EffectReferences().Extras[static_cast<std::size_t>(i)]); }
    static engine::Color BackgroundColor(Popup* popup) { return popup->EffectReferences().Background->GetColor(); }

    static int QuestValue(const std::string& key) {
        int value = 0;
        GameData::GetAchievementsQuestValues().TryGetValue(key, value);
        return value;
    }
    std::vector<std::string> Views() const {
        std::vector<std::string> views;
        for (const auto& line : analytics->Lines())
            if (line.rfind("ScreenView(", 0) == 0) views.push_back(line);
        return views;
    }

    // Steps until the predicate holds; the number of frames it took, or -1.
    int FramesUntil(const std::function<bool()>& done, int limit = 200) {
        for (int frames = 0; frames <= limit; ++frames) {
            if (done()) return frames;
            Step();
        }
        return -1;
    }

    static constexpr engine::Color kBackground{0.2f, 0.3f, 0.4f, 0.8f};

    TempStore store;
    FakeClock clock{engine::DateTime(2024, 3, 15, 14, 30, 45, 123, engine::DateTimeKind::Local)};
    TempContent content;
    std::shared_ptr<FakeAnalyticsProvider> analytics = std::make_shared<FakeAnalyticsProvider>("test");
    std::shared_ptr<RecordingLogHandler> log = std::make_shared<RecordingLogHandler>();
    ConsoleHandlerScope quiet{log};
};

}  // namespace testsupport
