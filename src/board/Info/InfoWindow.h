// InfoWindow: a small interface panel with one tower's values (damage, fire rate, range, merge
// level, icon and background) that slides in from the side of the screen and back out. Nothing
// in the match opens it; a scene binds its operations to something to use it.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Curve.h"

namespace engine {
class Image;
class RectNode;
class TextLabel;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class InfoWindow : public engine::Component {
public:
    InfoWindow() = default;
    // A copy keeps the authored values; the slide starts afresh.
    InfoWindow(const InfoWindow& other);

    // The three floats with one decimal, the level as a whole number.
    void UpdateInfo(float damage, float fireRate, float range, int level);
    void SetIcon(const std::string& background, const std::string& icon);
    void Show();
    void Hide();

    bool IsOn() const { return _isOn; }
    float GetTimer() const { return _timer; }

    void Update() override;

    // ---- scene values ----
    engine::Ref<engine::TextLabel> _damageText;
    engine::Ref<engine::TextLabel> _fireRateText;
    engine::Ref<engine::TextLabel> _rangeText;
    engine::Ref<engine::TextLabel> _levelText;
    engine::Ref<engine::Image> _weaponBackground;
    engine::Ref<engine::Image> _weaponIcon;
    float _effectTime = 1.0f;
    engine::Curve _effectCurve = engine::Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    float _moveDistance = 800.0f;
    float _startingPoint = 1200.0f;
    // While above 0 a show only counts it down; nothing in the match sets it above 0.
    int _cooldown = -1;

private:
    friend struct engine::TemplateFieldsOf<InfoWindow>;

    engine::RectNode* _Rect();
    void _SetX(float x);

    engine::Ref<engine::RectNode> _rect;
    float _timer = -1.0f;
    bool _isOn = false;
};
