// The authored texts as the translation service's provider.
#include "src/services/Localization/ContentLocalizationProvider.h"

#include "engine/assets/AssetError.h"
#include "engine/assets/Assets.h"
#include "engine/core/Console.h"
#include "src/services/TranslationsService.h"

ContentLocalizationProvider::ContentLocalizationProvider(std::string_view language) : _language(language) { _Load(); }

std::string ContentLocalizationProvider::Translate(std::string_view key) {
    return _texts ? _texts->Get(key) : std::string{};
}

void ContentLocalizationProvider::ChangeLanguage(std::string_view langKey) {
    _language = std::string(langKey);
    _Load();
}

void ContentLocalizationProvider::_Load() {
    _texts.reset();
    std::vector<std::shared_ptr<LocalizationTexts>> files;
    try {
        files = engine::Assets::LoadAll<LocalizationTexts>(LocalizationTexts::FolderName);
    } catch (const engine::AssetError& error) {
        // The message names the file and the member; every text falls back.
        engine::Console::Error(std::string(LogPrefix) + error.what());
        return;
    }
    for (const auto& file : files) {
        // A file that names no language cannot be matched: its faults are told all the same.
        if (!file || (file->Language != _language && !file->Language.empty())) continue;
        for (const LocalizationTexts::Problem& problem : file->Problems)
            engine::Console::Error(std::string(LogPrefix) + file->Path() + ".json: " +
                                   (problem.Field.empty() ? "" : problem.Field + ": ") + problem.Message);
        if (file->Language != _language) continue;
        _texts = file;
        return;
    }
    engine::Console::Warning(std::string(LogPrefix) + "no texts for the language '" + _language + "'");
}

void ContentLocalizationRegister::OnWake() {
    TranslationsService::SetProvider(std::make_shared<ContentLocalizationProvider>());
}
