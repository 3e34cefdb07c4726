// BlessingItemUI: one listed blessing in the blessings popup: title, icon, level, the value in
// its description, the progress towards the next level and the marker that it never runs out.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"

class BlessingItemUI : public engine::Component {
public:
    // Shown as the progress of a blessing at its top level.
    static constexpr std::string_view MaxProgressText = "MAX";
    // "{0} / {1}": the stored progress and the runs per level.
    static constexpr std::string_view ProgressFormat = "{0} / {1}";
    static constexpr std::string_view MinutesSuffix = "m";
    static constexpr std::string_view PercentSuffix = "%";

    // The main menu lives in the menu shell, above this library; the shell installs the call
    // that refreshes the menu's flags. None (the default) stands for no main menu.
    static void SetMainMenuFlagsRefresher(std::function<void()> refresher) { _mainMenuFlagsRefresher = std::move(refresher); }

    BlessingItemUI() = default;
    BlessingItemUI(const BlessingItemUI&) = default;

    // Fills the item from the blessing with that id (the first with it) and activates the
    // item's object; stops after keeping the id when the settings or the blessing are missing.
    void Setup(const std::string& blessingId);

    // Re-runs Setup while the active-time display is hidden, then has the main menu refresh its
    // flags; nothing before an id is set.
    void Update() override;

    const std::string& BlessingId() const { return _blessingId; }
    float RunTime() const { return _runTime; }

    // Authoring.
    void SetTitle(engine::TextLabel* label) { _title = label; }
    void SetDescription(engine::TextLabel* label) { _description = label; }
    void SetSliderProgress(engine::TextLabel* label) { _sliderProgress = label; }
    void SetActiveTime(engine::TextLabel* label) { _activeTime = label; }
    void SetLevel(engine::TextLabel* label) { _level = label; }
    void SetRunTimeText(engine::TextLabel* label) { _runTimeText = label; }
    void SetIcon(engine::Image* image) { _icon = image; }
    void SetSlider(engine::Slider* slider) { _slider = slider; }
    void SetActiveMarker(engine::SceneObject* object) { _activeMarker = object; }
    void SetInfinityMarker(engine::SceneObject* object) { _infinityMarker = object; }
    // Defaults to the parent object of the active-time label.
    void SetActiveTimeObject(engine::SceneObject* object) { _activeTimeObject = object; }

private:
    static inline std::function<void()> _mainMenuFlagsRefresher;

    engine::Ref<engine::TextLabel> _title;
    engine::Ref<engine::TextLabel> _description;
    engine::Ref<engine::TextLabel> _sliderProgress;
    engine::Ref<engine::TextLabel> _activeTime;
    engine::Ref<engine::TextLabel> _level;
    engine::Ref<engine::TextLabel> _runTimeText;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Slider> _slider;
    engine::Ref<engine::SceneObject> _activeMarker;
    engine::Ref<engine::SceneObject> _infinityMarker;
    engine::Ref<engine::SceneObject> _activeTimeObject;
    std::string _blessingId;
    float _runTime = 0.0f;
};
