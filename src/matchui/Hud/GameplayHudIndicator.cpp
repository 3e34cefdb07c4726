// The boss and gold-rush banners' pops.
#include "src/matchui/Hud/GameplayHudIndicator.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/templates/TemplateTypes.h"
#include "engine/ui/RectNode.h"
#include "src/core/BetterTimer.h"
#include "src/match/Level/LevelManager.h"
#include "src/services/Mobile/GameManager.h"

// Ties the two banners to the match controller's boss and gold-rush events and animates their
// pops. An event calls Pop, which notes the banner's resting scale, shows it and enlarges it.
// Update then advances both pops through _Step until each has run its time and its banner is
// hidden. Each banner has its own Pop_ record, so the two can run at the same time. Without a
// loaded GameManager or a LevelManager nothing is subscribed, and the next enable tries again.
void GameplayHudIndicator::OnEnable() {
    if (_subscribed || !Mobile::GameManager::IsLoaded() || !engine::FindAnyOf<LevelManager>(true)) return;
    engine::Ref<GameplayHudIndicator> self(this);
    _onBoss = LevelManager::OnSpawnedBoss().Add([self] {
        if (GameplayHudIndicator* hud = self.Get()) hud->Pop(hud->_bossIndicator.Get());
    });
    _onGoldRush = LevelManager::OnSpawnedGoldRush().Add([self] {
        if (GameplayHudIndicator* hud = self.Get()) hud->Pop(hud->_goldRushIndicator.Get());
    });
    _subscribed = true;
}

void GameplayHudIndicator::OnDisable() {
    if (!_subscribed || !LevelManager::HasInstance()) return;
    LevelManager::OnSpawnedBoss().Remove(_onBoss);
    LevelManager::OnSpawnedGoldRush().Remove(_onGoldRush);
    _subscribed = false;
}

void GameplayHudIndicator::Pop(engine::RectNode* banner) {
    if (!banner) return;
    Pop_& pop = banner == _bossIndicator.Get() ? _boss : _goldRush;
    // A pop over a running one starts from the banner's own size, not the enlarged one.
    const engine::Vector3 rest = pop.elapsed >= 0.0f ? pop.restScale : banner->GetTransform()->LocalScale();
    pop.banner = banner;
    pop.restScale = rest;
    pop.elapsed = 0.0f;
    banner->GetSceneObject()->SetActive(true);
    banner->GetTransform()->SetLocalScale(rest * _startScale);
}

void GameplayHudIndicator::_Step(Pop_& pop) {
    if (pop.elapsed < 0.0f) return;
    engine::RectNode* banner = pop.banner.Get();
    if (!banner) {
        pop.elapsed = -1.0f;
        return;
    }
    pop.elapsed += BetterTimer::DeltaTime();
    // A time of zero or less ends the pop on its first step instead of dividing by it. With the
    // default 1.2 s and start scale 1.6, a banner resting at 1.0 stands at 1.3 after 0.6 s, where
    // the curve is halfway.
    const float t = _animationTime > 0.0f ? std::clamp(pop.elapsed / _animationTime, 0.0f, 1.0f) : 1.0f;
    const engine::Vector3 start = pop.restScale * _startScale;
    banner->GetTransform()->SetLocalScale(start + (pop.restScale - start) * _indicatorAnimationCurve.Evaluate(t));
    if (t < 1.0f) return;
    // The curve's last value need not be exactly 1, and the next Pop reads its resting scale from
    // the transform, so the exact scale is put back.
    banner->GetTransform()->SetLocalScale(pop.restScale);
    banner->GetSceneObject()->SetActive(false);
    pop.elapsed = -1.0f;
}

void GameplayHudIndicator::Update() {
    _Step(_boss);
    _Step(_goldRush);
}

ENGINE_TEMPLATE_FIELDS(GameplayHudIndicator, fields) {
    fields.Add("_bossIndicator", &GameplayHudIndicator::_bossIndicator)
        .Add("_goldRushIndicator", &GameplayHudIndicator::_goldRushIndicator)
        .Add("_startScale", &GameplayHudIndicator::_startScale)
        .Add("_animationTime", &GameplayHudIndicator::_animationTime);
}
