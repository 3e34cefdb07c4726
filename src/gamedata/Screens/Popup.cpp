// The popup's animated show and hide: the content phase, the extras phase, the one-frame gaps
// between them and the silent close.
#include "src/gamedata/Screens/Popup.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/templates/TemplateTypes.h"
#include "src/gamedata/Progress/GameData.h"

namespace {

// Progress through a phase of the given length; a length that is no longer positive counts
// as done, so that a settings change mid-phase cannot divide by zero.
float Progress(float elapsed, float length) { return length > 0.0f ? elapsed / length : 1.0f; }

}  // namespace

GeneralSettings::PopupEffectSettings Popup::_DefaultOwnSettings() {
    GeneralSettings::PopupEffectSettings settings;
    settings.EffectTime = 0.3f;
    return settings;
}

Popup::Popup(const Popup& other)
    : Screen(other),
      _overrideValues(other._overrideValues),
      _popupEffectSettings(other._popupEffectSettings),
      _popupEffectReferences(other._popupEffectReferences),
      _backgroundStart(other._backgroundStart),
      _backgroundTarget(other._backgroundTarget) {}

void Popup::RegisterMethods(engine::MethodTable& table) {
    table.Add(std::string(INVOKE_SET_EXTRA_EFFECT), &Popup::_SetExtraEffect);
    table.Add(std::string(INVOKE_PREPARE_HIDE_EFFECT), &Popup::_PrepareHideEffect);
}

// The asset stays cached by its lookup for the run, so the reference outlives this call.
const GeneralSettings::PopupEffectSettings& Popup::EffectSettings() const {
    if (!_overrideValues) {
        if (const auto file = GeneralSettings::GetFile()) return file->PopupEffect;
    }
    return _popupEffectSettings;
}

void Popup::_ShowPopup(bool withEffect) {
    GameData::AddQuestValue(std::string(QUEST_POPUP_PREFIX) + AnalyticsScreenName(), 1);
    PrepareShowEffect(withEffect);
    GetSceneObject()->SetActive(true);
}

void Popup::Tick() {
    // Held here so that a phase ending or replaced by its own handlers lives to the end of its tick.
    if (const std::shared_ptr<Timer> timer = _timer) timer->Tick(BetterTimer::DeltaTime());
    OnUpdate();
}

void Popup::_StartPhase(float goal, std::function<void(float)> onChange, std::function<void()> onGoal) {
    auto timer = std::make_shared<Timer>(goal);
    _timer = timer;
    const Timer* raw = timer.get();
    timer->AddOnGoal([this, raw, onGoal = std::move(onGoal)](int) {
        if (_IsCurrent(raw)) onGoal();
    });
    // Subscribing shows the phase's first state at once.
    timer->AddOnChange([this, raw, onChange = std::move(onChange)](float elapsed) {
        if (_IsCurrent(raw)) onChange(elapsed);
    });
}

// ---- show ----

void Popup::PrepareShowEffect(bool withEffect) {
    if (IsOpen()) {
        AfterScreenOpen(true);
        return;
    }
    if (withEffect && EffectSettings().EffectTime > 0.0f) {
        _ShowEffect();
        return;
    }
    _timer.reset();
    _ShowFinalState();
    AfterScreenOpen(false);
}

void Popup::_ShowEffect() {
    _SetExtrasScale(0.0f);
    _SetBackground(0.0f);
    _SetContentScale(0.0f);
    _StartPhase(
        EffectSettings().EffectTime,
        [this](float elapsed) {
            const auto& settings = EffectSettings();
            const float t = settings.TimeCurve.Evaluate(Progress(elapsed, settings.EffectTime));
            _SetBackground(t);
            _SetContentScale(settings.ScaleCurve.Evaluate(t));
        },
        [this] {
            _timer.reset();
            CallLater(INVOKE_SET_EXTRA_EFFECT, BetterTimer::DeltaTime());
        });
}

void Popup::_SetExtraEffect() {
    CancelCall(INVOKE_SET_EXTRA_EFFECT);
    const auto& settings = EffectSettings();
    const auto& extras = _popupEffectReferences.Extras;
    if (extras.empty()) {
        AfterScreenOpen(false);
        return;
    }
    if (settings.ExtraEffectTime <= 0.0f) {
        _SetExtrasScale(1.0f);
        AfterScreenOpen(false);
        return;
    }
    _extraStarts.assign(extras.size(), -1.0f);
    float lastStart = 0.0f;
    int active = 0;
    for (std::size_t i = 0; i < extras.size(); ++i) {
        const engine::RectNode* extra = extras[i].Get();
        if (!extra || !extra->GetSceneObject()->ActiveSelf()) continue;
        lastStart = static_cast<float>(active++) * settings.ExtraEffectTimeGap;
        _extraStarts[i] = lastStart;
    }
    _StartPhase(
        lastStart + settings.ExtraEffectTime,
        [this](float elapsed) { _TickExtras(elapsed, true); },
        [this] {
            _timer.reset();
            _ShowFinalState();
            AfterScreenOpen(false);
        });
}

// One step of an extras phase: each extra pops in (showing) or out from its own start time.
void Popup::_TickExtras(float elapsed, bool showing) {
    const auto& settings = EffectSettings();
    const float length = settings.ExtraEffectTime;
    const float before = showing ? 0.0f : 1.0f;
    const auto& extras = _popupEffectReferences.Extras;
    for (std::size_t i = 0; i < extras.size() && i < _extraStarts.size(); ++i) {
        const float start = _extraStarts[i];
        float scale;
        if (start >= 0.0f && elapsed < start) {
            scale = before;
        } else if (start < 0.0f || elapsed > start + length) {
            scale = 1.0f - before;
        } else {
            const float p = std::clamp(Progress(elapsed - start, length), 0.0f, 1.0f);
            const float t = settings.TimeCurve.Evaluate(p);
            scale = settings.ScaleCurve.Evaluate(showing ? t : 1.0f - t);
        }
        _SetScale(extras[i].Get(), scale);
    }
}

void Popup::_ShowFinalState() {
    _SetBackground(1.0f);
    _SetContentScale(1.0f);
    _SetExtrasScale(1.0f);
}

// ---- hide ----

void Popup::Hide() {
    if (!IsOpen()) return;
    // A show still waiting for its extras phase would otherwise reopen the popup mid-hide.
    CancelCall(INVOKE_SET_EXTRA_EFFECT);
    const auto& settings = EffectSettings();
    if (settings.EffectTime <= 0.0f || _popupEffectReferences.Extras.empty()) {
        _PrepareHideEffect();
        return;
    }
    if (settings.ExtraEffectTime <= 0.0f) {
        _SetExtrasScale(0.0f);
        _PrepareHideEffect();
        return;
    }
    _HideExtrasEffect();
}

void Popup::_HideExtrasEffect() {
    const auto& settings = EffectSettings();
    const auto& extras = _popupEffectReferences.Extras;
    _extraStarts.assign(extras.size(), -1.0f);
    // With no visible extra the phase still lasts one extra's time: a goal below zero would
    // never be reached and the popup would never close.
    float largestStart = 0.0f;
    int visible = 0;
    for (std::size_t i = extras.size(); i-- > 0;) {
        const engine::RectNode* extra = extras[i].Get();
        if (!extra || !extra->GetSceneObject()->ActiveSelf() || extra->LocalScale() == engine::Vector3Zero) continue;
        largestStart = static_cast<float>(visible++) * settings.ExtraEffectTimeGap;
        _extraStarts[i] = largestStart;
    }
    _StartPhase(
        largestStart + settings.ExtraEffectTime,
        [this](float elapsed) { _TickExtras(elapsed, false); },
        [this] {
            _timer.reset();
            CallLater(INVOKE_PREPARE_HIDE_EFFECT, BetterTimer::DeltaTime());
        });
}

void Popup::_PrepareHideEffect() {
    const auto& settings = EffectSettings();
    if (settings.EffectTime <= 0.0f) {
        SilentHide();
        return;
    }
    _StartPhase(
        settings.EffectTime,
        [this](float elapsed) {
            const auto& settings = EffectSettings();
            const float a = settings.TimeCurve.Evaluate(Progress(elapsed, settings.EffectTime));
            _SetBackground(1.0f - std::clamp(a, 0.0f, 1.0f));
            _SetContentScale(settings.ScaleCurve.Evaluate(1.0f - a));
        },
        [this] {
            _timer.reset();
            SilentHide();
        });
}

void Popup::SilentHide() {
    // From any state: a running phase or a pending gap call must not move the closed popup.
    _timer.reset();
    CancelCall(INVOKE_SET_EXTRA_EFFECT);
    CancelCall(INVOKE_PREPARE_HIDE_EFFECT);
    _SetBackground(0.0f);
    _SetContentScale(0.0f);
    _SetExtrasScale(0.0f);
    _Deactivate();
    OnHide();
}

// ---- what the effect touches ----

void Popup::_SetBackground(float t) {
    engine::Image* image = _popupEffectReferences.Background.Get();
    if (!image) return;
    // Without authored colours the image's own colour is the open one, the same fully
    // transparent the closed one.
    if (_backgroundTarget.a <= 0.0f) {
        _backgroundTarget = image->GetColor();
        _backgroundStart = _backgroundTarget;
        _backgroundStart.a = 0.0f;
    }
    image->SetColor(engine::Color::Lerp(_backgroundStart, _backgroundTarget, t));
}

void Popup::_SetScale(engine::RectNode* rect, float scale) {
    if (rect) rect->SetLocalScale(engine::Vector3(scale, scale, scale));
}

void Popup::_SetContentScale(float scale) { _SetScale(Content(), scale); }

void Popup::_SetExtrasScale(float scale) {
    for (const auto& extra : _popupEffectReferences.Extras) _SetScale(extra.Get(), scale);
}

// The fields scene templates may set on every popup.
ENGINE_TEMPLATE_FIELDS(Popup, fields) {
    fields.AddSetter("OverrideValues", &Popup::SetOverrideValues)
        .AddSetter("Content", &Popup::SetEffectContent)
        .AddSetter("Extras", &Popup::SetEffectExtras);
}
