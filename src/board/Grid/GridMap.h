// GridMap: a stand-alone generator of a rectangular grid of cell objects, centred on a parent
// node, built on its first frame.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class GridMap : public engine::Component {
public:
    void Start() override;

    // The created cells, by column then row.
    const std::vector<std::vector<engine::Ref<engine::SceneObject>>>& GetGridMap() const { return _gridMap; }

    int _gridX = 0;
    int _gridY = 0;
    float _cellSizeX = 1.0f;
    float _cellSizeY = 1.0f;
    engine::Ref<engine::SceneObject> _quad;
    engine::Ref<engine::Transform> _gridParent;
    // Rows run along depth (x, 0, r) instead of height (x, r, 0).
    bool _topDown = false;

private:
    std::vector<std::vector<engine::Ref<engine::SceneObject>>> _gridMap;
};
