// The enemy focus tap: a tap on a living bomb enemy makes it the focus target, a tap beside
// the enemies clears an enemy focus and keeps a cell object's, and nothing changes over the
// interface or while the match is not playing.
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"
#include "src/board/Focus/EnemiesPointer.h"
#include "src/match/Bodies/InteractableEnemy.h"
#include "tests/support/BoardWorld.h"

// The test stage's one empty wave ends the match at once: the tests put it back in play.
class LevelManagerTestAccess {
public:
    static void PutBackInPlay(LevelManager& level) {
        level._currentWave = 0;
        level._isPaused = false;
    }
    static void SetPaused(LevelManager& level, bool paused) { level._isPaused = paused; }
};

namespace {

using testsupport::BoardWorld;

class TestBomb : public InteractableEnemy {};
class TestOrdinaryEnemy : public EnemyBase {};

// The owner link that marks a health as an enemy's (or a cell object's).
class HealthOwner : public engine::Component, public IHealthOwner {
public:
    engine::Ref<Health> health;
    Health* GetHealth() const override { return health.Get(); }
    StatusEffectsSolver* GetStatusEffectsSolver() const override { return nullptr; }
    bool IsAi() const override { return false; }
};

// Answers rays with the engine colliders of the scene, each taken as a sphere of its radius
// around its object.
class ColliderRaycaster : public IWorldRaycaster {
public:
    bool Raycast(const engine::Ray& ray, float maxDistance, std::uint32_t layerMask, WorldRayHit& hit) const override {
        bool found = false;
        for (engine::Collider* collider : engine::FindAllOf<engine::Collider>()) {
            if (!collider->IsActiveAndEnabled()) continue;
            if ((layerMask & (1u << collider->GetSceneObject()->Layer())) == 0) continue;
            const engine::Vector3 centre = collider->GetTransform()->Position();
            const engine::Vector3 toCentre = centre - ray.origin;
            const float along = glm::dot(toCentre, ray.direction);
            const float gap = glm::dot(toCentre, toCentre) - along * along;
            if (gap > collider->Radius() * collider->Radius() || along < 0.0f || along > maxDistance) continue;
            if (found && along >= hit.distance) continue;
            hit.distance = along;
            hit.collider = collider;
            found = true;
        }
        return found;
    }
    bool RaycastCollider(const engine::Component&, const engine::Ray&, float, WorldRayHit&) const override { return false; }
};

class EnemiesPointerTest : public BoardWorld {
public:  // the case table builds its enemies through the fixture
    static constexpr int EnemyLayer = 6;

    void SetUp() override {
        BoardWorld::SetUp();
        StartMatch(BoardTemplate(3, 3, false));
        previous = WorldRaycast::SetRaycaster(std::make_shared<ColliderRaycaster>());
        tap = engine::SceneObject::Create("EnemiesPointer")->AddComponent<EnemiesPointer>();
        // Its wave flow would end the empty match again: it stays in play, stopped.
        level->SetEnabled(false);
        LevelManagerTestAccess::PutBackInPlay(*level);
        ASSERT_TRUE(LevelManager::IsPlaying());
    }
    void TearDown() override {
        WorldRaycast::SetRaycaster(previous);
        BoardWorld::TearDown();
    }

    // An enemy with a body, a collider on the enemy layer and a health linked to its owner.
    template <class Kind>
    Health* Enemy(const char* name, engine::Vector3 at, float health = 10.0f, bool withBody = true) {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        object->SetLayer(EnemyLayer);
        object->GetTransform()->SetPosition(at);
        if (withBody) object->AddComponent<engine::PhysicsBody>();
        object->AddComponent<engine::Collider>()->SetSphere({0.0f, 0.0f, 0.0f}, 0.4f);
        auto* enemyHealth = object->AddComponent<Health>();
        enemyHealth->SetMaxHealthValue(health);
        enemyHealth->SetCurrentHealth(health);
        auto* owner = object->AddComponent<HealthOwner>();
        owner->health = enemyHealth;
        enemyHealth->SetEnemyBase(owner);
        object->AddComponent<Kind>()->SetHealth(enemyHealth);
        return enemyHealth;
    }

    // A cell object's health (the board's taps set these as focus).
    Health* CellObjectHealth() {
        engine::SceneObject* object = engine::SceneObject::Create("CellObject");
        auto* objectHealth = object->AddComponent<Health>();
        objectHealth->SetCurrentHealth(5.0f);
        auto* owner = object->AddComponent<HealthOwner>();
        owner->health = objectHealth;
        objectHealth->SetInteractableBase(owner);
        return objectHealth;
    }

    engine::Vector2 ScreenAt(engine::Vector3 world) const {
        const engine::Vector3 point = camera->WorldToScreenPoint(world);
        return {point.x, point.y};
    }
    // The tap acts in the frame the pointer goes down (the board's own release rules come
    // after, in the frame it is lifted).
    void Press(const engine::Vector2& at) {
        engine::Input::PointerDown(at);
        Step();
    }
    void Lift() {
        engine::Input::PointerUp(engine::Input::PointerPosition());
        Step();
    }
    void Tap(const engine::Vector2& at) {
        Press(at);
        Lift();
    }

    std::shared_ptr<IWorldRaycaster> previous;
    EnemiesPointer* tap = nullptr;
    // Beside the board, where no enemy stands.
    const engine::Vector3 ground{-3.0f, 0.0f, -3.0f};
};

TEST_F(EnemiesPointerTest, ATapOnALivingBombEnemyFocusesItAndATapOnTheGroundClearsIt) {
    Health* bomb = Enemy<TestBomb>("Bomb", {-2.0f, 0.0f, 1.0f});
    Tap(ScreenAt({-2.0f, 0.0f, 1.0f}));
    EXPECT_EQ(FocusTarget::Get(), bomb);
    Tap(ScreenAt(ground));
    EXPECT_EQ(FocusTarget::Get(), nullptr);
}

TEST_F(EnemiesPointerTest, WhatATapBesideTheTappableEnemiesDoesToEachFocus) {
    const engine::Vector3 at{-2.0f, 0.0f, 1.0f};
    struct Case {
        const char* name;
        bool cellObjectFocus;
        bool focusKept;
        Health* (*make)(EnemiesPointerTest&, engine::Vector3);
    };
    const Case cases[] = {
        {"an ordinary enemy clears an enemy focus", false, false,
         [](EnemiesPointerTest& t, engine::Vector3 p) { return t.Enemy<TestOrdinaryEnemy>("Plain", p); }},
        {"a dead bomb enemy clears an enemy focus", false, false,
         [](EnemiesPointerTest& t, engine::Vector3 p) { return t.Enemy<TestBomb>("Dead", p, 0.0f); }},
        {"an inactive bomb enemy clears an enemy focus", false, false,
         [](EnemiesPointerTest& t, engine::Vector3 p) {
             Health* health = t.Enemy<TestBomb>("Gone", p);
             health->GetSceneObject()->GetComponent<TestBomb>()->SetEnabled(false);
             health->GetSceneObject()->SetActive(false);
             return health;
         }},
        {"a bomb enemy without a body clears an enemy focus", false, false,
         [](EnemiesPointerTest& t, engine::Vector3 p) { return t.Enemy<TestBomb>("Bodiless", p, 10.0f, false); }},
        {"the ground keeps a cell object's focus", true, true,
         [](EnemiesPointerTest& t, engine::Vector3 p) { return t.Enemy<TestOrdinaryEnemy>("Plain", p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Health* tapped = c.make(*this, at);
        Health* focus = c.cellObjectFocus ? CellObjectHealth() : Enemy<TestBomb>("Focused", {-2.0f, 0.0f, -2.0f});
        FocusTarget::Set(focus);
        Press(ScreenAt(at));
        EXPECT_EQ(FocusTarget::Get(), c.focusKept ? focus : nullptr);
        Lift();
        engine::DestroyNow(tapped->GetSceneObject());
        engine::DestroyNow(focus->GetSceneObject());
        FocusTarget::Set(nullptr);
    }
}

TEST_F(EnemiesPointerTest, ATapOverTheInterfaceOrWhileTheMatchIsNotPlayingChangesNothing) {
    Health* bomb = Enemy<TestBomb>("Bomb", {-2.0f, 0.0f, 1.0f});
    Health* focused = Enemy<TestBomb>("Focused", {-2.0f, 0.0f, -2.0f});
    const engine::Vector2 onBomb = ScreenAt({-2.0f, 0.0f, 1.0f});

    FocusTarget::Set(focused);
    engine::Canvas* canvas = engine::UI::CreateCanvas("Interface");
    engine::SceneObject* panel =
        engine::UI::CreateElementAt("Panel", canvas->GetSceneObject(), onBomb - engine::Vector2{50.0f}, {100.0f, 100.0f});
    panel->AddComponent<engine::Image>();
    Tap(onBomb);
    EXPECT_EQ(FocusTarget::Get(), focused);
    panel->SetActive(false);

    LevelManagerTestAccess::SetPaused(*level, true);
    Tap(onBomb);
    EXPECT_EQ(FocusTarget::Get(), focused);
    LevelManagerTestAccess::SetPaused(*level, false);

    Tap(onBomb);
    EXPECT_EQ(FocusTarget::Get(), bomb);
}

}  // namespace
