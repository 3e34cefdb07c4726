// AssetByPath: the design asset that another asset names by its path (a stage's level, a
// settings variant): the registry's asset with that path first, else the built-in resource.
#pragma once

#include <memory>
#include <string_view>

#include "src/core/DesignAssetRegistry.h"
#include "src/core/ResourceHandler.h"

// None for an empty path, a path without asset or an asset of another type.
template <class T>
std::shared_ptr<T> AssetByPath(std::string_view path) {
    if (path.empty()) return nullptr;
    if (auto registered = DesignAssetRegistry::GetItems<T>()) {
        for (auto& asset : *registered) {
            if (asset->Path() == path) return asset;
        }
    }
    return std::dynamic_pointer_cast<T>(BuiltInResources::Load(path));
}
