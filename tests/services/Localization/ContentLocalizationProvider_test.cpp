// The authored texts as the translation source: lookups, language changes, the boot-scene
// register, and faulty files that name the file and the field and lose only what is faulty.
#include "src/services/Localization/ContentLocalizationProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "src/services/TranslationsService.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/LogRecorders.h"
#include "tests/support/TempContent.h"

namespace {

// German leaves out StageValue on purpose, so a key that exists in one language only can be looked
// up under the other.
constexpr const char* English = R"({"Language":"en","Texts":{"PauseTitle":"Paused","StageValue":"Stage [Value]"}})";
constexpr const char* German = R"({"Language":"de","Texts":{"PauseTitle":"Pausiert"}})";

class ContentLocalizationProviderTest : public testsupport::HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        // The asset files written by these tests name their type as "LocalizationTexts", so the
        // type is registered before a provider reads one.
        LocalizationTexts::RegisterType();
        engine::Console::SetHandler(log);
    }
    // The log handler and the translation provider are static state. Both are taken back here,
    // before the world goes down, so that neither carries over into the next test.
    void TearDown() override {
        engine::Console::ResetHandler();
        TranslationsService::SetProvider(nullptr);
        HeadlessWorld::TearDown();
    }
    // The error lines logged so far.
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const auto& entry : log->Entries())
            if (entry.type == engine::ConsoleLevel::Error) errors.push_back(entry.message);
        return errors;
    }

    testsupport::TempContent content;
    // The fixture keeps its own share of the handler it gives to the console, because Errors()
    // reads the recorded entries back from it.
    std::shared_ptr<testsupport::RecordingLogHandler> log = std::make_shared<testsupport::RecordingLogHandler>();
};

TEST_F(ContentLocalizationProviderTest, LooksUpTheCurrentLanguagesTextsAndAnUnknownKeyIsEmpty) {
    content.WriteAsset("Localization/English", "LocalizationTexts", English);
    content.WriteAsset("Localization/German", "LocalizationTexts", German);
    ContentLocalizationProvider provider;
    EXPECT_EQ(provider.Language(), "en");
    EXPECT_EQ(provider.Translate("PauseTitle"), "Paused");
    EXPECT_EQ(provider.Translate("NoSuchKey"), "");
    EXPECT_EQ(provider.Translate(""), "");

    provider.ChangeLanguage("de");
    EXPECT_EQ(provider.Translate("PauseTitle"), "Pausiert");
    // The result is empty and not the English "Stage [Value]": the provider does not search
    // another language by itself but leaves the fallback to its caller.
    EXPECT_EQ(provider.Translate("StageValue"), "") << "a key the language lacks falls back";
    provider.ChangeLanguage("fr");
    EXPECT_EQ(provider.Translate("PauseTitle"), "") << "a language without a file has no texts";
    // Going back to English restores its texts, so passing through a language without a file loses
    // nothing.
    provider.ChangeLanguage("en");
    EXPECT_EQ(provider.Translate("PauseTitle"), "Paused");
    // Unknown keys, an empty key and a language without a file are ordinary misses and log no
    // error.
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ContentLocalizationProviderTest, TheBootRegisterInstallsItForTheTranslationService) {
    content.WriteAsset("Localization/English", "LocalizationTexts", English);
    // No frame is stepped after this, so the provider has to be installed while the component is
    // being added.
    engine::SceneObject::Create("GameManager")->AddComponent<ContentLocalizationRegister>();
    ASSERT_NE(TranslationsService::Provider(), nullptr);
    const std::vector<ParameterPair> stage{{"Value", "3"}};
    // The service fills the placeholder by parameter name: "Stage [Value]" with Value = "3"
    // becomes "Stage 3".
    EXPECT_EQ(TranslationsService::GetValue("StageValue", stage), "Stage 3");
    EXPECT_EQ(TranslationsService::GetValue("NoSuchKey"), "");
}

// Only the first case keeps a text: the number under PauseMusic costs that one entry. The other
// faults hit the whole text table, the language or the JSON itself, so PauseTitle comes back
// empty.
TEST_F(ContentLocalizationProviderTest, AFaultyFileNamesTheFileAndTheFieldAndKeepsWhatReads) {
    struct Case {
        const char* name;
        const char* text;          // the file as written
        const char* pauseTitle;    // what the provider then gives for "PauseTitle"
        const char* logged;        // what the error line names
    } cases[] = {
        {"a text that is a number",
         R"({"type":"LocalizationTexts","data":{"Language":"en","Texts":{"PauseTitle":"Paused","PauseMusic":7}}})",
         "Paused", "Localization/English.json: Texts.PauseMusic: is not a text"},
        {"texts that are a list", R"({"type":"LocalizationTexts","data":{"Language":"en","Texts":["Paused"]}})", "",
         "Localization/English.json: Texts: is not an object of texts by key"},
        {"no language", R"({"type":"LocalizationTexts","data":{"Texts":{"PauseTitle":"Paused"}}})", "",
         "Localization/English.json: Language: is not a language code"},
        {"not JSON at all", R"({"type":"LocalizationTexts","data":{"Language":"en","Texts":{"PauseTitle":)", "",
         "English.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        content.Remove("Localization/English");
        content.WriteFile("Localization/English", c.text);
        // The log runs on through all cases, so errors are counted from here. The count is taken
        // before the provider is built, to include errors from both construction and lookup.
        const std::size_t before = Errors().size();
        ContentLocalizationProvider provider;
        EXPECT_EQ(provider.Translate("PauseTitle"), c.pauseTitle);
        const std::vector<std::string> errors = Errors();
        // Exactly one new error is allowed per faulty file. The assertion also guards
        // errors.back() below, which is undefined on an empty vector.
        ASSERT_EQ(errors.size(), before + 1);
        EXPECT_NE(errors.back().find(c.logged), std::string::npos) << errors.back();
    }
}

}  // namespace
