// Pool<T>: a store of idle reusable objects with a size limit, run by four actions that its
// owner gives: make (when no idle object is stored), take (as one is handed out), release (as
// one comes back) and destroy (for one the store has no room for). Idle objects come back
// last in, first out. Nothing is allocated once the store has grown to its limit.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class Pool {
public:
    using MakeAction = std::function<T()>;
    using ObjectAction = std::function<void(T&)>;

    static constexpr int DefaultMaxSize = 10;
    static constexpr std::size_t InitialCapacity = 10;

    // maxSize is how many idle objects the store keeps; below 1 it is refused. take, release
    // and destroy may be empty (nothing to do).
    Pool(MakeAction make, ObjectAction take, ObjectAction release, ObjectAction destroy, int maxSize = DefaultMaxSize)
        : _make(std::move(make)), _take(std::move(take)), _release(std::move(release)), _destroy(std::move(destroy)),
          _maxSize(maxSize) {
        if (!_make) throw std::invalid_argument("Pool needs a make action");
        if (maxSize < 1) throw std::invalid_argument("Pool size limit must be at least 1");
        _idle.reserve(std::min<std::size_t>(InitialCapacity, static_cast<std::size_t>(maxSize)));
    }

    // Idle objects are left to their owner (a scene unload destroys pooled scene objects);
    // call Clear first to run the destroy action on them.
    ~Pool() = default;
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // The most recently stored idle object, else a new one, after the take action. A made
    // object that reads as none (a null handle, when T has a truth value) is handed out as it
    // is, without the take action and without being counted.
    T Get() {
        T object = _TakeIdleOrMake();
        if constexpr (std::is_constructible_v<bool, const T&>) {
            if (!static_cast<bool>(object)) return object;
        }
        if (_take) _take(object);
        return object;
    }

    // Hands an object back: the release action runs, then the store keeps it when it has room,
    // else the destroy action runs on it. The store does not look for the object among the
    // idle ones; keeping one object from coming back twice is its owner's bookkeeping.
    void Release(T object) {
        if (_release) _release(object);
        if (static_cast<int>(_idle.size()) < _maxSize) {
            _idle.push_back(std::move(object));
            return;
        }
        _DestroyOne(object);
    }

    // Runs the destroy action on every idle object and empties the store.
    void Clear() {
        std::vector<T> idle;
        idle.swap(_idle);
        for (T& object : idle) _DestroyOne(object);
        idle.clear();
        // Keep the grown room, unless a destroy action stored something meanwhile.
        if (_idle.empty()) _idle.swap(idle);
    }

    // Grows ahead of a coming peak, in a frame that is not hot: the size limit rises to at least
    // count (it is never lowered) and objects are made, through the release action, until count
    // are idle.
    void Prefill(int count) {
        if (count > _maxSize) _maxSize = count;
        _idle.reserve(static_cast<std::size_t>(std::max(count, 0)));
        while (CountInactive() < count) {
            T made = _make();
            if constexpr (std::is_constructible_v<bool, const T&>) {
                if (!static_cast<bool>(made)) return;
            }
            ++_countAll;
            Release(std::move(made));
        }
    }

    int MaxSize() const { return _maxSize; }
    // Idle objects in the store.
    int CountInactive() const { return static_cast<int>(_idle.size()); }
    // Objects made and not yet destroyed by the pool: idle plus handed out.
    int CountAll() const { return _countAll; }
    int CountActive() const { return _countAll - CountInactive(); }

private:
    T _TakeIdleOrMake() {
        if (!_idle.empty()) {
            T object = std::move(_idle.back());
            _idle.pop_back();
            return object;
        }
        T made = _make();
        if constexpr (std::is_constructible_v<bool, const T&>) {
            if (!static_cast<bool>(made)) return made;
        }
        ++_countAll;
        return made;
    }

    void _DestroyOne(T& object) {
        if (_countAll > 0) --_countAll;
        if (_destroy) _destroy(object);
    }

    MakeAction _make;
    ObjectAction _take;
    ObjectAction _release;
    ObjectAction _destroy;
    int _maxSize;
    int _countAll = 0;
    std::vector<T> _idle;
};

}  // namespace engine
