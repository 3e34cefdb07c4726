// How wide characters are and how tall lines are. Headless, a fixed metric stands in for a
// font: each character advances 0.55 x the font size, sprites 1.0 x, and a line is 1.2 x the
// font size tall. The front end installs a measurer that reads its real fonts.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    virtual float Advance(char32_t character, float fontSize, std::string_view font, bool bold) const = 0;
    virtual float LineHeight(float fontSize, std::string_view font) const = 0;
    // An inline sprite's width; square by default.
    virtual float SpriteAdvance(std::string_view /*sprite*/, float fontSize) const { return fontSize; }
};

class FixedTextMeasurer final : public ITextMeasurer {
public:
    static constexpr float AdvancePerSize = 0.55f;
    static constexpr float LineHeightPerSize = 1.2f;

    float Advance(char32_t, float fontSize, std::string_view, bool) const override { return AdvancePerSize * fontSize; }
    float LineHeight(float fontSize, std::string_view) const override { return LineHeightPerSize * fontSize; }
};

class TextMeasurer {
public:
    static const ITextMeasurer& Current();
    // None puts the fixed metric back. Labels measure again after a change.
    static void Set(std::shared_ptr<const ITextMeasurer> measurer);
    static std::uint64_t Revision();
};

}  // namespace engine
