// FreeTowerButton: the free-tower offer of the match. From a given stage and wave on, it offers
// a tower of an authored list; a watched rewarded ad places it on a free cell of the player's
// board. The A/B experiment "FreeTowerRV" sets when it comes, whether it comes again after it
// was taken, at which levels the tower is given and whether the offered tower is locked.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/AtomicEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GamePieceData;
class LevelManager;
class PlacementSystem;
namespace engine {
class Image;
class MethodTable;
class SceneObject;
class Transform;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class FreeTowerButton : public engine::Component {
public:
    static constexpr const char* Placement = "free-tower";
    // Draws of the offered tower until one fits a free cell; the last is taken unchecked.
    static constexpr int MaxDraws = 20;

    // The offer's button: a rewarded ad, then the tower.
    void ClaimAd();
    // A wave ended and the index moved on.
    void OnWaveProgressed();

    bool IsOfferOpen() const { return _isActive; }
    const std::shared_ptr<GamePieceData>& OfferedTower() const { return _currentGamePieceData; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void RegisterMethods(engine::MethodTable& table);

    // ---- Scene-set values ----
    engine::Ref<engine::Image> _towerIcon;
    engine::Ref<engine::Image> _towerBackground;
    std::vector<engine::Ref<engine::Transform>> _positionLevels;  // the icon's place per tower level
    engine::Ref<engine::SceneObject> _button;
    engine::Ref<engine::SceneObject> _buttonBlocker;
    std::vector<std::shared_ptr<GamePieceData>> _optionalGamePieceDatas;

    // ---- Read from the experiment on the first frame; tests may set them after it ----
    bool _isOn = false;
    int _activeMode = 0;
    int _startStage = 0;
    int _startWave = 0;
    int _repeatMode = 0;
    int _towerLevel = 0;
    int _metaLevel = 0;
    int _lockMode = 0;

protected:
    // The player's board; a test world without one answers through these.
    virtual bool _HasAvailableCells(const GamePieceData& tower) const;
    virtual void _PlaceTower(const std::shared_ptr<GamePieceData>& tower, int level, int metaLevel);
    virtual bool _HasBoard() const;

private:
    friend struct engine::TemplateFieldsOf<FreeTowerButton>;

    void _Activate();
    void _ShowTower();
    void _AdFinished(bool watched);
    PlacementSystem* _Board() const;

    std::shared_ptr<GamePieceData> _currentGamePieceData;
    int _waveCounter = 0;
    bool _isActive = false;
    bool _claimedTower = false;
    int _lastIndex = -1;
    int _lockedIndex = -1;
    engine::AtomicEvent<>::SubscriptionId _onProgressed = 0;
    bool _subscribed = false;
    mutable engine::Ref<PlacementSystem> _board;
};
