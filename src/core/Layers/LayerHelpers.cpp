// Layer and mask helpers over the engine's layer table.
#include "src/core/Layers/LayerHelpers.h"

#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/core/Layers.h"

namespace {

// Treats a mask as 32 bits, one for each layer number, and tests or builds masks through a shift
// that wraps the number: 33 gives bit 1. Names are first looked up as numbers, where -1 means
// unknown and has to be dropped before the shift. The setters change scene objects instead and use
// no masks.
std::uint32_t Bit(int layer) { return 1u << (static_cast<unsigned>(layer) & 31u); }

// Turns null into an exception before a setter dereferences it; the recursive setters ignore null
// instead.
engine::SceneObject& Need(engine::SceneObject* object) {
    if (!object) throw std::invalid_argument("LayerHelpers: the scene object is missing");
    return *object;
}

// Sets the parent, then recurses into each child, so the call depth follows the depth of the
// hierarchy.
void SetTree(engine::SceneObject& object, int layer) {
    object.SetLayer(layer);
    for (engine::Transform* child : object.GetTransform()->Children()) SetTree(*child->GetSceneObject(), layer);
}

}  // namespace

std::string LayerHelpers::GetLayerNameByID(int layerID) { return engine::LayerMask::LayerToName(layerID); }

int LayerHelpers::GetLayerIDByName(std::string_view layerName) { return engine::LayerMask::NameToLayer(layerName); }

bool LayerHelpers::IsInLayerMask(const engine::SceneObject* object, std::uint32_t layerMask) {
    if (!object) throw std::invalid_argument("LayerHelpers: the scene object is missing");
    return IsLayerInLayerMask(layerMask, object->Layer());
}

bool LayerHelpers::IsLayerInLayerMask(std::uint32_t layerMask, int layer) { return (layerMask & Bit(layer)) != 0; }

bool LayerHelpers::IsLayerInLayerMask(std::uint32_t layerMask, std::string_view layerName) {
    const int layer = GetLayerIDByName(layerName);
    // Without the sign test, -1 would wrap to bit 31, and an unknown name would be found in mask
    // 0x80000000.
    return layer >= 0 && IsLayerInLayerMask(layerMask, layer);
}

void LayerHelpers::SetLayerRecursively(engine::SceneObject* object, int newLayer) {
    if (object) SetTree(*object, newLayer);
}

void LayerHelpers::SetLayerRecursively(engine::SceneObject* object, std::string_view newLayer) {
    // The name is looked up once, before the walk, so the whole tree gets the same number.
    SetLayerRecursively(object, GetLayerIDByName(newLayer));
}

std::uint32_t LayerHelpers::CombineLayerMasks(const std::vector<std::uint32_t>& masks) {
    std::uint32_t combined = 0;
    for (std::uint32_t mask : masks) combined |= mask;
    return combined;
}

std::uint32_t LayerHelpers::CreateLayerMask(const std::vector<int>& layers) {
    std::uint32_t mask = 0;
    // Repeated layers change nothing: {1, 3, 3} gives 2 | 8 = 10, and an empty list gives 0.
    for (int layer : layers) mask |= Bit(layer);
    return mask;
}

std::uint32_t LayerHelpers::CreateLayerMask(const std::vector<std::string>& layerNames) {
    std::uint32_t mask = 0;
    for (const std::string& name : layerNames) {
        const int layer = GetLayerIDByName(name);
        if (layer >= 0) mask |= Bit(layer);
    }
    return mask;
}

std::vector<std::string> LayerHelpers::GetAllLayers(std::uint32_t mask) {
    std::vector<std::string> names;
    for (int layer = 0; layer < engine::LayerMask::Count; ++layer) {
        if (!IsLayerInLayerMask(mask, layer)) continue;
        std::string name = GetLayerNameByID(layer);
        // Unnamed layers are left out, so the list can be shorter than the count of set bits and
        // an index in it is not a layer number.
        if (!name.empty()) names.push_back(std::move(name));
    }
    return names;
}

void LayerHelpers::SetLayer(engine::SceneObject* object, int layer) { Need(object).SetLayer(layer); }

void LayerHelpers::AddLayer(engine::SceneObject* object, std::string_view layerName) {
    Need(object).SetLayer(GetLayerIDByName(layerName));
}

void LayerHelpers::RemoveLayer(engine::SceneObject* object) { Need(object).SetLayer(0); }
