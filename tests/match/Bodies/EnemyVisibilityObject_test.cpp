// Visibility objects: an enemy is seen while any part of its body with a visibility object is
// in view, and its reset forgets the parts' view and its handlers on them.
#include <gtest/gtest.h>

#include "src/match/Bodies/DiamondEnemy.h"
#include "src/match/Bodies/EnemyVisibilityObject.h"
#include "tests/match/Bodies/BodiesWorld.h"

namespace {

using bodytests::BodiesWorld;

constexpr const char* TwoPartTemplate = R"({"Name":"TwoParts","Components":[
    {"Type":"DiamondEnemy","Fields":{"_visibilityObjects":["left","right"]}},{"Type":"Health"}],
  "Children":[{"Name":"Left","Components":[{"Type":"EnemyVisibilityObject","Id":"left"}]},
              {"Name":"Right","Components":[{"Type":"EnemyVisibilityObject","Id":"right"}]}]})";

class EnemyVisibilityObjectTest : public BodiesWorld {};

TEST_F(EnemyVisibilityObjectTest, AnEnemyIsSeenWhileAnyOfItsPartsIs) {
    auto* enemy = SpawnKind<DiamondEnemy>(TwoPartTemplate, 10.0f);
    auto* left = enemy->GetTransform()->Find("Left")->GetSceneObject()->GetComponent<EnemyVisibilityObject>();
    auto* right = enemy->GetTransform()->Find("Right")->GetSceneObject()->GetComponent<EnemyVisibilityObject>();
    left->OnVisible();
    right->OnVisible();
    EXPECT_TRUE(enemy->IsVisible);
    left->OnHidden();
    EXPECT_TRUE(enemy->IsVisible);
    right->OnHidden();
    EXPECT_FALSE(enemy->IsVisible);

    right->OnVisible();
    enemy->ResetVisibilityObjects();
    EXPECT_FALSE(enemy->IsVisible);
    EXPECT_FALSE(right->IsVisible());
    left->OnVisible();
    EXPECT_FALSE(enemy->IsVisible) << "no handlers left on the parts";

    // A new set-up listens again, once.
    enemy->Setup(0, 10.0f, engine::Color{}, 1, false, 2.0f);
    enemy->Setup(0, 10.0f, engine::Color{}, 1, false, 2.0f);
    right->OnVisible();
    EXPECT_TRUE(enemy->IsVisible);
    right->OnHidden();
    left->OnHidden();
    EXPECT_FALSE(enemy->IsVisible);
}

}  // namespace
