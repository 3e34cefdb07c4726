// AIPersonality: the personality lookups.
#include "src/gamedata/Design/Rivals/AIPersonality.h"

#include "src/core/BetterRandom.h"
#include "src/core/ResourcesHandler.h"

// Serves the cached personalities whole, one at random or one by id, all from the same list.
const std::vector<std::shared_ptr<AIPersonality>>& AIPersonality::GetFiles() {
    return ResourcesHandler<AIPersonality>::GetItems(ContentFolder);
}

std::shared_ptr<AIPersonality> AIPersonality::GetRandom() { return BetterRandom::RandomElement(GetFiles()); }

std::shared_ptr<AIPersonality> AIPersonality::Find(std::string_view id) {
    // Returns before the list is fetched, so a rival without a personality id costs no search.
    if (id.empty()) return nullptr;
    for (const auto& personality : GetFiles()) {
        if (personality->Id == id) return personality;
    }
    return nullptr;
}
