// LocalizationTexts: the texts of one language by key, authored as one file per language in
// content/Localization/. Read leniently: an entry that is not a text is left out and kept as a
// problem naming its field, so that a faulty file still gives all its other texts.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/json/Json.h"

class LocalizationTexts : public engine::Asset {
public:
    static constexpr std::string_view TypeName = "LocalizationTexts";
    static constexpr std::string_view FolderName = "Localization";
    static constexpr std::string_view LanguageField = "Language";
    static constexpr std::string_view TextsField = "Texts";

    struct Problem {
        std::string Field;    // e.g. "Texts.PauseTitle"
        std::string Message;  // e.g. "is not a text"
    };

    static void RegisterType();
    // Never throws: what does not read becomes a problem.
    static std::shared_ptr<LocalizationTexts> Read(const engine::Json::Value& data);

    // The key's text; "" when there is none.
    const std::string& Get(std::string_view key) const;

    std::string Language;  // the language code the file holds ("en")
    std::map<std::string, std::string, std::less<>> Texts;
    std::vector<Problem> Problems;
};
