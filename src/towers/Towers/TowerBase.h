// TowerBase: what every tower on a piece shares: the link to its piece, the design data with one
// stats row per merge level, the merge and meta levels, the side flag and the pause flags.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "src/board/Links/PieceTower.h"
#include "src/board/Pieces/GamePieceObject.h"
#include "src/match/Level/MatchLinks.h"

class GamePieceData;
namespace engine {
class Transform;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class TowerBase : public engine::Component, public PieceTower, public MatchLinks::ITower {
public:
    TowerBase() = default;
    TowerBase(const TowerBase&) = default;

    // Refreshes only when the level indexes a stats row.
    void SetData(std::shared_ptr<GamePieceData> data) override;
    void Setup(GamePieceObject& piece) override;
    void SetLevel(int level) override;
    void OverrideMetaLevel(int metaLevel) override { _metaLevel = metaLevel; }
    int GetMetaLevel() const override { return _metaLevel; }
    void SetPause(bool isPaused) override;
    void SetPauseAiming(bool isPaused) { _isPausedAiming = isPaused; }

    bool IsWeapon() const override { return false; }
    bool IsRangedWeapon() const override { return false; }
    bool IsRivalTower() const override { return _isAiTower; }

    bool IsAiTower() const { return _isAiTower; }
    bool IsPaused() const { return _isPaused; }
    bool IsPausedAiming() const { return _isPausedAiming; }
    GamePieceObject* GetGamePieceObject() const { return _gamePieceObject.Get(); }
    // The piece's support-link anchors.
    std::vector<engine::Transform*> GetLinkPositions() const;
    // Where distances and shots are measured from: the piece's position base, else this object.
    engine::Vector3 GetBasePosition() const;

    // The merge level (0-based, indexes Data->Stats) and the design data.
    int Level = 0;
    std::shared_ptr<GamePieceData> Data;

protected:
    friend struct engine::TemplateFieldsOf<TowerBase>;

    // Drops the target or stops running effects; called once per SetPause(true).
    virtual void OnWeaponPaused() {}
    virtual void RefreshData() = 0;
    // Whether Level indexes a row of the design data's stats.
    bool _HasStatsRow() const;

    engine::Ref<GamePieceObject> _gamePieceObject;
    int _metaLevel = 0;
    bool _isAiTower = false;
    bool _isPaused = false;
    bool _isPausedAiming = false;

private:
    mutable engine::Ref<engine::Transform> _basePoint;
};
