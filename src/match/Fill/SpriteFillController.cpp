// SpriteFillController: the push of the fill parameters to the sprite renderer.
#include "src/match/Fill/SpriteFillController.h"

#include <string>

#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"

namespace {

struct FillIds {
    int type = engine::ParameterBlock::PropertyToId(engine::FillParameters::Type);
    int direction = engine::ParameterBlock::PropertyToId(engine::FillParameters::Direction);
    int amount = engine::ParameterBlock::PropertyToId(engine::FillParameters::Amount);
    int spriteSize = engine::ParameterBlock::PropertyToId(engine::FillParameters::SpriteSize);
    int drawMode = engine::ParameterBlock::PropertyToId(engine::FillParameters::DrawMode);
};

// Looked up once for the class.
const FillIds& Ids() {
    static const FillIds ids;
    return ids;
}

}  // namespace

void SpriteFillController::SetType(FillType type) {
    _fillType = type;
    _UpdateRenderer();
}

void SpriteFillController::SetDirection(FillDirection direction) {
    _fillDirection = direction;
    _UpdateRenderer();
}

void SpriteFillController::SetFillAmount(float amount) {
    _fillAmount = amount;
    _UpdateRenderer();
}

void SpriteFillController::_UpdateRenderer() {
    if (!_spriteRenderer) _spriteRenderer = GetSceneObject()->GetComponent<engine::SpriteRenderer>();
    engine::SpriteRenderer* renderer = _spriteRenderer.Get();
    if (!renderer) {
        if (!_reportedMissingRenderer) {
            engine::Console::Warning("SpriteFillController on " + GetSceneObject()->Name() +
                                     ": no sprite renderer on the object, the fill is not shown");
            _reportedMissingRenderer = true;
        }
        return;
    }
    const FillIds& ids = Ids();
    renderer->GetParameters(_materialPropertyBlock);
    _materialPropertyBlock.SetFloat(ids.type, static_cast<float>(_fillType));
    _materialPropertyBlock.SetFloat(ids.direction, static_cast<float>(_fillDirection));
    _materialPropertyBlock.SetFloat(ids.amount, _fillAmount);
    _materialPropertyBlock.SetVector(ids.spriteSize, engine::Vector4(renderer->size.x, renderer->size.y, 0.0f, 0.0f));
    // Vector sprites scale cleanly and are never drawn sliced, so the border is never written.
    _materialPropertyBlock.SetFloat(ids.drawMode, 0.0f);
    renderer->SetParameters(_materialPropertyBlock);
}

// The authored fill of a template's health bar or cooldown ring; set before the copy wakes, it
// is pushed to the sprite at the first change.
ENGINE_TEMPLATE_FIELDS(SpriteFillController, fields) {
    fields.Add("_fillType", &SpriteFillController::_fillType)
        .Add("_fillDirection", &SpriteFillController::_fillDirection)
        .Add("_fillAmount", &SpriteFillController::_fillAmount)
        .Add("_spriteRenderer", &SpriteFillController::_spriteRenderer);
}
