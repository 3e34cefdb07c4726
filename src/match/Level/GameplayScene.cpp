// The gameplay scene's builder: one copy of the authored scene template.
#include "src/match/Level/GameplayScene.h"

#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Console.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/templates/SceneTemplate.h"
#include "src/match/Level/LevelManager.h"

namespace GameplayScene {

// Registers a builder that clones the authored scene template into the scene and then checks that
// the clone brought a LevelManager. The check has to follow Clone, and both failures are only
// logged: a missing template leaves the scene without its content, a missing controller leaves the
// clone standing.
void Register() {
    engine::Scenes::Register(BuildIndex, std::string(Name), [](engine::Scene&) {
        const auto scene = engine::Assets::Load<engine::SceneTemplate>(TemplatePath);
        if (!scene) {
            engine::Console::Error("[GameplayScene] The scene template '" + std::string(TemplatePath) + "' is missing.");
            return;
        }
        scene->Clone();
        if (!engine::FindAnyOf<LevelManager>(true))
            engine::Console::Error("[GameplayScene] The scene template holds no match controller.");
    });
}

}  // namespace GameplayScene
