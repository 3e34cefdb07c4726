// HexStack: an enemy drawn as a column of pooled hexes whose height follows its health. It
// scales up briefly when it spawns and pulses after every hit; the top hex flashes on a hit,
// and the column breaks into a burst of fragments when it dies.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/AtomicEvent.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"
#include "engine/render/Renderers.h"
#include "src/match/Enemies/EnemyBase.h"

class HexObject;
namespace engine {
class Transform;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

// Its hexes' and its bar's sprites are culled as one view group: the box is worked out from the
// stack's own pose and the places it gives its column, hexes and bar, so that a moved stack
// wholly in or out of view reads no place below it.
class HexStack : public EnemyBase, public engine::ViewGroup {
public:
    // The camera looks straight down on the board, so the column rises towards the top of the
    // screen, where a raised column would show, rather than along the vertical axis.
    static inline const engine::Vector3 StackDirection{0.0f, 0.0f, 1.0f};
    // The flash of the top hex on a hit.
    static constexpr float HitFlashDuration = 0.2f;

    HexStack();
    // A copy takes the authored values; its hexes come from the pool at its own set-up.
    HexStack(const HexStack& other);

    void Setup(int wave, float health, const engine::Color& color, int coinsWorth, bool waitForPush,
               float visibilityOverrideTime) override;
    float GetBaseSpeed() override;
    void PlayHitAudio() override;
    void ResetVisibilityObjects() override;
    void _CheckVisibility() override;
    void OnHealthChanged(float currentHealth, float maxHealth) override;
    void PlayDeathEffect() override;
    void Clear() override;

    // The world position of the top hex; the enemy's own position without hexes.
    engine::Vector3 GetTopPart() const;
    // The number of hexes the column would show for that health.
    int TargetSize(float currentHealth, float maxHealth) const;
    int HexCount() const { return static_cast<int>(_hexes.size()); }
    HexObject* Hex(int index) const;
    bool IsSpawnScaling() const { return _spawnTimer < _spawnScaleDuration; }
    bool IsHitPulsing() const { return _t >= 0.0f; }

    void OnWake() override;
    void Update() override;
    bool MembersBounds(engine::Vector3& min, engine::Vector3& max) const override;

    // ---- Template values ----
    int _maxStackSize = 10;
    float _stackSpacing = 0.2f;
    float _hitEffectScaleDuration = 0.3f;
    engine::Vector3 _hitEffectScaleTarget{1.3f, 1.3f, 1.3f};
    engine::Curve _hitEffectCurve;
    float _spawnScaleDuration = 0.3f;
    engine::Vector3 _spawnEffectScaleTarget{1.3f, 1.3f, 1.3f};
    engine::Curve _spawnEffectCurve;
    float _spawnSpeed = 0.0f;

private:
    friend struct engine::TemplateFieldsOf<HexStack>;

    // The authored scale and bar place, taken once before anything changes them.
    void _TakeOrigins();
    // The bar's sprites join the view group, their authored places noted.
    void _FindBarParts();
    void _Grow(int size);
    void _Shrink(int size);
    // The hex at that place stops reporting its view to this stack.
    void _ReleaseHex(std::size_t index);
    // Out of the view group and back to its pool.
    void _LetGo(HexObject& hex);
    void _ScaleTowards(const engine::Vector3& target, const engine::Curve& curve, float progress);

    engine::Ref<engine::Transform> _stack;
    engine::Ref<engine::Transform> _healthIndicator;
    // The bar's authored place; the column's height is added to it.
    engine::Vector3 _healthIndicatorOrigin{0.0f};
    float _spawnTimer = 0.0f;
    engine::Color _stackColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<engine::Ref<HexObject>> _hexes;  // bottom first
    // The largest sprite extent of the hexes (their size times their own scale), as they joined.
    engine::Vector2 _hexExtent{0.0f};
    // The bar's sprites, members of the view group too: each one's place in the bar's space and
    // the product of the scales below the bar, as authored (the bar's parts never move in it).
    struct BarPart {
        engine::Vector3 offset{0.0f};
        engine::Vector3 scale{1.0f};
        engine::Vector2 size{0.0f};
    };
    // Kept inside the stack, read with it; a bar's sprites past these are tested on their own.
    static constexpr int MaxBarParts = 4;
    BarPart _barParts[MaxBarParts];
    int _barPartCount = 0;
    // The column's and the bar's own values, noted at every set-up (the bar's place again as the
    // stack moves it): below the stack only the stack places them (the column as authored, the
    // bar on top of the column), so that its box reads no node below it.
    struct Pose {
        enum Where : std::uint8_t { Absent, Child, Elsewhere } where = Absent;  // Absent: the stack itself
        engine::Vector3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        engine::Vector3 scale{1.0f};
    };
    Pose _column, _bar;
    void _NotePoses();
    engine::Vector3 _startScale{1.0f};
    bool _originsTaken = false;
    float _t = -1.0f;
};
