// PieceTower and LinkedSupportLink: what the board asks of the tower on a piece. The towers
// library builds on the board, so its tower components implement these besides deriving from
// engine::Component, and the board finds them on the piece's object (GetComponent<PieceTower>).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"

class GamePieceData;
class GamePieceObject;
class LinkedSupportLink;

class PieceTower {
public:
    virtual ~PieceTower() = default;

    // Set-up order when a piece is created: SetData, Setup, SetLevel(0).
    virtual void SetData(std::shared_ptr<GamePieceData> data) = 0;
    virtual void Setup(GamePieceObject& piece) = 0;
    // The merge level (0 = first); refreshes the tower's values.
    virtual void SetLevel(int level) = 0;
    // While its piece is dragged, moved or merged.
    virtual void SetPause(bool pause) = 0;
    // Whether the tower is paused now (the rival waits while one of its towers is).
    virtual bool IsPaused() const { return false; }
    // Replaces the meta level without a refresh (the next SetLevel refreshes).
    virtual void OverrideMetaLevel(int metaLevel) = 0;
    virtual int GetMetaLevel() const = 0;

    // Kinds: a weapon (fires), a ranged weapon (a weapon with a range and a target), a linked
    // support tower (AsLinkedSupport is not none).
    virtual bool IsWeapon() const = 0;
    virtual bool IsRangedWeapon() const = 0;
    virtual LinkedSupportLink* AsLinkedSupport() { return nullptr; }

    // Ranged weapons: forget the current target; the current range in world units.
    virtual void ResetTarget() {}
    virtual float GetRange() const { return 0.0f; }

    // Weapons: the linked support towers next to the piece, one entry per touching side
    // (duplicates kept, since each side gives its bonus).
    virtual void UpdateSupportTowers(const std::vector<engine::Ref<LinkedSupportLink>>& /*supportTowers*/) {}
};

// A support tower that links with adjacent support towers of the same design into groups.
class LinkedSupportLink {
public:
    virtual ~LinkedSupportLink() = default;

    // -1 = no group.
    virtual int GetLinkedGroupId() const = 0;
    virtual void SetLinkedGroupId(int groupId) = 0;
    // The piece's own support percentages.
    virtual float DamagePer() const = 0;
    virtual float RatePer() const = 0;
    virtual float RangePer() const = 0;
    // The group's values, written by the board's link upkeep.
    virtual void SetGroupValues(float groupDamage, float groupRate, float groupRange) = 0;
    virtual float GroupDamage() const = 0;
    virtual float GroupRate() const = 0;
    virtual float GroupRange() const = 0;
    // Draws a link line to a world position; ResetLinks hides every line of this tower.
    virtual void SetLink(const engine::Vector3& worldPosition) = 0;
    virtual void ResetLinks() = 0;
    // The design id of the tower (links form only between towers of one design).
    virtual const std::string& GetDesignId() const = 0;
};
