// The toast bar: finding it, showing and closing a toast, and the fades.
#include "src/services/Toast/ToastUI.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "src/core/BetterTimer.h"

void ToastUI::RegisterMethods(engine::MethodTable& table) {
    // The name must be the one given to CallLater and CancelCall, because the delayed close is
    // found by it.
    table.Add(std::string(INVOKE_CLOSE_TOAST), &ToastUI::_CloseToast);
}

void ToastUI::RaiseToast(std::string_view message, float time) {
    // The bar is searched for only while the reference is empty, so a bar that has gone is
    // replaced at the next toast.
    ToastUI* bar = _instance.Get();
    if (!bar) {
        bar = engine::FindAnyOf<ToastUI>(true);
        _instance = bar;
    }
    if (!bar) return;
    bar->_SetToast(message, time > 0.0f ? time : bar->_defaultTime);
}

void ToastUI::KillToast() {
    if (ToastUI* bar = _instance.Get()) bar->_CloseToast();
}

std::string ToastUI::GetToastMessage() {
    const ToastUI* bar = _instance.Get();
    const engine::RichTextLabel* text = bar ? bar->_text.Get() : nullptr;
    return text ? text->Text() : std::string();
}

float ToastUI::_Opacity() const {
    const engine::CanvasGroup* group = _canvasGroup.Get();
    return group ? std::clamp(group->Alpha(), 0.0f, 1.0f) : 1.0f;
}

void ToastUI::_SetToast(std::string_view message, float time) {
    if (!_canvasGroup) _canvasGroup = GetComponent<engine::CanvasGroup>();
    if (engine::RichTextLabel* text = _text.Get()) text->SetText(std::string(message));
    // A bar already partly visible continues its fade-in from where it is.
    const float opacity = _Opacity();
    // Sets the clock to match the opacity: at 0.4 with a fade of 0.25 seconds it starts at 0.1,
    // and Update goes on from there.
    _t = _effectTime * opacity;
    GetSceneObject()->SetActive(true);
    _isClosing = false;
    // Without this, the close still pending from an earlier toast would cut the new one short.
    CancelCall(INVOKE_CLOSE_TOAST);
    // The rest of the fade-in is added to the display time: opacity 0.4, a fade of 0.25 and a time
    // of 2 give 2.15 seconds.
    CallLater(INVOKE_CLOSE_TOAST, (1.0f - opacity) * _effectTime + time);
}

void ToastUI::_CloseToast() {
    CancelCall(INVOKE_CLOSE_TOAST);
    // A second close must not set the clock of a running fade-out again.
    if (_isClosing) return;
    _isClosing = true;
    // The fade-out starts from the current opacity.
    _t = _effectTime * (1.0f - _Opacity());
}

void ToastUI::Update() {
    // The clock starts at 0 with _isClosing true, so a bar that has shown no toast yet runs a
    // fade-out first.
    if (_t < 0.0f) return;
    _t += BetterTimer::DeltaTime();
    // A zero-length fade is over at once.
    const float a = _effectTime > 0.0f ? _t / _effectTime : 1.0f;
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        const float shown = std::clamp(a, 0.0f, 1.0f);
        group->SetAlpha(_isClosing ? 1.0f - shown : shown);
    }
    // The clamped end value was set just above, so the clock can stop. After a close the object
    // stays active at opacity 0.
    if (a >= 1.0f) _t = -1.0f;
}
