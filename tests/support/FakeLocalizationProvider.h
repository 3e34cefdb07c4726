// A localization provider for tests: translation tables per language, filled by the test,
// that counts its calls.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "src/services/LocalizationProvider.h"

namespace testsupport {

// Looks keys up in the table of the current language only, with no fallback to another language.
// An unknown language or key gives an empty string, and the call is still counted.
class FakeLocalizationProvider : public LocalizationProvider {
public:
    explicit FakeLocalizationProvider(std::string language = "en") : _language(std::move(language)) {}

    // Adding the same language and key again replaces the text.
    void Add(const std::string& language, const std::string& key, const std::string& text) {
        _tables[language][key] = text;
    }

    std::string Translate(std::string_view key) override {
        ++translateCalls;
        auto table = _tables.find(_language);
        if (table == _tables.end()) return {};
        auto text = table->second.find(std::string(key));
        return text == table->second.end() ? std::string{} : text->second;
    }
    // Accepts a language that has no table; translations are then empty until Add fills one.
    void ChangeLanguage(std::string_view langKey) override { _language = std::string(langKey); }

    const std::string& Language() const { return _language; }
    int translateCalls = 0;

private:
    std::string _language;
    std::map<std::string, std::map<std::string, std::string>> _tables;
};

}  // namespace testsupport
