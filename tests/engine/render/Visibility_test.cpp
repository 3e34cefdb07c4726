// Visibility of objects made of several renderers, headless: the object's components hear
// one notice when the first renderer comes into view and one when the last leaves it.
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Lines.h"
#include "engine/render/Particles.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Screen.h"
#include "tests/support/HeadlessWorld.h"

namespace {

struct VisibilityProbe : engine::Component {
    int shown = 0, hidden = 0;
    void OnVisible() override { ++shown; }
    void OnHidden() override { ++hidden; }
};

class Visibility : public testsupport::HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::Screen::SetSize(1080, 1920);
        auto* object = engine::SceneObject::Create("Main Camera");
        object->SetTag("MainCamera");
        object->GetTransform()->SetPosition({0, 10, 0});
        auto* camera = object->AddComponent<engine::Camera>();
        camera->LookDown();
        camera->SetOrthographicSize(8.0f);  // 16 units tall, 9 wide
    }
    void TearDown() override {
        engine::Screen::Reset();
        HeadlessWorld::TearDown();
    }
};

TEST_F(Visibility, AnObjectOfTwoRenderersIsSeenWhileEitherIs) {
    auto* enemy = engine::SceneObject::Create("enemy");
    auto* probe = enemy->AddComponent<VisibilityProbe>();
    auto* body = enemy->AddComponent<engine::ShapeRenderer>();
    auto* bar = enemy->AddComponent<engine::LineRenderer>();  // a health bar drawn as a line
    bar->positions = {{20, 0, 0}, {21, 0, 0}};                // off screen at first
    body->shape.center = {20, 0, 0};
    Step();
    EXPECT_EQ(probe->shown, 0);

    struct Move {
        const char* what;
        float body, bar;  // x of each
        int shown, hidden;
    };
    for (const Move& m : {Move{"the bar comes into view", 20, 0, 1, 0},
                          Move{"the body follows: no second notice", 0, 0, 1, 0},
                          Move{"the bar leaves, the body stays", 0, 20, 1, 0},
                          Move{"the body leaves too", 20, 20, 1, 1},
                          Move{"both come back at once", 0, 1, 2, 1}}) {
        body->shape.center = {m.body, 0, 0};
        bar->positions = {{m.bar, 0, 0}, {m.bar + 1, 0, 0}};
        Step();
        EXPECT_EQ(probe->shown, m.shown) << m.what;
        EXPECT_EQ(probe->hidden, m.hidden) << m.what;
    }
    bar->SetEnabled(false);
    EXPECT_EQ(probe->hidden, 1) << "one renderer going away while the other is seen";
    enemy->SetActive(false);
    EXPECT_EQ(probe->hidden, 2) << "the whole object going away: one notice";
}

TEST_F(Visibility, EachPartOfAStackReportsForItself) {
    // A column of hexes: each hex is its own object with its renderer and probe.
    auto* stack = engine::SceneObject::Create("stack");
    std::vector<VisibilityProbe*> probes;
    for (int i = 0; i < 3; ++i) {
        auto* hex = engine::SceneObject::Create("hex");
        hex->GetTransform()->SetParent(stack->GetTransform());
        hex->GetTransform()->SetLocalPosition({0, 0, 3.0f * static_cast<float>(i)});
        hex->AddComponent<engine::ShapeRenderer>();
        probes.push_back(hex->AddComponent<VisibilityProbe>());
    }
    stack->GetTransform()->SetPosition({0, 0, 3});  // hexes at z 3, 6 and 9: the last is out of view
    Step();
    EXPECT_EQ(probes[0]->shown, 1);
    EXPECT_EQ(probes[1]->shown, 1);
    EXPECT_EQ(probes[2]->shown, 0);
}

}  // namespace

namespace {

TEST_F(Visibility, ACopyOfAVisibleObjectHearsWhenItComesIntoView) {
    auto* original = engine::SceneObject::Create("enemy");
    original->AddComponent<engine::ShapeRenderer>();
    original->AddComponent<VisibilityProbe>();
    Step();
    ASSERT_TRUE(original->GetComponent<engine::ShapeRenderer>()->IsVisible());
    auto* copy = engine::Clone(original);
    EXPECT_FALSE(copy->GetComponent<engine::ShapeRenderer>()->IsVisible()) << "the copy has not been drawn yet";
    auto* probe = copy->GetComponent<VisibilityProbe>();
    int before = probe->shown;  // the copy took the original's count
    Step();
    EXPECT_EQ(probe->shown, before + 1);
}

}  // namespace

namespace {

// A sprite that stands still keeps its box and its answer from frame to frame; every change
// of the box or of the view must still reach it.
TEST_F(Visibility, AStillSpriteFollowsEveryChangeOfItsBoxAndOfTheView) {
    auto* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    auto* holder = engine::SceneObject::Create("holder");
    auto* object = engine::SceneObject::Create("sprite");
    object->GetTransform()->SetParent(holder->GetTransform(), false);
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    auto* probe = object->AddComponent<VisibilityProbe>();
    Step();
    ASSERT_TRUE(sprite->IsVisible());

    struct Change {
        const char* what;
        void (*apply)(engine::Camera*, engine::SceneObject* holder, engine::SpriteRenderer*);
        bool visible;
    };
    const Change changes[] = {
        {"nothing changes", [](engine::Camera*, engine::SceneObject*, engine::SpriteRenderer*) {}, true},
        {"the camera moves away", [](engine::Camera* c, engine::SceneObject*, engine::SpriteRenderer*) {
             c->GetTransform()->SetPosition({40, 10, 0});
         }, false},
        {"the camera comes back", [](engine::Camera* c, engine::SceneObject*, engine::SpriteRenderer*) {
             c->GetTransform()->SetPosition({0, 10, 0});
         }, true},
        // The view is 9 wide: at x 6 a sprite of size 1 is out of it.
        {"the parent moves it aside", [](engine::Camera*, engine::SceneObject* h, engine::SpriteRenderer*) {
             h->GetTransform()->SetPosition({6, 0, 0});
         }, false},
        {"the screen turns wide", [](engine::Camera*, engine::SceneObject*, engine::SpriteRenderer*) {
             engine::Screen::SetSize(1920, 1080);
         }, true},
        {"the screen turns tall again", [](engine::Camera*, engine::SceneObject*, engine::SpriteRenderer*) {
             engine::Screen::SetSize(1080, 1920);
         }, false},
        {"the sprite grows", [](engine::Camera*, engine::SceneObject*, engine::SpriteRenderer* s) { s->size = {4, 4}; }, true},
        {"it shrinks back", [](engine::Camera*, engine::SceneObject*, engine::SpriteRenderer* s) { s->size = {1, 1}; }, false},
        {"the parent scales up", [](engine::Camera*, engine::SceneObject* h, engine::SpriteRenderer*) {
             h->GetTransform()->SetLocalScale(glm::vec3(4.0f));
         }, true},
        {"the camera zooms in", [](engine::Camera* c, engine::SceneObject*, engine::SpriteRenderer*) {
             c->SetOrthographicSize(1.0f);
         }, false},
    };
    bool was = true;
    int shown = probe->shown, hidden = probe->hidden;
    for (const Change& change : changes) {
        change.apply(camera, holder, sprite);
        Step(2);  // a second frame with nothing new keeps the answer
        EXPECT_EQ(sprite->IsVisible(), change.visible) << change.what;
        if (change.visible != was) (change.visible ? shown : hidden) += 1;
        EXPECT_EQ(probe->shown, shown) << change.what;
        EXPECT_EQ(probe->hidden, hidden) << change.what;
        was = change.visible;
    }

    // Turned off and on in view: heard as leaving, then as coming back.
    camera->SetOrthographicSize(8.0f);
    Step();
    ASSERT_TRUE(sprite->IsVisible());
    shown = probe->shown;
    sprite->SetEnabled(false);
    Step();
    sprite->SetEnabled(true);
    Step();
    EXPECT_TRUE(sprite->IsVisible());
    EXPECT_EQ(probe->shown, shown + 1);
}

// A copy's transform counts its world poses from the start again, so a box kept by the
// original must not pass for the copy's.
TEST_F(Visibility, ACopiedSpriteWorksOutItsOwnBox) {
    auto* original = engine::SceneObject::Create("sprite");
    original->GetTransform()->SetPosition({1, 0, 1});
    auto* sprite = original->AddComponent<engine::SpriteRenderer>();
    sprite->size = {2, 2};
    engine::Vector3 min, max;
    sprite->WorldBounds(min, max);
    ASSERT_NEAR(min.x, 1.0f - std::sqrt(2.0f), 1e-5f);

    auto* copy = engine::Clone(original);
    copy->GetTransform()->SetPosition({5, 0, -3});
    copy->GetComponent<engine::SpriteRenderer>()->WorldBounds(min, max);
    EXPECT_NEAR(0.5f * (min.x + max.x), 5.0f, 1e-5f);
    EXPECT_NEAR(0.5f * (min.z + max.z), -3.0f, 1e-5f);
    EXPECT_NEAR(max.x - min.x, 2.0f * std::sqrt(2.0f), 1e-5f);
    sprite->WorldBounds(min, max);
    EXPECT_NEAR(0.5f * (min.x + max.x), 1.0f, 1e-5f) << "the original keeps its own";
}

}  // namespace

namespace {

// Coming into view, turns another object off at once: the pass meets a hole in its list.
struct TurnsOffOnSight : engine::Component {
    engine::SceneObject* victim = nullptr;
    void OnVisible() override {
        if (victim) victim->SetActive(false);
        victim = nullptr;
    }
};

// Sprites on moving stacks, against the plain box and the plain camera test, frame by frame
// through a seeded run of moves, scales (to 0 too), size changes, re-parenting, objects turned
// off and on (one by another's handler in the middle of the pass) and camera moves.
TEST_F(Visibility, KeptBoxesAndAnswersMatchThePlainOnesThroughEveryKindOfChange) {
    auto* camera = engine::Camera::Main();
    std::vector<engine::Transform*> stacks;
    std::vector<engine::SceneObject*> parts;
    for (int s = 0; s < 6; ++s) {
        stacks.push_back(engine::SceneObject::Create("stack")->GetTransform());
        stacks.back()->SetPosition({-8.0f + 3.0f * static_cast<float>(s), 0.0f, 0.0f});
        for (int i = 0; i < 5; ++i) {
            auto* part = engine::SceneObject::Create("part");
            part->GetTransform()->SetParent(stacks.back(), false);
            part->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.7f * static_cast<float>(i)});
            part->AddComponent<engine::SpriteRenderer>()->size = {0.6f, 0.6f};
            parts.push_back(part);
        }
    }
    auto* watcher = parts[3]->AddComponent<TurnsOffOnSight>();
    std::mt19937 random(5);
    auto unit = [&] { return static_cast<float>(random() % 2001) / 1000.0f - 1.0f; };
    for (int frame = 0; frame < 150; ++frame) {
        engine::Transform* stack = stacks[random() % stacks.size()];
        engine::SceneObject* part = parts[random() % parts.size()];
        switch (random() % 9) {
            case 0: stack->SetLocalScale(glm::vec3(frame % 4 == 0 ? 0.0f : 1.0f + unit())); break;
            case 1: part->GetComponent<engine::SpriteRenderer>()->size = {1.0f + unit(), 0.5f + unit()}; break;
            case 2: part->GetTransform()->SetParent(stacks[random() % stacks.size()], frame % 2 == 0); break;
            case 3: part->SetActive(!part->ActiveSelf()); break;
            case 4: camera->GetTransform()->SetPosition({3.0f * unit(), 10.0f, 3.0f * unit()}); break;
            case 5: part->GetTransform()->SetLocalScale({1.0f + unit(), 1.0f, frame % 3 == 0 ? 0.0f : 1.0f}); break;
            case 6:
                watcher->victim = parts[random() % parts.size()];
                watcher->GetComponent<engine::SpriteRenderer>()->SetEnabled(false);  // heard again once back
                break;
            case 7: watcher->GetComponent<engine::SpriteRenderer>()->SetEnabled(true); break;
            default: break;
        }
        // Every stack walks on each frame, as the enemies do.
        for (engine::Transform* moving : stacks)
            moving->SetPosition(moving->Position() + engine::Vector3(0.4f * unit(), 0.0f, 0.6f * unit()));
        Step();
        for (engine::SceneObject* each : parts) {
            auto* sprite = each->GetComponent<engine::SpriteRenderer>();
            if (!each->ActiveInHierarchy() || !sprite->Enabled()) {
                EXPECT_FALSE(sprite->IsVisible()) << "frame " << frame;
                continue;
            }
            const engine::Transform* transform = each->GetTransform();
            const engine::Vector3 scale = transform->LossyScale();
            const engine::Vector2 extent{sprite->size.x * scale.x, sprite->size.y * scale.z};
            const float radius = 0.5f * std::sqrt(extent.x * extent.x + extent.y * extent.y) + 0.0f;
            const engine::Vector3 plainMin = transform->Position() - engine::Vector3(radius, 0.01f, radius);
            const engine::Vector3 plainMax = transform->Position() + engine::Vector3(radius, 0.01f, radius);
            engine::Vector3 min, max;
            sprite->WorldBounds(min, max);
            ASSERT_EQ(min, plainMin) << "frame " << frame;
            ASSERT_EQ(max, plainMax) << "frame " << frame;
            // The pass ran before this frame's reads; the handler may have turned off an object
            // after it was tested, which the check above covers.
            EXPECT_EQ(sprite->IsVisible(), camera->SeesBox(plainMin, plainMax)) << "frame " << frame;
        }
    }
}

}  // namespace

namespace {

// A column whose box is the union of its members' own boxes (the tightest a group may give).
struct Column : engine::Component, engine::ViewGroup {
    std::vector<engine::SpriteRenderer*> members;
    mutable int asked = 0;
    bool MembersBounds(engine::Vector3& min, engine::Vector3& max) const override {
        ++asked;
        if (members.empty()) return false;
        members.front()->WorldBounds(min, max);
        for (const engine::SpriteRenderer* member : members) {
            engine::Vector3 low, high;
            member->WorldBounds(low, high);
            min = glm::min(min, low);
            max = glm::max(max, high);
        }
        return true;
    }
    void Join(engine::SpriteRenderer* sprite) {
        sprite->JoinViewGroup(*this);
        members.push_back(sprite);
    }
    void Leave(engine::SpriteRenderer* sprite) {
        sprite->LeaveViewGroup();
        std::erase(members, sprite);
    }
};

// Moves a column when its object comes into view: in the middle of the pass.
struct MovesOnSight : engine::Component {
    engine::Transform* moved = nullptr;
    bool fired = false;
    void OnVisible() override {
        if (moved) moved->SetPosition(moved->Position() + engine::Vector3(6.0f, 0.0f, 0.0f));
        fired = true;
    }
};

}  // namespace

// Members of view groups get the answers and notices of their own boxes, frame by frame through
// a seeded run of columns walking in, out and across the view's edges, scaled, members joining
// and leaving, a group going away, the camera moving and a handler moving a column mid-pass.
TEST_F(Visibility, GroupedSpritesGetTheAnswersOfTheirOwnBoxes) {
    auto* camera = engine::Camera::Main();
    std::vector<Column*> columns;
    std::vector<engine::SceneObject*> parts;
    for (int s = 0; s < 8; ++s) {
        auto* object = engine::SceneObject::Create("column");
        columns.push_back(object->AddComponent<Column>());
        object->GetTransform()->SetPosition({-6.0f + 1.7f * static_cast<float>(s), 0.0f, -9.0f + 2.5f * static_cast<float>(s)});
        for (int i = 0; i < 6; ++i) {
            auto* part = engine::SceneObject::Create("part");
            part->GetTransform()->SetParent(object->GetTransform(), false);
            part->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.3f * static_cast<float>(i)});
            part->AddComponent<VisibilityProbe>();
            auto* sprite = part->AddComponent<engine::SpriteRenderer>();
            sprite->size = {0.6f, 0.6f};
            columns.back()->Join(sprite);
            parts.push_back(part);
        }
    }
    auto* mover = parts[7]->AddComponent<MovesOnSight>();
    mover->moved = columns[5]->GetTransform();
    std::vector<int> shown(parts.size()), hidden(parts.size());
    std::vector<bool> was(parts.size());
    std::mt19937 random(17);
    auto unit = [&] { return static_cast<float>(random() % 2001) / 1000.0f - 1.0f; };
    int decidedWholesale = 0;
    for (int frame = 0; frame < 300; ++frame) {
        Column* column = columns[random() % columns.size()];
        engine::SceneObject* part = parts[random() % parts.size()];
        auto* sprite = part->GetComponent<engine::SpriteRenderer>();
        switch (random() % 10) {
            case 0: column->GetTransform()->SetLocalScale(glm::vec3(1.0f + 0.4f * unit())); break;
            case 1:
                for (Column* other : columns) other->Leave(sprite);
                column->Join(sprite);
                break;
            case 2:
                for (Column* other : columns) other->Leave(sprite);
                break;
            case 3: part->SetActive(!part->ActiveSelf()); break;
            case 4: camera->GetTransform()->SetPosition({2.0f * unit(), 10.0f, 2.0f * unit()}); break;
            case 5:
                if (frame == 150) {  // a group going away: its members are tested alone
                    std::erase(columns, column);
                    engine::DestroyNow(column);
                }
                break;
            default: break;
        }
        // Columns walk across the view's edges (x to ±4.5, z to ±8), wrapping around.
        for (Column* moving : columns) {
            engine::Vector3 at = moving->GetTransform()->Position() + engine::Vector3(0.35f * unit(), 0.0f, 0.5f + 0.3f * unit());
            if (at.z > 11.0f) at.z = -11.0f;
            if (std::abs(at.x) > 7.0f) at.x = 0.0f;
            moving->GetTransform()->SetPosition(at);
        }
        for (Column* each : columns) each->asked = 0;
        mover->fired = false;
        Step();
        int changes = 0;
        for (Column* each : columns) {
            engine::Vector3 min, max;
            if (!each->members.empty() && each->MembersBounds(min, max)) {
                const bool inside = camera->SeesBox(min - engine::Vector3(0.5f), min + engine::Vector3(0.5f)) &&
                                    camera->SeesBox(max - engine::Vector3(0.5f), max + engine::Vector3(0.5f));
                decidedWholesale += inside || !camera->SeesBox(min, max);
            }
        }
        for (std::size_t p = 0; p < parts.size(); ++p) {
            auto* each = parts[p]->GetComponent<engine::SpriteRenderer>();
            auto* probe = parts[p]->GetComponent<VisibilityProbe>();
            const bool on = parts[p]->ActiveInHierarchy() && each->Enabled();
            engine::Vector3 min, max;
            each->WorldBounds(min, max);
            const bool expected = on && camera->SeesBox(min, max);
            // The handler moved a column in the pass, maybe after some of its parts were tested.
            const bool moved = mover->fired && parts[p]->GetTransform()->Parent() == mover->moved;
            if (!moved) {
                ASSERT_EQ(each->IsVisible(), expected) << "frame " << frame << " part " << p;
            }
            changes += each->IsVisible() != was[p];
            if (each->IsVisible() && !was[p]) ++shown[p];
            if (!each->IsVisible() && was[p]) ++hidden[p];
            was[p] = each->IsVisible();
            ASSERT_EQ(probe->shown, shown[p]) << "frame " << frame << " part " << p;
            ASSERT_EQ(probe->hidden, hidden[p]) << "frame " << frame << " part " << p;
        }
        // Placed once a pass, and again after each handler (which may have moved anything).
        for (Column* each : columns)
            EXPECT_LE(each->asked, 2 + changes) << "frame " << frame;
    }
    EXPECT_GT(decidedWholesale, 300) << "most columns lie wholly in or out of view";
}

// A group's box placed against the view decides only what the plain test of every box inside it
// would say: seeded boxes near and across the edges, and boxes inside them.
TEST_F(Visibility, APlacedBoxDecidesForEveryBoxInsideIt) {
    const engine::Camera::BoxTest view(*engine::Camera::Main());
    std::mt19937 random(3);
    auto within = [&](float low, float high) { return low + (high - low) * static_cast<float>(random() % 10001) / 10000.0f; };
    int inside = 0, outside = 0, across = 0;
    for (int round = 0; round < 4000; ++round) {
        const engine::Vector3 center{within(-6.0f, 6.0f), within(-0.5f, 0.5f), within(-10.0f, 10.0f)};
        const engine::Vector3 half{within(0.0f, 1.5f), within(0.0f, 0.1f), within(0.0f, 1.5f)};
        const engine::Vector3 min = center - half, max = center + half;
        const auto placing = view.Place(min, max, 1e-3f);
        inside += placing == engine::Camera::BoxTest::Placing::Inside;
        outside += placing == engine::Camera::BoxTest::Placing::Outside;
        across += placing == engine::Camera::BoxTest::Placing::Across;
        if (placing == engine::Camera::BoxTest::Placing::Across) continue;
        for (int k = 0; k < 8; ++k) {
            // Boxes inside it, their corners on its faces among them.
            engine::Vector3 a{within(min.x, max.x), within(min.y, max.y), within(min.z, max.z)};
            engine::Vector3 b{within(min.x, max.x), within(min.y, max.y), within(min.z, max.z)};
            if (k == 0) a = min, b = max;
            if (k == 1) a = b = min;
            ASSERT_EQ(view.Sees(glm::min(a, b), glm::max(a, b)), placing == engine::Camera::BoxTest::Placing::Inside)
                << "round " << round;
        }
    }
    EXPECT_GT(inside, 200);
    EXPECT_GT(outside, 200);
    EXPECT_GT(across, 200);
}

namespace {

// A particle system drawn by a subclass that reports no box of its own: the pass must ask it.
struct PinnedParticles : engine::ParticleSystem {
    void WorldBounds(engine::Vector3& min, engine::Vector3& max) const override {
        min = engine::Vector3(30.0f, 0.0f, 30.0f);
        max = min;
    }
};

}  // namespace

// Particle systems' answers follow the boxes of their live particles frame by frame, as the
// plain test of each box gives them: seeded systems bursting, drifting out of view and dying
// out, systems moved, scaled, turned off and on, and the camera moving.
TEST_F(Visibility, ParticleSystemsAreSeenWhereTheirParticlesAre) {
    auto* camera = engine::Camera::Main();
    std::vector<engine::ParticleSystem*> systems;
    for (int s = 0; s < 8; ++s) {
        auto* object = engine::SceneObject::Create("burst");
        object->GetTransform()->SetPosition({-4.0f + 1.2f * static_cast<float>(s), 0.0f, -6.0f + 1.5f * static_cast<float>(s)});
        auto* system = object->AddComponent<engine::ParticleSystem>();
        system->randomSeed = static_cast<std::uint32_t>(11 + s);
        system->startSpeed = {2.0f, 9.0f};
        system->startLifetime = {0.2f, 1.5f};
        system->rateOverTime = s % 2 == 0 ? 0.0f : 40.0f;
        system->looping = s % 3 == 0;
        system->duration = 0.5f;
        systems.push_back(system);
    }
    auto* pinned = engine::SceneObject::Create("pinned")->AddComponent<PinnedParticles>();
    std::mt19937 random(9);
    auto unit = [&] { return static_cast<float>(random() % 2001) / 1000.0f - 1.0f; };
    int seen = 0, unseen = 0;
    for (int frame = 0; frame < 200; ++frame) {
        engine::ParticleSystem* system = systems[random() % systems.size()];
        switch (random() % 8) {
            case 0: system->Emit(1 + static_cast<int>(random() % 12), {}); break;
            case 1: system->Play(); break;
            case 2: system->GetTransform()->SetPosition({8.0f * unit(), 0.0f, 11.0f * unit()}); break;
            case 3: system->GetTransform()->SetLocalScale(glm::vec3(1.0f + unit())); break;
            case 4: system->SetEnabled(!system->Enabled()); break;
            case 5: camera->GetTransform()->SetPosition({3.0f * unit(), 10.0f, 3.0f * unit()}); break;
            case 6: system->StopAndClear(); break;
            default: break;
        }
        if (frame == 60) pinned->Emit(5, {});
        Step();
        for (const engine::ParticleSystem* each : systems) {
            if (!each->Enabled()) {
                EXPECT_FALSE(each->IsVisible()) << "frame " << frame;
                continue;
            }
            engine::Vector3 min = each->GetTransform()->Position(), max = min;
            for (const auto& particle : each->Particles()) {
                const engine::Vector3 half(0.5f * particle.size);
                min = glm::min(min, particle.position - half);
                max = glm::max(max, particle.position + half);
            }
            const bool plain = camera->SeesBox(min, max);
            EXPECT_EQ(each->IsVisible(), plain) << "frame " << frame;
            (plain ? seen : unseen) += 1;
        }
        EXPECT_FALSE(pinned->IsVisible()) << "frame " << frame << ": its own box lies out of view";
    }
    EXPECT_GT(seen, 100);
    EXPECT_GT(unseen, 100);
}
