// InputField: a one- or multi-line text box. A press on it takes the keyboard focus; while
// focused it takes the text typed (Input::TypedText) and the keys Backspace, Return and
// Escape, always at the end of the text. The content type limits the characters, the
// character limit their number. Return submits and ends editing (a new line in a multi-line
// field with new lines); Escape puts back the text from before and ends editing; losing the
// focus ends editing.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class InputField : public Selectable, public ITapHandler {
public:
    enum class ContentType {
        Standard,
        Autocorrected,
        IntegerNumber,  // digits, a leading minus
        DecimalNumber,  // digits, a leading minus, one point
        Alphanumeric,   // ASCII letters and digits
        Name,           // letters, single spaces and apostrophes; words capitalised
        EmailAddress,
        Password,  // shown as asterisks
        Pin,       // digits, shown as asterisks
    };
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

    InputField() = default;
    // A copy has the text and settings, not the focus.
    InputField(const InputField& other);

    const std::string& Text() const { return _text; }
    // Characters the content type refuses are dropped and the limit cuts the rest.
    void SetText(std::string text) { _SetText(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { _SetText(std::move(text), false); }
    // Characters at most (code points); 0 for no limit.
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit);
    ContentType GetContentType() const { return _contentType; }
    void SetContentType(ContentType type);
    LineType GetLineType() const { return _lineType; }
    void SetLineType(LineType type) { _lineType = type; }
    bool ReadOnly() const { return _readOnly; }
    void SetReadOnly(bool readOnly) { _readOnly = readOnly; }

    // The label that shows the text, and the graphic shown while it is empty.
    TextLabel* TextComponent() const { return _textComponent.Get(); }
    void SetTextComponent(TextLabel* label);
    Graphic* Placeholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    UIEvent<const std::string&>& OnValueChanged() { return _onValueChanged; }
    UIEvent<const std::string&>& OnEndEdit() { return _onEndEdit; }
    UIEvent<const std::string&>& OnSubmit() { return _onSubmit; }

    bool IsFocused() const { return _focused; }
    // Takes the focus (and the event system's selection).
    void ActivateInputField();
    void DeactivateInputField();

    void OnPress(PointerEvent& eventData) override;
    void OnTap(PointerEvent& eventData) override;
    void OnFocus() override;
    void OnBlur() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void _SetText(std::string text, bool notify);
    // Appends what the content type and limit allow of the characters.
    bool _Append(std::string_view characters);
    bool _Accepts(char32_t character, const std::string& before) const;
    void _Backspace();
    void _EndEdit(bool canceled);
    void _ShowText();

    std::string _text;
    std::string _originalText;
    int _characterLimit = 0;
    ContentType _contentType = ContentType::Standard;
    LineType _lineType = LineType::SingleLine;
    bool _readOnly = false;
    bool _focused = false;
    Ref<TextLabel> _textComponent;
    Ref<Graphic> _placeholder;
    UIEvent<const std::string&> _onValueChanged;
    UIEvent<const std::string&> _onEndEdit;
    UIEvent<const std::string&> _onSubmit;
};

}  // namespace engine
