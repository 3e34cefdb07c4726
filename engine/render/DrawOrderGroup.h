// DrawOrderGroup: draws every renderer below its scene object as one unit at the group's
// order number (a piece, an enemy, a cell object), so that the parts of one unit never
// interleave with another's; inside the group its renderers keep their own orders.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

struct WorldDrawItem;
class Renderer;

class DrawOrderGroup : public Component {
public:
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // The nearest enabled group at or above the renderer's object; none when there is none.
    static const DrawOrderGroup* Of(const Renderer& renderer);

    // Sorts a collected draw list (each item's renderer set): by the order of its
    // group, or of the renderer when it has none; a group's items stay together, sorted by
    // their renderers' orders; equal keys keep the collected order.
    static void SortDrawItems(std::vector<WorldDrawItem>& items);
    // Whether any group is enabled: without one the renderers' own orders are the whole key.
    static bool AnyGroups();

    void OnEnable() override;
    void OnDisable() override;

private:
    int _sortingOrder = 0;
    // Where the group's first item stood in the list being sorted, and which sort that was.
    mutable std::uint64_t _sortPass = 0;
    mutable std::uint32_t _firstIndex = 0;
};

}  // namespace engine
