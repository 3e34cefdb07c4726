// CurrencyText and CurrencyRichText: subscription while enabled and the balance text.
#include "src/core/CurrencyText.h"

#include "engine/core/SceneObject.h"
#include "src/core/CurrencyManager.h"
#include "src/core/TextHelpers.h"

// Keeps a label in step with one currency between OnEnable and OnDisable. The handler added on
// enabling leads to _RefreshText, which finds the label component when needed and writes the new
// balance.
template <class Label>
void CurrencyLabel<Label>::OnEnable() {
    auto currency = CurrencyManager::GetCurrency(_currencyId);
    if (!currency) return;
    // Held by safe handle: the currency outlives every label.
    engine::Ref<CurrencyLabel> self(this);
    // The handler already runs once inside this call, before _subscription is assigned.
    _subscription = currency->AddOnValueChanged([self](int oldValue, int newValue) {
        if (CurrencyLabel* label = self.Get()) label->_RefreshText(oldValue, newValue);
    });
}

template <class Label>
void CurrencyLabel<Label>::OnDisable() {
    auto currency = CurrencyManager::GetCurrency(_currencyId);
    if (!currency) return;
    currency->RemoveOnValueChanged(_subscription);
    _subscription = 0;
}

template <class Label>
void CurrencyLabel<Label>::_RefreshText(int /*oldValue*/, int newValue) {
    if (!_text) _text = GetComponent<Label>();
    if (!_text) return;
    _text->SetText(TextHelpers::NumberToText(newValue));
}

// The member bodies are visible only in this file, so another label type needs its own
// instantiation here.
template class CurrencyLabel<engine::TextLabel>;
template class CurrencyLabel<engine::RichTextLabel>;
