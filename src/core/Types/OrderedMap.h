// OrderedMap: the in-memory dictionary of stored dictionaries, a hash map that enumerates its
// keys in the order they were added, so that a dictionary written and read back keeps its order.
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

// A key as it appears in error messages: texts as they are, anything else as it streams.
template <class K>
std::string OrderedMapKeyText(const K& key) {
    if constexpr (std::is_convertible_v<const K&, std::string_view>) {
        return std::string(std::string_view(key));
    } else if constexpr (std::is_same_v<K, bool>) {
        return key ? "True" : "False";
    } else if constexpr (requires(std::ostream& out) { out << key; }) {
        std::ostringstream out;
        out << key;
        return out.str();
    } else {
        return "(key)";
    }
}

// Entries live in a vector in insertion order; the hash index maps each key to its slot.
// Removing a key keeps the order of the others. Enumeration is read-only, since changing a
// key in place would break the index.
template <class K, class V, class Hash = std::hash<K>, class Equal = std::equal_to<K>>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    // Throws like Add when a key comes twice.
    OrderedMap(std::initializer_list<value_type> entries) {
        Reserve(entries.size());
        for (const auto& entry : entries) Add(entry.first, entry.second);
    }

    int Count() const { return static_cast<int>(_entries.size()); }
    bool Empty() const { return _entries.empty(); }
    void Reserve(std::size_t count) {
        _entries.reserve(count);
        _index.reserve(count);
    }

    bool ContainsKey(const K& key) const { return _index.find(key) != _index.end(); }

    // Null when the key is absent.
    const V* Find(const K& key) const {
        auto found = _index.find(key);
        return found == _index.end() ? nullptr : &_entries[found->second].second;
    }
    V* Find(const K& key) {
        auto found = _index.find(key);
        return found == _index.end() ? nullptr : &_entries[found->second].second;
    }

    // Throws std::invalid_argument when the key is present already; the map is then unchanged.
    void Add(K key, V value) {
        if (ContainsKey(key))
            throw std::invalid_argument("An entry with the key '" + OrderedMapKeyText(key) + "' is already present.");
        _Append(std::move(key), std::move(value));
    }

    // Replaces the value of a present key in its place; appends a new key at the end.
    void InsertOrAssign(K key, V value) {
        if (V* present = Find(key))
            *present = std::move(value);
        else
            _Append(std::move(key), std::move(value));
    }

    bool Remove(const K& key) {
        auto found = _index.find(key);
        if (found == _index.end()) return false;
        std::size_t slot = found->second;
        _index.erase(found);
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(slot));
        for (std::size_t i = slot; i < _entries.size(); ++i) _index[_entries[i].first] = i;
        return true;
    }

    void Clear() {
        _entries.clear();
        _index.clear();
    }

    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(_entries.size());
        for (const auto& entry : _entries) keys.push_back(entry.first);
        return keys;
    }

    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }

    // Equal when they hold the same entries in the same order: the order is part of what is stored.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a._entries == b._entries; }

private:
    void _Append(K key, V value) {
        _entries.emplace_back(std::move(key), std::move(value));
        try {
            _index.emplace(_entries.back().first, _entries.size() - 1);
        } catch (...) {
            _entries.pop_back();  // keep entries and index in step when the index cannot grow
            throw;
        }
    }

    std::vector<value_type> _entries;
    std::unordered_map<K, std::size_t, Hash, Equal> _index;
};
