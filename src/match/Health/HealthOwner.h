// IHealthOwner: what health and status effects need of the object they sit on (an enemy or a
// cell object). Enemies and cell objects implement it, so this library needs neither class.
#pragma once

class Health;
class StatusEffectsSolver;

class IHealthOwner {
public:
    virtual ~IHealthOwner() = default;
    virtual Health* GetHealth() const = 0;
    virtual StatusEffectsSolver* GetStatusEffectsSolver() const = 0;
    // The side flag: true on the rival's side.
    virtual bool IsAi() const = 0;
};
