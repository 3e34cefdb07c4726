// GeneralSettings: settings shared across the interface, for now the popups' opening effect.
#pragma once

#include <memory>

#include "engine/assets/Asset.h"
#include "engine/json/JsonRecord.h"
#include "engine/math/Curve.h"
#include "engine/math/CurveJson.h"

// Groups the timing and curves of the popup effect in one nested record, so that they are stored
// and compared as a unit.
class GeneralSettings : public engine::Asset {
public:
    struct PopupEffectSettings {
        float EffectTime = 0.2f;  // seconds of the content phase
        // Both default curves run from (0, 0) to (1, 1); this one eases at its ends, the scale
        // curve is a straight line.
        engine::Curve TimeCurve = engine::Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
        engine::Curve ScaleCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        float ExtraEffectTime = 0.1f;
        float ExtraEffectTimeGap = 0.05f;

        // Compares floats exactly and includes both curves. A new field joins this comparison by
        // itself, but has to be added to the JSON record by hand.
        bool operator==(const PopupEffectSettings&) const = default;

        ENGINE_JSON_RECORD(PopupEffectSettings, EffectTime, TimeCurve, ScaleCurve, ExtraEffectTime, ExtraEffectTimeGap)
    };

    PopupEffectSettings PopupEffect;

    static std::shared_ptr<GeneralSettings> GetFile();

    ENGINE_JSON_RECORD(GeneralSettings, PopupEffect)
};
