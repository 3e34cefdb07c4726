// SupportBase: the towers that do not fire (linked support towers and the coin tower).
#pragma once

#include "src/towers/Towers/TowerBase.h"

class SupportBase : public TowerBase {
public:
    SupportBase() = default;
    SupportBase(const SupportBase&) = default;
};
