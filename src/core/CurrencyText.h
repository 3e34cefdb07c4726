// CurrencyText and CurrencyRichText: scene components that show a currency's balance on a
// plain or a rich-text label and follow its changes while enabled.
#pragma once

#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/TextLabel.h"
#include "src/core/Currency.h"

// What the two labels share; Label is the label component (SetText).
template <class Label>
class CurrencyLabel : public engine::Component {
public:
    // The id and label are authored; without a label the one on the same object is taken.
    explicit CurrencyLabel(std::string currencyId = "", Label* text = nullptr)
        : _currencyId(std::move(currencyId)), _text(text) {}
    // A copy subscribes on its own when it is enabled.
    CurrencyLabel(const CurrencyLabel& other)
        : engine::Component(other), _currencyId(other._currencyId), _text(other._text) {}

    const std::string& CurrencyId() const { return _currencyId; }

    // Subscribes when the currency exists, which shows the balance at once.
    void OnEnable() override;
    // Unsubscribes, so that a hidden label keeps no handler.
    void OnDisable() override;

    // Shows newValue as the short number text; does nothing without a label.
    void _RefreshText(int oldValue, int newValue);

private:
    std::string _currencyId;
    engine::Ref<Label> _text;
    Currency::SubscriptionId _subscription = 0;
};

class CurrencyText : public CurrencyLabel<engine::TextLabel> {
public:
    using CurrencyLabel::CurrencyLabel;
};

class CurrencyRichText : public CurrencyLabel<engine::RichTextLabel> {
public:
    using CurrencyLabel::CurrencyLabel;
};

extern template class CurrencyLabel<engine::TextLabel>;
extern template class CurrencyLabel<engine::RichTextLabel>;
