// Translation lookups and the filling of named placeholders.
#include "src/services/TranslationsService.h"

// The service shares ownership, so the provider lives at least until another one is set.
void TranslationsService::SetProvider(std::shared_ptr<LocalizationProvider> provider) {
    _localizationProvider = std::move(provider);
}

std::string TranslationsService::GetValue(std::string_view key, std::span<const ParameterPair> parameters) {
    if (!_localizationProvider) return {};
    std::string text = _localizationProvider->Translate(key);
    if (text.empty()) return {};
    if (parameters.empty()) return text;
    return ProcessValue(text, parameters);
}

// The order of the pairs matters: with A = "[B]" and then B = "x", "[A] [B]" becomes "x x"; with B
// first it becomes "[B] x".
std::string TranslationsService::ProcessValue(std::string_view value, std::span<const ParameterPair> parameters) {
    std::string text(value);
    if (text.empty() || parameters.empty()) return text;
    std::string placeholder;
    std::string next;
    for (const ParameterPair& pair : parameters) {
        placeholder.assign("[").append(pair.Parameter).append("]");
        std::size_t found = text.find(placeholder);
        if (found == std::string::npos) continue;
        // Left to right, without rescanning what this pair put in; a later pair sees it.
        next.clear();
        std::size_t from = 0;
        while (found != std::string::npos) {
            next.append(text, from, found - from).append(pair.Value);
            // The search goes on behind the placeholder in the old text, so a value that contains
            // its own placeholder cannot loop: A = "[A]!" turns "[A]" into "[A]!" once.
            from = found + placeholder.size();
            found = text.find(placeholder, from);
        }
        // Adds the rest after the last match, which is nothing when the text ends with the
        // placeholder.
        next.append(text, from, std::string::npos);
        text.swap(next);
    }
    return text;
}

void TranslationsService::ChangeLanguage(std::string_view lang) {
    // Without a provider the request is dropped, and a provider set later is not told of it.
    if (_localizationProvider) _localizationProvider->ChangeLanguage(lang);
}
