// The projectile blocker swallows, on contact, the projectiles whose source id contains one of
// its fragments (case-sensitive), and nothing else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/towers/Effects/ProjectileBlocker.h"
#include "src/towers/Projectiles/ScatterProjectile.h"
#include "tests/towers/Projectiles/ProjectileWorld.h"

namespace projectiletest {
namespace {

class ProjectileBlockerTest : public ProjectileWorld {
protected:
    ProjectileBlocker* MakeBlocker(std::vector<std::string> fragments) {
        auto* object = engine::SceneObject::Create("Blocker");
        object->GetTransform()->SetPosition({0, 0, 2});
        object->AddComponent<engine::Collider>()->SetBox({}, {4, 1, 0.5f});
        object->AddComponent<engine::PhysicsBody>();
        auto* blocker = object->AddComponent<ProjectileBlocker>();
        blocker->SetBlockedProjectiles(std::move(fragments));
        return blocker;
    }
};

struct BlockCase {
    std::vector<std::string> fragments;
    const char* source;  // none: a projectile nobody filled
    bool blocked;
};

TEST_F(ProjectileBlockerTest, SwallowsTheProjectilesOfTheListedSourcesOnly) {
    const BlockCase cases[] = {
        {{""}, "weapons.kunai", true},                        // an empty fragment blocks every source
        {{"kunai"}, "weapons.kunai.venom", true},             // anywhere in the id
        {{"Kunai"}, "weapons.kunai", false},                  // case-sensitive
        {{"ball", "poison"}, "weapons.poison.gas", true},     // any entry
        {{"ball", "poison"}, "weapons.freeze", false},
        {{""}, nullptr, false},                               // no source id at all
        {{}, "weapons.kunai", false},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.source ? c.source : "(no source)");
        ProjectileBlocker* blocker = MakeBlocker(c.fragments);
        ScatterProjectile* prototype = nullptr;
        ProjectilePool* pool = MakePool<ScatterProjectile>("Shot", 0.1f, &prototype);
        ScatterProjectile* shot = nullptr;
        if (c.source) {
            shot = Fire<ScatterProjectile>(pool, {0, 0, 0}, {0, 0, 10}, 1.0f, 10.0f, c.source);
            // The scatter shot would also stop at the solid blocker by itself: a pierce tells
            // the blocker's return apart from its own.
            shot->SetPiercingTargets(1);
        } else {
            shot = dynamic_cast<ScatterProjectile*>(engine::Clone(prototype));
            shot->TakeFromPool();
            shot->GetTransform()->SetPosition({0, 0, 0});
            shot->SetSpeed(10.0f);
            shot->SetPiercingTargets(1);
            shot->SetTarget({0, 0, 10});
            shot->GetSceneObject()->SetActive(true);
        }
        Steps(15);  // through the blocker at z = 2
        EXPECT_EQ(!shot->IsInUse(), c.blocked);
        if (shot->IsInUse()) {
            EXPECT_EQ(shot->GetPiercingTargets(), 0);  // it touched the blocker
        }
        engine::DestroyNow(blocker->GetSceneObject());
        Steps(1);
    }
}

}  // namespace
}  // namespace projectiletest
