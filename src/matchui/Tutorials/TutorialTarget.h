// TutorialTarget: an interface rectangle kept over a board marker, so that a lesson's step can
// point at a board position; one concrete target per marker kind.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"
#include "src/matchui/Tutorials/TutorialSource.h"

namespace TutorialTargets {
// Sets the rectangle's anchored position to the point of its canvas that lies over the world
// point as the camera sees it; false (the rectangle left where it is) without camera or canvas.
bool PlaceOver(engine::RectNode* rect, const engine::Vector3& world, const engine::Camera* camera);
}  // namespace TutorialTargets

template <class T>
class TutorialTarget : public engine::Component {
public:
    void OnWake() override {
        _transform = engine::RectOf(this);
        if (engine::Canvas* canvas = GetSceneObject()->template ComponentInParents<engine::Canvas>(true)) {
            _canvas = canvas;
            _canvasTransform = engine::RectOf(canvas);
        }
    }

    // Late in the frame, after the board moved: take the marker (nothing while there is none)
    // and sit over it.
    void AfterUpdate() override {
        if (!_source) _source = T::Current();
        const T* source = _source.Get();
        if (!source) return;
        if (!_camera) _camera = engine::Camera::Main();
        TutorialTargets::PlaceOver(_transform.Get(), source->GetTransform()->Position(), _camera.Get());
    }

    T* GetSource() const { return _source.Get(); }

protected:
    TutorialTarget() = default;

    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::RectNode> _transform;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::RectNode> _canvasTransform;
    engine::Ref<T> _source;
};

class FirstTowerTutorialTarget : public TutorialTarget<FirstTowerTutorialSource> {};
class SecondTowerTutorialTarget : public TutorialTarget<SecondTowerTutorialSource> {};
class ThirdTowerTutorialTarget : public TutorialTarget<ThirdTowerTutorialSource> {};
class FirstSkillTutorialTarget : public TutorialTarget<FirstSkillTutorialSource> {};
