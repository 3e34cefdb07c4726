// ShowHideTween: shows an element by growing it from nothing to its own size, and hides it by
// shrinking it back; a change half-way turns the running animation round. Engine time.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"
#include "src/services/Sequencer/EaseType.h"

namespace engine {
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class ShowHideTween : public engine::Component {
public:
    void Show();
    void Hide();
    bool IsShown() const { return _show; }
    bool IsAnimating() const { return _timer < _effectTime; }

    void OnWake() override;
    void Update() override;

    // ---- Design values ----
    bool _show = true;
    EaseType _easeType = EaseType::InOutCirc;
    float _effectTime = 1.0f;

private:
    friend struct engine::TemplateFieldsOf<ShowHideTween>;
    void _Set(bool show);

    engine::Curve _ease;
    engine::Vector3 _origin{1.0f};
    float _timer = 0.0f;
};
