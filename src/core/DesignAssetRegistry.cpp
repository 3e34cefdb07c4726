// DesignAssetRegistry: the label load over frames and the merge of its groups into the table.
#include "src/core/DesignAssetRegistry.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "engine/assets/Assets.h"

namespace {

struct Registry {
    // Absent until the first load begins.
    std::optional<std::unordered_map<std::type_index, std::vector<std::shared_ptr<engine::Asset>>>> assets;
    bool isLoading = false;
    // Changes with every reset, so that a load begun before it cannot clear a later load's flag.
    std::uint64_t generation = 0;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// One load's assets by exact type, the groups in the order of their first asset.
struct Groups {
    std::vector<std::pair<std::type_index, std::vector<std::shared_ptr<engine::Asset>>>> list;

    void Add(std::shared_ptr<engine::Asset> asset) {
        const std::type_index type = asset->Type();
        auto group = std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.first == type; });
        if (group == list.end()) {
            list.emplace_back(type, std::vector<std::shared_ptr<engine::Asset>>{});
            group = std::prev(list.end());
        }
        group->second.push_back(std::move(asset));
    }
};

// Clears the loading flag when the routine ends, also when it is stopped while waiting
// (its owner was destroyed), so that a later load is not refused for ever.
class LoadingScope {
public:
    LoadingScope() : _generation(TheRegistry().generation) { TheRegistry().isLoading = true; }
    ~LoadingScope() {
        if (IsCurrent()) TheRegistry().isLoading = false;
    }
    bool IsCurrent() const { return TheRegistry().generation == _generation; }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

private:
    std::uint64_t _generation;
};

void Merge(Groups& groups) {
    auto& table = *TheRegistry().assets;
    for (auto& [type, delivered] : groups.list) {
        auto entry = table.find(type);
        if (entry == table.end()) {
            table.emplace(type, std::move(delivered));
            continue;
        }
        // Earlier assets not delivered again follow the new ones; none is listed twice.
        for (auto& earlier : entry->second) {
            if (std::find(delivered.begin(), delivered.end(), earlier) == delivered.end()) {
                delivered.push_back(std::move(earlier));
            }
        }
        entry->second = std::move(delivered);
    }
}

}  // namespace

engine::Routine DesignAssetRegistry::LoadAssets(std::string label) {
    Registry& registry = TheRegistry();
    if (registry.isLoading) co_return;
    LoadingScope loading;
    if (!registry.assets) registry.assets.emplace();

    // Shared with the per-asset step, which may still run after this routine was stopped.
    auto groups = std::make_shared<Groups>();
    engine::SceneLoadPtr operation = engine::Assets::LoadAssetsAsync(
        std::move(label), [groups](std::shared_ptr<engine::Asset> asset) {
            if (asset) groups->Add(std::move(asset));
        });
    // The outcome is not inspected: whatever was delivered is registered.
    co_await operation;

    // A reset while waiting started a new table; this load's assets belong to the old one.
    if (!loading.IsCurrent()) co_return;
    Merge(*groups);
}

bool DesignAssetRegistry::IsLoading() { return TheRegistry().isLoading; }

void DesignAssetRegistry::ResetForTests() {
    Registry& registry = TheRegistry();
    registry.assets.reset();
    registry.isLoading = false;
    ++registry.generation;
}

const DesignAssetRegistry::Entry* DesignAssetRegistry::_FindEntry(std::type_index type) {
    const auto& assets = TheRegistry().assets;
    if (!assets) return nullptr;
    auto entry = assets->find(type);
    if (entry == assets->end() || entry->second.empty()) return nullptr;
    return &entry->second;
}
