// Material parameters, kept in a short list (materials carry a handful).
#include "engine/ui/Material.h"

#include <cstdint>

namespace engine {

// Stores shader parameters as four-component vectors found by a hashed name, so setting by name
// and by its id reaches the same entry. Floats live in x, with the other components zeroed by
// SetFloat.
int Material::PropertyToId(std::string_view name) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

bool Material::HasProperty(int id) const {
    for (const auto& property : _properties) {
        if (property.id == id) return true;
    }
    return false;
}

float Material::GetFloat(int id) const { return GetVector(id).x; }

Vector4 Material::GetVector(int id) const {
    for (const auto& property : _properties) {
        if (property.id == id) return property.value;
    }
    return Vector4(0.0f);
}

void Material::_Set(int id, std::string_view name, const Vector4& value) {
    for (auto& property : _properties) {
        if (property.id != id) continue;
        property.value = value;
        // An entry first set by id gains its name when a later call supplies one.
        if (property.name.empty()) property.name = std::string(name);
        return;
    }
    _properties.push_back(Property{id, std::string(name), value});
}

}  // namespace engine
