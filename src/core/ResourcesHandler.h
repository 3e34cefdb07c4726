// ResourcesHandler<T>: cached lookup of every design asset of type T, the registry first,
// then the built-in resources below folder paths.
#pragma once

#include <array>
#include <concepts>
#include <memory>
#include <span>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "src/core/DesignAssetRegistry.h"
#include "src/core/ResourceHandler.h"

template <class T>
class ResourcesHandler {
public:
    using Items = std::vector<std::shared_ptr<T>>;

    // The cached array once it is non-empty (the same object on every call); else the
    // registry's assets of exactly T; else every built-in resource of type T below each folder
    // in order (below T's short type name when no folder is given). An empty result is
    // returned but not kept, so the next call looks again.
    template <class... Paths>
        requires(std::convertible_to<const Paths&, std::string_view> && ...)
    static const Items& GetItems(const Paths&... paths) {
        const std::array<std::string_view, sizeof...(Paths)> list{std::string_view(paths)...};
        return GetItems(std::span<const std::string_view>(list));
    }
    static const Items& GetItems(std::span<const std::string_view> paths);

    // Forgets the cached array, for tests; the game finds the assets once per process.
    static void ResetForTests() { _items.clear(); }

private:
    static void _AppendBuiltIn(std::string_view folder) {
        for (auto& asset : BuiltInResources::LoadAll(folder)) {
            if (auto typed = std::dynamic_pointer_cast<T>(asset)) _items.push_back(std::move(typed));
        }
    }

    // Kept in place for the process once filled, so references handed out stay valid.
    static inline Items _items;
};

template <class T>
const typename ResourcesHandler<T>::Items& ResourcesHandler<T>::GetItems(std::span<const std::string_view> paths) {
    if (!_items.empty()) return _items;
    if (auto registered = DesignAssetRegistry::GetItems<T>()) {
        _items = std::move(*registered);
        return _items;
    }
    if (paths.empty()) {
        _AppendBuiltIn(BuiltInResources::ShortTypeName(typeid(T)));
    } else {
        for (std::string_view folder : paths) _AppendBuiltIn(folder);
    }
    return _items;
}
