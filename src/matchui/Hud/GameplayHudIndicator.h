// GameplayHudIndicator: pops the boss and gold-rush banners as the controller reports their
// waves: the banner shows enlarged, eases back to its own size, then hides again.
#pragma once

#include "engine/core/AtomicEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"

namespace engine {
class RectNode;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class GameplayHudIndicator : public engine::Component {
public:
    // Shows the banner and starts its pop.
    void Pop(engine::RectNode* banner);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // ---- Scene-set values ----
    engine::Ref<engine::RectNode> _bossIndicator;
    engine::Ref<engine::RectNode> _goldRushIndicator;
    float _startScale = 1.6f;
    float _animationTime = 1.2f;
    engine::Curve _indicatorAnimationCurve = engine::Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

private:
    friend struct engine::TemplateFieldsOf<GameplayHudIndicator>;

    // One running pop per banner.
    struct Pop_ {
        engine::Ref<engine::RectNode> banner;
        engine::Vector3 restScale{1.0f};
        float elapsed = -1.0f;  // -1 = not running
    };
    void _Step(Pop_& pop);

    Pop_ _boss;
    Pop_ _goldRush;
    engine::AtomicEvent<>::SubscriptionId _onBoss = 0;
    engine::AtomicEvent<>::SubscriptionId _onGoldRush = 0;
    bool _subscribed = false;
};
