// The match interface's test world: a match controller set up from a one-stage campaign (or
// a PvP stage) whose wave flow stands still, so that each test drives the match itself.
#pragma once

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Input.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/Design/Levels/Stages.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/match/Analytics/GameplayQuestsUpdater.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Stats/StatsManager.h"
#include "src/services/Mobile/GameManager.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/MatchTestReset.h"
#include "tests/support/TempContent.h"
#include "tests/support/TempStore.h"

namespace matchuitests {

class MatchUiWorld : public testsupport::HeadlessWorld {
protected:
    MatchUiWorld() { testsupport::ResetMatchGlobals(); }
    ~MatchUiWorld() override { testsupport::ResetMatchGlobals(); }

    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::Input::Reset();
        GameDataSetup::RegisterAssetTypes();
        GameDataSetup::InstallHooks();
        Mobile::GameManager::MarkLoadedForTests();
        std::string waves = R"("Waves":[{})";
        for (int i = 1; i < 12; ++i) waves += ",{}";
        waves += "]";
        for (int i = 0; i < 3; ++i)
            content.WriteAsset("Levels/L" + std::to_string(i), "LevelData",
                               R"({"PlayerHealth":3,"PlayerStartCoins":10,)" + waves + "}");
        content.WriteAsset("Levels/Pvp", "LevelData", R"({"PlayerHealth":2,"PlayerStartCoins":20,)" + waves + "}");
        content.WriteAsset("Stages", "Stages",
                           R"({"StagesInformation":[{"LevelData":"Levels/L0"},{"LevelData":"Levels/L1"},
                                                    {"LevelData":"Levels/L2"}],
                               "MultiplayerStagesInformation":[{"LevelData":"Levels/Pvp"}]})");
        ResourceHandler<Stages>::ResetForTests();
    }

    void TearDown() override {
        engine::Input::Reset();
        HeadlessWorld::TearDown();
    }

    // The controller, set up as it wakes; the interface objects made before it are found.
    LevelManager* StartController() {
        auto* object = engine::SceneObject::Create("LevelManager");
        object->SetActive(false);
        object->AddComponent<GameplayQuestsUpdater>();
        object->AddComponent<StatsManager>();
        level = object->AddComponent<LevelManager>();
        level->_enemiesParent = engine::SceneObject::Create("Enemies")->GetTransform();
        level->_aiEnemiesParent = engine::SceneObject::Create("AIEnemies")->GetTransform();
        object->SetActive(true);
        // These matches have no enemies to hold a wave open: the wave flow stands still, and
        // each test moves or ends its match itself.
        level->SetEnabled(false);
        return level;
    }

    testsupport::TempStore store;
    testsupport::TempContent content;
    LevelManager* level = nullptr;
};

}  // namespace matchuitests
