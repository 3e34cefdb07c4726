// ContentCheck: the check of a loaded content pack for design data that would make the game
// loop forever, index out of range or miss what it refers to; every problem names the file
// and the field. Each group of design types adds its own checks to it.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/json/Json.h"

// One fault: the content file ("Levels/stage.01.json"), the field inside its data
// ("Waves[2].Enemies[0].Amount") and what is wrong.
struct ContentProblem {
    std::string File;
    std::string Field;
    std::string Message;

    // "Levels/stage.01.json: Waves[2].Enemies[0].Amount: must be above 0".
    std::string ToString() const;

    bool operator==(const ContentProblem&) const = default;
};

// The loaded pack: every asset below a content root.
// What a load of the content folder takes in: everything, or the design data without the scene
// templates and the hit styles, whose types belong to the match's libraries (their own tests and
// the game's start-up check load everything).
enum class ContentScope { Everything, DesignData };

class ContentPack {
public:
    ContentPack() = default;
    explicit ContentPack(std::vector<std::shared_ptr<engine::Asset>> assets) : _assets(std::move(assets)) {}

    // Every asset below the engine's content root, whose types must be registered first
    // (GameDataSetup::RegisterAssetTypes). A malformed file raises engine::AssetError naming
    // the file and the member, so that the loader rejects it before any check runs.
    static ContentPack LoadAll(ContentScope scope = ContentScope::Everything);
    // The same, but a file that fails to load is added to loadFailures (the file and the
    // cause) and left out while the rest load; a content root that is no folder is one too.
    static ContentPack LoadAll(std::vector<ContentProblem>& loadFailures, ContentScope scope = ContentScope::Everything);

    const std::vector<std::shared_ptr<engine::Asset>>& Assets() const { return _assets; }
    // The "data" object of the file the asset was read from, as written; none for a pack
    // made from assets alone.
    const engine::Json::Value* DataOf(const engine::Asset& asset) const;

    // The assets of exactly T, in pack order.
    template <class T>
    std::vector<std::shared_ptr<T>> OfType() const {
        std::vector<std::shared_ptr<T>> result;
        for (const auto& asset : _assets) {
            if (asset->Type() == typeid(T)) result.push_back(std::static_pointer_cast<T>(asset));
        }
        return result;
    }
    // The first asset of exactly T; none when the pack has none.
    template <class T>
    std::shared_ptr<T> First() const {
        for (const auto& asset : _assets) {
            if (asset->Type() == typeid(T)) return std::static_pointer_cast<T>(asset);
        }
        return nullptr;
    }
    // The asset at that path when it is a T.
    template <class T>
    std::shared_ptr<T> ByPath(std::string_view path) const {
        for (const auto& asset : _assets) {
            if (asset->Path() == path) return std::dynamic_pointer_cast<T>(asset);
        }
        return nullptr;
    }

private:
    static ContentPack _Load(std::vector<ContentProblem>* loadFailures, ContentScope scope);

    std::vector<std::shared_ptr<engine::Asset>> _assets;
    std::map<std::string, engine::Json::Value, std::less<>> _data;  // by asset path
};

// Collects the problems one run finds.
class ContentReport {
public:
    // The file is the asset's path with ".json".
    void Add(const engine::Asset& asset, std::string field, std::string message);
    void Add(std::string file, std::string field, std::string message);

    const std::vector<ContentProblem>& Problems() const { return _problems; }

    // "Waves[2]" from "Waves" and 2; "Waves[2].Enemies" from "Waves[2]" and "Enemies".
    static std::string Index(std::string_view field, std::size_t index);
    static std::string Member(std::string_view field, std::string_view member);

private:
    std::vector<ContentProblem> _problems;
};

class ContentCheck {
public:
    using Check = std::function<void(const ContentPack& pack, ContentReport& report)>;

    // Adds a named check; a check of the same name is replaced, so that registering twice
    // runs it once.
    static void AddCheck(std::string name, Check check);
    // Runs the checks every record gets (unknown and missing members, ids used twice, sprites
    // that do not exist), then every added check in the order they were added; none found
    // means the pack is sound.
    static std::vector<ContentProblem> Run(const ContentPack& pack);
    // The start-up gate of the game: every file below the content root must load and, with
    // runChecks, the pack must pass Run. What stands in the way; none when the game may start.
    static std::vector<ContentProblem> AtStartUp(bool runChecks);
    // Each problem's ToString on its own line, for logs and test failures.
    static std::string Describe(const std::vector<ContentProblem>& problems);
};
