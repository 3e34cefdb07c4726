// InputField: focus, typed text filtered by content type and limit, and the end of editing.
#include "engine/ui/InputField.h"

#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/RichText.h"

namespace engine {
namespace {

// Edits a UTF-8 string at its end and keeps the label, the placeholder and the listeners in step
// with it. New characters from code or keyboard go through _Append, which asks _Accepts about each
// one, and _ShowText then shows the result before listeners hear of it. Editing starts in
// ActivateInputField, runs in Update and stops in _EndEdit. The _focused flag guards both ends,
// because changing the event system's selection can lead back into this field.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        // The lead byte holds the high bits and each following byte six more: U+00E9 becomes C3
        // A9.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // Three bytes: U+20AC becomes E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::size_t CountCodePoints(std::string_view text) {
    std::size_t count = 0;
    // NextCodePoint moves i past the character it reads, so the loop itself only counts.
    for (std::size_t i = 0; i < text.size(); ++count) NextCodePoint(text, i);
    return count;
}

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
// Letters beyond ASCII count as letters for names; the rest of the symbols do not.
bool IsLetter(char32_t c) { return IsAsciiLetter(c) || (c >= 0xC0 && c != 0xD7 && c != 0xF7); }
// Only ASCII letters change case; an accented letter stays as typed, even at the start of a name.
char32_t Upper(char32_t c) { return c >= U'a' && c <= U'z' ? c - 32 : c; }
char32_t Lower(char32_t c) { return c >= U'A' && c <= U'Z' ? c + 32 : c; }

// Steps back over continuation bytes (binary 10xxxxxx) to the lead byte of the last character.
// Empty text gives 0, which equals none of the characters _Accepts compares it with.
char32_t LastCodePoint(const std::string& text) {
    if (text.empty()) return 0;
    std::size_t start = text.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    return NextCodePoint(text, start);
}

// The at sign and the point are not listed, as _Accepts has its own rules for them.
constexpr std::u32string_view kEmailSymbols = U"!#$%&'*+-/=?^_`{|}~";

}  // namespace

// The members are listed by hand, so a field added to the class must be added here too, or copies
// get its default. _focused and _originalText start fresh.
InputField::InputField(const InputField& other)
    : Selectable(other),
      _text(other._text),
      _characterLimit(other._characterLimit),
      _contentType(other._contentType),
      _lineType(other._lineType),
      _readOnly(other._readOnly),
      _textComponent(other._textComponent),
      _placeholder(other._placeholder),
      _onValueChanged(other._onValueChanged),
      _onEndEdit(other._onEndEdit),
      _onSubmit(other._onSubmit) {}

void InputField::SetCharacterLimit(int limit) {
    _characterLimit = limit < 0 ? 0 : limit;
    // Running the text through the filter again cuts what is now too long: a limit of 3 turns
    // "hello" into "hel" and raises the change event.
    _SetText(_text, true);
}

void InputField::SetContentType(ContentType type) {
    _contentType = type;
    if (type == ContentType::Password || type == ContentType::Pin || type == ContentType::IntegerNumber ||
        type == ContentType::DecimalNumber || type == ContentType::Alphanumeric || type == ContentType::Name ||
        type == ContentType::EmailAddress) {
        // Has to come before _SetText, because _Accepts reads the line type: only then are line
        // breaks already in the text dropped.
        _lineType = LineType::SingleLine;
    }
    _SetText(_text, true);
}

void InputField::SetTextComponent(TextLabel* label) {
    _textComponent = label;
    _ShowText();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    _placeholder = placeholder;
    _ShowText();
}

// Judges one character by the text kept before it, so the answer depends on position. Line breaks
// are decided by the line type alone, ahead of the content type, and other control characters, tab
// included, are refused for every type.
bool InputField::_Accepts(char32_t c, const std::string& before) const {
    const bool multiLine = _lineType == LineType::MultiLineNewline;
    if (c == U'\n') return multiLine;
    if (c < 0x20 || c == 0x7F) return false;
    const char32_t previous = LastCodePoint(before);
    switch (_contentType) {
        case ContentType::Standard:
        case ContentType::Autocorrected:
        case ContentType::Password: return true;
        case ContentType::Pin: return IsDigit(c);
        case ContentType::IntegerNumber: return IsDigit(c) || (c == U'-' && before.empty());
        case ContentType::DecimalNumber:
            if (IsDigit(c)) return true;
            if (c == U'-') return before.empty();
            // One point at most: "1.2.3" ends up as "1.23".
            return c == U'.' && before.find('.') == std::string::npos;
        case ContentType::Alphanumeric: return IsAsciiLetter(c) || IsDigit(c);
        case ContentType::Name:
            if (IsLetter(c)) return true;
            // No space at the start and no two in a row.
            if (c == U' ') return !before.empty() && previous != U' ';
            return c == U'\'' && !before.empty() && previous != U'\'' && previous != U' ';
        case ContentType::EmailAddress:
            if (IsAsciiLetter(c) || IsDigit(c)) return true;
            if (c == U'@') return before.find('@') == std::string::npos;
            // A point can neither come first nor follow another, so "a..b" becomes "a.b".
            if (c == U'.') return !before.empty() && previous != U'.';
            return kEmailSymbols.find(c) != std::u32string_view::npos;
    }
    return false;
}

bool InputField::_Append(std::string_view characters) {
    bool changed = false;
    std::size_t count = CountCodePoints(_text);
    for (std::size_t i = 0; i < characters.size();) {
        char32_t c = NextCodePoint(characters, i);
        // A carriage return counts as a line break, so fields without new lines drop it.
        if (c == U'\r') c = U'\n';
        if (_characterLimit > 0 && count >= static_cast<std::size_t>(_characterLimit)) break;
        // _text already holds the characters accepted so far in this call. In an integer field
        // "1-2" gives "12", as the minus is no longer first.
        if (!_Accepts(c, _text)) continue;
        if (_contentType == ContentType::Name) {
            char32_t previous = LastCodePoint(_text);
            // "mARY ann" becomes "Mary Ann": a letter after a space or at the start is raised, the
            // others are lowered.
            c = (_text.empty() || previous == U' ') ? Upper(c) : Lower(c);
        }
        AppendUtf8(_text, c);
        ++count;
        changed = true;
    }
    return changed;
}

void InputField::_SetText(std::string text, bool notify) {
    std::string before = std::move(_text);
    // A moved-from string has no specified content, so it is cleared before _Append builds on it.
    // The argument is a copy, which lets callers pass _text itself.
    _text.clear();
    _Append(text);
    _ShowText();
    // Compared after filtering, so a call whose characters are all refused on an empty field
    // raises nothing.
    if (notify && _text != before) _onValueChanged.Raise(_text);
}

void InputField::_Backspace() {
    if (_text.empty()) return;
    std::size_t start = _text.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(_text[start]) & 0xC0) == 0x80) --start;
    // Cuts from the lead byte on, so a character of several bytes goes as a whole and the text
    // stays valid UTF-8.
    _text.erase(start);
}

void InputField::_ShowText() {
    if (TextLabel* label = _textComponent.Get()) {
        if (_contentType == ContentType::Password || _contentType == ContentType::Pin) {
            // One asterisk for each code point, not each byte.
            label->SetText(std::string(CountCodePoints(_text), '*'));
        } else {
            label->SetText(_text);
        }
    }
    if (Graphic* placeholder = _placeholder.Get()) placeholder->SetEnabled(_text.empty());
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable() || _focused) return;
    // Set before the selection changes: OnFocus calls this method again and then returns at the
    // test above. The saved text is what Escape puts back.
    _focused = true;
    _originalText = _text;
    if (EventSystem* system = EventSystem::Current()) system->SetSelectedObject(GetSceneObject());
}

void InputField::DeactivateInputField() { _EndEdit(false); }

void InputField::_EndEdit(bool canceled) {
    if (!_focused) return;
    // Cleared first, so an OnBlur caused by the deselection below finds the edit already over and
    // OnEndEdit is raised once.
    _focused = false;
    if (canceled && !_readOnly && _text != _originalText) {
        _text = _originalText;
        _ShowText();
        _onValueChanged.Raise(_text);
    }
    // Deselects only if this field is still selected; when the focus has moved to another object,
    // that selection is left alone.
    if (EventSystem* system = EventSystem::Current(); system && system->CurrentSelectedSceneObject() == GetSceneObject())
        system->SetSelectedObject(nullptr);
    _onEndEdit.Raise(_text);
}

void InputField::OnPress(PointerEvent& eventData) {
    Selectable::OnPress(eventData);
    if (eventData.button == PointerEvent::PointerButton::Left) ActivateInputField();
}

void InputField::OnTap(PointerEvent&) {}

void InputField::OnFocus() {
    Selectable::OnFocus();
    ActivateInputField();
}

void InputField::OnBlur() {
    Selectable::OnBlur();
    _EndEdit(false);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    _ShowText();
}

void InputField::OnDisable() {
    _EndEdit(false);
    Selectable::OnDisable();
}

void InputField::Update() {
    Selectable::Update();
    if (!_focused) return;
    // Escape is handled first, so text typed in the same frame is not added.
    if (Input::KeyPressed(KeyId::Escape)) {
        _EndEdit(true);
        return;
    }
    bool changed = false;
    if (!_readOnly) {
        // Backspace acts before the frame's typed text: "ab" with Backspace and "c" in one frame
        // gives "ac". One press removes one character, as KeyPressed holds for a single frame.
        if (Input::KeyPressed(KeyId::Backspace) && !_text.empty()) {
            _Backspace();
            changed = true;
        }
        // _Append stands left of the || so that it runs even when Backspace has already changed
        // the text.
        changed = _Append(Input::TypedText()) || changed;
    }
    bool enter = Input::KeyPressed(KeyId::Return) || Input::KeyPressed(KeyId::KeypadEnter);
    if (enter && _lineType == LineType::MultiLineNewline && !_readOnly) changed = _Append("\n") || changed;
    if (changed) {
        _ShowText();
        _onValueChanged.Raise(_text);
    }
    if (enter && _lineType != LineType::MultiLineNewline) {
        // Submit comes after the change event and before the end of editing, so its listeners get
        // the final text while the field is normally still focused.
        _onSubmit.Raise(_text);
        _EndEdit(false);
    }
}

}  // namespace engine
