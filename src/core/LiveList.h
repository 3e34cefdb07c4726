// BetterPrefs::LiveList: an in-memory list bound to one store key, read once when it is built
// and, with auto-save on, written back whole after every change.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/core/BetterPrefs.h"
#include "src/core/LiveCollection.h"

// Enumerates from index 0 up. Every change rewrites the whole stored value; reads never write.
// Main thread only; do not change it while enumerating it. Not copyable: two copies would
// fight over one store key.
template <class T>
class BetterPrefs::LiveList {
public:
    using List = std::vector<T>;
    using const_iterator = typename List::const_iterator;
    using const_reference = typename List::const_reference;

    static constexpr std::string_view IndexMessage = "Index {0} is out of range.";

    // The indexer's two halves: reading a proxy gives the element, assigning to it replaces
    // the element; a bad index throws IndexOutOfRangeError either way.
    class Indexer {
    public:
        operator const_reference() const { return _owner->Get(_index); }
        Indexer& operator=(T value) {
            _owner->Set(_index, std::move(value));
            return *this;
        }
        Indexer& operator=(const Indexer& other) { return *this = T(static_cast<const_reference>(other)); }

    private:
        friend class LiveList;
        Indexer(LiveList* owner, int index) : _owner(owner), _index(index) {}
        Indexer(const Indexer&) = default;

        LiveList* _owner;
        int _index;
    };

    // Setting the flag itself only changes the flag; SetAutoSave also writes when turned on.
    bool AutoSave;

    // Loads the stored list, or starts empty when nothing is stored; writes nothing.
    LiveList(std::string key, bool autoSave) : AutoSave(autoSave), _key(std::move(key)) { _Load(); }
    // Takes a copy of the given array or list without reading the store; writes it if auto-save is on.
    LiveList(std::string key, List list, bool autoSave)
        : AutoSave(autoSave), _key(std::move(key)), _list(std::move(list)) {
        _AutoSave();
    }
    LiveList(const LiveList&) = delete;
    LiveList& operator=(const LiveList&) = delete;

    void SetAutoSave(bool autoSave) {
        if (AutoSave == autoSave) return;
        AutoSave = autoSave;
        _AutoSave();
    }

    const std::string& Key() const { return _key; }

    const_reference operator[](int index) const { return Get(index); }
    Indexer operator[](int index) { return Indexer(this, index); }

    const_reference Get(int index) const {
        _CheckIndex(index);
        return _list[static_cast<std::size_t>(index)];
    }
    // A bad index throws IndexOutOfRangeError and nothing changes.
    void Set(int index, T value) {
        _CheckIndex(index);
        _list[static_cast<std::size_t>(index)] = std::move(value);
        _AutoSave();
    }

    int Count() const { return static_cast<int>(_list.size()); }

    void Add(T value) {
        _list.push_back(std::move(value));
        _AutoSave();
    }

    // 0 to Count are valid; any other index throws std::out_of_range and nothing is written.
    void Insert(int index, T value) {
        if (index < 0 || index > Count())
            throw std::out_of_range("LiveList::Insert: index " + std::to_string(index) + " is outside [0, " +
                                    std::to_string(Count()) + "]");
        _list.insert(_list.begin() + index, std::move(value));
        _AutoSave();
    }

    // Removes the first equal element; writes only when one was removed.
    bool Remove(const T& value) {
        auto found = std::find(_list.begin(), _list.end(), value);
        if (found == _list.end()) return false;
        _list.erase(found);
        _AutoSave();
        return true;
    }

    // An index outside [0, Count) throws std::out_of_range and nothing is written.
    void RemoveAt(int index) {
        if (index < 0 || index >= Count())
            throw std::out_of_range("LiveList::RemoveAt: index " + std::to_string(index) + " is outside [0, " +
                                    std::to_string(Count()) + ")");
        _list.erase(_list.begin() + index);
        _AutoSave();
    }

    void Clear() {
        _list.clear();
        _AutoSave();
    }

    bool Contains(const T& value) const { return std::find(_list.begin(), _list.end(), value) != _list.end(); }

    // Writes the whole list whatever AutoSave says.
    void Save() const { BetterPrefs::SetList<T>(_key, _list); }

    const_iterator begin() const { return _list.begin(); }
    const_iterator end() const { return _list.end(); }

private:
    void _AutoSave() {
        if (AutoSave) Save();
    }

    void _CheckIndex(int index) const {
        if (index < 0 || index >= Count())
            throw IndexOutOfRangeError(LiveCollection::Format(IndexMessage, std::to_string(index)));
    }

    void _Load() {
        try {
            if (auto stored = BetterPrefs::GetList<T>(_key)) _list = std::move(*stored);
        } catch (const engine::JsonError& error) {
            _list.clear();
            LiveCollection::SetAsideUnreadable(_key, BetterPrefs::_GetStructKey<ArrayWrapper<T>>(_key), error);
        }
    }

    std::string _key;
    List _list;
};
