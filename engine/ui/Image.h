// Image: an interface element that shows one sprite, named by its asset path.
#pragma once

#include <string>
#include <utility>

#include "engine/core/Component.h"

namespace engine {

class Image : public Component {
public:
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }

private:
    std::string _sprite;
};

}  // namespace engine
