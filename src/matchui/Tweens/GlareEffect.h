// GlareEffect: a shine that sweeps over a button's image again and again on game time, held at
// its start while the button is not interactable. The image gets its own copy of its material.
#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Material;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class GlareEffect : public engine::Component {
public:
    static constexpr const char* ShineLocation = "_ShineLocation";
    static constexpr float START_VALUE = 1.0f;
    static constexpr float END_VALUE = 0.0f;

    float Shine() const;

    void OnWake() override;
    void Update() override;

    float _effectTimer = 1.0f;

private:
    friend struct engine::TemplateFieldsOf<GlareEffect>;
    std::shared_ptr<engine::Material> _material;
    float _timer = 0.0f;
};
