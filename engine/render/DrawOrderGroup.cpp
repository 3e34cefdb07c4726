// Draw-order groups: a registry of the enabled groups by scene object, and the sort of the
// world's draw list.
#include "engine/render/DrawOrderGroup.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "engine/core/SceneObject.h"
#include "engine/render/Renderers.h"

namespace engine {
namespace {

std::unordered_map<const SceneObject*, const DrawOrderGroup*>& Groups() {
    static std::unordered_map<const SceneObject*, const DrawOrderGroup*> groups;
    return groups;
}

// Sort keys per item, kept between frames so that a steady frame allocates nothing.
struct Key {
    int outer;              // the group's order, else the renderer's
    std::uint32_t cluster;  // the first sequence of the group, else the item's own
    int inner;              // the renderer's order inside its group
    std::uint32_t index;    // in the collected list
    bool operator<(const Key& other) const {
        if (outer != other.outer) return outer < other.outer;
        if (cluster != other.cluster) return cluster < other.cluster;
        if (inner != other.inner) return inner < other.inner;
        return index < other.index;
    }
};

struct SortScratch {
    std::vector<Key> keys;
    std::vector<WorldDrawItem> sorted;
    std::uint64_t pass = 0;
};

SortScratch& Scratch() {
    static SortScratch scratch;
    return scratch;
}

}  // namespace

void DrawOrderGroup::OnEnable() { Groups()[GetSceneObject()] = this; }

void DrawOrderGroup::OnDisable() {
    auto& groups = Groups();
    auto it = groups.find(GetSceneObject());
    if (it != groups.end() && it->second == this) groups.erase(it);
}

const DrawOrderGroup* DrawOrderGroup::Of(const Renderer& renderer) {
    const auto& groups = Groups();
    if (groups.empty()) return nullptr;
    for (const Transform* node = renderer.GetTransform(); node; node = node->Parent()) {
        auto it = groups.find(node->GetSceneObject());
        if (it != groups.end()) return it->second;
    }
    return nullptr;
}

bool DrawOrderGroup::AnyGroups() { return !Groups().empty(); }

void DrawOrderGroup::SortDrawItems(std::vector<WorldDrawItem>& items) {
    // Without groups every key is the renderer's own order and the item's place, so the same
    // reused buffers serve (a stable sort would take a buffer of its own each time).
    SortScratch& scratch = Scratch();
    scratch.keys.clear();
    ++scratch.pass;
    const Renderer* lastRenderer = nullptr;
    const DrawOrderGroup* group = nullptr;
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        const WorldDrawItem& item = items[i];
        if (item.renderer != lastRenderer) {  // a renderer's items are collected together
            lastRenderer = item.renderer;
            group = item.renderer ? Of(*item.renderer) : nullptr;
        }
        Key key{item.sortingOrder, i, 0, i};
        if (group) {
            if (group->_sortPass != scratch.pass) {
                group->_sortPass = scratch.pass;
                group->_firstIndex = i;
            }
            key = Key{group->SortingOrder(), group->_firstIndex, item.sortingOrder, i};
        }
        scratch.keys.push_back(key);
    }
    // Sort indices by key, then gather the items in that order.
    std::vector<Key>& keys = scratch.keys;
    std::sort(keys.begin(), keys.end());
    scratch.sorted.clear();
    for (const Key& key : keys) scratch.sorted.push_back(items[key.index]);
    items.swap(scratch.sorted);
}

}  // namespace engine
