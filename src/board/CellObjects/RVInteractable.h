// RVInteractable: an ad blocker over one to four cells, present while the A/B test
// InGameBlockers has a mode above 0. A tap on it pauses the match and offers the rewarded ad
// "clear-blocker"; once watched it frees all its cells and, in mode 1, stays cleared on that
// stage cell for later matches.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "src/board/CellObjects/InteractableBase.h"
#include "src/gamedata/Design/Pieces/GamePieceLayoutSlot.h"

namespace engine {
class Camera;
class Collider;
class Transform;
}  // namespace engine

class RVInteractable : public InteractableBase {
public:
    static constexpr std::string_view RewardedPlacement = "clear-blocker";
    // How far the tap's ray reaches.
    static constexpr float TapDistance = 100.0f;
    // The type name of the extra cells a blocker covers.
    static constexpr std::string_view CoveredCellType = "Blocked";

    RVInteractable() = default;
    // A copy keeps the authored art and colliders; its cells, camera and state are its own.
    RVInteractable(const RVInteractable& other);

    // Removes the blocker at once when blockers are off or (mode 1) it was cleared before on
    // this stage cell; else builds the layout and blocks the extra cells it covers.
    void InitLayout(GamePieceLayoutSlot layout);
    // The layout row the flags pick: its index into the art arrays, -1 for none.
    static int LayoutIndex(GamePieceLayoutSlot layout);
    // The end of the rewarded ad.
    void OnAdFinished(bool watched);

    // "<selected stage>_<sibling index of the cell's node>".
    const std::string& GetCellId() const { return _cellId; }
    const std::vector<engine::Ref<CellBehaviour>>& GetLayoutCells() const { return _layoutCells; }
    const std::vector<engine::Ref<engine::Collider>>& GetCheckColliders() const { return _checkColliders; }
    bool IsWaitingForAd() const { return _waitingForAd; }

    // The blocker mode the tests set in place of the fixed table's (-1 = the table's).
    static void SetBlockersModeForTests(int mode);

    void Start() override;
    void Update() override;

    // ---- template values ----
    GamePieceLayoutSlot _interactableLayout = GamePieceLayoutSlot::None;
    engine::Ref<engine::SceneObject> _baseArt;
    std::vector<engine::Ref<engine::SceneObject>> _artObjects;
    std::vector<engine::Ref<engine::SceneObject>> _rbObjects;
    engine::Ref<engine::Transform> _videoIcon;
    std::vector<engine::Vector2> _iconPositions;

protected:
    void _Remove() override;

private:
    static int _BlockersMode();
    bool _ShouldRemove() const;
    void _BuildLayout();
    void _RequestAd();

    engine::Ref<engine::Camera> _camera;
    std::vector<engine::Ref<CellBehaviour>> _layoutCells;
    std::vector<engine::Ref<engine::Collider>> _checkColliders;
    std::string _cellId;
    bool _waitingForAd = false;
};
