// EnemiesPointer: a tap on a bomb enemy makes its health the focus target of the player's
// weapons; a tap beside the enemies clears an enemy focus (a focus on a cell object stays).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class EnemiesPointer : public engine::Component {
public:
    // The enemy layer (6) as a ray mask.
    static constexpr unsigned EnemyLayerMask = 64u;

    void OnWake() override;
    void Update() override;

private:
    friend struct engine::TemplateFieldsOf<EnemiesPointer>;

    engine::Ref<engine::Camera> _camera;
};
