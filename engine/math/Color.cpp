// Colour interpolation, byte conversion and text forms.
#include "engine/math/Color.h"

#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// Clamping before scaling keeps the product within 0 to 255, so the narrowing cast cannot wrap.
// Halves round up: 0.5 becomes 127.5, then 128.
std::uint8_t ToByte(float channel) { return static_cast<std::uint8_t>(std::lround(Clamp01(channel) * 255.0f)); }

// The cast truncates, unlike ToByte: 0 to 255 at t 0.5 gives 127. Callers must keep t within 0 to
// 1, or the result may not fit a byte.
std::uint8_t LerpByte(std::uint8_t a, std::uint8_t b, float t) {
    return static_cast<std::uint8_t>(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t);
}

}  // namespace

Color Color::Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

Color Color::LerpUnclamped(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Alpha is left out, and the result may exceed 1 because channels are not clamped here.
float Color::MaxColorComponent() const { return std::max({r, g, b}); }

Rgba8 Rgba8::FromColor(const Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

Rgba8 Rgba8::Lerp(const Rgba8& a, const Rgba8& b, float t) {
    t = Clamp01(t);
    return {LerpByte(a.r, b.r, t), LerpByte(a.g, b.g, t), LerpByte(a.b, b.b, t), LerpByte(a.a, b.a, t)};
}

std::string ToString(const Color& color, std::string_view format) {
    const CultureInfo& culture = CultureInfo::Invariant();
    return "RGBA(" + NumberFormat::Format(color.r, format, culture) + ", " +
           NumberFormat::Format(color.g, format, culture) + ", " + NumberFormat::Format(color.b, format, culture) +
           ", " + NumberFormat::Format(color.a, format, culture) + ")";
}

std::string ToString(const Rgba8& color) {
    // std::to_string takes the bytes as integers, so they print as numbers and not as characters.
    return "RGBA(" + std::to_string(color.r) + ", " + std::to_string(color.g) + ", " + std::to_string(color.b) + ", " +
           std::to_string(color.a) + ")";
}

}  // namespace engine
