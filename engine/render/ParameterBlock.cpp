// Per-renderer parameters, kept in a short list held in place.
#include "engine/render/ParameterBlock.h"

#include "engine/ui/Material.h"

namespace engine {

// Stores values under integer ids, the first eight in a fixed array and later ones in a vector.
// Reads and writes both go through _Find, which searches the array first.
int ParameterBlock::PropertyToId(std::string_view name) { return Material::PropertyToId(name); }

const ParameterBlock::Entry* ParameterBlock::_Find(int id) const {
    for (int i = 0; i < _count; ++i) {
        if (_entries[static_cast<std::size_t>(i)].id == id) return &_entries[static_cast<std::size_t>(i)];
    }
    for (const Entry& entry : _more) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

bool ParameterBlock::HasProperty(int id) const { return _Find(id) != nullptr; }

void ParameterBlock::SetVector(int id, const Vector4& value) {
    // Overwriting a found entry keeps each id stored once, so updates never use up room.
    if (const Entry* found = _Find(id)) {
        const_cast<Entry*>(found)->value = value;
        return;
    }
    // The ninth distinct id is the first to reach _more; _count then stays at 8.
    if (_count < InPlace) {
        _entries[static_cast<std::size_t>(_count++)] = Entry{id, value};
        return;
    }
    _more.push_back(Entry{id, value});
}

Vector4 ParameterBlock::GetVector(int id) const {
    const Entry* found = _Find(id);
    return found ? found->value : Vector4(0.0f);
}

}  // namespace engine
