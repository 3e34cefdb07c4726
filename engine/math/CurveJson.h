// JSON fields of engine::Curve and engine::Gradient, so that design data can hold
// authored curves and colour gradients.
#pragma once

#include <utility>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/math/Curve.h"
#include "engine/math/Gradient.h"
#include "engine/math/MathJson.h"

namespace engine {

// {"time":0.0,"value":1.0,"inTangent":0.0,"outTangent":0.0}
ENGINE_JSON_FIELDS(Keyframe, time, value, inTangent, outTangent)
ENGINE_JSON_FIELDS(GradientColorKey, color, time)
ENGINE_JSON_FIELDS(GradientAlphaKey, alpha, time)

// A curve is {"Keys":[...]}; its keys are private, so they are read into a copy and set
// back, which also sorts them by time as every curve keeps them.
inline void EngineJsonVisit(Curve& self, auto&& visit) {
    std::vector<Keyframe> keys = self.Keys();
    visit(std::string_view("Keys"), keys);
    self.SetKeys(std::move(keys));
}
inline void EngineJsonVisit(const Curve& self, auto&& visit) { visit(std::string_view("Keys"), self.Keys()); }

// A gradient is {"ColorKeys":[...],"AlphaKeys":[...],"Mode":0}.
inline void EngineJsonVisit(Gradient& self, auto&& visit) {
    std::vector<GradientColorKey> colorKeys = self.ColorKeys();
    std::vector<GradientAlphaKey> alphaKeys = self.AlphaKeys();
    GradientMode mode = self.Mode();
    visit(std::string_view("ColorKeys"), colorKeys);
    visit(std::string_view("AlphaKeys"), alphaKeys);
    visit(std::string_view("Mode"), mode);
    self.SetKeys(std::move(colorKeys), std::move(alphaKeys));
    self.SetMode(mode);
}
inline void EngineJsonVisit(const Gradient& self, auto&& visit) {
    visit(std::string_view("ColorKeys"), self.ColorKeys());
    visit(std::string_view("AlphaKeys"), self.AlphaKeys());
    visit(std::string_view("Mode"), self.Mode());
}

}  // namespace engine
