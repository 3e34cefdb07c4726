// RevivePopup: the one revive a match offers at 0 lives, for a rewarded ad. It pauses the
// match, fades in, counts down, and declines by itself when the time is up.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class Image;
class TextLabel;
}  // namespace engine

class RevivePopup : public engine::Component {
public:
    enum class ReviveMode { Invulnerability = 0, DestroyAllHexes = 1 };
    // The rewarded-ad placement of the offer.
    static constexpr const char* Placement = "revive";
    static constexpr int ReviveLives = 5;
    static constexpr float InvulnerabilitySeconds = 5.0f;
    static constexpr const char* AnalyticsStageKey = "Falkrim_Stage";
    static constexpr const char* AnalyticsWaveKey = "Falkrim_Wave";

    void Show();
    void Button_Revive();
    void NoThanksButton();
    void Update() override;

    bool Picked() const { return _picked; }
    bool IsShown() const { return _t >= 0.0f && !_picked; }

    // ---- Scene-set values ----
    engine::Ref<engine::Image> _fillImage;
    engine::Ref<engine::TextLabel> _timerText;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    float _pickTime = 5.0f;
    float _delay = 0.3f;
    ReviveMode _reviveMode = ReviveMode::Invulnerability;

private:
    void _Revive();
    void _SetShown(bool shown);

    float _t = -1.0f;
    bool _picked = false;
    bool _delayed = false;
};
