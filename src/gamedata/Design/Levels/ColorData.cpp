// ColorData: gradient sampling.
#include "src/gamedata/Design/Levels/ColorData.h"

// Turns the gradient into evenly spaced colours, both ends included.
std::vector<engine::Color> ColorData::GetSamples() const {
    std::vector<engine::Color> samples;
    if (!Gradient || SamplesAmount <= 0) return samples;
    // Handled apart, because last would be 0 and 0 / 0 gives no position.
    if (SamplesAmount == 1) {
        samples.push_back(Gradient->Evaluate(0.5f));
        return samples;
    }
    samples.reserve(static_cast<std::size_t>(SamplesAmount));
    const float last = static_cast<float>(SamplesAmount - 1);
    // Five samples fall at 0, 0.25, 0.5, 0.75 and 1.
    for (std::int32_t i = 0; i < SamplesAmount; ++i) samples.push_back(Gradient->Evaluate(static_cast<float>(i) / last));
    return samples;
}
