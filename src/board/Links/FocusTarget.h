// FocusTarget: the one focus target of the player's weapons in a match (an enemy or a
// destructible cell object the player tapped). The board's taps and the towers share it; every
// write goes through Set, which keeps the focus marker on exactly the current target.
#pragma once

class Health;

class FocusTarget {
public:
    // Hides the marker of the previous target, stores the new one (none clears the focus) and
    // shows its marker.
    static void Set(Health* health);
    // The current target; none once it has been destroyed.
    static Health* Get();
    // Whether the current target is the health of a cell object (not of an enemy).
    static bool IsCellObject();
    // Whether the current target is the health of an enemy.
    static bool IsEnemy();
};
