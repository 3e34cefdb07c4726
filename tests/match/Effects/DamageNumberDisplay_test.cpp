// Damage numbers on screen: while the display is enabled, a player-side hit shows its number
// through the text pool in its damage type's style; a plain hit, a rival-side hit or a
// disabled display shows none; the number reads rounded up and short from 1000 on.
#include <gtest/gtest.h>

#include "engine/ui/RectNode.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UI.h"
#include "src/core/ResourceHandler.h"
#include "src/match/Effects/DamageNumberDisplay.h"
#include "src/match/Effects/PopupEffect.h"
#include "src/match/Health/Health.h"
#include "src/match/Status/StatusEffectsDataAsset.h"
#include "tests/match/Bodies/BodiesWorld.h"

namespace {

using bodytests::BodiesWorld;

// Hits bare Health targets and inspects the popups that the display takes from the text pool in
// response. The fixture supplies its own style asset, so the expected colours do not depend on the
// game's content. These two constants have to stay equal to the matching entries of that asset.
const engine::Color PoisonGreen{0.5f, 0.9f, 0.2f, 1.0f};
const engine::Color ElectricYellow{1.0f, 0.95f, 0.3f, 1.0f};

class DamageNumberDisplayTest : public BodiesWorld {
protected:
    void SetUp() override {
        BodiesWorld::SetUp();
        // A style is found by its place in this array: Poison uses the first entry and Electric
        // the fifth, so reordering the entries changes which colour a type gets.
        content.WriteAsset("StatusEffectsDataAsset", "StatusEffectsDataAsset", R"({"DamageNumbers":[
            {"Color":{"r":0.5,"g":0.9,"b":0.2,"a":1}},{"Color":{"r":0.6,"g":0.8,"b":1,"a":1}},
            {"Color":{"r":1,"g":0.5,"b":0.2,"a":1}},{"Color":{"r":0.7,"g":1,"b":0.3,"a":1}},
            {"Color":{"r":1,"g":0.95,"b":0.3,"a":1}},{"Color":{"r":1,"g":0.3,"b":0.3,"a":1},"Scale":1.4}]})");
        // The handler is static state, so it is reset once the file is written and before a hit
        // needs a style.
        ResourceHandler<StatusEffectsDataAsset>::ResetForTests();
        engine::SceneObject* parent = engine::UI::CreateElementAt("Effects", nullptr, {0, 0}, {270, 480});
        display = parent->AddComponent<DamageNumberDisplay>();
        display->_effectsParent = engine::RectOf(parent);
    }
    void TearDown() override {
        // Reset again so that these styles do not carry over into other fixtures.
        ResourceHandler<StatusEffectsDataAsset>::ResetForTests();
        BodiesWorld::TearDown();
    }
    Health* Target(bool ai) {
        auto* health = engine::SceneObject::Create("Target")->AddComponent<Health>();
        health->SetAiMode(ai);
        health->SetMaxHealth(100.0f);
        return health;
    }
    // Popups that have gone back to the pool are filtered out, since only those in use count as
    // shown.
    static std::vector<PopupEffect*> Showing() {
        std::vector<PopupEffect*> shown;
        for (auto* effect : engine::FindAllOf<PopupEffect>())
            if (effect->IsInUse()) shown.push_back(effect);
        return shown;
    }
    DamageNumberDisplay* display = nullptr;
};

TEST_F(DamageNumberDisplayTest, APlayerSideHitShowsItsNumberInItsTypesStyle) {
    struct Case {
        DamageType type;
        float damage;
        const char* text;
        engine::Color color;
    };
    // The 2.2 case tells rounding up from rounding to nearest, which would give "2".
    for (const Case& c : {Case{DamageType::Poison, 10.0f, "10", PoisonGreen}, Case{DamageType::Electric, 2.2f, "3", ElectricYellow}}) {
        Target(false)->Damage(c.damage, "weapons.ball", c.type);
        const auto shown = Showing();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->Label()->Text(), c.text);
        EXPECT_EQ(shown[0]->Label()->GetColor(), c.color);
        // Without this the popup would still be in use in the next case, and the size check would
        // find two.
        shown[0]->ReturnToPool();
    }
}

TEST_F(DamageNumberDisplayTest, NoNumberForAPlainHitARivalTargetOrADisabledDisplay) {
    Target(false)->Damage(10.0f, "weapons.ball", DamageType::None);
    Target(true)->Damage(10.0f, "weapons.ball", DamageType::Poison);
    EXPECT_TRUE(Showing().empty());
    // The next hit matches one that does show a number in the test above, so the inactive display
    // is the only difference.
    display->GetSceneObject()->SetActive(false);
    Target(false)->Damage(10.0f, "weapons.ball", DamageType::Poison);
    EXPECT_TRUE(Showing().empty());
}

TEST_F(DamageNumberDisplayTest, TheNumberReadsRoundedUpAndShortFromAThousand) {
    struct Case {
        float amount;
        const char* text;
    };
    // Rounding comes before the choice of the short form: 999.5 becomes 1000 and reads "1K". A hit
    // of 0.2 reads "1", not "0", and 1234 keeps one decimal.
    for (const Case& c : {Case{25.0f, "25"}, Case{0.2f, "1"}, Case{999.5f, "1K"}, Case{1234.0f, "1.2K"}})
        EXPECT_EQ(DamageNumberDisplay::NumberText(c.amount), c.text) << c.amount;
}

}  // namespace
