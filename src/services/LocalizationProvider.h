// LocalizationProvider: the interface of the one translation source behind TranslationsService.
#pragma once

#include <string>
#include <string_view>

// Called on the main thread only.
class LocalizationProvider {
public:
    virtual ~LocalizationProvider() = default;
    // The key's text in the current language; "" when there is none.
    virtual std::string Translate(std::string_view key) = 0;
    // Switches the language of every later Translate.
    virtual void ChangeLanguage(std::string_view langKey) = 0;
};
