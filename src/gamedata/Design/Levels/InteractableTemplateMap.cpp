// InteractableTemplateMap: lookups by cell type name and the A/B choice of template.
#include "src/gamedata/Design/Levels/InteractableTemplateMap.h"

#include "engine/assets/Assets.h"
#include "engine/core/Console.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/ABTests/ABShortcuts.h"

// Finds the scene template for a cell type name, choosing the A/B path at each lookup and loading
// it on demand.
std::shared_ptr<InteractableTemplateMap> InteractableTemplateMap::GetFile() {
    return ResourceHandler<InteractableTemplateMap>::GetItem();
}

std::shared_ptr<engine::SceneTemplate> InteractableTemplateMap::GetInteractable(const std::string& interactableType) const {
    for (const InteractableTemplate& entry : Data) {
        // The first entry with this name decides; the code below always returns, so later
        // duplicates are not tried.
        if (entry.Type != interactableType) continue;
        const std::string& path = !entry.TemplateAB.empty() && ABShortcuts::GameplayEffectsOn() ? entry.TemplateAB : entry.Template;
        // Unset paths return quietly, while a failed load is logged.
        if (path.empty()) return nullptr;
        auto tree = engine::Assets::Load<engine::SceneTemplate>(path);
        if (!tree) engine::Console::Error("[InteractableTemplateMap] No cell-object template at '" + path + "'.");
        return tree;
    }
    return nullptr;
}
