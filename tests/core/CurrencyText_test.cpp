// Tests of the currency widgets: the balance labels that follow a currency while enabled and
// the icon, on a headless scene with a temporary store and currencies asset.
#include "src/core/CurrencyText.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/TextLabel.h"
#include "src/core/CurrenciesData.h"
#include "src/core/CurrencyDataProvider.h"
#include "src/core/CurrencyIcon.h"
#include "src/core/CurrencyManager.h"
#include "src/core/DesignAssetRegistry.h"
#include "src/core/ResourceHandler.h"
#include "tests/support/FakeClock.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempContent.h"
#include "tests/support/TempStore.h"

namespace {

// The id has to match the one in the asset that SetUp writes.
constexpr const char* Coins = "currency.coins";

// These caches are static and outlive a test, so the fixture clears them on both sides. Without
// that, a currency or a table from an earlier test would answer here.
void ForgetEverything() {
    CurrencyManager::ResetForTests();
    DataProvider::ResetForTests();
    ResourceHandler<CurrenciesData>::ResetForTests();
    DesignAssetRegistry::ResetForTests();
}

class CurrencyWidgetTest : public testsupport::HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        // The caches go before the first lookup, since the currency table is built once and then
        // kept. Forgetting them first makes GetCurrency read the asset written below.
        ForgetEverything();
        content.WriteAsset("CurrenciesData", "CurrenciesData",
                           R"({"Currencies":[{"Id":"currency.coins","Name":"Coins","Icon":"Icons/coin"}]})");
        coins = CurrencyManager::GetCurrency(Coins);
        ASSERT_NE(coins, nullptr);
        // 12345 is large enough to be shortened, so the labels start at "12.3K".
        coins->SetValue(12345);
    }
    void TearDown() override {
        // The fixture's own reference is let go first, then the caches, and the world last, so
        // that no currency from this test is held past its end.
        coins.reset();
        ForgetEverything();
        HeadlessWorld::TearDown();
    }

    // The expected "9,999" and "12.3K" depend on the culture. These members are built before SetUp
    // and destroyed after TearDown, so the store and the content still exist while the caches are
    // forgotten.
    testsupport::CultureScope culture{"en-US"};
    testsupport::TempStore store;
    testsupport::TempContent content;
    std::shared_ptr<Currency> coins;
};

TEST_F(CurrencyWidgetTest, TextShowsTheBalanceAtOnceAndFollowsItWhileEnabled) {
    auto* object = engine::SceneObject::Create("coins label");
    auto* label = object->AddComponent<engine::TextLabel>();
    // The label is already on the object when the widget is added, and the text is expected right
    // away, without a frame step.
    object->AddComponent<CurrencyText>(Coins);
    EXPECT_EQ(label->Text(), "12.3K");

    // 12345 - 12000 = 345, which is short enough to be shown in full.
    coins->ChangeValue(-12000);
    EXPECT_EQ(label->Text(), "345");

    object->SetActive(false);
    coins->SetValue(9999);
    EXPECT_EQ(label->Text(), "345") << "a hidden label keeps no handler";

    // Enabling subscribes again, and the label catches up with the 9999 it missed without another
    // change of the balance.
    object->SetActive(true);
    EXPECT_EQ(label->Text(), "9,999");
}

TEST_F(CurrencyWidgetTest, RichTextUsesItsAuthoredLabelFirst) {
    auto* shown = engine::SceneObject::Create("shown")->AddComponent<engine::RichTextLabel>();
    auto* object = engine::SceneObject::Create("coins");
    auto* own = object->AddComponent<engine::RichTextLabel>();
    // The object has a rich text label of its own too, but the one passed in wins and the own
    // label stays untouched.
    object->AddComponent<CurrencyRichText>(Coins, shown);
    EXPECT_EQ(shown->Text(), "12.3K");
    EXPECT_EQ(own->Text(), "");
}

TEST_F(CurrencyWidgetTest, AnUnknownIdOrAMissingLabelDoesNothing) {
    auto* unknown = engine::SceneObject::Create("unknown");
    auto* label = unknown->AddComponent<engine::TextLabel>();
    // The id is looked up without a result, so there is nothing to subscribe to and the label
    // keeps its empty text.
    unknown->AddComponent<CurrencyText>("currency.unknown");
    auto* bare = engine::SceneObject::Create("bare");
    bare->AddComponent<CurrencyText>(Coins);

    coins->SetValue(5);
    EXPECT_EQ(label->Text(), "");
    // Disabling runs the leaving path of widgets that never subscribed, and enabling the bare one
    // tries again without a label. Getting through these calls is the check.
    unknown->SetActive(false);
    bare->SetActive(false);
    bare->SetActive(true);
}

TEST_F(CurrencyWidgetTest, ADestroyedLabelLeavesTheCurrency) {
    auto* object = engine::SceneObject::Create("coins label");
    object->AddComponent<engine::TextLabel>();
    object->AddComponent<CurrencyText>(Coins);
    engine::Destroy(object);
    // A frame is run so that the destruction has gone through before the balance changes.
    Step();
    coins->SetValue(1);  // would reach the freed label if it were still subscribed
    EXPECT_EQ(coins->GetValue(), 1);
}

TEST_F(CurrencyWidgetTest, ACopiedLabelFollowsOnItsOwn) {
    auto* object = engine::SceneObject::Create("coins label");
    auto* label = object->AddComponent<engine::TextLabel>();
    // The label is passed explicitly, so the copy starts from a reference to the original's label
    // and has to end up with the one on its own object.
    auto* widget = object->AddComponent<CurrencyText>(Coins, label);
    auto* copy = engine::Clone(widget);
    ASSERT_NE(copy, nullptr);
    auto* copiedLabel = copy->GetComponent<engine::TextLabel>();
    coins->SetValue(77);
    EXPECT_EQ(copiedLabel->Text(), "77") << "the copy's label, not the original's";
    // Only the original is disabled. Its label stays at 77 while the copy moves on to 78, which
    // shows that each holds its own subscription.
    object->SetActive(false);
    coins->SetValue(78);
    EXPECT_EQ(copiedLabel->Text(), "78");
    EXPECT_EQ(label->Text(), "77");
}

TEST_F(CurrencyWidgetTest, IconTakesTheCurrencysSprite) {
    auto* object = engine::SceneObject::Create("icon");
    auto* image = object->AddComponent<engine::Image>();
    object->AddComponent<CurrencyIcon>(Coins);
    EXPECT_EQ(image->Sprite(), "Icons/coin");

    auto* unknown = engine::SceneObject::Create("unknown icon");
    auto* other = unknown->AddComponent<engine::Image>();
    // A sprite set beforehand tells an untouched image from one that was cleared: an unknown id
    // must leave it as it is.
    other->SetSprite("placeholder");
    unknown->AddComponent<CurrencyIcon>("currency.unknown");
    EXPECT_EQ(other->Sprite(), "placeholder");

    engine::SceneObject::Create("no image")->AddComponent<CurrencyIcon>(Coins);  // nothing to do, no failure
}

}  // namespace
