// LayerHelpers: the engine's 32 layers and 32-bit layer masks by number and by name, and
// setting the layer of a scene object (alone or with everything below it).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
}

class LayerHelpers {
public:
    // "" for an unnamed layer.
    static std::string GetLayerNameByID(int layerID);
    // -1 for a name that no layer has.
    static int GetLayerIDByName(std::string_view layerName);

    // Layer numbers in bit tests are taken modulo 32, as the engine's shifts do (layer -1
    // tests bit 31). The object must exist (std::invalid_argument otherwise).
    static bool IsInLayerMask(const engine::SceneObject* object, std::uint32_t layerMask);
    static bool IsLayerInLayerMask(std::uint32_t layerMask, int layer);
    // A name that no layer has is in no mask (it does not stand for layer 31).
    static bool IsLayerInLayerMask(std::uint32_t layerMask, std::string_view layerName);

    // The object and everything below it, depth first in child order; none does nothing.
    static void SetLayerRecursively(engine::SceneObject* object, int newLayer);
    static void SetLayerRecursively(engine::SceneObject* object, std::string_view newLayer);

    static std::uint32_t CombineLayerMasks(const std::vector<std::uint32_t>& masks);
    static std::uint32_t CreateLayerMask(const std::vector<int>& layers);
    // Names that no layer has add nothing.
    static std::uint32_t CreateLayerMask(const std::vector<std::string>& layerNames);
    // The names of the layers in the mask that have one, in layer order.
    static std::vector<std::string> GetAllLayers(std::uint32_t mask);

    // The object's layer becomes the number / the named layer (replacing the one it had) / 0.
    // The object must exist; a name that no layer has is logged and changes nothing.
    static void SetLayer(engine::SceneObject* object, int layer);
    static void AddLayer(engine::SceneObject* object, std::string_view layerName);
    static void RemoveLayer(engine::SceneObject* object);
};
