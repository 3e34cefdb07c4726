// Values by id in insertion order, with an index for lookups.
#include "src/gamedata/Balance/PlayerParametersDictionary.h"

// Keeps the values in a vector, which gives the order, and maps each id to its position there.
// Nothing is ever removed, so a stored position stays right, also in a copy of the dictionary. A
// pointer from Find lasts only until a new id makes the vector grow.
PlayerParametersDictionary::PlayerParametersDictionary(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) Set(entry.first, entry.second);
}

const float* PlayerParametersDictionary::Find(std::string_view id) const {
    auto found = _index.find(id);
    return found == _index.end() ? nullptr : &_entries[found->second].second;
}

float* PlayerParametersDictionary::Find(std::string_view id) {
    auto found = _index.find(id);
    return found == _index.end() ? nullptr : &_entries[found->second].second;
}

float PlayerParametersDictionary::Get(std::string_view id, float fallback) const {
    const float* value = Find(id);
    return value ? *value : fallback;
}

void PlayerParametersDictionary::Set(std::string_view id, float value) {
    if (float* existing = Find(id)) {
        *existing = value;
        return;
    }
    // The size is read before the entry is appended, so it is the new entry's position; the two
    // lines cannot be swapped.
    _index.emplace(std::string(id), _entries.size());
    _entries.emplace_back(std::string(id), value);
}

void PlayerParametersDictionary::Add(std::string_view id, float amount) {
    if (float* existing = Find(id)) {
        *existing += amount;
        return;
    }
    Set(id, 0.0f + amount);
}

bool PlayerParametersDictionary::operator==(const PlayerParametersDictionary& other) const {
    if (Size() != other.Size()) return false;
    // Ids are unique, so with equal sizes this one-way check is enough. A NaN value makes the
    // result false.
    for (const Entry& entry : _entries) {
        const float* value = other.Find(entry.first);
        if (!value || *value != entry.second) return false;
    }
    return true;
}
