// The match interface's texts against the real content pack: every key the interface asks the
// translation service for (the scene templates' fixed texts, the pause menu's stage line, the
// tower names on the upgrade cards) has its English text, and the authored file reads whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Console.h"
#include "src/gamedata/ContentCheck/ContentCheck.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/match/Popups/PauseMenu.h"
#include "src/services/Localization/ContentLocalizationProvider.h"
#include "tests/support/LogRecorders.h"

namespace {

namespace fs = std::filesystem;

// The keys of the fixed texts below one template object.
void CollectKeys(const engine::Json::Value& object, std::set<std::string>& keys) {
    if (!object.is_object()) return;
    if (const auto components = object.find("Components"); components != object.end() && components->is_array())
        for (const auto& component : *components) {
            if (component.value("Type", "") != "TranslatedText") continue;
            const auto fields = component.find("Fields");
            if (fields != component.end()) keys.insert(fields->value("_key", ""));
        }
    if (const auto children = object.find("Children"); children != object.end() && children->is_array())
        for (const auto& child : *children) CollectKeys(child, keys);
}

TEST(TranslatedTextContent, EveryKeyTheMatchInterfaceUsesHasAnEnglishText) {
    GameDataSetup::RegisterAssetTypes();
    const fs::path previousRoot = engine::Assets::ContentRoot();
    engine::Assets::SetContentRoot(fs::path(HEXGUARD_SOURCE_DIR) / "content");
    const ContentPack pack = ContentPack::LoadAll();

    std::set<std::string> keys;
    for (const auto& asset : pack.Assets())
        if (asset->TypeName() == "SceneTemplate")
            if (const engine::Json::Value* data = pack.DataOf(*asset)) CollectKeys(*data, keys);
    EXPECT_FALSE(keys.contains("")) << "a fixed text without its key";
    keys.erase("");
    EXPECT_GE(keys.size(), 10u) << "the pause menu, the card screen, the banners and the notices";
    keys.insert(std::string(PauseMenu::StageValueKey));
    for (const auto& piece : pack.OfType<GamePieceData>()) keys.insert(piece->Id + std::string(GamePieceData::NameKeySuffix));

    auto log = std::make_shared<testsupport::RecordingLogHandler>();
    engine::Console::SetHandler(log);
    ContentLocalizationProvider english;
    engine::Console::ResetHandler();
    EXPECT_TRUE(log->Entries().empty()) << "the English texts read whole: " << log->Entries().front().message;
    for (const std::string& key : keys) EXPECT_NE(english.Translate(key), "") << "no English text for " << key;
    // The stage line fills in its number.
    EXPECT_NE(english.Translate(PauseMenu::StageValueKey).find("[" + std::string(PauseMenu::StageValueParameter) + "]"),
              std::string::npos);
    engine::Assets::SetContentRoot(previousRoot);
}

}  // namespace
