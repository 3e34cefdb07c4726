// Identity queries of design-data assets.
#include "engine/assets/Asset.h"

#include <algorithm>

namespace engine {

bool Asset::HasLabel(std::string_view label) const {
    return std::find(_labels.begin(), _labels.end(), label) != _labels.end();
}

}  // namespace engine
