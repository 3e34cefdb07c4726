// BetterPrefs::LiveDictionary: an in-memory dictionary bound to one store key, read once when
// it is built and, with auto-save on, written back whole after every change.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/core/BetterPrefs.h"
#include "src/core/LiveCollection.h"

// Enumerates its entries in the order their keys were added (after loading: stored order).
// There is no dirty flag or batching: every change, even one that leaves a value as it was,
// rewrites the whole stored value, and reads never write. Main thread only; do not change it
// while enumerating it. Not copyable: two copies would fight over one store key.
template <class K, class V>
class BetterPrefs::LiveDictionary {
public:
    using Map = BetterPrefs::Dictionary<K, V>;
    using const_iterator = typename Map::const_iterator;

    static constexpr std::string_view KeyNotFoundMessage = "Key '{0}' not found in dictionary.";

    // The indexer's two halves: reading a proxy gives the value (KeyNotFoundError when the key
    // is missing), assigning to it sets the value.
    class Indexer {
    public:
        operator const V&() const { return _owner->Get(_key); }
        Indexer& operator=(V value) {
            _owner->Set(_key, std::move(value));
            return *this;
        }
        Indexer& operator=(const Indexer& other) { return *this = static_cast<const V&>(other); }

    private:
        friend class LiveDictionary;
        Indexer(LiveDictionary* owner, K key) : _owner(owner), _key(std::move(key)) {}
        Indexer(const Indexer&) = default;

        LiveDictionary* _owner;
        K _key;
    };

    // Setting the flag itself only changes the flag; SetAutoSave also writes when turned on.
    bool AutoSave;

    // Loads the stored dictionary, or starts empty when nothing is stored; writes nothing.
    LiveDictionary(std::string key, bool autoSave) : AutoSave(autoSave), _key(std::move(key)) { _Load(); }
    // Takes a copy of the given content without reading the store; writes it if auto-save is on.
    LiveDictionary(std::string key, Map map, bool autoSave)
        : AutoSave(autoSave), _key(std::move(key)), _dictionary(std::move(map)) {
        _AutoSave();
    }
    LiveDictionary(const LiveDictionary&) = delete;
    LiveDictionary& operator=(const LiveDictionary&) = delete;

    void SetAutoSave(bool autoSave) {
        if (AutoSave == autoSave) return;
        AutoSave = autoSave;
        _AutoSave();
    }

    const std::string& Key() const { return _key; }

    const V& operator[](const K& key) const { return Get(key); }
    Indexer operator[](K key) { return Indexer(this, std::move(key)); }

    // Throws KeyNotFoundError when the key is missing. The reference is valid until the next change.
    const V& Get(const K& key) const {
        if (const V* value = _dictionary.Find(key)) return *value;
        _ThrowKeyNotFound(key);
    }
    // Adds the key when missing; setting the value a key already has is still a change.
    void Set(const K& key, V value) {
        _dictionary.InsertOrAssign(key, std::move(value));
        _AutoSave();
    }

    int Count() const { return _dictionary.Count(); }

    // An existing key throws std::invalid_argument and nothing is written.
    void Add(const K& key, V value) {
        _dictionary.Add(key, std::move(value));
        _AutoSave();
    }

    // A missing key throws KeyNotFoundError and nothing is written.
    bool Remove(const K& key) {
        if (!_dictionary.Remove(key)) _ThrowKeyNotFound(key);
        _AutoSave();
        return true;
    }

    void Clear() {
        _dictionary.Clear();
        _AutoSave();
    }

    bool ContainsKey(const K& key) const { return _dictionary.ContainsKey(key); }

    // False and the zero value when the key is missing.
    bool TryGetValue(const K& key, V& value) const {
        if (const V* present = _dictionary.Find(key)) {
            value = *present;
            return true;
        }
        value = V{};
        return false;
    }

    // A copy: later changes do not reach it.
    std::vector<K> GetKeys() const { return _dictionary.Keys(); }

    // Writes the whole dictionary whatever AutoSave says.
    void Save() const { BetterPrefs::SetDictionary<K, V>(_key, _dictionary); }

    const_iterator begin() const { return _dictionary.begin(); }
    const_iterator end() const { return _dictionary.end(); }

private:
    void _AutoSave() {
        if (AutoSave) Save();
    }

    void _Load() {
        try {
            if (auto stored = BetterPrefs::GetDictionary<K, V>(_key)) _dictionary = std::move(*stored);
        } catch (const engine::JsonError& error) {
            _SetAside(error);
        } catch (const std::invalid_argument& error) {
            _SetAside(error);  // a key stored twice
        }
    }

    void _SetAside(const std::exception& error) {
        _dictionary.Clear();
        LiveCollection::SetAsideUnreadable(_key, BetterPrefs::_GetStructKey<DictionaryWrapper<K, V>>(_key), error);
    }

    [[noreturn]] static void _ThrowKeyNotFound(const K& key) {
        throw KeyNotFoundError(LiveCollection::Format(KeyNotFoundMessage, OrderedMapKeyText(key)));
    }

    std::string _key;
    Map _dictionary;
};
