// A headless world with the real content and the game's asset types, in which a test loads the
// gameplay scene of a campaign stage and plays it through the pointer (StagePlayer).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/assets/Assets.h"
#include "src/core/Input/WorldRaycast.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/Design/Levels/Stages.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/match/Seams/MatchSeams.h"
#include "src/services/Mobile/GameManager.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/MatchTestReset.h"
#include "tests/support/StagePlayer.h"
#include "tests/support/TempStore.h"

namespace testsupport {

class StageWorld : public HeadlessWorld {
protected:
    StageWorld() { ResetMatchGlobals(); }
    ~StageWorld() override { ResetMatchGlobals(); }
    void SetUp() override {
        HeadlessWorld::SetUp();
        GameDataSetup::RegisterAssetTypes();
        GameDataSetup::InstallHooks();
        previousRoot = engine::Assets::ContentRoot();
        engine::Assets::SetContentRoot(engine::Assets::DefaultContentRoot());
        ResourceHandler<Stages>::ResetForTests();
        Mobile::GameManager::MarkLoadedForTests();
        MatchSeams::ClearResult();
        previousRaycaster = WorldRaycast::SetRaycaster(std::make_shared<PhysicsWorldRaycaster>());
    }
    void TearDown() override {
        WorldRaycast::SetRaycaster(previousRaycaster);
        ResourceHandler<Stages>::ResetForTests();
        engine::Assets::SetContentRoot(previousRoot);
        HeadlessWorld::TearDown();
    }

    std::optional<TempStore> store{std::in_place};
    std::filesystem::path previousRoot;
    std::shared_ptr<IWorldRaycaster> previousRaycaster;
};

}  // namespace testsupport
