// TextLabel: an interface element that shows a text, laid out in its rectangle: lines broken
// at line breaks and, with word wrap, at spaces (a word wider than the line breaks between
// characters), aligned, optionally auto-sized between two font sizes. It reports its
// preferred size, line count and the font size in use, and hands its runs to the renderer.
// TextLabel shows its text as written unless rich text is switched on; RichTextLabel (the
// labels of the rich-text package) has it on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RichText.h"

namespace engine {

// One piece of a line in one style: characters, or an inline sprite.
struct TextRun {
    std::string text;  // the characters, or the sprite's name
    bool isSprite = false;
    int spriteIndex = -1;
    RichTextStyle style;
    Rect box;  // in the element's own space: the run's advance by the line's height
    int line = 0;
};

struct TextLine {
    float width = 0.0f;
    float height = 0.0f;
    std::size_t firstRun = 0;
    std::size_t runCount = 0;
};

class TextLabel : public Graphic, public ILayoutSized {
public:
    TextLabel() = default;

    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    // The font size in use: the set one, or the one auto-sizing chose for the rectangle.
    float FontSize() const;
    void SetFontSize(float size);
    bool AutoSize() const { return _autoSize; }
    float MinFontSize() const { return _minFontSize; }
    float MaxFontSize() const { return _maxFontSize; }
    // The largest size between min and max at which the text fits the rectangle.
    void SetAutoSize(bool enabled, float minSize = 10.0f, float maxSize = 72.0f);
    const std::string& Font() const { return _font; }
    void SetFont(std::string font);
    TextAlign Alignment() const { return _alignment; }
    void SetAlignment(TextAlign alignment);
    bool WordWrap() const { return _wordWrap; }
    void SetWordWrap(bool wrap);
    // Multiplies the line height.
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);
    bool SupportRichText() const { return _richText; }
    void SetSupportRichText(bool rich);

    // The text without its tags.
    std::string PlainText() const;
    // Unwrapped width of the widest line; height of the lines wrapped at the current width.
    Vector2 PreferredSize() const { return {PreferredWidth(), PreferredHeight()}; }
    int LineCount() const;
    const std::vector<TextRun>& Runs() const;
    const std::vector<TextLine>& Lines() const;

    float MinWidth() const override { return 0.0f; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1.0f; }
    float MinHeight() const override { return 0.0f; }
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1.0f; }
    int LayoutPriority() const override { return 0; }

    void PopulateDrawItems(const UIDrawContext& context, std::vector<UIDrawItem>& out) const override;

protected:
    explicit TextLabel(bool richText) : _richText(richText) {}

private:
    struct Layout {
        std::vector<TextRun> runs;
        std::vector<TextLine> lines;
        float width = 0.0f;   // widest line
        float height = 0.0f;  // all lines
    };

    void _Changed();
    void _Measure(float fontSize, float maxWidth, Layout& out) const;
    void _Place(Layout& layout) const;
    float _ChooseSize(const Rect& area) const;
    const Layout& _Current() const;

    std::string _text;
    float _fontSize = 36.0f;
    bool _autoSize = false;
    float _minFontSize = 10.0f;
    float _maxFontSize = 72.0f;
    std::string _font;
    TextAlign _alignment = TextAlign::UpperLeft;
    bool _wordWrap = true;
    float _lineSpacing = 1.0f;
    bool _richText = false;

    // Caches, keyed by what they were made from.
    std::uint64_t _revision = 1;
    mutable Layout _layout;
    mutable float _layoutSize = 0.0f;
    mutable std::uint64_t _layoutKey[3] = {0, 0, 0};  // revision, measurer, rectangle bits
    mutable float _preferredWidth = 0.0f;
    mutable std::uint64_t _preferredWidthKey[2] = {0, 0};
    mutable float _preferredHeight = 0.0f;
    mutable std::uint64_t _preferredHeightKey[3] = {0, 0, 0};
    mutable std::vector<RichTextSpan> _spans;  // scratch, reused
};

class RichTextLabel : public TextLabel {
public:
    RichTextLabel() : TextLabel(true) {}
};

}  // namespace engine
