// The shared press test of the pointer readers.
#include "src/core/Input/PointerPress.h"

#include "engine/render/Camera.h"
#include "engine/ui/Screen.h"
#include "src/core/Input/ClickInput.h"
#include "src/core/Input/WorldRaycast.h"

// Turns a screen point into a camera ray and puts it to WorldRaycast, for the readers that decide
// whether a press is theirs.
bool PointerPress::HitsLayers(const engine::Camera& camera, std::uint32_t layerMask, const engine::Vector2& position) {
    if (layerMask == 0) return false;
    WorldRayHit hit;
    return WorldRaycast::Raycast(camera.ScreenPointToRay(position), WorldRaycast::Unlimited, layerMask, hit);
}

bool PointerPress::IsTaken(const engine::Camera& camera, const engine::Component* collider, std::uint32_t blockingMask,
                           const engine::Vector2& position) {
    if (ClickInput::IsOverUI(position)) return false;
    // This ray has no length limit, so a blocking object refuses the press even from behind the
    // wanted collider, while one in front on another layer does not.
    if (HitsLayers(camera, blockingMask, position)) return false;
    WorldRayHit hit;
    return WorldRaycast::RaycastCollider(collider, camera.ScreenPointToRay(position), WorldRaycast::Unlimited, hit);
}

engine::Vector2 PointerPress::ScreenWidthsBetween(const engine::Vector2& from, const engine::Vector2& to) {
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    // The vertical part in screen heights, rescaled to widths, so both parts share one unit.
    return {(from.x - to.x) / width, (from.y - to.y) / height * (height / width)};
}
