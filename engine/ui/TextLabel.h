// TextLabel: the toolkit's plain text label, an interface element that shows one text.
#pragma once

#include <string>
#include <utility>

#include "engine/core/Component.h"

namespace engine {

class TextLabel : public Component {
public:
    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

private:
    std::string _text;
};

}  // namespace engine
