// TransformBump: nudges an element out by an offset and back to its rest position along a
// curve (the matchmaking rival slot's bump). Engine time. The scene calls Init to take the rest
// position; until then it is (0, 0) and a reset changes nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"

namespace engine {
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class TransformBump : public engine::Component {
public:
    void Init();
    // Every running bump stops and the element is back at rest with the initial amount.
    void ResetBumpState();
    void Bump();
    void Bump(engine::Vector2 newBumpAmount);
    bool IsBumping() const { return _elapsed >= 0.0f; }

    void Update() override;

    // ---- Design values ----
    engine::Vector2 _bumpAmount{0.0f, 10.0f};
    float _bumpDuration = 1.0f;
    engine::Curve _bumpCurve{engine::Keyframe{0.0f, 0.0f}, engine::Keyframe{0.5f, 1.0f}, engine::Keyframe{1.0f, 0.0f}};

private:
    friend struct engine::TemplateFieldsOf<TransformBump>;
    void _Start();

    engine::Vector2 _originalBump{0.0f};
    engine::Vector2 _originAnchoredPosition{0.0f};
    bool _isInitialized = false;
    engine::Vector2 _start{0.0f};
    float _elapsed = -1.0f;  // -1 = no bump running
};
