// CurrencyAttribute: marks a text field as holding a currency id, for the authoring tool;
// the game never reads it.
#pragma once

struct CurrencyAttribute {
    // Show the id in full rather than its short name.
    bool FullName = false;
    // An empty id is a valid choice.
    bool AllowNone = false;

    constexpr CurrencyAttribute(bool fullName, bool allowNone) : FullName(fullName), AllowNone(allowNone) {}
};
