// The match controller's links to the parts of the match that later subsystems build (the
// boards, the shop, the skill bar, the rival, the towers, the speed-up button): each is a small
// interface that the later component implements, found in the loaded scenes at set-up, so the
// match library never includes the libraries built on it.
#pragma once

#include "engine/core/AtomicEvent.h"

namespace MatchLinks {

// A board of hex cells (the player's or the rival's placement system).
class IBoard {
public:
    virtual ~IBoard() = default;
    virtual bool IsRivalBoard() const = 0;
    // Clears the pointer hover of the board's cells.
    virtual void ClearMouesOver() = 0;
};

class IShop {
public:
    virtual ~IShop() = default;
    virtual int AffordableTowers() const = 0;
    virtual int OverPricedTowers() const = 0;
};

class ISkillBar {
public:
    virtual ~ISkillBar() = default;
    virtual int GetSkillAmount() const = 0;
    virtual void ResetSkillSelection() = 0;
    // Skill charges from a skill-reward flight.
    virtual void AddAmountToSkill(int /*amount*/) {}
};

// The PvP rival's player.
class IRival {
public:
    virtual ~IRival() = default;
    virtual float GetDpsFactor() const = 0;
    // Cash for the rival's kills and cash objects.
    virtual void ChangeCash(int /*cash*/) {}
    // An enemy reached the end of the rival's path: the rival loses a life.
    virtual void EnemyWon() {}
};

// A tower of either side, as the tower registry sees it.
class ITower {
public:
    virtual ~ITower() = default;
    virtual bool IsRivalTower() const = 0;
};

class ISpeedUpButton {
public:
    virtual ~ISpeedUpButton() = default;
    // true remembers whether double speed was on and switches to normal; false restores it.
    virtual void Pause(bool pause) = 0;
    virtual void SetSpeed(bool toggle) = 0;
};

// A running drag of a board piece.
class IDragController {
public:
    virtual ~IDragController() = default;
    virtual void PauseDrag() = 0;
};

// The pause menu of the match (shown when the application pauses or loses focus).
class IPauseMenu {
public:
    virtual ~IPauseMenu() = default;
    virtual void Show(bool withEffect) = 0;
    virtual void Hide() = 0;
};

// A feedback player of the match interface (the player-hit and rival-hit shakes and flashes).
class IFeedback {
public:
    virtual ~IFeedback() = default;
    virtual void Play() = 0;
};

// The PvP lost-connection notice.
class IConnectionPopup {
public:
    virtual ~IConnectionPopup() = default;
    virtual void CheckConnectionStatus() = 0;
};

// The run-upgrade card screen of the match interface.
class IUpgradeCardsScreen {
public:
    virtual ~IUpgradeCardsScreen() = default;
    virtual bool IsShowing() const = 0;
    // Plays the screen's burst as it opens.
    virtual void ShowParticles() {}
    // true opens the screen with a fresh offer; false closes it.
    virtual void SetFading(bool /*fade*/) {}
    // Raised once per offer when the taken card has left; none for a screen that never sells.
    virtual engine::AtomicEvent<>* OnBoughtCard() { return nullptr; }
};

}  // namespace MatchLinks
