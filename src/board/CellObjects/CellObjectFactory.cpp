// CellObjectFactory: the cell object of a cell, and the set-ups of the crate and the blocker.
#include "src/board/CellObjects/CellObjectFactory.h"

#include <string>
#include <unordered_map>

#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/templates/SceneTemplate.h"
#include "src/board/CellObjects/CellObjectKinds.h"
#include "src/board/CellObjects/RVInteractable.h"
#include "src/board/Grid/CellBehaviour.h"
#include "src/board/Pieces/GamePieceObject.h"
#include "src/board/Placement/PlacementSystem.h"
#include "src/board/Links/BoardLinks.h"
#include "src/gamedata/Design/Levels/InteractableTemplateMap.h"
#include "src/match/Level/LevelManager.h"

namespace CellObjectFactory {
namespace {

// The map lives inside the function so that it is built on first use. Another library can register
// a set-up while the program starts, before this file's own statics are ready.
std::unordered_map<std::string, TypeSetup>& Setups() {
    static std::unordered_map<std::string, TypeSetup> setups;
    return setups;
}

// Runs during static initialisation: the hook is filled and the two set-ups are registered without
// a call from elsewhere. Both lambdas capture nothing, which lets them convert to the plain
// function pointer of TypeSetup.
const bool installed = [] {
    Install();
    RegisterTypeSetup(CellBehaviour::CashType, [](InteractableBase& object, const CellBehaviour& cell) {
        // The type name comes from the cell and the component from the template, so the cast
        // checks that they agree. On a mismatch the object stays without a reward.
        if (auto* crate = dynamic_cast<CashInteractable*>(&object)) crate->SetCashReward(cell._interactableCoinsReward);
    });
    RegisterTypeSetup(CellBehaviour::RvType, [](InteractableBase& object, const CellBehaviour& cell) {
        if (auto* blocker = dynamic_cast<RVInteractable*>(&object)) blocker->InitLayout(cell._interactableLayout);
    });
    return true;
}();

}  // namespace

void RegisterTypeSetup(std::string_view type, TypeSetup setup) { Setups()[std::string(type)] = setup; }

void Install() { BoardLinks::Hooks::CreateInteractable = &Create; }

IHealthOwner* Create(CellBehaviour& cell) {
    const std::string& type = cell.GetInteractableType();
    const auto map = InteractableTemplateMap::GetFile();
    const auto tree = map ? map->GetInteractable(type) : nullptr;
    // The health comes from the controller, which a board without one lacks.
    if (!tree || !(LevelManager::HasInstance() || engine::FindAnyOf<LevelManager>(true))) return nullptr;
    engine::SceneObject* root = tree->Clone(cell.GetContentParent());
    // The clone sits at the origin of the content node, whatever position the template was saved
    // with.
    root->GetTransform()->SetLocalPosition(engine::Vector3(0.0f));
    auto* object = root->GetComponent<InteractableBase>();
    if (!object) {
        engine::Console::Error("[CellObjectFactory] The template of '" + type + "' holds no cell object.");
        // Without this the clone's visuals would stay under the cell with no object to remove
        // them.
        engine::DestroyNow(root);
        return nullptr;
    }
    // Zero is the mark for indestructible, which Setup turns into infinite health. The other types
    // take their health from the cell's difficulty alone.
    const float health = type == CellBehaviour::NonDestructibleType
                             ? 0.0f
                             : LevelManager::GetInteractableHealth(cell._interactableDifficulty);
    // Setup must precede the type's own set-up, because InitLayout reads the cell that Setup
    // binds. A type with no registered set-up is finished after this call.
    object->Setup(&cell, health);
    if (const auto found = Setups().find(type); found != Setups().end()) found->second(*object, cell);
    return object;
}

}  // namespace CellObjectFactory
