// Neighbour links by geometry.
#include "src/board/Grid/GridCell.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/templates/TemplateTypes.h"

namespace {

// Below this distance two cells share a place and give no direction.
constexpr float SamePlaceDistance = 0.00001f;
// A direction counts as straight when its other axis stays below this.
constexpr float StraightAxisLimit = 0.5f;

}  // namespace

// Each link is written when a match turns up and is never cleared here, so a direction without a
// match keeps what it held before. Null entries in the list are tolerated.
void GridCell::IdentifyNeighbors(const std::vector<GridCell*>& allCells) {
    const engine::Vector3 own = GetTransform()->Position();
    for (GridCell* other : allCells) {
        if (!other || other == this || !other->GetSceneObject()->ActiveInHierarchy()) continue;
        const engine::Vector3 at = other->GetTransform()->Position();
        const engine::Vector3 delta = at - own;
        const float d = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
        // The limit is inclusive: with the default 1.5, a cell offset by (1, 0, 1) lies about 1.41
        // away and still counts.
        if (d > neighborDistanceThreshold) continue;
        // The height difference only enters the distance.
        const float x = d <= SamePlaceDistance ? 0.0f : delta.x / d;
        const float z = d <= SamePlaceDistance ? 0.0f : delta.z / d;
        // An offset of (1, 0, 0.4) gives x 0.93 and z 0.37, so it is right; (1, 0, 1) gives 0.71
        // on both axes and falls through to top right. On level ground both axes can't be under
        // the limit together, but a large height difference shrinks both, and then this earlier
        // sideways test wins over up and down.
        if (x > 0.0f && std::fabs(z) < StraightAxisLimit) {
            _rightGridCell = other;
        } else if (x < 0.0f && std::fabs(z) < StraightAxisLimit) {
            _leftGridCell = other;
        } else if (z > 0.0f && std::fabs(x) < StraightAxisLimit) {
            _upGridCell = other;
        } else if (z < 0.0f && std::fabs(x) < StraightAxisLimit) {
            _downGridCell = other;
        } else if (x > 0.0f && z > 0.0f) {
            _topRightGridCell = other;
        } else if (x < 0.0f && z > 0.0f) {
            _topLeftGridCell = other;
        } else if (x > 0.0f && z < 0.0f) {
            _bottomRightGridCell = other;
        } else if (x < 0.0f && z < 0.0f) {
            _bottomLeftGridCell = other;
        }
    }
}

// The positions match the Direction values, so index 4 is TopRight.
std::array<GridCell*, 8> GridCell::GetGridNeighbors() const {
    return {_upGridCell.Get(),       _downGridCell.Get(),    _rightGridCell.Get(),       _leftGridCell.Get(),
            _topRightGridCell.Get(), _topLeftGridCell.Get(), _bottomRightGridCell.Get(), _bottomLeftGridCell.Get()};
}

ENGINE_TEMPLATE_FIELDS(GridCell, fields) { fields.Add("neighborDistanceThreshold", &GridCell::neighborDistanceThreshold); }
