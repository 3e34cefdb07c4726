// PrivateSingleton<T>: the base of the per-scene managers of a match; the one T is found in
// the loaded scenes on first use and cached while it lives.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Object.h"

// Derive as `class LevelManager : public PrivateSingleton<LevelManager>`. Instance is for the
// manager's own static operations; other code asks HasInstance when the manager may be absent.
template <class T>
class PrivateSingleton : public engine::Component {
public:
    // An instance is cached and alive; never searches, so it is false before the first use.
    static bool HasInstance() { return static_cast<bool>(_instance); }

protected:
    // The cached instance, else an active T of the loaded scenes, else an inactive one; none
    // when the scenes hold no T. The cache reads as none once its scene was unloaded.
    static T* Instance() {
        if (T* cached = _instance.Get()) return cached;
        T* found = engine::FindAnyOf<T>(false);
        if (!found) found = engine::FindAnyOf<T>(true);
        _instance = found;
        return found;
    }

private:
    static inline engine::Ref<T> _instance;
};
