// ContentLocalizationProvider: the game's translation source until the publisher's is plugged
// in: the texts of the current language from the authored files of content/Localization/;
// and ContentLocalizationRegister, the boot-scene component that installs it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "src/services/Localization/LocalizationTexts.h"
#include "src/services/LocalizationProvider.h"

class ContentLocalizationProvider : public LocalizationProvider {
public:
    static constexpr std::string_view DefaultLanguage = "en";
    static constexpr std::string_view LogPrefix = "[Localization] ";

    // Reads the language's texts at once. A file that does not read is logged, naming the file
    // and the field; its good texts (or none) remain, and callers fall back to their own.
    explicit ContentLocalizationProvider(std::string_view language = DefaultLanguage);

    std::string Translate(std::string_view key) override;
    void ChangeLanguage(std::string_view langKey) override;

    const std::string& Language() const { return _language; }

private:
    void _Load();

    std::string _language;
    std::shared_ptr<const LocalizationTexts> _texts;
};

class ContentLocalizationRegister : public engine::Component {
public:
    // Installs a new provider as the translation service's, replacing any earlier one.
    void OnWake() override;
};
