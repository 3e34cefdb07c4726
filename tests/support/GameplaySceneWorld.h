// The world of a test that plays the real gameplay scene on the real content pack: the game
// data's types and hooks, the content root, a fresh stage list, the boot marked loaded, a clean
// match state, a throwaway profile, and the physics ray answerer the pointer uses. Base is the
// world below it (HeadlessWorld, or the screenshot tests' world).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/templates/SceneTemplate.h"
#include "src/core/Input/WorldRaycast.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/Design/Levels/EnemiesTemplateMap.h"
#include "src/gamedata/Design/Levels/InteractableTemplateMap.h"
#include "src/gamedata/Design/Levels/Stages.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/match/Level/GameplayScene.h"
#include "src/match/Seams/MatchSeams.h"
#include "src/services/Mobile/GameManager.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/MatchTestReset.h"
#include "tests/support/TempStore.h"

namespace testsupport {

template <class Base = HeadlessWorld>
class GameplaySceneWorldOf : public Base {
protected:
    using Base::Base;
    GameplaySceneWorldOf() { ResetMatchGlobals(); }
    ~GameplaySceneWorldOf() override { ResetMatchGlobals(); }

    void SetUp() override {
        Base::SetUp();
        GameDataSetup::RegisterAssetTypes();
        GameDataSetup::InstallHooks();
        _previousRoot = engine::Assets::ContentRoot();
        engine::Assets::SetContentRoot(engine::Assets::DefaultContentRoot());
        _ResetDesignCaches();
        Mobile::GameManager::MarkLoadedForTests();
        MatchSeams::ClearResult();
        _previousRaycaster = WorldRaycast::SetRaycaster(std::make_shared<PhysicsWorldRaycaster>());
    }
    void TearDown() override {
        WorldRaycast::SetRaycaster(_previousRaycaster);
        _ResetDesignCaches();
        engine::Assets::SetContentRoot(_previousRoot);
        Base::TearDown();
    }

    // The gameplay scene of a campaign stage (0-based), cloned; none when it does not load.
    engine::SceneObject* LoadStage(int stage) {
        GameData::SetStage_Selected(stage);
        const auto scene = engine::Assets::Load<engine::SceneTemplate>(GameplayScene::TemplatePath);
        return scene ? scene->Clone() : nullptr;
    }

    // Ends the world of one match and starts the next from the same clean state (a fresh
    // profile too), for tests that play several matches.
    void RestartWorld() {
        TearDown();
        engine::Runtime::Reset();
        ResetMatchGlobals();
        store.emplace();
        SetUp();
    }

    std::optional<TempStore> store{std::in_place};

private:
    static void _ResetDesignCaches() {
        ResourceHandler<Stages>::ResetForTests();
        ResourceHandler<EnemiesTemplateMap>::ResetForTests();
        ResourceHandler<InteractableTemplateMap>::ResetForTests();
    }

    std::filesystem::path _previousRoot;
    std::shared_ptr<IWorldRaycaster> _previousRaycaster;
};

using GameplaySceneWorld = GameplaySceneWorldOf<>;

}  // namespace testsupport
