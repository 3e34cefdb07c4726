// UpgradeAttribute: an authoring marker on fields of the upgrade-card data; the game never
// reads it.
#pragma once

class UpgradeAttribute {
public:
    explicit UpgradeAttribute(bool fullName = false) : FullName(fullName) {}

    bool FullName;
};
