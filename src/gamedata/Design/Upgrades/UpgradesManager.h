// UpgradesManager: turns a card template into the offered cards, and lists the upgrades that
// may not be offered yet in the match's situation.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/gamedata/Design/Upgrades/CardsParameters.h"
#include "src/gamedata/Design/Upgrades/UpgradeData.h"
#include "src/gamedata/Design/Upgrades/UpgradeRarity.h"
#include "src/gamedata/Design/Upgrades/UpgradeTemplateData.h"

struct GenerationParameters {
    TemplateData CardsTemplate;
    std::vector<std::string> Exclude;  // upgrade ids that may not be offered
    int Amount = 0;                    // cards wanted
};

// One offered card; CardData is none for a slot whose upgrade was excluded.
struct CardBase {
    std::shared_ptr<UpgradeData> CardData;
    UpgradeRarity CardRarity = UpgradeRarity::Common;
};

class UpgradesManager {
public:
    using Upgrades = std::vector<std::shared_ptr<UpgradeData>>;

    // min(upgrades left, Amount) cards in slot order: while fewer cards are wanted than
    // upgrades are left, slot i's upgrade at slot i's rarity; otherwise every upgrade left, in
    // asset order, at the slots' rarities. Never more cards than the template has slots.
    static std::vector<CardBase> Generate(const GenerationParameters& parameters);

    // Every upgrade asset whose id is not excluded, in asset order.
    static Upgrades _GetAllUpgrades(const GenerationParameters& parameters);
    // The first upgrade with the slot's id; the first upgrade when the slot names none; none
    // when nothing matches.
    static std::shared_ptr<UpgradeData> _GetUpgradesById(const Upgrades& all, const SlotParametersData& slot);
    // Every upgrade with the slot's id (all when it names none).
    static Upgrades _GetUpgradesByParameters(const Upgrades& all, const SlotParametersData& slot);

    // The upgrades that may not be offered now: locked until a later stage or wave (waves from
    // 1 in the data, currentWave from 0), or concerning a kind that parametersToInclude lacks.
    static Upgrades GetExcludedUpgrades(CardsParameters parametersToInclude, int currentStage, int currentWave);
};
