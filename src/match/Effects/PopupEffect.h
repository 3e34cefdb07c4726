// PopupEffect: a pooled floating text (a damage number, "+ 5" over a gain) that rises, fades
// out and returns to its pool by itself.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "src/match/Pooling/ObjectPool.h"

namespace engine {
class TextLabel;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class PopupEffect : public PoolObject {
public:
    PopupEffect() = default;
    PopupEffect(const PopupEffect& other);

    // Shows the text in the colour from where the element stands now, and starts the rise.
    void TriggerEffect(const std::string& text, const engine::Color& color);
    bool IsRunning() const { return _time >= 0.0f; }
    engine::TextLabel* Label();

    void Update() override;

    // ---- Template values ----
    engine::Ref<engine::TextLabel> _text;  // the label; found on the object or below when unset
    float _lifetime = 0.8f;                // seconds from trigger to return
    float _riseDistance = 60.0f;           // interface units risen over the lifetime
    float _fadeStart = 0.5f;               // share of the lifetime after which the text fades

private:
    friend struct engine::TemplateFieldsOf<PopupEffect>;

    engine::Vector2 _startPosition{0.0f};
    engine::Color _color{1.0f, 1.0f, 1.0f, 1.0f};
    float _time = -1.0f;  // -1 = not running
};
