// The repeating grow of an image.
#include "src/matchui/Tweens/ImageScaler.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/templates/TemplateTypes.h"
#include "engine/ui/Image.h"
#include "src/core/BetterTimer.h"

// Alternates between two phases in Update: _t climbs from 0 to 1 and drives both scale and colour,
// then _pause counts up the wait. The sign of _pause alone decides which phase a frame belongs to.
void ImageScaler::OnWake() { GetTransform()->SetLocalScale(startScale); }

void ImageScaler::Update() {
    const float dt = BetterTimer::DeltaTimeUnscaled();
    if (_pause >= 0.0f) {
        _pause += dt;
        if (_pause < delayBetweenCycles) return;
        _pause = -1.0f;
        GetTransform()->SetLocalScale(startScale);
        return;
    }
    // scalingSpeed counts growths per second, so at 2 one growth takes half a second.
    _t += dt * scalingSpeed;
    // The frame that passes 1 writes nothing, so the image keeps its last scale and colour through
    // the pause.
    if (_t > 1.0f) {
        _t = 0.0f;
        _pause = 0.0f;
        return;
    }
    GetTransform()->SetLocalScale(startScale + (finalScale - startScale) * _t);
    if (auto* image = GetComponent<engine::Image>()) image->SetColor(colorOverLifetime.Evaluate(_t));
}

ENGINE_TEMPLATE_FIELDS(ImageScaler, fields) {
    fields.Add("startScale", &ImageScaler::startScale)
        .Add("finalScale", &ImageScaler::finalScale)
        .Add("scalingSpeed", &ImageScaler::scalingSpeed)
        .Add("delayBetweenCycles", &ImageScaler::delayBetweenCycles);
}
