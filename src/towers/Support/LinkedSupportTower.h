// LinkedSupportTower: a support tower that boosts the weapons next to it and joins adjacent
// towers of its design into a group that counts once; the arc (damage), boost (fire rate) and
// watch (range) kinds differ only in which bonus their stats give.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "src/towers/Support/SupportBase.h"

namespace engine {
class LineRenderer;
}

class LinkedSupportTower : public SupportBase, public LinkedSupportLink {
public:
    // Both ends of a link line stop this far short of their points.
    static constexpr float LinkInset = 0.6f;

    LinkedSupportTower() = default;
    LinkedSupportTower(const LinkedSupportTower&) = default;

    void SetDamage(float damage) { _damagePer = damage; }
    void SetRate(float rate) { _ratePer = rate; }
    void SetRange(float range) { _rangePer = range; }
    void SetGroupDamage(float damage) { _groupDamage = damage; }
    void SetGroupRate(float rate) { _groupRate = rate; }
    void SetGroupRange(float range) { _groupRange = range; }
    void SetGroupId(int groupId) { _linkedGroupId = groupId; }
    float GetDamage() const { return _damagePer; }
    float GetRate() const { return _ratePer; }
    float GetRange() const override { return _rangePer; }
    // Own bonus plus the group's.
    float GetDamageModifier() const { return _damagePer + _groupDamage; }
    float GetRateModifier() const { return _ratePer + _groupRate; }
    float GetRangeModifier() const { return _rangePer + _groupRange; }
    int GetGroupId() const { return _linkedGroupId; }

    // Shows the first hidden link line and draws it to the point; nothing when all are shown.
    void SetLink(const engine::Vector3& linkPosition) override;
    void SetLink(int direction, const engine::Vector3& linkPosition);
    void ResetLinks() override;
    void PlayLinkAudio() const;

    // ---- the board's side ----
    LinkedSupportLink* AsLinkedSupport() override { return this; }
    int GetLinkedGroupId() const override { return _linkedGroupId; }
    void SetLinkedGroupId(int groupId) override { _linkedGroupId = groupId; }
    float DamagePer() const override { return _damagePer; }
    float RatePer() const override { return _ratePer; }
    float RangePer() const override { return _rangePer; }
    void SetGroupValues(float groupDamage, float groupRate, float groupRange) override;
    float GroupDamage() const override { return _groupDamage; }
    float GroupRate() const override { return _groupRate; }
    float GroupRange() const override { return _groupRange; }
    const std::string& GetDesignId() const override;

protected:
    friend struct engine::TemplateFieldsOf<LinkedSupportTower>;

    // The player's stored upgrade level of this design (not the tower's meta level).
    int _StoredLevel() const;

    int _linkedGroupId = -1;
    float _damagePer = 0.0f;
    float _ratePer = 0.0f;
    float _rangePer = 0.0f;
    float _groupDamage = 0.0f;
    float _groupRate = 0.0f;
    float _groupRange = 0.0f;
    std::vector<engine::Ref<engine::LineRenderer>> _links;
    std::string _linkAudioClip;
};

// Damage bonus: the damage of the stats row through the growth formula, truncated.
class LinkedSupportTower_Arc : public LinkedSupportTower {
public:
    LinkedSupportTower_Arc() = default;
    LinkedSupportTower_Arc(const LinkedSupportTower_Arc&) = default;

protected:
    void RefreshData() override;
};

// Fire-rate bonus: the raw FireRate of the stats row, truncated.
class LinkedSupportTower_Boost : public LinkedSupportTower {
public:
    LinkedSupportTower_Boost() = default;
    LinkedSupportTower_Boost(const LinkedSupportTower_Boost&) = default;

protected:
    void RefreshData() override;
};

// Range bonus: the range of the stats row through the growth formula, truncated.
class LinkedSupportTower_Watch : public LinkedSupportTower {
public:
    LinkedSupportTower_Watch() = default;
    LinkedSupportTower_Watch(const LinkedSupportTower_Watch&) = default;

protected:
    void RefreshData() override;
};
