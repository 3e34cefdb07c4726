// TextEffectPool: the pool of floating texts ("+ 5" over a gain, damage numbers). Get is
// defined next to the text effect (src/match/Effects).
#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "src/match/Pooling/SerializedPool.h"

namespace engine {
class RectNode;
}

class PopupEffect;

class TextEffectPool final : public SerializedPool {
public:
    ~TextEffectPool() override;
    // A text under parent at the anchored position, activated and started.
    PopupEffect* Get(engine::RectNode* parent, const engine::Vector2& position, const std::string& text,
                     const engine::Color& color);
};
