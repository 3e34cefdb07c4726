// The free-tower offer: when it opens, what it offers, and the tower after a watched ad.
#include "src/matchui/Offers/FreeTowerButton.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/templates/TemplateTypes.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "src/board/Placement/PlacementSystem.h"
#include "src/core/BetterRandom.h"
#include "src/gamedata/ABTests/ABShortcuts.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/match/Level/LevelManager.h"
#include "src/services/AdsManager.h"
#include "src/services/AnalyticsManager.h"
#include "src/services/Mobile/GameManager.h"

// Offers one tower for a rewarded ad during a match. Start reads the settings and subscribes to
// the wave event; each progressed wave may lift an earlier claim and, from the set stage and wave
// on, open the offer. _Activate picks the tower and shows the button, and Update blocks that
// button while the board has no room for the tower. ClaimAd pauses the match for the ad and
// _AdFinished resumes it and places the tower. _isActive and _claimedTower carry the offer's state
// between these calls, and _lastIndex and _lockedIndex the pick.
void FreeTowerButton::Start() {
    if (!Mobile::GameManager::IsLoaded()) {
        if (_button) _button->SetActive(false);
        return;
    }
    _activeMode = ABShortcuts::FreeTowerRV::Mode();
    _isOn = _activeMode > 0;
    _startStage = ABShortcuts::FreeTowerRV::StartStage();
    _startWave = ABShortcuts::FreeTowerRV::StartWave();
    _repeatMode = ABShortcuts::FreeTowerRV::RepeatMode();
    _towerLevel = ABShortcuts::FreeTowerRV::TowerLevel();
    _metaLevel = ABShortcuts::FreeTowerRV::MetaLevel();
    _lockMode = ABShortcuts::FreeTowerRV::LockMode();
    if (_subscribed || !engine::FindAnyOf<LevelManager>(true)) return;
    engine::Ref<FreeTowerButton> self(this);
    _onProgressed = LevelManager::OnProgressedWave().Add([self] {
        if (FreeTowerButton* button = self.Get()) button->OnWaveProgressed();
    });
    _subscribed = true;
}

void FreeTowerButton::OnDestroy() {
    // The event belongs to the match controller, which may already be gone at teardown, so it is
    // touched only while an instance exists.
    if (_subscribed && LevelManager::HasInstance()) LevelManager::OnProgressedWave().Remove(_onProgressed);
    _subscribed = false;
}

// Finds the first board that is not the rival's and keeps it; the search runs again only while the
// reference is empty. Callers must handle null.
PlacementSystem* FreeTowerButton::_Board() const {
    if (!_board)
        for (PlacementSystem* board : engine::FindAllOf<PlacementSystem>(true))
            if (!board->IsRivalBoard()) {
                _board = board;
                break;
            }
    return _board.Get();
}

bool FreeTowerButton::_HasBoard() const { return _Board() != nullptr; }

bool FreeTowerButton::_HasAvailableCells(const GamePieceData& tower) const {
    const PlacementSystem* board = _Board();
    return board && board->HasAvailableCells(tower);
}

void FreeTowerButton::_PlaceTower(const std::shared_ptr<GamePieceData>& tower, int level, int metaLevel) {
    if (PlacementSystem* board = _Board()) board->PlaceGamePieceAtRandomCell(tower, level, metaLevel);
}

void FreeTowerButton::OnWaveProgressed() {
    if (!_isOn) return;
    if (_isActive && _repeatMode != 0 && _button) _button->SetActive(false);
    if (_claimedTower) {
        // Mode 0 keeps the claim, so the offer does not return; mode 1 lifts it on the next wave;
        // mode 2 lifts it on the second wave after the claim, the counter going 1, 2 and back to
        // 0. Other modes keep it. This runs before the opening check below, so a lifted claim can
        // reopen the offer on the same wave.
        switch (_repeatMode) {
            case 0:
                return;
            case 1:
                _claimedTower = false;
                break;
            case 2:
                if (++_waveCounter >= 2) {
                    _claimedTower = false;
                    _waveCounter = 0;
                }
                break;
            default:
                break;
        }
    }
    // Both limits are compared less one: a start stage of 3 lets a selected stage of 2 pass, and a
    // start wave of 5 lets a current wave of 4 pass.
    if (!_isActive && _activeMode > 0 && GameData::Stage_Selected() >= _startStage - 1 &&
        LevelManager::CurrentWave() >= _startWave - 1 && !_claimedTower) {
        _isActive = true;
        _Activate();
    }
}

void FreeTowerButton::_Activate() {
    if (_optionalGamePieceDatas.empty()) return;
    // Draws a new tower unless one is locked. Lock mode 1 locks the first draw right here, mode 2
    // locks it in _AdFinished once the tower was claimed, and without a lock each activation draws
    // again.
    if (_lockedIndex < 0 || _lastIndex < 0) {
        const int count = static_cast<int>(_optionalGamePieceDatas.size());
        for (int draw = 1; draw <= MaxDraws; ++draw) {
            _lastIndex = BetterRandom::Range(0, count);
            const auto& tower = _optionalGamePieceDatas[static_cast<std::size_t>(_lastIndex)];
            // The last draw is taken whatever it is, so a full board still ends the loop with a
            // valid index; Update then blocks the button until a cell frees up.
            if (draw == MaxDraws || (tower && _HasAvailableCells(*tower))) break;
        }
        if (_lockMode == 1) _lockedIndex = _lastIndex;
    }
    _currentGamePieceData = _optionalGamePieceDatas[static_cast<std::size_t>(_lastIndex)];
    _ShowTower();
    // Must come before SetActive, since the offer is reported only when the button goes from
    // hidden to shown.
    if (_button && !_button->ActiveSelf()) AnalyticsManager::RewardedOffered(Placement);
    if (_button) _button->SetActive(true);
}

void FreeTowerButton::_ShowTower() {
    const GamePieceData* tower = _currentGamePieceData.get();
    if (!tower) return;
    if (_towerIcon) _towerIcon->SetSprite(tower->GetDisplaySprite());
    // A negative level turns into a huge unsigned value and fails the size checks below, leaving
    // background and position as they are.
    const auto level = static_cast<std::size_t>(_towerLevel);
    if (_towerBackground && level < tower->BackgroundSprites.size())
        _towerBackground->SetSprite(tower->BackgroundSprites[level]);
    if (_towerIcon && level < _positionLevels.size() && _positionLevels[level])
        _towerIcon->GetTransform()->SetLocalPosition(_positionLevels[level]->LocalPosition());
}

// Room on the board changes during play, so the blocker is refreshed each frame. While the match
// is not playing it keeps its state, unless the button itself is hidden.
void FreeTowerButton::Update() {
    if (_isActive && LevelManager::IsPlaying() && _currentGamePieceData && _HasBoard()) {
        if (_buttonBlocker) _buttonBlocker->SetActive(!_HasAvailableCells(*_currentGamePieceData));
    } else if (_buttonBlocker && _buttonBlocker->ActiveSelf() && _button && !_button->ActiveSelf()) {
        _buttonBlocker->SetActive(false);
    }
}

void FreeTowerButton::ClaimAd() {
    if (!GetSceneObject()->ActiveInHierarchy()) return;
    LevelManager::WatchInGameRV(true);
    LevelManager::Pause(true);
    engine::Ref<FreeTowerButton> self(this);
    // The ad's answer and the failed request share this callback, so both resume the match through
    // _AdFinished.
    const auto finished = [self](bool watched) {
        if (FreeTowerButton* button = self.Get()) button->_AdFinished(watched);
    };
    // A request that cannot be shown calls nothing back: answer it as not watched.
    if (!AdsManager::ShowRewarded(Placement, finished)) finished(false);
}

// The pause and the ad flag are undone before the result is looked at; otherwise an ad closed
// early would leave the match paused. In that case the offer stays open for another try.
void FreeTowerButton::_AdFinished(bool watched) {
    LevelManager::Pause(false);
    LevelManager::WatchInGameRV(false);
    if (!watched) return;
    _isActive = false;
    if (_buttonBlocker) _buttonBlocker->SetActive(false);
    if (_button) _button->SetActive(false);
    _claimedTower = true;
    // A set meta level below 1 means the average level of the current weapons; 3 is used as 3.
    const int metaLevel = _metaLevel < 1 ? GameData::GetAverageLevelOfCurrentWeapons() : _metaLevel;
    if (_currentGamePieceData) _PlaceTower(_currentGamePieceData, _towerLevel, metaLevel);
    if (_lockMode == 2) _lockedIndex = _lastIndex;
}

void FreeTowerButton::RegisterMethods(engine::MethodTable& table) { table.Add("ClaimAd", &FreeTowerButton::ClaimAd); }

ENGINE_TEMPLATE_FIELDS(FreeTowerButton, fields) {
    fields.Add("_towerIcon", &FreeTowerButton::_towerIcon)
        .Add("_towerBackground", &FreeTowerButton::_towerBackground)
        .Add("_positionLevels", &FreeTowerButton::_positionLevels)
        .Add("_button", &FreeTowerButton::_button)
        .Add("_buttonBlocker", &FreeTowerButton::_buttonBlocker)
        .Add("_optionalGamePieceDatas", &FreeTowerButton::_optionalGamePieceDatas);
}
