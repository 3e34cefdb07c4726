// RichTextLabel: a text label whose text may carry markup (colours, sizes, inline sprites).
#pragma once

#include <string>
#include <utility>

#include "engine/core/Component.h"

namespace engine {

// The markup is kept as written; laying it out is the renderer's business.
class RichTextLabel : public Component {
public:
    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

private:
    std::string _text;
};

}  // namespace engine
