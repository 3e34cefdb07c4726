// ToastUI: the toast bar that shows one short message at a time: it fades in, stays for the
// display time and fades out; a new toast replaces the shown one at once.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichTextLabel.h"

// One bar per run, found among the loaded scenes (inactive objects included) by the first
// RaiseToast. The fades run on game time (BetterTimer::DeltaTime); the display time is a delayed
// call on the platform's clock, which the game-speed factor does not touch. Main thread only.
class ToastUI : public engine::Component {
public:
    static constexpr std::string_view INVOKE_CLOSE_TOAST = "_CloseToast";

    // A time of 0 or less means the bar's default display time. No bar: nothing happens.
    static void RaiseToast(std::string_view message, float time);
    // Starts the fade-out from the opacity reached; nothing before a bar was found.
    static void KillToast();
    // The bar's text; "" before a bar was found.
    static std::string GetToastMessage();

    void Update() override;

    static void RegisterMethods(engine::MethodTable& table);

    // Authoring.
    void SetCanvasGroup(engine::CanvasGroup* group) { _canvasGroup = group; }
    engine::CanvasGroup* CanvasGroup() const { return _canvasGroup.Get(); }
    void SetText(engine::RichTextLabel* text) { _text = text; }
    engine::RichTextLabel* Text() const { return _text.Get(); }
    float EffectTime() const { return _effectTime; }
    void SetEffectTime(float seconds) { _effectTime = seconds; }
    float DefaultTime() const { return _defaultTime; }
    void SetDefaultTime(float seconds) { _defaultTime = seconds; }
    bool IsClosing() const { return _isClosing; }
    bool IsFading() const { return _t >= 0.0f; }

private:
    void _SetToast(std::string_view message, float time);
    void _CloseToast();
    // The group's opacity clamped to [0, 1]; a bar without a group shows at full opacity.
    float _Opacity() const;

    static inline engine::Ref<ToastUI> _instance;

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::RichTextLabel> _text;
    float _effectTime = 0.25f;  // seconds of game time per fade
    float _defaultTime = 2.0f;  // seconds
    bool _isClosing = true;
    float _t = 0.0f;  // fade clock; negative while no fade runs
};
