// GameplayQuestsUpdater: per-match counters and their commit to the progress store.
#include "src/match/Analytics/GameplayQuestsUpdater.h"

#include "engine/math/Rounding.h"
#include "engine/templates/TemplateTypes.h"
#include "src/gamedata/Progress/GameData.h"

// Match events add up in a short list searched by key; UpdateQuests hands each sum to GameData and
// then empties the list, so no amount is committed twice.
void GameplayQuestsUpdater::PrepareValues() { _questValues.clear(); }

void GameplayQuestsUpdater::AddQuestValue(std::string_view key, int value) {
    for (auto& [name, count] : _questValues) {
        if (name == key) {
            // Saturated, so a very large sum stops at the limit of int instead of wrapping round.
            count = engine::AddSaturated(count, value);
            return;
        }
    }
    _questValues.emplace_back(std::string(key), value);
}

void GameplayQuestsUpdater::UpdateQuests() {
    for (const auto& [key, value] : _questValues) GameData::AddQuestValue(key, value);
    PrepareValues();
}

ENGINE_TEMPLATE_FIELDS(GameplayQuestsUpdater, fields) { (void)fields; }
