// The content check with every type of the match registered: every scene template anywhere
// below content/ reads with all its references resolved and builds into a headless scene, and
// the whole pack, scene templates included, passes the content check.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/AssetFile.h"
#include "engine/assets/Assets.h"
#include "engine/render/Renderers.h"
#include "engine/templates/SceneTemplate.h"
#include "src/gamedata/ContentCheck/ContentCheck.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "tests/support/HeadlessWorld.h"

namespace {

namespace fs = std::filesystem;

class TemplateContent : public testsupport::HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        GameDataSetup::RegisterAssetTypes();
        previousRoot = engine::Assets::ContentRoot();
        engine::Assets::SetContentRoot(engine::Assets::DefaultContentRoot());
    }
    void TearDown() override {
        engine::Assets::SetContentRoot(previousRoot);
        HeadlessWorld::TearDown();
    }
    fs::path previousRoot;
};

TEST_F(TemplateContent, EveryTemplateInTheContentLoadsAndBuilds) {
    const fs::path root = engine::Assets::ContentRoot();
    int templates = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::string relative = entry.path().lexically_relative(root).generic_string();
        std::string path = relative.substr(0, relative.size() - 5);
        // Only the envelope is read here: other asset types belong to the game's own check.
        if (engine::AssetFile::Read(entry.path(), path).Type != engine::SceneTemplate::AssetTypeName) continue;
        ++templates;
        std::shared_ptr<engine::SceneTemplate> sceneTemplate;
        try {
            sceneTemplate = engine::Assets::Load<engine::SceneTemplate>(path);
        } catch (const engine::AssetError& error) {
            ADD_FAILURE() << error.what();
            continue;
        }
        ASSERT_NE(sceneTemplate, nullptr) << path;
        engine::SceneObject* copy = sceneTemplate->Clone();
        ASSERT_NE(copy, nullptr) << path;
        EXPECT_EQ(copy->ComponentsInChildren<engine::Transform>(true).size(), sceneTemplate->ObjectCount()) << path;
        engine::DestroyNow(copy);
    }
    EXPECT_GT(templates, 0) << "no template below " << root;
}

TEST_F(TemplateContent, TheWholePackPassesTheContentCheck) {
    const ContentPack pack = ContentPack::LoadAll(ContentScope::Everything);
    const auto problems = ContentCheck::Run(pack);
    EXPECT_TRUE(problems.empty()) << ContentCheck::Describe(problems);
}

}  // namespace
