// Text layout: spans to words, words to lines, lines placed in the rectangle.
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/templates/TemplateTypes.h"

namespace engine {
namespace {

// Lays out plain or rich text and turns it into draw items. _Measure splits the text into spans,
// fills lines with words, spaces and sprites, and leaves runs with widths only; _Place then gives
// them positions in the rectangle. _Current caches the result under a key of text revision,
// measurer revision and rectangle size, so setters must raise the revision for a change to show.
// The line, run and font size queries and the drawing all go through _Current, while the preferred
// sizes are measured and cached separately.
constexpr float kFitSlack = 0.001f;
constexpr float kUnlimited = std::numeric_limits<float>::infinity();

// Packs two floats into one integer for the cache keys. Comparison is therefore by exact bit
// pattern, which also works for the infinite width.
std::uint64_t Bits(float a, float b) {
    std::uint32_t x, y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return (static_cast<std::uint64_t>(x) << 32) | y;
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u00A0'; }

// A word, a stretch of spaces or a sprite: the unit lines are filled with.
struct Piece {
    // An index into _spans, from which finishLine takes style and kind. The text is a view into
    // that span, so _spans must stay unchanged while pieces are in use.
    std::size_t span = 0;
    std::string_view text;
    float width = 0.0f;
    bool space = false;
};

void SplitPlain(std::string_view text, const RichTextStyle& style, std::vector<RichTextSpan>& out) {
    out.clear();
    std::size_t start = 0;
    // Runs one step past the end so that the last stretch of text is flushed by the same code.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        bool end = i == text.size();
        if (!end && text[i] != '\n' && text[i] != '\r') continue;
        if (i > start)
            out.push_back(RichTextSpan{RichTextKind::Text, std::string(text.substr(start, i - start)), -1, style});
        if (end) break;
        // Counts \r\n as one break, so "a\r\nb" gives text, break, text; a lone \r or \n is also a
        // break.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        out.push_back(RichTextSpan{RichTextKind::LineBreak, {}, -1, style});
        start = i + 1;
    }
}

}  // namespace

// For changes that can alter the text's measured size: the revision invalidates the caches, and
// the dirty mark has the surrounding layout ask again.
void TextLabel::_Changed() {
    ++_revision;
    SetLayoutDirty();
}

void TextLabel::SetText(std::string text) {
    if (_text == text) return;
    _text = std::move(text);
    _Changed();
}

void TextLabel::SetFontSize(float size) {
    // Clamped before the comparison, so a negative size on a label already at 0 changes nothing.
    size = std::max(size, 0.0f);
    if (_fontSize == size) return;
    _fontSize = size;
    _Changed();
}

void TextLabel::SetAutoSize(bool enabled, float minSize, float maxSize) {
    _autoSize = enabled;
    _minFontSize = std::max(minSize, 0.0f);
    // The maximum is never below the minimum: 20 and 10 become 20 and 20.
    _maxFontSize = std::max(maxSize, _minFontSize);
    _Changed();
}

void TextLabel::SetFont(std::string font) {
    if (_font == font) return;
    _font = std::move(font);
    _Changed();
}

void TextLabel::SetAlignment(TextAlign alignment) {
    if (_alignment == alignment) return;
    _alignment = alignment;
    // Alignment moves lines without changing the preferred sizes, so the layout is not marked
    // dirty.
    ++_revision;
}

void TextLabel::SetWordWrap(bool wrap) {
    if (_wordWrap == wrap) return;
    _wordWrap = wrap;
    _Changed();
}

void TextLabel::SetLineSpacing(float spacing) {
    if (_lineSpacing == spacing) return;
    _lineSpacing = spacing;
    _Changed();
}

void TextLabel::SetSupportRichText(bool rich) {
    if (_richText == rich) return;
    _richText = rich;
    _Changed();
}

std::string TextLabel::PlainText() const { return _richText ? RichText::StripTags(_text) : _text; }

// Fills out with runs and lines for one font size and width, without positions. It overwrites the
// shared _spans buffer on each call, so the runs keep their own copies of the text.
void TextLabel::_Measure(float fontSize, float maxWidth, Layout& out) const {
    out.runs.clear();
    out.lines.clear();
    out.width = 0.0f;
    out.height = 0.0f;
    RichTextStyle base;
    base.size = fontSize;
    if (_richText) {
        RichText::Parse(_text, base, _spans);
    } else {
        SplitPlain(_text, base, _spans);
    }
    const ITextMeasurer& measurer = TextMeasurer::Current();
    auto advance = [&](char32_t c, const RichTextStyle& style) {
        // A monospace width in the style replaces the measured advance of each character, spaces
        // included.
        return style.monospace > 0.0f ? style.monospace : measurer.Advance(c, style.size, _font, style.bold);
    };
    // An unlimited width turns wrapping off whatever the setting, which is how PreferredWidth
    // measures unwrapped lines.
    const bool wrap = _wordWrap && maxWidth < kUnlimited;

    // Kept between calls, so that laying out a changed counter allocates nothing.
    static thread_local std::vector<Piece> line;
    // The buffer is shared by the labels on a thread, so each call must start it empty.
    line.clear();
    float lineWidth = 0.0f;
    bool lineIsWrap = false;  // the line began where the previous one wrapped

    // Closes the current line: trims it, joins its pieces into runs and adds its size to the
    // totals. It leaves line and lineWidth ready for the next line.
    auto finishLine = [&](const RichTextStyle& breakStyle) {
        // Spaces at the end of a line take no room.
        while (!line.empty() && line.back().space) {
            lineWidth -= line.back().width;
            line.pop_back();
        }
        TextLine result;
        result.firstRun = out.runs.size();
        float height = 0.0f;
        for (const Piece& piece : line) {
            const RichTextSpan& span = _spans[piece.span];
            height = std::max(height, measurer.LineHeight(span.style.size, _font));
            // Neighbouring text of equal style becomes one run, so "two words" is one draw item
            // rather than three. The firstRun check prevents joining onto the previous line, and
            // sprites stay separate.
            bool merge = !out.runs.empty() && out.runs.size() > result.firstRun && span.kind == RichTextKind::Text &&
                         !out.runs.back().isSprite && out.runs.back().style == span.style;
            if (merge) {
                out.runs.back().text.append(piece.text);
                out.runs.back().box.width += piece.width;
                continue;
            }
            TextRun run;
            run.isSprite = span.kind == RichTextKind::Sprite;
            run.spriteIndex = span.spriteIndex;
            run.text = std::string(piece.text);
            run.style = span.style;
            run.box.width = piece.width;
            run.line = static_cast<int>(out.lines.size());
            out.runs.push_back(std::move(run));
        }
        // A blank line, or one holding only trimmed spaces, has no piece to measure and takes its
        // height from the style at the break.
        if (line.empty()) height = measurer.LineHeight(breakStyle.size, _font);
        result.runCount = out.runs.size() - result.firstRun;
        result.width = std::max(lineWidth, 0.0f);
        // Spacing scales the whole line height: 20 with a spacing of 1.5 gives 30. The total
        // therefore includes it on the last line too.
        result.height = height * _lineSpacing;
        out.width = std::max(out.width, result.width);
        out.height += result.height;
        out.lines.push_back(result);
        line.clear();
        lineWidth = 0.0f;
    };

    auto place = [&](const Piece& piece, const RichTextStyle& style) {
        if (piece.space) {
            if (line.empty() && lineIsWrap) return;  // no spaces at the start of a wrapped line
            line.push_back(piece);
            lineWidth += piece.width;
            return;
        }
        // Only words and sprites start a new line; spaces may overrun the width, as finishLine
        // trims them. An empty line accepts a piece of any width, so a character wider than the
        // rectangle gets its own line instead of wrapping forever.
        if (wrap && !line.empty() && lineWidth + piece.width > maxWidth + kFitSlack) {
            finishLine(style);
            lineIsWrap = true;
        }
        line.push_back(piece);
        lineWidth += piece.width;
    };

    RichTextStyle lastStyle = base;
    bool any = false;
    for (std::size_t s = 0; s < _spans.size(); ++s) {
        const RichTextSpan& span = _spans[s];
        lastStyle = span.style;
        any = true;
        if (span.kind == RichTextKind::LineBreak) {
            finishLine(span.style);
            // Spaces after an explicit break are kept as indentation.
            lineIsWrap = false;
            continue;
        }
        if (span.kind == RichTextKind::Sprite) {
            place(Piece{s, span.text, measurer.SpriteAdvance(span.text, span.style.size), false}, span.style);
            continue;
        }
        std::string_view text = span.text;
        std::size_t i = 0;
        while (i < text.size()) {
            std::size_t start = i;
            std::size_t probe = i;
            // The first character decides whether this piece is a word or spaces; the loop below
            // extends it until the kind changes. Decoding goes by code point, so a multi-byte
            // character is not cut.
            bool space = IsSpace(NextCodePoint(text, probe));
            float width = 0.0f;
            while (i < text.size()) {
                std::size_t next = i;
                char32_t c = NextCodePoint(text, next);
                if (IsSpace(c) != space) break;
                width += advance(c, span.style);
                i = next;
            }
            Piece piece{s, text.substr(start, i - start), width, space};
            // The pieces go through place one character at a time, so the word begins on the
            // current line if there is room. With width 50, 30 used and characters of 8, two more
            // fit (46) and the third wraps.
            if (!space && wrap && width > maxWidth + kFitSlack) {
                // Too wide for any line: break it between characters.
                std::size_t at = 0;
                while (at < piece.text.size()) {
                    std::size_t next = at;
                    char32_t c = NextCodePoint(piece.text, next);
                    place(Piece{s, piece.text.substr(at, next - at), advance(c, span.style), false}, span.style);
                    at = next;
                }
                continue;
            }
            place(piece, span.style);
        }
    }
    // Text that ends without a break still has its last line open here.
    if (any || !line.empty()) finishLine(lastStyle);
    // A text ending in a line break has an empty last line; an empty text has none.
}

// Works from the top line down with y pointing up, and touches only boxes, so it can be repeated
// on a measured layout.
void TextLabel::_Place(Layout& layout) const {
    RectNode* rect = GetRectNode();
    Rect area = rect ? rect->GetRect() : Rect();
    float horizontal = AlignmentOnAxis(_alignment, 0);
    float vertical = AlignmentOnAxis(_alignment, 1);
    // The alignment is the share of free space put before the text: a height of 100, text of 40
    // and 0.5 leave 30 above it. Text taller than the area makes this negative and overflows,
    // evenly when centred.
    float top = area.YMax() - (area.height - layout.height) * vertical;
    for (std::size_t k = 0; k < layout.lines.size(); ++k) {
        const TextLine& line = layout.lines[k];
        float x = area.XMin() + (area.width - line.width) * horizontal;
        float bottom = top - line.height;
        for (std::size_t r = line.firstRun; r < line.firstRun + line.runCount; ++r) {
            TextRun& run = layout.runs[r];
            run.box.x = x;
            run.box.y = bottom;
            // Runs of different sizes on a line share the line's full height and bottom edge.
            run.box.height = line.height;
            x += run.box.width;
        }
        top = bottom;
    }
}

// Finds the largest size that fits, on the assumption that larger text needs at least as much
// room.
float TextLabel::_ChooseSize(const Rect& area) const {
    if (!_autoSize) return _fontSize;
    Layout trial;
    const float maxWidth = _wordWrap ? area.width : kUnlimited;
    auto fits = [&](float size) {
        _Measure(size, maxWidth, trial);
        // With wrapping, width is already handled by breaking lines, so only the height is tested.
        return trial.height <= area.height + kFitSlack && (_wordWrap || trial.width <= area.width + kFitSlack);
    };
    if (fits(_maxFontSize)) return _maxFontSize;
    float low = _minFontSize;
    float high = _maxFontSize;
    // Even the minimum overflows, and it is used all the same.
    if (!fits(low)) return low;
    // Throughout, low fits and high does not, so returning low is within the area. Fourteen
    // halvings narrow a range of 10..40 to about 0.002.
    for (int step = 0; step < 14; ++step) {
        float middle = (low + high) * 0.5f;
        (fits(middle) ? low : high) = middle;
    }
    return low;
}

// Returns the cached layout itself, so references from Runs and Lines show new contents after a
// later call that lays out again.
const TextLabel::Layout& TextLabel::_Current() const {
    RectNode* rect = GetRectNode();
    Rect area = rect ? rect->GetRect() : Rect();
    std::uint64_t key[3] = {_revision, TextMeasurer::Revision(), Bits(area.width, area.height)};
    if (std::equal(key, key + 3, _layoutKey)) {
        // Same text and size; the pivot may still have moved the rectangle.
        _Place(_layout);
        return _layout;
    }
    std::copy(key, key + 3, _layoutKey);
    _layoutSize = _ChooseSize(area);
    // Measured again because the search used a separate trial layout, and its last trial may have
    // been a size that did not fit.
    _Measure(_layoutSize, _wordWrap ? area.width : kUnlimited, _layout);
    _Place(_layout);
    return _layout;
}

float TextLabel::FontSize() const {
    if (!_autoSize) return _fontSize;
    // With auto size the size is known only after a layout, so this may run the whole search.
    _Current();
    return _layoutSize;
}

int TextLabel::LineCount() const { return static_cast<int>(_Current().lines.size()); }
const std::vector<TextRun>& TextLabel::Runs() const { return _Current().runs; }
const std::vector<TextLine>& TextLabel::Lines() const { return _Current().lines; }

float TextLabel::PreferredWidth() const {
    std::uint64_t key[2] = {_revision, TextMeasurer::Revision()};
    if (!std::equal(key, key + 2, _preferredWidthKey)) {
        std::copy(key, key + 2, _preferredWidthKey);
        Layout measured;
        // Uses the set font size even with auto size on. Explicit breaks still count, so the
        // result is the widest line.
        _Measure(_fontSize, kUnlimited, measured);
        _preferredWidth = measured.width;
    }
    return _preferredWidth;
}

float TextLabel::PreferredHeight() const {
    RectNode* rect = GetRectNode();
    // With wrapping the height depends on the current width, so the rectangle's width must be
    // settled first. Without it the width stays out of the key and resizing costs no new
    // measurement.
    float width = rect && _wordWrap ? rect->Size().x : kUnlimited;
    std::uint64_t key[3] = {_revision, TextMeasurer::Revision(), Bits(width, 0.0f)};
    if (!std::equal(key, key + 3, _preferredHeightKey)) {
        std::copy(key, key + 3, _preferredHeightKey);
        Layout measured;
        _Measure(_fontSize, width, measured);
        _preferredHeight = measured.height;
    }
    return _preferredHeight;
}

void TextLabel::PopulateDrawItems(const UIDrawContext& context, std::vector<UIDrawItem>& out) const {
    const Layout& layout = _Current();
    const Color own = GetColor();
    const Color tint = TintColor();
    for (const TextRun& run : layout.runs) {
        if (run.box.width <= 0.0f || run.box.height <= 0.0f) continue;
        UIDrawItem item;
        item.kind = run.isSprite ? UIDrawKind::TextSprite : UIDrawKind::Text;
        Color color = own;
        // A colour from the markup replaces the label's RGB, but its alpha is capped by the
        // label's: 1.0 in a label at 0.5 draws at 0.5, so fading the label fades its coloured
        // parts.
        if (run.style.hasColor)
            color = Color(run.style.color.r, run.style.color.g, run.style.color.b, std::min(run.style.color.a, own.a));
        item.color = color * tint;
        item.color.a *= context.alpha;
        if (run.isSprite) {
            item.sprite = run.text;
        } else {
            item.text = run.text;
        }
        item.font = _font;
        item.bold = run.style.bold;
        item.italic = run.style.italic;
        // Fills the item's corners, which the scale below needs; an item without a quad is
        // dropped.
        if (!_FillQuad(context, run.box, item)) continue;
        // Sizes in screen pixels: the run's height on screen over its height in the rectangle.
        float screenPerUnit = Distance(item.corners[0], item.corners[1]) / run.box.height;
        // A run 20 high that covers 40 pixels has a scale of 2, so size 16 becomes 32. Line
        // spacing is in both heights and cancels out.
        item.fontSize = run.style.size * screenPerUnit;
        item.monospace = run.style.monospace * screenPerUnit;
        out.push_back(item);
    }
}

}  // namespace engine

// The fields scene templates may set on a text label.
namespace engine {
// These entries go through the setters, so values from a template raise the revision and mark the
// layout as a call from code would.
ENGINE_TEMPLATE_FIELDS(TextLabel, fields) {
    fields.AddSetter("Color", &Graphic::SetColor)
        .AddSetter("RaycastTarget", &Graphic::SetRaycastTarget)
        .AddSetter("Text", &TextLabel::SetText)
        .AddSetter("Font", &TextLabel::SetFont)
        .AddSetter("FontSize", &TextLabel::SetFontSize)
        .AddSetter("Alignment", &TextLabel::SetAlignment)
        .AddSetter("WordWrap", &TextLabel::SetWordWrap)
        .AddSetter("LineSpacing", &TextLabel::SetLineSpacing)
        .AddSetter("SupportRichText", &TextLabel::SetSupportRichText);
}
}  // namespace engine
