// TranslationsService: translated text by key from the installed provider, with named
// "[Parameter]" placeholders filled in; and ParameterPair, one placeholder and its value.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "src/services/LocalizationProvider.h"

struct ParameterPair {
    std::string Parameter;  // the placeholder name without brackets
    std::string Value;      // an empty value removes the placeholder
};

// Holds no texts of its own: without a provider, and for a key the provider does not know,
// every lookup is "" and the caller falls back to its own text. Main thread only.
class TranslationsService {
public:
    TranslationsService() = delete;

    // Replaces any earlier provider; none clears it.
    static void SetProvider(std::shared_ptr<LocalizationProvider> provider);
    static const std::shared_ptr<LocalizationProvider>& Provider() { return _localizationProvider; }

    // Start-up calls it at its translation step; there is nothing to prepare.
    static void Init() {}

    // The provider's text for the key with the parameters filled in; "" without a provider
    // or text (an empty text is never filled).
    static std::string GetValue(std::string_view key, std::span<const ParameterPair> parameters = {});
    // Replaces every "[" + Parameter + "]" by its Value, pair by pair in order, each pair on
    // the text the earlier pairs left; placeholders without a pair stay as they are.
    static std::string ProcessValue(std::string_view value, std::span<const ParameterPair> parameters);

    static void ChangeLanguage(std::string_view lang);

private:
    static inline std::shared_ptr<LocalizationProvider> _localizationProvider;
};
