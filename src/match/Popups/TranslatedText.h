// TranslatedText: a fixed interface text (a popup's title or button) looked up by key in the
// translation service whenever it is shown; the authored text stays when there is no
// translation.
#pragma once

#include <string>

#include "engine/core/Component.h"

class TranslatedText : public engine::Component {
public:
    void OnEnable() override;

    // ---- Scene-set values ----
    std::string _key;

private:
    std::string _fallback;  // the authored text, kept from the first showing
    bool _keptFallback = false;
};
