// Base of every engine object (game objects and components) and the safe handle Ref<T>
// that reads as none once its object has been destroyed.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

enum class ObjectFlags : std::uint32_t {
    None = 0,
    Unlisted = 1,   // left out of object searches and tree walks
    Transient = 2,  // never written out
    Hidden = 3,     // both: the engine's own helper objects
};

class Object;

namespace detail {

// Slot table behind the safe handles: a slot's generation changes when its object dies,
// so a stale handle never resolves to a newer object in the same slot.
class ObjectTable {
public:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };

    static std::pair<std::uint32_t, std::uint32_t> Reserve();
    static void Bind(std::uint32_t slot, Object* object);
    static void Release(std::uint32_t slot);
    static Object* Resolve(std::uint32_t slot, std::uint32_t generation) {
        auto& slots = Slots();
        if (slot == 0) return nullptr;
        if (slot >= slots.size()) return _ResolveAside(slot, generation);
        const Slot& entry = slots[slot];
        return entry.generation == generation ? entry.object : nullptr;
    }
    static std::size_t LiveCount();

    // Objects built ahead of their use (spare copies) take their identities from a table of
    // their own, numbered from AsideBase, so that building them changes none of the identities
    // the objects in play get (the physics orders equal results by identity). Placed in play, such
    // an object takes the identity a new object would get then and keeps the set-aside one as an
    // alias, so that the handles made before still resolve.
    static constexpr std::uint32_t AsideBase = 0x80000000u;
    // While a scope lives, reservations come from the set-aside table, logged in order.
    class AsideScope {
    public:
        explicit AsideScope(std::vector<std::uint32_t>& log);
        ~AsideScope();
        AsideScope(const AsideScope&) = delete;
        AsideScope& operator=(const AsideScope&) = delete;

    private:
        std::vector<std::uint32_t>* _previous;
    };
    static std::size_t AsideCount();

private:
    static Object* _ResolveAside(std::uint32_t slot, std::uint32_t generation);

    // A plain table, set up before any other static (constant-initialized), so that resolving a
    // handle needs no check of whether it was made yet; slot 0 ("none") is added with the first.
    static inline constinit std::vector<Slot> _slots{};
    static std::vector<Slot>& Slots() { return _slots; }
};

// While an object tree is being copied, handles that point into the original tree are
// redirected to the copies (original slot -> copy slot and generation).
// A flat table sorted by original slot, filled once per copy.
class CloneMap {
public:
    using Target = std::pair<std::uint32_t, std::uint32_t>;
    void Add(std::uint32_t original, Target copy) { _entries.push_back({original, copy}); }
    // Sorts the table; call after the last Add and before the first Find.
    void Seal() {
        std::sort(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) { return a.original < b.original; });
    }
    const Target* Find(std::uint32_t original) const {
        auto it = std::lower_bound(_entries.begin(), _entries.end(), original,
                                   [](const Entry& entry, std::uint32_t slot) { return entry.original < slot; });
        return it != _entries.end() && it->original == original ? &it->copy : nullptr;
    }
    void Reserve(std::size_t count) { _entries.reserve(count); }

private:
    struct Entry {
        std::uint32_t original;
        Target copy;
    };
    std::vector<Entry> _entries;
};
const CloneMap*& ActiveCloneMap();

}  // namespace detail

class Object {
public:
    virtual ~Object();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    ObjectFlags GetObjectFlags() const { return _objectFlags; }
    void SetObjectFlags(ObjectFlags flags) { _objectFlags = flags; }

    // Stable for the life of the object; never reused while a handle could still see it.
    std::uint32_t InstanceId() const { return _slot; }
    std::uint32_t Generation() const { return _generation; }
    // False once Destroy has been asked for (the object lives until the end of the frame).
    bool IsDestroyRequested() const { return _destroyRequested; }

protected:
    Object();
    explicit Object(std::string name);
    // Copies carry the name and flags, never the identity.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;

private:
    friend class Runtime;
    friend class SceneObject;
    friend class Component;
    friend void Destroy(Object*, float);

    friend void PlaceAsideIdentities(const std::vector<std::uint32_t>& log);

    void _AdoptSlot(std::uint32_t slot, std::uint32_t generation);

    std::string _name;
    ObjectFlags _objectFlags = ObjectFlags::None;
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
    std::uint32_t _aliasSlot = 0;  // the set-aside identity of an object since placed in play
    bool _destroyRequested = false;
};

// Gives the objects of a set-aside log, in its order, the identities that objects made now would
// take (each keeps its set-aside one as an alias). Objects of the log already gone are skipped.
void PlaceAsideIdentities(const std::vector<std::uint32_t>& log);

// Makes objects ahead of their use (make's result) with identities from the set-aside table,
// logged in log in order; PlaceAsideIdentities(log) later gives them those that objects made
// then would take.
template <class Make>
auto MakeAside(std::vector<std::uint32_t>& log, Make&& make) {
    detail::ObjectTable::AsideScope scope(log);
    return make();
}

// A handle to an engine object (or to an interface an engine object implements) that reads
// as none once the object is destroyed; never a dangling pointer.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* pointer) { _Assign(pointer); }
    Ref(const Ref& other) : _slot(other._slot), _generation(other._generation) { _Remap(); }
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) {
        _Assign(static_cast<T*>(other.Get()));
    }
    Ref& operator=(const Ref& other) = default;
    Ref& operator=(T* pointer) {
        _slot = _generation = 0;
        _Assign(pointer);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        _slot = _generation = 0;
        return *this;
    }

    T* Get() const {
        Object* object = detail::ObjectTable::Resolve(_slot, _generation);
        if (!object) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(object);
        } else {
            return dynamic_cast<T*>(object);
        }
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* pointer) const { return Get() == pointer; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    std::uint32_t Slot() const { return _slot; }

private:
    void _Assign(T* pointer) {
        if (!pointer) return;
        const Object* object;
        if constexpr (std::is_base_of_v<Object, T>) {
            object = pointer;
        } else {
            object = dynamic_cast<const Object*>(pointer);
        }
        if (!object) return;
        _slot = object->InstanceId();
        _generation = object->Generation();
        _Remap();
    }
    void _Remap() {
        const auto* map = detail::ActiveCloneMap();
        if (!map || _slot == 0) return;
        if (const auto* copy = map->Find(_slot)) {
            _slot = copy->first;
            _generation = copy->second;
        }
    }

    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};

}  // namespace engine
