// Object identity and the slot table of the safe handles.
#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace detail {
namespace {

std::vector<std::uint32_t>& FreeSlots() {
    static std::vector<std::uint32_t> free;
    return free;
}

std::size_t& LiveSlots() {
    static std::size_t live = 0;
    return live;
}

}  // namespace

std::pair<std::uint32_t, std::uint32_t> ObjectTable::Reserve() {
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

void ObjectTable::Bind(std::uint32_t slot, Object* object) { Slots()[slot].object = object; }

void ObjectTable::Release(std::uint32_t slot) {
    if (slot == 0) return;
    auto& entry = Slots()[slot];
    entry.object = nullptr;
    ++entry.generation;
    FreeSlots().push_back(slot);
    --LiveSlots();
}

std::size_t ObjectTable::LiveCount() { return LiveSlots(); }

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
    auto [slot, generation] = detail::ObjectTable::Reserve();
    _AdoptSlot(slot, generation);
}

Object::~Object() {
    if (_slot != 0 && detail::ObjectTable::Resolve(_slot, _generation) == this) detail::ObjectTable::Release(_slot);
}

void Object::_AdoptSlot(std::uint32_t slot, std::uint32_t generation) {
    _slot = slot;
    _generation = generation;
    detail::ObjectTable::Bind(slot, this);
}

}  // namespace engine
