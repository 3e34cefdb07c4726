// SpriteFillController: drives the fill of a board sprite (health bars, reload and cooldown
// rings) through its renderer's own drawing parameters.
#pragma once

#include "engine/templates/TemplateTypes.h"

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/ParameterBlock.h"
#include "engine/render/Renderers.h"

// Every change pushes all fill parameters to the sprite renderer on the same scene object, so
// sprites that share one look still fill apart.
class SpriteFillController : public engine::Component {
public:
    // Stored as these numbers in the drawing parameters.
    enum class FillType : std::int32_t { None = 0, Horizontal = 1, Vertical = 2, Radial = 3 };
    enum class FillDirection : std::int32_t { RightOrUp = 0, LeftOrDown = 1 };

    // Hides Component::Type (the component's type descriptor) for callers holding this class;
    // the descriptor stays reachable through a Component reference.
    FillType Type() const { return _fillType; }
    void SetType(FillType type);
    FillDirection Direction() const { return _fillDirection; }
    void SetDirection(FillDirection direction);
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);

    // Pushes the parameters without changing anything (also for callers that change the
    // sprite itself).
    void _UpdateRenderer();

private:
    friend struct engine::TemplateFieldsOf<SpriteFillController>;

    FillType _fillType = FillType::None;
    FillDirection _fillDirection = FillDirection::RightOrUp;
    float _fillAmount = 1.0f;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    // Kept between pushes so that a push in steady play reuses its storage.
    engine::ParameterBlock _materialPropertyBlock;
    bool _reportedMissingRenderer = false;
};
