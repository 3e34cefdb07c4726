// SkillsPointer: the player's aim while a skill is dragged. Each frame it casts a ray through
// the drag pointer onto the skill surface and snaps the hit to the player's nearest path point
// (path skills) or board cell point (grid skills); a hit close enough to it is a valid point.
#pragma once

#include <cstdint>

#include "engine/core/AtomicEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "src/gamedata/Design/Pieces/SkillData.h"

class GridPointer;
class PlacementSystem;
namespace engine {
class Camera;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class SkillsPointer : public engine::Component {
public:
    // The skill surfaces lie on layer 9.
    static constexpr std::uint32_t SkillSurfaceMask = 512u;
    // A hit at this horizontal distance from the snapped point or more is off the point.
    static constexpr float MaxSnapDistance = 1.0f;

    using Event = engine::AtomicEvent<>;

    SkillsPointer() = default;
    // A copy keeps the authored values; subscribers stay with the original.
    SkillsPointer(const SkillsPointer& other) : engine::Component(other) {}

    // Switches the board pointer off while on, and the path markers' blinking on.
    void SetActive(bool active, SkillData::SkillType mode);
    bool IsActive() const { return _active; }
    // The snapped point raised by the paths' height offset.
    engine::Vector3 GetCurrentPoint() const;
    bool IsOnPoint() const { return _onPoint; }
    const engine::Vector3& GetPointerPosition() const { return _pointerPosition; }
    void OnPointerNull() { _onPointerClear.Raise(); }

    Event& OnPointerClear() { return _onPointerClear; }
    Event& OnPointerDown() { return _onPointerDown; }
    Event& OnPointerUp() { return _onPointerUp; }

    void OnWake() override;
    void Update() override;

private:
    friend struct engine::TemplateFieldsOf<SkillsPointer>;

    // Finds the camera, the player's board and the board pointer when not found yet.
    void _Find();
    // Ray and snap; false on a miss (the last point and flag stay).
    bool _Aim(const engine::Vector2& pointer);

    engine::Ref<engine::Camera> _camera;
    engine::Ref<PlacementSystem> _placementSystem;
    engine::Ref<GridPointer> _gridPointer;
    bool _active = false;
    SkillData::SkillType _skillType = SkillData::SkillType::Path;
    engine::Vector3 _pointerPosition{0.0f};
    engine::Vector3 _currentPoint{0.0f};
    bool _onPoint = false;
    Event _onPointerClear;
    Event _onPointerDown;
    Event _onPointerUp;
};
