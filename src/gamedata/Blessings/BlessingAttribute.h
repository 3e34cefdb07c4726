// BlessingAttribute: the authoring mark of design-data text fields that hold a blessing id,
// read by the authoring tools' pickers; the game never does.
#pragma once

struct BlessingAttribute {
    bool FullName = false;
    bool AllowNone = false;
    BlessingAttribute(bool fullName = false, bool allowNone = false) : FullName(fullName), AllowNone(allowNone) {}
};
