// Tests of the art set against the real content pack: every sprite file loads as a sound
// picture, and every picture the design data names (icons, piece and card art, flags) and every
// tower, hero and enemy kind of the pack has one.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/json/Json.h"
#include "engine/render/Renderers.h"
#include "src/gamedata/Design/Pieces/CharacterData.h"
#include "src/gamedata/ContentCheck/ContentCheck.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"

namespace {

namespace fs = std::filesystem;

// Loads the real pack once for the suite and keeps it in a static pointer, with the content root
// held on the same folder until teardown. The tests combine three sources: the sprite files on
// disk, the raw JSON of the design data, and the typed pack. Each picture found or named must then
// load through the engine under the current root.
class ContentSprites : public ::testing::Test {
protected:
    // Types and root must be in place before LoadAll reads the pack; the previous root is kept for
    // teardown.
    static void SetUpTestSuite() {
        GameDataSetup::RegisterAssetTypes();
        previousRoot = engine::Assets::ContentRoot();
        engine::Assets::SetContentRoot(Root());
        pack = new ContentPack(ContentPack::LoadAll(ContentScope::DesignData));
    }
    static void TearDownTestSuite() {
        delete pack;
        pack = nullptr;
        engine::Assets::SetContentRoot(previousRoot);
    }
    static fs::path Root() { return fs::path(HEXGUARD_SOURCE_DIR) / "content"; }

    // Picture names in the design data: values under "Sprites/", and icons named below the
    // sprite folder ("Icons/Attributes/damage"), each with the file that names it.
    static void CollectNames(const engine::Json::Value& value, const std::string& key, const std::string& file,
                             std::set<std::pair<std::string, std::string>>& out) {
        if (value.is_object()) {
            for (auto it = value.begin(); it != value.end(); ++it) CollectNames(it.value(), it.key(), file, out);
        } else if (value.is_array()) {
            // Elements inherit the key of their array, so strings listed under an "Icons" field
            // are still judged by that name.
            for (const auto& element : value) CollectNames(element, key, file, out);
        } else if (value.is_string()) {
            const std::string& text = value.get_ref<const std::string&>();
            // A text beginning "Icons/" counts only under a key containing "Icon"; under another
            // key it may be something other than a picture name.
            bool iconField = key.find("Icon") != std::string::npos && text.starts_with("Icons/");
            // The pair keeps the file with the name: a picture missing from two files is reported
            // for both, while repeats within one file collapse.
            if (text.starts_with(engine::VectorSprite::FolderPrefix) || iconField) out.insert({text, file});
        }
    }

    static inline ContentPack* pack = nullptr;
    static inline fs::path previousRoot;
};

TEST_F(ContentSprites, EverySpriteFileLoadsAsASoundPicture) {
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(Root() / "Sprites")) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        // Turns a file into the name the loader takes: "Sprites/Towers/weapons.ball.json" below
        // the root becomes "Sprites/Towers/weapons.ball". Only the last extension is removed, so
        // dots inside an id survive, and the slashes are the same on each platform.
        std::string path = entry.path().lexically_relative(Root()).replace_extension().generic_string();
        SCOPED_TRACE(path);
        auto sprite = engine::Assets::Load<engine::VectorSprite>(path);
        ASSERT_NE(sprite, nullptr) << "not a VectorSprite";
        // A picture without layers would skip the whole loop below and pass unseen.
        ASSERT_FALSE(sprite->Layers.empty());
        for (std::size_t i = 0; i < sprite->Layers.size(); ++i) {
            const auto& layer = sprite->Layers[i];
            SCOPED_TRACE("layer " + std::to_string(i));
            // Shape is a plain number in the data, so its range is checked against the enum by
            // hand.
            EXPECT_GE(layer.Shape, 0);
            EXPECT_LE(layer.Shape, static_cast<int>(engine::ShapeKind::Diamond));
            // Centres inside the picture and sizes that stay near it: art outside the box
            // would draw over the widgets beside an icon.
            EXPECT_LE(std::abs(layer.X), 0.5f);
            EXPECT_LE(std::abs(layer.Z), 0.5f);
            EXPECT_GT(layer.Width, 0.0f);
            EXPECT_GT(layer.Height, 0.0f);
            // Limits the longer side: 1.5 by 0.2 passes, 1.6 by 0.2 does not.
            EXPECT_LE(std::max(layer.Width, layer.Height), 1.5f);
            EXPECT_GT(layer.Fill.a, 0.0f) << "an invisible layer";
            for (float channel : {layer.Fill.r, layer.Fill.g, layer.Fill.b, layer.Fill.a}) {
                EXPECT_GE(channel, 0.0f);
                EXPECT_LE(channel, 1.0f);
            }
        }
    }
    // Guards against a folder that is nearly empty, where the loop would find little to object to.
    EXPECT_GT(files, 100) << "the art set is missing";
}

TEST_F(ContentSprites, EveryPictureTheDesignDataNamesResolves) {
    std::set<std::pair<std::string, std::string>> names;
    for (const auto& entry : fs::recursive_directory_iterator(Root())) {
        if (entry.path().extension() != ".json") continue;
        std::string file = entry.path().lexically_relative(Root()).generic_string();
        // The sprite files are the pictures being named, not design data that names them.
        if (file.starts_with("Sprites/")) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        CollectNames(engine::Json::Value::parse(text.str()), "", file, names);
    }
    // If the collecting found next to nothing, the loop below would pass without testing much.
    ASSERT_GT(names.size(), 100u);
    for (const auto& [name, file] : names) {
        EXPECT_NE(engine::VectorSprite::Find(name), nullptr) << file << " names the missing picture " << name;
    }
}

TEST_F(ContentSprites, EveryTowerHeroAndEnemyKindHasItsPicture) {
    // Towers and heroes by their id, portraits by the hero's id.
    auto pieces = pack->OfType<GamePieceData>();
    auto heroes = pack->OfType<CharacterData>();
    // Both lists must hold something, or the loops over them would pass without a single lookup.
    ASSERT_FALSE(pieces.empty());
    ASSERT_FALSE(heroes.empty());
    // Looks up the towers' own ids; the ids of their ultimate forms are not asked for here.
    for (const auto& piece : pieces) EXPECT_NE(engine::VectorSprite::Find("Towers/" + piece->Id), nullptr) << piece->Id;
    for (const auto& hero : heroes) {
        EXPECT_NE(engine::VectorSprite::Find("Towers/" + hero->Id), nullptr) << hero->Id;
        EXPECT_NE(engine::VectorSprite::Find("Characters/" + hero->Id), nullptr) << hero->Id;
    }
    // Enemies by "<Type>_<Variation>", for every kind a wave sends.
    std::set<std::string> kinds;
    // Reads the raw files below Levels, so a level that no stage refers to needs its enemy
    // pictures too.
    for (const auto& entry : fs::recursive_directory_iterator(Root() / "Levels")) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // A std::function gives the lambda a name it can call itself by, which the walk down the
        // nested values needs.
        std::function<void(const engine::Json::Value&)> walk = [&](const engine::Json::Value& value) {
            // An object with Type "Basic" and Variation "A" yields "Basic_A". Objects whose Type
            // is not text, such as a numeric enum, are passed over.
            if (value.is_object() && value.contains("Type") && value.contains("Variation") && value["Type"].is_string())
                kinds.insert(value["Type"].get<std::string>() + "_" + value["Variation"].get<std::string>());
            // Structured means object or array. The walk also goes on below an object that has
            // just matched.
            if (value.is_structured())
                for (const auto& element : value) walk(element);
        };
        walk(engine::Json::Value::parse(text.str()));
    }
    ASSERT_FALSE(kinds.empty());
    for (const auto& kind : kinds) EXPECT_NE(engine::VectorSprite::Find("Enemies/" + kind), nullptr) << kind;
    for (const char* cell : {"cell_empty", "cell_buildable", "cell_path", "cell_highlighted", "projectile"})
        EXPECT_NE(engine::VectorSprite::Find(std::string("Board/") + cell), nullptr) << cell;
}

}  // namespace
