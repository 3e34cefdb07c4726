// Singleton<T>: a scene component whose one active instance is found on first use and
// cached while it lives; the simpler sibling of PrivateSingleton, from which nothing derives.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Object.h"

template <class T>
class Singleton : public engine::Component {
public:
    // The cached instance, else an active T of the loaded scenes (inactive ones are not
    // searched); none when there is none.
    static T* Instance() {
        if (T* cached = _instance.Get()) return cached;
        T* found = engine::FindAnyOf<T>(false);
        _instance = found;
        return found;
    }

private:
    static inline engine::Ref<T> _instance;
};
