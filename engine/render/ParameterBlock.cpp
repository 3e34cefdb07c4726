// Per-renderer parameters, kept in a short list.
#include "engine/render/ParameterBlock.h"

#include "engine/ui/Material.h"

namespace engine {

int ParameterBlock::PropertyToId(std::string_view name) { return Material::PropertyToId(name); }

bool ParameterBlock::HasProperty(int id) const {
    for (const Entry& entry : _entries) {
        if (entry.id == id) return true;
    }
    return false;
}

void ParameterBlock::SetVector(int id, const Vector4& value) {
    for (Entry& entry : _entries) {
        if (entry.id == id) {
            entry.value = value;
            return;
        }
    }
    _entries.push_back(Entry{id, value});
}

Vector4 ParameterBlock::GetVector(int id) const {
    for (const Entry& entry : _entries) {
        if (entry.id == id) return entry.value;
    }
    return Vector4(0.0f);
}

}  // namespace engine
