// BuiltInResources: asset lookups by path and folder that log a malformed file and go on.
#include "src/core/ResourceHandler.h"

#include "engine/assets/AssetError.h"
#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Console.h"

// Wraps the engine's asset loading so that an AssetError goes to the console and the caller gets
// an empty result, while other exceptions pass through.
std::shared_ptr<engine::Asset> BuiltInResources::Load(std::string_view path) {
    try {
        return engine::Assets::LoadAsset(path);
    } catch (const engine::AssetError& error) {
        engine::Console::Error(error.what());
        return nullptr;
    }
}

// An AssetError leaves LoadAllAssets before it returns, so the result is then empty for the whole
// folder.
std::vector<std::shared_ptr<engine::Asset>> BuiltInResources::LoadAll(std::string_view folder) {
    try {
        return engine::Assets::LoadAllAssets(folder);
    } catch (const engine::AssetError& error) {
        engine::Console::Error(error.what());
        return {};
    }
}

std::string BuiltInResources::ShortTypeName(const std::type_info& type) { return engine::detail::ShortTypeName(type); }
