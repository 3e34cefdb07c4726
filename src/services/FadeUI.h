// FadeUI: the full-screen transition cover that hides the screen while scenes change. Fading
// in puts the cover on, fading out takes it away.
#pragma once

#include <stdexcept>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"

// One cover per run, found in the loaded scenes by the first FadeIn or FadeOut and reached
// through the static operations. Fades run on game time (BetterTimer::DeltaTime). FadeIn and
// FadeOut do not stop a fade that runs already; call Cancel first to reverse one.
class FadeUI : public engine::Component {
public:
    // The value names are spelled as the authored data spell them.
    enum class FadeType : int { None = 0, Alpha = 1, Poisition_Up = 2, Poisition_Down = 3, Animation = 4, CustomTransition = 5 };

    // Boolean parameters of the cover's state machine (Animation); its states are tagged
    // "In" (covered) and "Out" (uncovered).
    static inline const int KEY_FadeIn = engine::Animator::StringToHash("FadeIn");
    static inline const int KEY_FadeOut = engine::Animator::StringToHash("FadeOut");
    static inline const int KEY_FadeInBreak = engine::Animator::StringToHash("FadeInBreak");
    static inline const int KEY_FadeOutBreak = engine::Animator::StringToHash("FadeOutBreak");
    static constexpr std::string_view TAG_IN = "In";
    static constexpr std::string_view TAG_OUT = "Out";

    FadeUI() = default;
    FadeUI(FadeType fadeType, float time) : _fadeType(fadeType), _time(time) {}

    static bool IsFading();
    // False before a cover was found and for None; Animation: the state machine is not in a
    // state tagged "Out"; else the image is enabled.
    static bool IsOn();
    static float GetFadeTime();
    // fast sets the end state at once. No cover in the loaded scenes: nothing happens.
    // A fade type outside the enumeration throws std::out_of_range.
    static void FadeIn(bool fast = false);
    static void FadeOut(bool fast = false);
    // Stops the running fade and jumps to covered (resetToIn) or uncovered.
    static void Cancel(bool resetToIn);
    // Ends on the first frame on which no fade runs (at once when none does).
    static engine::Routine WaitForFade();

    // The screen height in pixels the slide types move by.
    static float ScreenHeight();

    // Authoring.
    FadeType GetFadeType() const { return _fadeType; }
    void SetFadeType(FadeType fadeType) { _fadeType = fadeType; }
    float GetTime() const { return _time; }
    void SetTime(float seconds) { _time = seconds; }
    void SetAnimator(engine::Animator* animator) { _animator = animator; }
    // The full-screen image the fade drives: the one set here, else the first image on the
    // cover's object or below it. None: the image steps are skipped.
    void SetImage(engine::Image* image) { _image = image; }
    engine::Image* Image() const;
    // The colour captured at validation, whose alpha the alpha fades rewrite.
    const engine::Color& GetColor() const { return _color; }

protected:
    // Drawn by a derived cover of type CustomTransition; empty here.
    virtual void CustomFadeIn(bool /*fast*/) {}
    virtual void CustomFadeOut(bool /*fast*/) {}
    virtual void CustomFadeInFlow(float /*t*/) {}
    virtual void CustomFadeOutFlow(float /*t*/) {}

private:
    // The held cover, else the one of the loaded scenes, validated when newly found.
    static FadeUI* _Cover();
    void _Validate();
    void _FadeIn(bool fast);
    void _FadeOut(bool fast);
    engine::Routine _FadeInRoutine();
    engine::Routine _FadeOutRoutine();
    [[noreturn]] void _BadType();

    void _ApplyAlpha(float alpha);
    void _SetVertical(float offset);
    // The cover image at rest over the screen, or away from it, for the alpha and slide types.
    void _PlaceCovered();
    void _PlaceUncovered(bool enabled);
    void _SetBools(bool fadeIn, bool fadeOut, bool fadeInBreak, bool fadeOutBreak);
    bool _InTaggedState(std::string_view tag) const;

    static inline engine::Ref<FadeUI> _instance;

    FadeType _fadeType = FadeType::None;
    mutable engine::Ref<engine::Image> _image;
    float _time = 1.0f;
    engine::Ref<engine::Animator> _animator;
    engine::Color _color;
    bool _isFading = false;
};
