// Design-data loading: every asset that carries a content label, asynchronously, and
// built-in resources by path below the content root; each file is loaded once per process.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetError.h"
#include "engine/core/SceneLoad.h"

namespace engine {

// Assets are the *.json files below the content root (see AssetFile for their form). The
// root is HEXGUARD_SOURCE_DIR "/content" unless SetContentRoot chose another. A loaded asset
// is cached by its path and the same object is handed out by every later load.
class Assets {
public:
    using PerAsset = std::function<void(std::shared_ptr<Asset>)>;

    static std::filesystem::path DefaultContentRoot();
    static std::filesystem::path ContentRoot();
    // Changes whenever the root is set, so that a cache of loaded assets can tell it is stale
    // without building the root's path.
    static std::uint64_t ContentRootGeneration();
    // Also forgets the cache: later loads read the new root's files. Assets already handed
    // out stay valid, and a label load still running finishes with the old root.
    static void SetContentRoot(std::filesystem::path root);

    // The asset at path (folder/name below the root without ".json", e.g. "CurrenciesData" or
    // "GamePieces/weapons.ball"), or null when there is no such file or it is not a T.
    // A malformed file raises AssetError naming the file and the member.
    template <class T> static std::shared_ptr<T> Load(std::string_view path);
    static std::shared_ptr<Asset> LoadAsset(std::string_view path);

    // Every asset below the folder ("" for the whole root) that is a T, in the order of their
    // file paths; none when the folder does not exist. Raises AssetError for a malformed file.
    template <class T> static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder);
    static std::vector<std::shared_ptr<Asset>> LoadAllAssets(std::string_view folder);

    // Reads and parses the files on a worker thread and hands every asset carrying the label
    // to perAsset once, on the main thread through MainThreadQueue, in the order of their file
    // paths; then completes the operation there. A bad file is logged with Console::Error,
    // naming the file and the member, and skipped. An exception from perAsset is logged and
    // does not stop the others.
    static SceneLoadPtr LoadAssetsAsync(std::string label, PerAsset perAsset);

    // Stops every label load still running and waits for its worker thread, so that nothing
    // writes the cache or posts to the main thread once this returns; what those loads had not
    // delivered yet is never delivered and their operations never complete. Called first when
    // the runtime shuts down; later label loads run as usual. Main thread only.
    static void StopLoading();
};

template <class T> std::shared_ptr<T> Assets::Load(std::string_view path) {
    static_assert(std::is_base_of_v<Asset, T>, "assets derive from engine::Asset");
    return std::dynamic_pointer_cast<T>(LoadAsset(path));
}

template <class T> std::vector<std::shared_ptr<T>> Assets::LoadAll(std::string_view folder) {
    static_assert(std::is_base_of_v<Asset, T>, "assets derive from engine::Asset");
    std::vector<std::shared_ptr<T>> result;
    for (auto& asset : LoadAllAssets(folder)) {
        if (auto typed = std::dynamic_pointer_cast<T>(asset)) result.push_back(std::move(typed));
    }
    return result;
}

}  // namespace engine
