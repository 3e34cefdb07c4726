// Popup: a screen whose show and hide animate on game time: the background colour fades and
// the content scales in one phase, then the extras pop in one after another (in reverse on hide).
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "src/core/BetterTimer.h"
#include "src/gamedata/Design/Meta/GeneralSettings.h"
#include "src/gamedata/Screens/Screen.h"

// Opening: closed -> content phase -> one frame -> extras phase -> open, then
// AfterScreenOpen(false). Closing: extras phase in reverse -> one frame -> content phase ->
// SilentHide, then OnHide. The phases run on the popup's own per-frame step, so they only move
// while its scene object is active; the one-frame gaps are delayed calls by name.
class Popup : public Screen {
public:
    struct PopupEffectReferences {
        engine::Ref<engine::Image> Background;                 // its colour fades; none: no colour changes
        engine::Ref<engine::RectNode> Content;            // scales; none: no scaling
        std::vector<engine::Ref<engine::RectNode>> Extras;  // pop in after the content
    };

    // Names of the delayed calls that bridge the one-frame gaps.
    static constexpr std::string_view INVOKE_SET_EXTRA_EFFECT = "_SetExtraEffect";
    static constexpr std::string_view INVOKE_PREPARE_HIDE_EFFECT = "_PrepareHideEffect";

    // The animated close; nothing while closed.
    void Hide() override;
    // Closes at once, without animation, from any state.
    void SilentHide();

    // Starts the show; every PopupBase form calls it before activating the scene object.
    void PrepareShowEffect(bool withEffect);

    // The general settings asset's popup effect, unless _overrideValues is set or no such asset
    // exists: then the popup's own. Read afresh at every use.
    const GeneralSettings::PopupEffectSettings& EffectSettings() const;
    engine::RectNode* Content() const { return _popupEffectReferences.Content.Get(); }

    // Hooks. wasOpen is true when the show found the popup open already.
    virtual void AfterScreenOpen(bool /*wasOpen*/) {}
    virtual void OnHide() {}
    // The per-frame step: ticks the running phase, then OnUpdate.
    virtual void Tick();
    virtual void OnUpdate() {}

    // The engine's per-frame call; popups hook OnUpdate instead.
    void Update() final { Tick(); }

    // A subclass that registers methods of its own calls this first.
    static void RegisterMethods(engine::MethodTable& table);

    // Authoring.
    bool OverrideValues() const { return _overrideValues; }
    void SetOverrideValues(bool overrideValues) { _overrideValues = overrideValues; }
    GeneralSettings::PopupEffectSettings& OwnEffectSettings() { return _popupEffectSettings; }
    PopupEffectReferences& EffectReferences() { return _popupEffectReferences; }
    // What a scene template sets of the references: the content that scales and the extras.
    void SetEffectContent(engine::Ref<engine::RectNode> content) { _popupEffectReferences.Content = content; }
    void SetEffectExtras(std::vector<engine::Ref<engine::RectNode>> extras) {
        _popupEffectReferences.Extras = std::move(extras);
    }
    const PopupEffectReferences& EffectReferences() const { return _popupEffectReferences; }
    const engine::Color& BackgroundStart() const { return _backgroundStart; }
    const engine::Color& BackgroundTarget() const { return _backgroundTarget; }
    void SetBackgroundColors(const engine::Color& start, const engine::Color& target) {
        _backgroundStart = start;
        _backgroundTarget = target;
    }
    // True while a show or hide phase runs (not during the one-frame gaps).
    bool IsAnimating() const { return _timer != nullptr; }

protected:
    Popup() = default;
    // Copies keep the authored fields; a running phase is not copied.
    Popup(const Popup& other);

    // The body every PopupBase form shares: count the quest value, prepare the show, activate.
    void _ShowPopup(bool withEffect);

private:
    using Timer = BetterTimer::GoalTimer;

    static GeneralSettings::PopupEffectSettings _DefaultOwnSettings();

    // Starts a phase: stores the timer, then subscribes (which shows the phase's first state).
    void _StartPhase(float goal, std::function<void(float)> onChange, std::function<void()> onGoal);
    bool _IsCurrent(const Timer* timer) const { return timer && _timer.get() == timer; }

    void _ShowEffect();
    void _SetExtraEffect();
    void _HideExtrasEffect();
    void _TickExtras(float elapsed, bool showing);
    void _PrepareHideEffect();

    // t = 0 puts the start colour, t = 1 the target colour; t is clamped.
    void _SetBackground(float t);
    void _SetContentScale(float scale);
    void _SetExtrasScale(float scale);
    static void _SetScale(engine::RectNode* rect, float scale);
    void _ShowFinalState();

    bool _overrideValues = false;
    GeneralSettings::PopupEffectSettings _popupEffectSettings = _DefaultOwnSettings();
    PopupEffectReferences _popupEffectReferences;
    engine::Color _backgroundStart;
    engine::Color _backgroundTarget;
    // Shared so that a phase that ends (or is replaced) inside its own tick outlives that tick.
    std::shared_ptr<Timer> _timer;
    std::vector<float> _extraStarts;  // start times of the running extras phase, reused
};
