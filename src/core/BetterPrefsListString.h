// The concrete live list of texts (the tower loadout, the time-vault rewards of the last check).
#pragma once

#include <string>

#include "src/core/LiveList.h"

// Count() comes from the base list.
class BetterPrefs::BetterPrefsListString : public BetterPrefs::LiveList<std::string> {
public:
    using LiveList::LiveList;
};
