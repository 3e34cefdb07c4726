// PlayerParametersDictionary: values by attribute or modifier id, kept in insertion order,
// as the solver, the meta bonuses and the run statistics pass them around.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class PlayerParametersDictionary {
public:
    using Entry = std::pair<std::string, float>;

    PlayerParametersDictionary() = default;
    // A later entry of an id already given replaces its value and keeps its place.
    PlayerParametersDictionary(std::initializer_list<Entry> entries);

    bool Contains(std::string_view id) const { return Find(id) != nullptr; }
    // The value under id; none when absent. Looking up by a text view allocates nothing.
    const float* Find(std::string_view id) const;
    float* Find(std::string_view id);
    float Get(std::string_view id, float fallback = 0.0f) const;

    // Sets the value; a new id goes to the end.
    void Set(std::string_view id, float value);
    // Adds to the value, starting from 0 for a new id (which goes to the end).
    void Add(std::string_view id, float amount);

    std::size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    // Entries in insertion order.
    std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return _entries.end(); }
    const std::vector<Entry>& Entries() const { return _entries; }

    // Same ids with equal values, whatever their order.
    bool operator==(const PlayerParametersDictionary& other) const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    std::vector<Entry> _entries;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> _index;
};
