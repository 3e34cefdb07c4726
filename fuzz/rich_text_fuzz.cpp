// Fuzzes the rich-text markup of interface labels: tags, colour values and UTF-8 decoding.
// Any text parses into spans whose styles are sane, and its reader's text never grows.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string_view source(reinterpret_cast<const char*>(bytes), size);

    std::vector<engine::RichTextSpan> spans;
    engine::RichTextStyle base;
    engine::RichText::Parse(source, base, spans);
    for (const auto& span : spans) {
        if (!std::isfinite(span.style.size) || !std::isfinite(span.style.monospace)) __builtin_trap();
        if (span.kind == engine::RichTextKind::Text && span.text.empty()) __builtin_trap();
    }

    // Tags removed, nothing added: <br> becomes one line break in place of four characters.
    if (engine::RichText::StripTags(source).size() > source.size()) __builtin_trap();

    // The colour reader on the whole input as a tag value; what it reads is a colour.
    engine::Color color;
    if (engine::RichText::ParseColor(source, color)) {
        for (float channel : {color.r, color.g, color.b, color.a})
            if (!(channel >= 0.0f && channel <= 1.0f)) __builtin_trap();
    }

    // Decoding always moves forward and ends exactly at the end.
    std::size_t index = 0;
    while (index < source.size()) {
        std::size_t before = index;
        (void)engine::NextCodePoint(source, index);
        if (index <= before || index > source.size()) __builtin_trap();
    }
    return 0;
}
