// GamePieceData: the design asset of one tower (heroes extend it): stats per in-match level,
// ultimate forms, and the formulas that turn the meta level into prices, damage and range.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/json/JsonRecord.h"
#include "engine/math/Color.h"
#include "engine/math/MathJson.h"
#include "engine/math/Vector.h"
#include "src/gamedata/Design/Upgrades/CardsParameters.h"
#include "src/gamedata/Design/Pieces/DamageType.h"
#include "src/gamedata/Design/Pieces/GamePieceLayoutSlot.h"
#include "src/gamedata/Balance/MathHelpers.h"
#include "src/gamedata/Design/Pieces/RarityType.h"

// The fields of GamePieceData in stored order; CharacterData lists them again before its own,
// since a derived record that adds fields must name all of them.
#define GAME_PIECE_DATA_FIELDS                                                                                        \
    Id, MetaIdOverride, Name, Description, Rarity, UnlockPrice, UnlockStage, UnlockLeague, InitialLevel, IsWeapon,    \
        DamageType, UltimateTower, GatchaFreeTower, Layout, HolderBaseOffset, UpgradeParameters, LevelSprites,        \
        BackgroundSprites, ShopSprite, ShopBackgroundSprite, MetaFontFactor, ProjectileColors, TrailColors, Price,    \
        PriceIncreaseFactor, GamePieceObject, DPSFactor, Stats, UltimateUpgrades, BaseUpgradeCost,                    \
        LevelUpPriceFormula, DamageFormula, RangeFormula

// Meta levels (`level`) count from 1 and are the levels bought in the deck; in-match levels
// (`towerLevel`) count from 0 and index Stats. Assets are shared and never written.
class GamePieceData : public engine::Asset {
public:
    static constexpr std::string_view TypeName = "GamePieceData";
    static constexpr std::string_view FolderName = "GamePieces";
    static constexpr std::string_view NameKeySuffix = ".name";
    static constexpr std::string_view DescriptionKeySuffix = ".description";

    // One in-match merge level; seconds and world units as the towers use them.
    struct GamePieceStats {
        float Damage = 0.0f;
        float BlastDamage = 0.0f;
        float TickDamage = 0.0f;
        float Range = 0.0f;
        float FireRate = 0.0f;  // pause between bursts
        std::int32_t ShotsAmount = 0;  // shots per burst
        float ShotsRate = 0.0f;        // time between the shots of a burst
        float ProjectileSpeed = 0.0f;
        float TickRate = 0.0f;  // time between damage ticks
        float BlastRadius = 0.0f;
        float HangTime = 0.0f;  // time an effect stays
        float TickTime = 0.0f;
        float TickApplyRate = 0.0f;
        float Spread = 0.0f;
        std::int32_t ShotsPerSpread = 0;  // projectiles per shot
        float ArcSize = 0.0f;
        float RotationSpeed = 0.0f;
        std::int32_t PiercingTargets = 0;
        float PiercingDamageReduction = 0.0f;
        float StunTime = 0.0f;
        float StunModifier = 0.0f;
        float ProjectileSize = 0.0f;
        float BeamRate = 0.0f;
        float BeamTime = 0.0f;
        std::int32_t NumberOfRicochets = 0;

        ENGINE_JSON_RECORD(GamePieceStats, Damage, BlastDamage, TickDamage, Range, FireRate, ShotsAmount, ShotsRate,
                           ProjectileSpeed, TickRate, BlastRadius, HangTime, TickTime, TickApplyRate, Spread,
                           ShotsPerSpread, ArcSize, RotationSpeed, PiercingTargets, PiercingDamageReduction, StunTime,
                           StunModifier, ProjectileSize, BeamRate, BeamTime, NumberOfRicochets)
    };

    // The factors GetDPS weighs a piece with; each 1 leaves the figure as the data give it.
    struct DPSFactors {
        float DamageModifier = 1.0f;
        float DamageFactor = 1.0f;
        float TickDamageFactor = 1.0f;
        float BlastDamageFactor = 1.0f;
        float ShotDamageFactor = 1.0f;
        float FireRateModifier = 1.0f;
        float FireRateFactor = 1.0f;
        float RangeFactor = 1.0f;
        float BlastRangeFactor = 1.0f;
    };

    std::string Id;  // e.g. "weapons.ball": key of deck entries, card counts and text keys
    // When set, the id the meta level is stored under (an ultimate form shares its tower's level).
    std::string MetaIdOverride;
    std::string Name;         // fallback display name
    std::string Description;  // fallback description
    RarityType Rarity = RarityType::None;
    std::int32_t UnlockPrice = 0;   // gems, in the hero and ultimate screens
    std::int32_t UnlockStage = 0;   // for an ultimate form also its DPS factor and level requirement
    std::int32_t UnlockLeague = 0;  // league tier, when towers unlock by league
    std::int32_t InitialLevel = 0;  // meta level given at unlock
    bool IsWeapon = false;
    ::DamageType DamageType = ::DamageType::None;
    bool UltimateTower = false;    // the asset is an ultimate form
    bool GatchaFreeTower = false;  // available without cards while card packs are on
    GamePieceLayoutSlot Layout = GamePieceLayoutSlot::None;  // footprint
    engine::Vector3 HolderBaseOffset{0.0f, 0.0f, 0.0f};      // authored; nothing reads it
    CardsParameters UpgradeParameters = CardsParameters::None;  // run-upgrade kinds that concern it
    std::vector<std::string> LevelSprites;       // one sprite path per in-match level
    std::vector<std::string> BackgroundSprites;  // per in-match level
    std::string ShopSprite;
    std::string ShopBackgroundSprite;
    std::int32_t MetaFontFactor = 0;  // added to the name's font size in the deck
    std::vector<engine::Color> ProjectileColors;
    std::vector<engine::Color> TrailColors;
    std::int32_t Price = 0;  // starting price in the in-match shop
    float PriceIncreaseFactor = 5.0f;
    // The template the board creates; "" means none, and such a piece counts as unavailable.
    std::string GamePieceObject;
    float DPSFactor = 1.0f;
    std::vector<GamePieceStats> Stats;  // index 0 = first in-match level
    // The ultimate forms, authored inside the tower's own file so that they never show up
    // among the towers of GetFiles.
    std::vector<GamePieceData> UltimateUpgrades;
    std::int32_t BaseUpgradeCost = 100;
    MathHelpers::FormulaParameters LevelUpPriceFormula;
    MathHelpers::FormulaParameters DamageFormula;
    MathHelpers::FormulaParameters RangeFormula;

    // Every tower asset (folder "GamePieces"), cached once found; heroes, of their own type and
    // folder, are not among them.
    static const std::vector<std::shared_ptr<GamePieceData>>& GetFiles();
    // The first tower of GetFiles with exactly that id; none when no tower has it.
    static std::shared_ptr<GamePieceData> GetPiece(std::string_view pieceId);

    bool HasGamePieceObject() const { return !GamePieceObject.empty(); }
    // ShopSprite when set, else the first level sprite, else "" (no picture).
    std::string GetDisplaySprite() const;
    const std::string& GetMetaId() const;
    // The translation of Id + ".name" / ".description"; Name / Description when it is empty.
    std::string GetName() const;
    std::string GetDescription() const;

    // Coins to raise the meta level from level to level + 1.
    int GetUpgradeCost(int level) const;
    // Cards for the same step.
    int GetCardCost(int level) const;

    // 0 for a towerLevel outside Stats.
    float GetDamage(int level, int towerLevel) const;
    float GetTickDamage(int level, int towerLevel) const;
    float GetBlastDamage(int level, int towerLevel) const;
    float GetRange(int level, int towerLevel) const;

    // The strength figure of the match's difficulty balancing; 0 for a towerLevel outside Stats.
    float GetDPS(int level, int towerLevel, float damageModifier, float damageFactor, float tickDamageFactor,
                 float blastDamageFactor, float shotDamageFactor, float firerRateModifier, float fireRateFactor,
                 float rangeFactor, float blastRangeFactor) const;
    float GetDPS(int level, int towerLevel, const DPSFactors& factors) const;
    float GetDPS(int level, int towerLevel) const;  // every factor 1
    // 1, except for ultimate forms: by UnlockStage 10 -> 1, 50 -> 0.95, 100 -> 0.9, other -> 1.
    float _CalculateUltimateDPSFactor() const;

    // Position and size of the footprint badge of the deck's tower popup.
    engine::Vector2 CalculateAnchoredPosition(float scale) const;
    engine::Vector2 CalculateSizeDelta(float scale) const;

    ENGINE_JSON_RECORD(GamePieceData, GAME_PIECE_DATA_FIELDS)

private:
    const GamePieceStats* _GetStats(int towerLevel) const;
};
