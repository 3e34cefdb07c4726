// The transition cover: finding it, the fast and the running fades of every cover type.
#include "src/services/FadeUI.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Screen.h"
#include "src/core/BetterTimer.h"

// Drives the single cover through its fades, either by jumping to the end state or by a routine
// that advances once per frame. Only FadeIn and FadeOut search the scenes for a cover; the queries
// read the one already held. A running fade places the cover at its start, raises _isFading and
// starts a routine, which moves the image or calls the custom hooks until the time is up and then
// lowers the flag. WaitForFade polls that flag, so a path that ends a fade has to clear it.
FadeUI* FadeUI::_Cover() {
    if (FadeUI* held = _instance.Get()) return held;
    FadeUI* found = engine::FindAnyOf<FadeUI>();
    _instance = found;
    if (found) found->_Validate();
    return found;
}

float FadeUI::ScreenHeight() { return static_cast<float>(engine::Screen::Height()); }

// Caches the result in the mutable _image, which is why a const method can fill it. A search that
// finds nothing stores null, so the next call searches again.
engine::Image* FadeUI::Image() const {
    if (engine::Image* held = _image.Get()) return held;
    engine::Image* found = GetComponent<engine::Image>();
    if (!found) found = GetSceneObject()->ComponentInChildren<engine::Image>(true);
    _image = found;
    return found;
}

// Runs only when _Cover has just found the cover, so the fade type has to be set by then for the
// right reference or colour to be picked up.
void FadeUI::_Validate() {
    if (_fadeType == FadeType::None) return;
    if (_fadeType == FadeType::Animation) {
        if (!_animator) _animator = GetComponent<engine::Animator>();
        return;
    }
    // Keeps the image's red, green and blue, since _ApplyAlpha writes the whole colour back and
    // changes only its alpha.
    if (engine::Image* image = Image()) _color = image->GetColor();
}

bool FadeUI::IsFading() {
    FadeUI* cover = _instance.Get();
    return cover && cover->_isFading;
}

bool FadeUI::IsOn() {
    FadeUI* cover = _instance.Get();
    if (!cover || cover->_fadeType == FadeType::None) return false;
    if (cover->_fadeType == FadeType::Animation) {
        const engine::Animator* animator = cover->_animator.Get();
        // Any state not tagged "Out" counts as on, in-between states included; without a state
        // machine the cover reads as off.
        return animator && !animator->GetCurrentAnimatorStateInfo(0).IsTag(TAG_OUT);
    }
    const engine::Image* image = cover->Image();
    // The image stays enabled through a running alpha or slide fade, in or out, so the cover
    // counts as on until the fade-out routine disables it.
    return image && image->Enabled();
}

float FadeUI::GetFadeTime() {
    FadeUI* cover = _instance.Get();
    return cover ? cover->_time : 0.0f;
}

void FadeUI::FadeIn(bool fast) {
    if (FadeUI* cover = _Cover()) cover->_FadeIn(fast);
}

void FadeUI::FadeOut(bool fast) {
    if (FadeUI* cover = _Cover()) cover->_FadeOut(fast);
}

void FadeUI::Cancel(bool resetToIn) {
    FadeUI* cover = _instance.Get();
    if (!cover) return;
    // A stopped routine can no longer lower _isFading itself; the fast fade that follows does it
    // and also puts the cover in a defined end state.
    cover->StopAllRoutines();
    if (resetToIn)
        FadeIn(true);
    else
        FadeOut(true);
}

engine::Routine FadeUI::WaitForFade() {
    while (IsFading()) co_await engine::Wait::NextFrame{};
}

void FadeUI::_BadType() {
    // Cleared first so that nobody waits for a fade that can never end.
    _isFading = false;
    throw std::out_of_range("FadeUI: _fadeType " + std::to_string(static_cast<int>(_fadeType)) +
                            " is not a fade type");
}

void FadeUI::_ApplyAlpha(float alpha) {
    _color.a = alpha;
    if (engine::Image* image = Image()) image->SetColor(_color);
}

void FadeUI::_SetVertical(float offset) {
    engine::Image* image = Image();
    engine::RectNode* rect = image ? image->GetRectNode() : nullptr;
    if (!rect) return;
    // Both corners get the same vertical offset, so the rectangle moves without changing height;
    // the horizontal offsets are kept.
    rect->SetOffsetMin({rect->OffsetMin().x, offset});
    rect->SetOffsetMax({rect->OffsetMax().x, offset});
}

// Writes all four flags each time, so the one raised by an earlier fade drops when the next
// begins: a running fade in followed by a fast fade out goes from (1,0,0,0) to (0,0,0,1).
void FadeUI::_SetBools(bool fadeIn, bool fadeOut, bool fadeInBreak, bool fadeOutBreak) {
    engine::Animator* animator = _animator.Get();
    if (!animator) return;
    animator->SetBool(KEY_FadeIn, fadeIn);
    animator->SetBool(KEY_FadeOut, fadeOut);
    animator->SetBool(KEY_FadeInBreak, fadeInBreak);
    animator->SetBool(KEY_FadeOutBreak, fadeOutBreak);
}

// A cover without its state machine counts as arrived, so that a fade never waits forever.
bool FadeUI::_InTaggedState(std::string_view tag) const {
    const engine::Animator* animator = _animator.Get();
    return !animator || animator->GetCurrentAnimatorStateInfo(0).IsTag(tag);
}

void FadeUI::_PlaceCovered() {
    if (_fadeType == FadeType::Alpha) {
        _ApplyAlpha(1.0f);
    } else {
        _SetVertical(0.0f);
    }
    if (engine::Image* image = Image()) image->SetEnabled(true);
}

void FadeUI::_PlaceUncovered(bool enabled) {
    if (_fadeType == FadeType::Alpha) {
        _ApplyAlpha(0.0f);
    } else {
        // On a screen 1000 pixels high, Poisition_Up rests at 1000 and Poisition_Down at -1000;
        // offset 0 covers the screen.
        _SetVertical(_fadeType == FadeType::Poisition_Up ? ScreenHeight() : -ScreenHeight());
    }
    if (engine::Image* image = Image()) image->SetEnabled(enabled);
}

void FadeUI::_FadeIn(bool fast) {
    // None takes this branch even when fast is false, so no routine starts and nobody has to wait.
    if (fast || _fadeType == FadeType::None) {
        switch (_fadeType) {
            case FadeType::None: break;
            case FadeType::Alpha:
            case FadeType::Poisition_Up:
            case FadeType::Poisition_Down: _PlaceCovered(); break;
            case FadeType::Animation: _SetBools(false, false, true, false); break;
            case FadeType::CustomTransition: CustomFadeIn(true); break;
            default: _BadType();
        }
        _isFading = false;
        return;
    }
    switch (_fadeType) {
        case FadeType::Alpha:
        case FadeType::Poisition_Up:
        // The image is enabled while still transparent or off screen, so that the routine's first
        // steps are visible.
        case FadeType::Poisition_Down: _PlaceUncovered(true); break;
        case FadeType::Animation: _SetBools(true, false, false, false); break;
        case FadeType::CustomTransition: CustomFadeIn(false); break;
        default: _BadType();
    }
    // Raised before the routine starts, because the routine is what lowers it; in the reverse
    // order, a routine that finished during the start would leave the flag up.
    _isFading = true;
    StartRoutine(_FadeInRoutine());
}

void FadeUI::_FadeOut(bool fast) {
    if (fast || _fadeType == FadeType::None) {
        switch (_fadeType) {
            case FadeType::None: break;
            case FadeType::Alpha:
            case FadeType::Poisition_Up:
            case FadeType::Poisition_Down: _PlaceUncovered(false); break;
            case FadeType::Animation: _SetBools(false, false, false, true); break;
            case FadeType::CustomTransition: CustomFadeOut(true); break;
            default: _BadType();
        }
        _isFading = false;
        return;
    }
    switch (_fadeType) {
        case FadeType::Alpha:
        case FadeType::Poisition_Up:
        case FadeType::Poisition_Down: _PlaceCovered(); break;
        case FadeType::Animation: _SetBools(false, true, false, false); break;
        case FadeType::CustomTransition: CustomFadeOut(false); break;
        default: _BadType();
    }
    _isFading = true;
    StartRoutine(_FadeOutRoutine());
}

// The last frame writes the value for the first elapsed time at or past _time: slides and
// custom progress are not clamped and overshoot by a fraction of a frame; alpha is clamped.
engine::Routine FadeUI::_FadeInRoutine() {
    float elapsed = 0.0f;
    for (;;) {
        // Tested before the next step, so the final value stays for a frame before the fade ends.
        // With _time 1, steps of 0.25 s and a height of 1000, Poisition_Up writes 750, 500, 250
        // and 0, then ends on the following frame. Animation needs both the elapsed time and the
        // tagged state.
        if (elapsed >= _time && (_fadeType != FadeType::Animation || _InTaggedState(TAG_IN))) {
            _isFading = false;
            co_return;
        }
        elapsed += BetterTimer::DeltaTime();
        const float p = elapsed / _time;
        switch (_fadeType) {
            case FadeType::None:
            case FadeType::Animation: break;
            case FadeType::Alpha: _ApplyAlpha(std::clamp(p, 0.0f, 1.0f)); break;
            case FadeType::Poisition_Up: _SetVertical((1.0f - p) * ScreenHeight()); break;
            case FadeType::Poisition_Down: _SetVertical((1.0f - p) * -ScreenHeight()); break;
            case FadeType::CustomTransition: CustomFadeInFlow(p); break;
            default: _BadType();
        }
        co_await engine::Wait::NextFrame{};
    }
}

engine::Routine FadeUI::_FadeOutRoutine() {
    float elapsed = 0.0f;
    for (;;) {
        if (elapsed >= _time && (_fadeType != FadeType::Animation || _InTaggedState(TAG_OUT))) {
            if (_fadeType != FadeType::None && _fadeType != FadeType::Animation) {
                // Custom covers lose their image here too, though _FadeIn does not enable it for
                // them; a derived cover must do so itself if IsOn is to report it.
                if (engine::Image* image = Image()) image->SetEnabled(false);
            }
            _isFading = false;
            co_return;
        }
        elapsed += BetterTimer::DeltaTime();
        const float p = elapsed / _time;
        switch (_fadeType) {
            case FadeType::None:
            case FadeType::Animation: break;
            case FadeType::Alpha: _ApplyAlpha(1.0f - std::clamp(p, 0.0f, 1.0f)); break;
            case FadeType::Poisition_Up: _SetVertical(p * ScreenHeight()); break;
            case FadeType::Poisition_Down: _SetVertical(p * -ScreenHeight()); break;
            // Custom progress runs backwards on the way out, as 0.75 after a quarter of the time,
            // so in both directions 1 means covered.
            case FadeType::CustomTransition: CustomFadeOutFlow(1.0f - p); break;
            default: _BadType();
        }
        co_await engine::Wait::NextFrame{};
    }
}
