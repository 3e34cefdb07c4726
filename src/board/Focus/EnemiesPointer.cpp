// The enemy focus tap.
#include "src/board/Focus/EnemiesPointer.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/templates/TemplateTypes.h"
#include "src/board/Links/FocusTarget.h"
#include "src/core/Input/ClickInput.h"
#include "src/core/Input/WorldRaycast.h"
#include "src/match/Bodies/InteractableEnemy.h"
#include "src/match/Health/Health.h"
#include "src/match/Level/LevelManager.h"

namespace {

// The living, active bomb enemy's health behind a ray hit; none for anything else.
Health* TappedEnemyHealth(const WorldRayHit& hit) {
    const auto* collider = dynamic_cast<const engine::Collider*>(hit.collider.Get());
    const engine::PhysicsBody* body = collider ? collider->Body() : nullptr;
    if (!body) return nullptr;
    const auto* enemy = body->GetSceneObject()->GetComponent<InteractableEnemy>();
    if (!enemy || !enemy->GetSceneObject()->ActiveInHierarchy()) return nullptr;
    auto* health = dynamic_cast<Health*>(enemy->GetHealth());
    if (!health || health->IsDead()) return nullptr;
    return health;
}

}  // namespace

void EnemiesPointer::OnWake() { _camera = engine::Camera::Main(); }

void EnemiesPointer::Update() {
    if (!LevelManager::IsPlaying() || !ClickInput::IsDown()) return;
    // The drag pointer is recorded only while the pointer is held, and may not yet be this
    // frame's: a tap is tested where the pointer went down.
    const engine::Vector2 position = ClickInput::GetClickPosition();
    if (ClickInput::IsOverUI(position)) return;
    if (!_camera) _camera = engine::Camera::Main();
    const engine::Camera* camera = _camera.Get();
    WorldRayHit hit;
    if (camera && WorldRaycast::Raycast(camera->ScreenPointToRay(position), WorldRaycast::Unlimited, EnemyLayerMask, hit)) {
        if (Health* health = TappedEnemyHealth(hit)) {
            FocusTarget::Set(health);
            return;
        }
    }
    if (FocusTarget::IsEnemy()) FocusTarget::Set(nullptr);
}

ENGINE_TEMPLATE_FIELDS(EnemiesPointer, fields) { (void)fields; }
