// ABRef: the fixed table of A/B tests compiled into the program; every gameplay and menu
// switch reads it at the point of use. Remote A/B values never reach it.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "src/services/ABParameters.h"

// Each read builds a new record with the table's values, so a caller that changes its copy
// changes nothing for the next reader.
class ABRef {
public:
    // Parameter names of the table that the typed readers look up.
    struct ParameterNames {
        static constexpr std::string_view Mode = "Mode";
        static constexpr std::string_view IntroGames = "IntroGames";
        static constexpr std::string_view AllowLevelUnlock = "AllowLevelUnlock";
        static constexpr std::string_view StartStage = "StartStage";
        static constexpr std::string_view StartWave = "StartWave";
        static constexpr std::string_view RepeatMode = "RepeatMode";
        static constexpr std::string_view TowerLevel = "TowerLevel";
        static constexpr std::string_view MetaLevel = "MetaLevel";
        static constexpr std::string_view LockMode = "LockMode";
    };

    static ABParameters HeroHCUnlock();
    static ABParameters Refund();
    static ABParameters OverrideUpgrades();
    static ABParameters DoubleSpeed();
    static ABParameters ReBalance();
    static ABParameters NewDesign();
    static ABParameters AutoCollectMilestones();
    static ABParameters Blessings();
    static ABParameters WeaponUnlock();
    static ABParameters GameplayEffects();
    static ABParameters FirstTimeUserExperience();
    static ABParameters BackgroundMusic();
    static ABParameters PVP();
    static ABParameters PVPIncentive();
    static ABParameters PVPOnboarding();
    static ABParameters PVPDifficulty();
    static ABParameters HCUltimate();
    static ABParameters Gatcha();
    static ABParameters PVPMaps();
    static ABParameters HeroTrial();
    static ABParameters PVEDifficulty();
    static ABParameters Inters();
    static ABParameters SkipIt();
    static ABParameters PVPDifficultyPower();
    static ABParameters FreeTowerRV();
    static ABParameters InGameBlockers();
    static ABParameters SeasonPass();

    // The names of the table's tests, in table order.
    static std::span<const std::string_view> TestNames();
    // The named test's record; none for a name the table does not hold.
    static std::optional<ABParameters> Get(std::string_view testName);
};
