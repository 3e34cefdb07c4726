// The lenient reading of one language's texts.
#include "src/services/Localization/LocalizationTexts.h"

#include "engine/assets/AssetTypes.h"

// Turns parsed JSON into one language's table of texts and makes that reading known to the asset
// system. Registration runs during static initialisation and supplies a function that calls Read.
// Read gathers faults in Problems instead of stopping at the first, and Get answers from the map
// that Read filled.
void LocalizationTexts::RegisterType() {
    engine::AssetTypes::Register(std::string(TypeName), typeid(LocalizationTexts),
                                 [](const engine::Json::Value& data, std::string_view) {
                                     return std::shared_ptr<engine::Asset>(Read(data));
                                 });
}

namespace {
// The comma expression runs RegisterType for its effect and yields true; the constant exists only
// to trigger that call.
[[maybe_unused]] const bool registered = (LocalizationTexts::RegisterType(), true);
}  // namespace

std::shared_ptr<LocalizationTexts> LocalizationTexts::Read(const engine::Json::Value& data) {
    auto texts = std::make_shared<LocalizationTexts>();
    if (!data.is_object()) {
        texts->Problems.push_back({"", "the data is not an object"});
        return texts;
    }
    const auto language = data.find(LanguageField);
    // No early return here: Language stays empty and the texts are still read.
    if (language == data.end() || !language->is_string())
        texts->Problems.push_back({std::string(LanguageField), "is not a language code"});
    else
        texts->Language = language->get<std::string>();
    const auto entries = data.find(TextsField);
    if (entries == data.end() || !entries->is_object()) {
        texts->Problems.push_back({std::string(TextsField), "is not an object of texts by key"});
        return texts;
    }
    for (const auto& [key, text] : entries->items()) {
        if (text.is_string())
            texts->Texts[key] = text.get<std::string>();
        else
            texts->Problems.push_back({std::string(TextsField) + "." + key, "is not a text"});
    }
    return texts;
}

const std::string& LocalizationTexts::Get(std::string_view key) const {
    // Get returns a reference, so a miss needs a string that outlives the call.
    static const std::string none;
    const auto found = Texts.find(key);
    return found == Texts.end() ? none : found->second;
}
