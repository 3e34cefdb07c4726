// ColorData: the colours of a level's or a wave's enemies, sampled evenly from a gradient.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/CurveJson.h"

struct ColorData {
    std::optional<engine::Gradient> Gradient;  // none: no colours
    std::int32_t SamplesAmount = 0;

    // None without a gradient or with SamplesAmount <= 0; the gradient at 0.5 for one sample;
    // else SamplesAmount colours from 0 to 1 in even steps.
    std::vector<engine::Color> GetSamples() const;

    bool operator==(const ColorData&) const = default;

    ENGINE_JSON_RECORD(ColorData, Gradient, SamplesAmount)
};
