// Object identity and the slot table of the safe handles.
#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace detail {
namespace {

// Hands out the slot and generation pairs that identify objects and keeps the tables that handles
// resolve through. Reserve picks a slot, Bind points it at an object, and Release clears it and
// offers it for reuse. Reservations go to the set-aside table while an AsideScope is open and to
// the normal one otherwise; Bind and Release tell the two apart by the slot number. Object's
// constructors and destructor drive this cycle.
std::vector<std::uint32_t>& FreeSlots() {
    static std::vector<std::uint32_t> free;
    return free;
}

std::size_t& LiveSlots() {
    static std::size_t live = 0;
    return live;
}

// The set-aside table: slot AsideBase + i is entry i.
struct AsideTable {
    std::vector<ObjectTable::Slot> slots;
    std::vector<std::uint32_t> free;
    std::vector<std::uint32_t>* log = nullptr;  // the open scope's
    // Counts entries from reservation to release, so one kept as an alias still counts.
    std::size_t live = 0;
};
AsideTable& Aside() {
    static AsideTable table;
    return table;
}

}  // namespace

// Remembers the outer scope's log so that scopes can nest; they must close in reverse order.
ObjectTable::AsideScope::AsideScope(std::vector<std::uint32_t>& log) : _previous(Aside().log) { Aside().log = &log; }

ObjectTable::AsideScope::~AsideScope() { Aside().log = _previous; }

std::size_t ObjectTable::AsideCount() { return Aside().live; }

// Resolve comes here for every slot past the end of the normal table, so numbers below AsideBase
// can arrive and read as none.
Object* ObjectTable::_ResolveAside(std::uint32_t slot, std::uint32_t generation) {
    if (slot < AsideBase) return nullptr;
    const auto& slots = Aside().slots;
    const std::size_t index = slot - AsideBase;
    if (index >= slots.size()) return nullptr;
    return slots[index].generation == generation ? slots[index].object : nullptr;
}

// The slot has no object until Bind. Freed slots are reused last in, first out, with the
// generation Release left: slot 7 freed at generation 1 comes back as {7, 2}, and a handle holding
// {7, 1} stays none.
std::pair<std::uint32_t, std::uint32_t> ObjectTable::Reserve() {
    if (AsideTable& aside = Aside(); aside.log) {
        std::uint32_t index;
        if (!aside.free.empty()) {
            index = aside.free.back();
            aside.free.pop_back();
        } else {
            index = static_cast<std::uint32_t>(aside.slots.size());
            aside.slots.emplace_back();
        }
        ++aside.live;
        aside.log->push_back(AsideBase + index);
        return {AsideBase + index, aside.slots[index].generation};
    }
    auto& slots = Slots();
    if (slots.empty()) slots.emplace_back();  // slot 0 is "none"
    auto& free = FreeSlots();
    std::uint32_t slot;
    if (!free.empty()) {
        slot = free.back();
        free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    ++LiveSlots();
    return {slot, slots[slot].generation};
}

void ObjectTable::Bind(std::uint32_t slot, Object* object) {
    if (slot >= AsideBase) {
        Aside().slots[slot - AsideBase].object = object;
        return;
    }
    Slots()[slot].object = object;
}

void ObjectTable::Release(std::uint32_t slot) {
    if (slot == 0) return;
    if (slot >= AsideBase) {
        AsideTable& aside = Aside();
        auto& entry = aside.slots[slot - AsideBase];
        entry.object = nullptr;
        ++entry.generation;
        aside.free.push_back(slot - AsideBase);
        --aside.live;
        return;
    }
    auto& entry = Slots()[slot];
    entry.object = nullptr;
    ++entry.generation;
    FreeSlots().push_back(slot);
    --LiveSlots();
}

std::size_t ObjectTable::LiveCount() { return LiveSlots(); }

// One pointer per thread, so a copy under way on one thread does not redirect handles on another.
// Returned by reference so that the copying code can set and restore it.
const CloneMap*& ActiveCloneMap() {
    static thread_local const CloneMap* map = nullptr;
    return map;
}

}  // namespace detail

Object::Object() {
    auto [slot, generation] = detail::ObjectTable::Reserve();
    _AdoptSlot(slot, generation);
}

Object::Object(std::string name) : Object() { _name = std::move(name); }

Object::Object(const Object& other) : _name(other._name), _objectFlags(other._objectFlags) {
    // A copy made while a tree is cloned takes the slot reserved for it, so that handles
    // copied before it existed already point at it.
    if (const auto* map = detail::ActiveCloneMap()) {
        if (const auto* copy = map->Find(other._slot)) {
            _AdoptSlot(copy->first, copy->second);
            return;
        }
    }
    // Also reached while a tree is being cloned, for an object that has no entry in the map.
    auto [slot, generation] = detail::ObjectTable::Reserve();
    _AdoptSlot(slot, generation);
}

Object::~Object() {
    // The slot is given up only while it still resolves to this object.
    if (_slot != 0 && detail::ObjectTable::Resolve(_slot, _generation) == this) detail::ObjectTable::Release(_slot);
    if (_aliasSlot != 0) detail::ObjectTable::Release(_aliasSlot);
}

void PlaceAsideIdentities(const std::vector<std::uint32_t>& log) {
    for (std::uint32_t aside : log) {
        Object* object = nullptr;
        const auto& slots = detail::Aside().slots;
        if (aside >= detail::ObjectTable::AsideBase && aside - detail::ObjectTable::AsideBase < slots.size())
            object = slots[aside - detail::ObjectTable::AsideBase].object;
        // Only an object that still holds this identity as its own (placed once, never twice).
        if (!object || object->_slot != aside) continue;
        // Taken while no AsideScope is open, this is a normal slot. An object known as AsideBase +
        // 3 may become slot 12, and handles with either number then reach it, as the old entry
        // stays bound. An entry listed twice is skipped the second time because _slot has changed.
        auto [slot, generation] = detail::ObjectTable::Reserve();
        object->_aliasSlot = aside;
        object->_slot = slot;
        object->_generation = generation;
        detail::ObjectTable::Bind(slot, object);
    }
}

void Object::_AdoptSlot(std::uint32_t slot, std::uint32_t generation) {
    _slot = slot;
    _generation = generation;
    detail::ObjectTable::Bind(slot, this);
}

}  // namespace engine
