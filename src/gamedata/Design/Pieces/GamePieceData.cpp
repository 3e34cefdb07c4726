// GamePieceData: the tower lookups, upgrade and card costs, level growth of damage and range,
// the damage-per-second figure and the footprint badge.
#include "src/gamedata/Design/Pieces/GamePieceData.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "src/core/ResourcesHandler.h"
#include "src/gamedata/Balance/DesignRounding.h"
#include "src/gamedata/Design/Pieces/EnumFlagsHelper.h"
#include "src/gamedata/Seams/GatchaCardCount.h"
#include "src/gamedata/Design/Meta/GatchaSettings.h"
#include "src/services/TranslationsService.h"

namespace {

// The card-pack level-up entry that prices this piece, when card packs are on and the
// settings have one for its rarity; none sends the caller to the piece's own rule.
const GatchaPairValueFormula* CardPackLevelUp(RarityType rarity, std::shared_ptr<GatchaSettings>& keepAlive) {
    if (!GatchaSettings::CardPacksOn() || rarity < RarityType::Common) return nullptr;
    // The entry comes back as a raw pointer obtained from the settings object, so the shared
    // pointer goes out through keepAlive. The caller declares it before the if and holds it until
    // the price is computed; dropping it earlier could leave the entry dangling.
    keepAlive = GatchaSettings::GetFile();
    return keepAlive ? keepAlive->GetLevelUp(rarity) : nullptr;
}

// An empty translation counts as missing, so a key that exists with empty text also shows the
// fallback.
std::string TranslatedOr(const std::string& key, const std::string& fallback) {
    std::string text = TranslationsService::GetValue(key);
    return text.empty() ? fallback : text;
}

}  // namespace

const std::vector<std::shared_ptr<GamePieceData>>& GamePieceData::GetFiles() {
    return ResourcesHandler<GamePieceData>::GetItems(FolderName);
}

std::shared_ptr<GamePieceData> GamePieceData::GetPiece(std::string_view pieceId) {
    // A linear scan that skips null entries; when two assets carry the same id, the earlier one in
    // the list wins.
    for (const auto& piece : GetFiles()) {
        if (piece && piece->Id == pieceId) return piece;
    }
    return nullptr;
}

std::string GamePieceData::GetDisplaySprite() const {
    if (!ShopSprite.empty()) return ShopSprite;
    return LevelSprites.empty() ? std::string() : LevelSprites.front();
}

// Both branches name a string member, so the reference stays bound to this piece and must not
// outlive it.
const std::string& GamePieceData::GetMetaId() const { return MetaIdOverride.empty() ? Id : MetaIdOverride; }

std::string GamePieceData::GetName() const { return TranslatedOr(Id + std::string(NameKeySuffix), Name); }

std::string GamePieceData::GetDescription() const {
    return TranslatedOr(Id + std::string(DescriptionKeySuffix), Description);
}

int GamePieceData::GetUpgradeCost(int level) const {
    std::shared_ptr<GatchaSettings> settings;
    if (const GatchaPairValueFormula* levelUp = CardPackLevelUp(Rarity, settings)) return levelUp->CalculateCash(level);
    // The piece's own formula counts its steps from the first level, the card-pack one from 0.
    return DesignRounding::FloorToInt(LevelUpPriceFormula.Calculate(static_cast<float>(BaseUpgradeCost), level - 1));
}

// Without a card-pack entry the cost follows the current card count: at level 3 with 10 cards held
// it is 14, and it goes up by one with each card gained.
int GamePieceData::GetCardCost(int level) const {
    std::shared_ptr<GatchaSettings> settings;
    if (const GatchaPairValueFormula* levelUp = CardPackLevelUp(Rarity, settings)) return levelUp->CalculateCards(level);
    // Always more than the cards held, so a step can never be bought with cards alone.
    return level + GatchaCardCount::Get(Id) + 1;
}

const GamePieceData::GamePieceStats* GamePieceData::_GetStats(int towerLevel) const {
    // The negative test comes before the cast to size_t, which would turn -1 into a huge index.
    // The result points into Stats, so it is valid only while that vector is unchanged.
    if (towerLevel < 0 || towerLevel >= static_cast<int>(Stats.size())) return nullptr;
    return &Stats[static_cast<std::size_t>(towerLevel)];
}

float GamePieceData::GetDamage(int level, int towerLevel) const {
    const GamePieceStats* stats = _GetStats(towerLevel);
    // towerLevel picks the row and level scales it: meta level 1 means 0 growth steps, level 5
    // means 4. The level itself is not range-checked, so 0 hands the formula -1.
    return stats ? DamageFormula.Calculate(stats->Damage, level - 1) : 0.0f;
}

float GamePieceData::GetTickDamage(int level, int towerLevel) const {
    const GamePieceStats* stats = _GetStats(towerLevel);
    return stats ? DamageFormula.Calculate(stats->TickDamage, level - 1) : 0.0f;
}

float GamePieceData::GetBlastDamage(int level, int towerLevel) const {
    const GamePieceStats* stats = _GetStats(towerLevel);
    return stats ? DamageFormula.Calculate(stats->BlastDamage, level - 1) : 0.0f;
}

float GamePieceData::GetRange(int level, int towerLevel) const {
    const GamePieceStats* stats = _GetStats(towerLevel);
    return stats ? RangeFormula.Calculate(stats->Range, level - 1) : 0.0f;
}

// Divides the damage of one burst, direct, blast and tick, by the length of one firing cycle, then
// weighs it by DPSFactor and the ultimate factor. The three damage values already include
// meta-level growth.
float GamePieceData::GetDPS(int level, int towerLevel, float damageModifier, float damageFactor,
                            float tickDamageFactor, float blastDamageFactor, float shotDamageFactor,
                            float firerRateModifier, float fireRateFactor, float rangeFactor,
                            float blastRangeFactor) const {
    const GamePieceStats* stats = _GetStats(towerLevel);
    if (!stats) return 0.0f;
    const GamePieceStats& s = *stats;

    const float damage = GetDamage(level, towerLevel);
    const float tickDamage = GetTickDamage(level, towerLevel);
    const float blastDamage = GetBlastDamage(level, towerLevel);

    // Projectiles per burst: every shot of a spread counts.
    const float shots = static_cast<float>(s.ShotsAmount * (s.ShotsPerSpread >= 2 ? s.ShotsPerSpread : 1));

    // A blast hits up to three times the targets of a single shot as its radius grows to 1.
    const float radius = s.BlastRadius * blastRangeFactor * 0.5f;
    // A BlastRadius of 1 with factor 1 gives radius 0.5 and area 2; from BlastRadius 2 upwards the
    // area stays at 3.
    const float area = radius >= 0.0f ? 1.0f + 2.0f * std::min(radius, 1.0f) : 1.0f;

    const float hit = damage * damageModifier * damageFactor * shotDamageFactor * shots +
                      blastDamage * damageModifier * damageFactor * blastDamageFactor * area * shots;

    float tick = 0.0f;
    const float scaledTick = tickDamage * damageModifier * damageFactor * tickDamageFactor;
    // Requiring a positive TickRate also keeps the division below from dividing by zero.
    if (s.HangTime > 0.0f && s.TickRate > 0.0f && scaledTick > 0.0f) {
        // Only whole ticks count: a HangTime of 2 with a TickRate of 0.75 gives 2 ticks, and a
        // TickRate longer than HangTime gives none.
        tick = scaledTick * std::floor(s.HangTime / s.TickRate);
        // With ShotsAmount 0 the hit part is zero, but the tick damage still counts once.
        if (shots >= 1.0f) tick *= shots;
    }

    // A burst has one gap fewer than shots: 4 shots at a ShotsRate of 0.2 take 0.6.
    const float burstTime = s.ShotsAmount >= 2 ? s.ShotsRate * static_cast<float>(s.ShotsAmount - 1) : 0.0f;
    // The lingering effect and the burst overlap, so only the longer one adds to the pause. Rate
    // factors above 1 shorten the pause alone. In the range step that follows, Range counts in
    // full but rangeFactor only by its fourth root, so a factor of 16 merely doubles the figure.
    float cycle = s.FireRate / firerRateModifier / fireRateFactor + std::max(s.HangTime, burstTime);
    // A longer reach keeps a tower firing longer at each enemy, which the figure rewards.
    if (s.Range > 0.0f) cycle = cycle / (std::pow(rangeFactor, 0.25f) * s.Range);

    // With 10 damage, one shot, FireRate 0.5, Range 2 and no blast or ticks, the cycle is 0.25 and
    // the result 40. A zero cycle yields 0 instead of a division by zero.
    const float perSecond = cycle != 0.0f ? (hit + tick) / cycle : 0.0f;
    return DPSFactor * perSecond * _CalculateUltimateDPSFactor();
}

float GamePieceData::GetDPS(int level, int towerLevel, const DPSFactors& f) const {
    // All nine factors are floats passed by position, so swapping two would still compile and
    // silently change the figure.
    return GetDPS(level, towerLevel, f.DamageModifier, f.DamageFactor, f.TickDamageFactor, f.BlastDamageFactor,
                  f.ShotDamageFactor, f.FireRateModifier, f.FireRateFactor, f.RangeFactor, f.BlastRangeFactor);
}

float GamePieceData::GetDPS(int level, int towerLevel) const { return GetDPS(level, towerLevel, DPSFactors{}); }

float GamePieceData::_CalculateUltimateDPSFactor() const {
    if (!UltimateTower) return 1.0f;
    // Stages match exactly, with nothing in between: an ultimate form at stage 75 gets 1.
    switch (UnlockStage) {
        case 10: return 1.0f;
        case 50: return 0.95f;
        case 100: return 0.9f;
        default: return 1.0f;
    }
}

// Adds up the directions of the covered neighbours, so opposite ones cancel: Top with Bot leaves y
// at 0. An empty Layout gives (0, 0).
engine::Vector2 GamePieceData::CalculateAnchoredPosition(float scale) const {
    using Slot = GamePieceLayoutSlot;
    struct Offset {
        Slot slot;
        float x;
        float y;
    };
    const Offset offsets[] = {
        {Slot::Top, 0.0f, 1.0f},      {Slot::Bot, 0.0f, -1.0f},     {Slot::Right, 1.0f, 0.0f},
        {Slot::Left, -1.0f, 0.0f},    {Slot::TopRight, 1.0f, 1.0f}, {Slot::TopLeft, -1.0f, 1.0f},
        {Slot::BotRight, 1.0f, -1.0f}, {Slot::BotLeft, -1.0f, -1.0f},
    };
    engine::Vector2 position{0.0f, 0.0f};
    for (const Offset& offset : offsets) {
        if (Tarnwick::EnumFlagsHelper::ContainsFlag(Layout, offset.slot)) {
            position.x += offset.x * scale;
            position.y += offset.y * scale;
        }
    }
    // The badge sits inside the piece's cell and its neighbours: one cell either way at most.
    const float low = std::min(-scale, scale);
    // Taking min and max keeps the bounds ordered for a negative scale too; std::clamp is
    // undefined when low exceeds high.
    const float high = std::max(-scale, scale);
    return {std::clamp(position.x, low, high), std::clamp(position.y, low, high)};
}

// Here opposite neighbours add up instead of cancelling. Top, Right and TopRight at scale 50 give
// size (100, 100), while CalculateAnchoredPosition sums to (100, 100) and clamps to (50, 50).
engine::Vector2 GamePieceData::CalculateSizeDelta(float scale) const {
    using Slot = GamePieceLayoutSlot;
    struct Growth {
        Slot slot;
        float x;
        float y;
    };
    const Growth growths[] = {
        {Slot::Top, 0.0f, 1.0f},      {Slot::Bot, 0.0f, 1.0f},     {Slot::Right, 1.0f, 0.0f},
        {Slot::Left, 1.0f, 0.0f},     {Slot::TopRight, 1.0f, 1.0f}, {Slot::TopLeft, 1.0f, 1.0f},
        {Slot::BotRight, 1.0f, 1.0f}, {Slot::BotLeft, 1.0f, 1.0f},
    };
    engine::Vector2 size{0.0f, 0.0f};
    for (const Growth& growth : growths) {
        if (Tarnwick::EnumFlagsHelper::ContainsFlag(Layout, growth.slot)) {
            size.x += growth.x * scale;
            size.y += growth.y * scale;
        }
    }
    // With all eight neighbours each axis sums to 6 times scale, and the clamp cuts it to 2, one
    // cell on either side.
    const float low = std::min(0.0f, 2.0f * scale);
    const float high = std::max(0.0f, 2.0f * scale);
    return {std::clamp(size.x, low, high), std::clamp(size.y, low, high)};
}
