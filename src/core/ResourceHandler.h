// ResourceHandler<T>: cached lookup of the one design asset of type T, the registry first,
// then the built-in resources by path; and BuiltInResources, the path lookups behind it.
#pragma once

#include <array>
#include <concepts>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/assets/Asset.h"
#include "src/core/DesignAssetRegistry.h"

// The built-in resources: assets found by path below the content root. A malformed file is
// logged (naming the file and the member) and counts as a miss, like a missing one.
class BuiltInResources {
public:
    static std::shared_ptr<engine::Asset> Load(std::string_view path);
    // Every asset below the folder, in the order of their paths; none for a missing folder.
    static std::vector<std::shared_ptr<engine::Asset>> LoadAll(std::string_view folder);
    // T's name without namespace ("FeaturesSettings"), the default path of its lookups.
    static std::string ShortTypeName(const std::type_info& type);
};

template <class T>
class ResourceHandler {
public:
    // The cached asset; else the registry's first asset of exactly T; else the built-in
    // resource of type T at the first of the paths that has one (T's short type name when no
    // path is given). A miss is not cached, so the next call looks again.
    template <class... Paths>
        requires(std::convertible_to<const Paths&, std::string_view> && ...)
    static std::shared_ptr<T> GetItem(const Paths&... paths) {
        const std::array<std::string_view, sizeof...(Paths)> list{std::string_view(paths)...};
        return GetItem(std::span<const std::string_view>(list));
    }
    static std::shared_ptr<T> GetItem(std::span<const std::string_view> paths);

    // Forgets the cached asset, for tests; the game finds each asset once per process.
    static void ResetForTests() { _item.reset(); }

private:
    static inline std::shared_ptr<T> _item;
};

template <class T>
std::shared_ptr<T> ResourceHandler<T>::GetItem(std::span<const std::string_view> paths) {
    if (_item) return _item;
    _item = DesignAssetRegistry::GetItem<T>();
    if (_item) return _item;
    if (paths.empty()) {
        _item = std::dynamic_pointer_cast<T>(BuiltInResources::Load(BuiltInResources::ShortTypeName(typeid(T))));
        return _item;
    }
    for (std::string_view path : paths) {
        _item = std::dynamic_pointer_cast<T>(BuiltInResources::Load(path));
        if (_item) break;
    }
    return _item;
}
