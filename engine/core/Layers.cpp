// Layer names: the engine's built-in ones, the rest named by the game.
#include "engine/core/Layers.h"

#include <array>

namespace engine {
namespace {

// Holds one name per layer in a single array, built on first use and shared by the lookups and
// SetLayerName. Layers without a built-in name start as empty strings, which stand for unnamed.
std::array<std::string, LayerMask::Count>& Names() {
    static std::array<std::string, LayerMask::Count> names = [] {
        std::array<std::string, LayerMask::Count> defaults;
        defaults[0] = "Default";
        defaults[1] = "TransparentFX";
        defaults[2] = "Ignore Raycast";
        defaults[4] = "Water";
        defaults[5] = "UI";
        return defaults;
    }();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Without this test an empty name would match the first unnamed layer, 3 by default.
    if (name.empty()) return -1;
    auto& names = Names();
    for (int i = 0; i < Count; ++i) {
        if (names[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < Count ? Names()[static_cast<std::size_t>(layer)] : std::string{};
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < Count) Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    // An unknown name gives -1, which Of turns into 0. "Water" and "UI" give 16 | 32 = 48.
    for (auto name : names) mask |= Of(NameToLayer(name));
    return mask;
}

}  // namespace engine
