// Input fields: focus by a press, typed text from the backend, Backspace, Return and Escape,
// losing focus, and what the content type and character limit let in.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "tests/engine/ui/UiWorld.h"

namespace {

using engine::InputField;
using engine::Vector2;
using uitest::UiWorld;

// Drives one input field as a user would and checks its text, its label and the events it raises.
// SetUp builds a 400 x 80 frame at (100, 100) that carries the field, with a label and a
// placeholder as children, and collects the value-changed, end-edit and submit texts in three
// vectors. Type and Key feed the backend and then step one frame, because the field sees input
// when a frame runs. Taps at (200, 140) land on the frame and give the focus that typed text
// needs, while (900, 1500) lies outside it.
class InputFields : public UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        auto* frame = ElementWith<engine::Image>("field", nullptr, {100, 100}, {400, 80});
        field = frame->GetSceneObject()->AddComponent<InputField>();
        label = ElementWith<engine::TextLabel>("text", frame->GetSceneObject(), {0, 0}, {400, 80});
        placeholder = ElementWith<engine::TextLabel>("hint", frame->GetSceneObject(), {0, 0}, {400, 80});
        placeholder->SetText("Enter a code");
        field->SetTextComponent(label);
        field->SetPlaceholder(placeholder);
        field->OnValueChanged().AddListener([this](const std::string& text) { changes.push_back(text); });
        field->OnEndEdit().AddListener([this](const std::string& text) { ends.push_back(text); });
        field->OnSubmit().AddListener([this](const std::string& text) { submits.push_back(text); });
    }
    // One call is one frame of typing, so the field reports one change for the whole string, not
    // one per character.
    void Type(const std::string& text) {
        engine::Input::AddTypedText(text);
        Step();
    }
    void Key(engine::KeyId key) {
        engine::Input::TapKey(key);
        Step();
    }

    InputField* field = nullptr;
    engine::TextLabel* label = nullptr;
    engine::TextLabel* placeholder = nullptr;
    std::vector<std::string> changes, ends, submits;
};

TEST_F(InputFields, TypingEditsTheFocusedFieldUntilReturn) {
    Type("ignored");
    EXPECT_EQ(field->Text(), "") << "typing reaches only a focused field";
    Tap({200, 140});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(events->CurrentSelectedSceneObject(), field->GetSceneObject());

    Type("he");
    Type("llo");
    EXPECT_EQ(field->Text(), "hello");
    EXPECT_EQ(label->Text(), "hello");
    EXPECT_FALSE(placeholder->Enabled());
    Key(engine::KeyId::Backspace);
    EXPECT_EQ(field->Text(), "hell");
    EXPECT_EQ(changes, (std::vector<std::string>{"he", "hello", "hell"}));

    // Return on this field submits and also ends editing, so both lists get the text once and the
    // selection is cleared.
    Key(engine::KeyId::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(submits, (std::vector<std::string>{"hell"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"hell"}));
    EXPECT_EQ(events->CurrentSelectedSceneObject(), nullptr);
}

TEST_F(InputFields, EscapePutsTheTextBackAndAPressElsewhereEndsEditing) {
    // Set before the tap, because Escape goes back to the text held when editing began.
    field->SetText("start");
    Tap({200, 140});
    Type(" more");
    Key(engine::KeyId::Escape);
    EXPECT_EQ(field->Text(), "start");
    EXPECT_EQ(ends, (std::vector<std::string>{"start"}));
    EXPECT_TRUE(submits.empty());

    Tap({200, 140});
    Type("!");
    Tap({900, 1500});
    EXPECT_FALSE(field->IsFocused());
    // Losing focus keeps the edit, unlike Escape.
    EXPECT_EQ(ends.back(), "start!");

    // A field with new lines takes Return as one.
    field->SetLineType(InputField::LineType::MultiLineNewline);
    Tap({200, 140});
    Key(engine::KeyId::Return);
    Type("x");
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(field->Text(), "start!\nx");
}

TEST_F(InputFields, ContentTypeAndLimitFilterCharacters) {
    struct Case {
        InputField::ContentType type;
        // Zero means no limit.
        int limit;
        const char* typed;
        const char* text;
        const char* shown;
    };
    using Content = InputField::ContentType;
    // Rejected characters are skipped and do not use up the limit: the Pin row drops "ab" from
    // "12ab345" and still reaches four digits. A minus counts only in front, and a second decimal
    // point or @ is dropped. The password has seven bytes but six characters, hence six stars. Its
    // literal is split because the c of "cret" would otherwise be read as another hex digit of the
    // escape.
    const Case cases[] = {
        {Content::Standard, 5, "abcdefg", "abcde", "abcde"},
        {Content::Standard, 3, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9",
         "\xC3\xA9\xC3\xA9\xC3\xA9"},  // the limit counts characters
        {Content::IntegerNumber, 0, "-12-3a4", "-1234", "-1234"},
        {Content::DecimalNumber, 0, "1.2.3", "1.23", "1.23"},
        {Content::Alphanumeric, 0, "ab_1 \xC3\xA9", "ab1", "ab1"},
        {Content::Name, 0, " john  o'neil", "John O'neil", "John O'neil"},
        {Content::EmailAddress, 0, "a@b@c..d", "a@bc.d", "a@bc.d"},
        {Content::Pin, 4, "12ab345", "1234", "****"},
        {Content::Password, 0, "s\xC3\xA9" "cret", "s\xC3\xA9" "cret", "******"},
        {Content::Standard, 0, "tab\tand\nline", "tabandline", "tabandline"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        field->SetTextWithoutNotify("");
        field->SetContentType(c.type);
        field->SetCharacterLimit(c.limit);
        // Type and limit have to be set by now, since SetText filters with them.
        field->SetText(c.typed);
        EXPECT_EQ(field->Text(), c.text);
        EXPECT_EQ(label->Text(), c.shown);
    }

    // Typed text goes through the same filter, and the limit holds while typing.
    field->SetContentType(Content::IntegerNumber);
    field->SetCharacterLimit(3);
    field->SetText("");
    Tap({200, 140});
    // "1x2" leaves "12", so of "34" just the 3 still fits.
    Type("1x2");
    Type("34");
    EXPECT_EQ(field->Text(), "123");
}

}  // namespace
