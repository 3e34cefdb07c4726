// Colour gradients: colour keys (rgb at a time) and alpha keys (alpha at a time), evaluated
// separately and blended linearly or held in fixed steps.
#pragma once

#include "engine/math/Color.h"

#include <vector>

namespace engine {

struct GradientColorKey {
    Color color;  // its alpha is not used; alpha comes from the alpha keys
    float time = 0.0f;

    bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
    float alpha = 0.0f;
    float time = 0.0f;

    bool operator==(const GradientAlphaKey&) const = default;
};

enum class GradientMode { Blend = 0, Fixed = 1 };

class Gradient {
public:
    // Opaque white from 0 to 1.
    Gradient();
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
             GradientMode mode = GradientMode::Blend);

    // The keys are sorted by time.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& ColorKeys() const { return _colorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return _alphaKeys; }
    GradientMode Mode() const { return _mode; }
    void SetMode(GradientMode mode) { _mode = mode; }

    // Blend interpolates between the keys around the time; Fixed takes the first key at or after
    // it, so each key's colour fills the stretch up to its time. Outside the keys the end keys
    // hold; without colour keys the colour is white, without alpha keys the alpha is 1.
    Color Evaluate(float time) const;

    bool operator==(const Gradient&) const = default;

private:
    std::vector<GradientColorKey> _colorKeys;
    std::vector<GradientAlphaKey> _alphaKeys;
    GradientMode _mode = GradientMode::Blend;
};

}  // namespace engine
