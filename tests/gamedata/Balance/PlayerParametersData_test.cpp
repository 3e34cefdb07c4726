// Tests of the player-parameters asset: its getters with and without the asset, its design
// checks, and the modifier and attribute icons.
#include "src/gamedata/Balance/PlayerParametersData.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "src/core/DesignAssetRegistry.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/Balance/PlayerParametersIcons.h"
#include "src/gamedata/Setup/RegisterUpgradeTypes.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempContent.h"

namespace {

// "modifier.crit-rate" stands in the list twice on purpose: the design check has to report it, and
// the icon test uses it to see which entry wins.
constexpr const char* Parameters = R"({
  "PrimaryAttributes":[{"Id":"attribute.damage","Name":"Damage","Icon":"Icons/attr-damage"}],
  "Modifiers":[{"Id":"modifier.crit-rate","Name":"Crit","Icon":"Icons/crit"},
               {"Id":"modifier.gain-percent","Name":"Gain","Icon":"Icons/gain"},
               {"Id":"modifier.crit-rate","Name":"Crit again","Icon":"Icons/crit-2"}]})";

// The loaded asset and the registry are static state that would otherwise carry over from one test
// to the next.
void Forget() {
    ResourceHandler<PlayerParametersData>::ResetForTests();
    DesignAssetRegistry::ResetForTests();
}

// Gives the icon tests a world to create scene objects in, and starts each test with no asset
// loaded and no asset file written by the fixture.
class PlayerParametersDataTest : public testsupport::HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        RegisterUpgradeAndParameterTypes();
        Forget();
    }
    void TearDown() override {
        // Tear-down mirrors the set-up: the assets go first, then the world. The content member is
        // destroyed later still, with the fixture itself.
        Forget();
        HeadlessWorld::TearDown();
    }

    testsupport::TempContent content;
};

// A missing asset gives no value at all, which callers can tell from an empty list. Nothing is
// reset between the two halves, so an earlier miss must not stop the asset from being found once
// it is written.
TEST_F(PlayerParametersDataTest, GettersGiveNoneWithoutTheAssetAndTheListsWithIt) {
    EXPECT_EQ(PlayerParametersData::GetFile(), nullptr);
    EXPECT_FALSE(PlayerParametersData::GetPrimaryAttributes().has_value());
    EXPECT_FALSE(PlayerParametersData::GetModifiers().has_value());

    content.WriteAsset("PlayerParametersData", "PlayerParametersData", Parameters);
    const auto attributes = PlayerParametersData::GetPrimaryAttributes();
    ASSERT_TRUE(attributes.has_value());
    EXPECT_EQ(*attributes, (std::vector<PrimaryAttributeData>{{"attribute.damage", "Damage", "Icons/attr-damage"}}));
    const auto modifiers = PlayerParametersData::GetModifiers();
    ASSERT_TRUE(modifiers.has_value());
    // The repeated id is kept in the list; the getter does not filter it.
    ASSERT_EQ(modifiers->size(), 3u);
    EXPECT_EQ((*modifiers)[1].Id, "modifier.gain-percent");
}

TEST_F(PlayerParametersDataTest, ValidateNamesEmptyAndRepeatedIds) {
    content.WriteAsset("PlayerParametersData", "PlayerParametersData", Parameters);
    auto file = PlayerParametersData::GetFile();
    ASSERT_NE(file, nullptr);
    // The message points at the later of the two entries, index 2, and not at the first.
    EXPECT_EQ(file->Validate(), (std::vector<std::string>{"Modifiers[2].Id: id 'modifier.crit-rate' is given twice"}));

    // Ids must differ across both lists: modifier.x is accepted as an attribute and reported when
    // it returns as a modifier. Empty names and icons bring no message.
    PlayerParametersData data;
    data.PrimaryAttributes = {{"", "Nameless", ""}, {"modifier.x", "", ""}};
    data.Modifiers = {{"modifier.x", "", ""}};
    EXPECT_EQ(data.Validate(), (std::vector<std::string>{"PrimaryAttributes[0].Id: empty id",
                                                         "Modifiers[0].Id: id 'modifier.x' is given twice"}));
}

TEST_F(PlayerParametersDataTest, IconsShowTheLastMatchingEntryAndOtherwiseStayAsTheyAre) {
    // The starting sprite is a known text, so an icon that changes nothing can be told from one
    // that sets a sprite.
    auto placeholder = [](const char* name) {
        auto* image = engine::SceneObject::Create(name)->AddComponent<engine::Image>();
        image->SetSprite("placeholder");
        return image;
    };

    // Without the asset nothing changes.
    auto* early = placeholder("early");
    // The sprite is checked right after the component is added, here and below, so the icon has to
    // act at that moment without a frame passing.
    early->GetSceneObject()->AddComponent<ModifierIcon>("modifier.gain-percent");
    EXPECT_EQ(early->Sprite(), "placeholder");

    content.WriteAsset("PlayerParametersData", "PlayerParametersData", Parameters);
    auto* crit = placeholder("crit");
    crit->GetSceneObject()->AddComponent<ModifierIcon>("modifier.crit-rate");
    // Two entries match this id, and the later one supplies the icon.
    EXPECT_EQ(crit->Sprite(), "Icons/crit-2");

    auto* unknown = placeholder("unknown");
    // An id that is not in the list must leave the sprite alone and not clear it.
    unknown->GetSceneObject()->AddComponent<ModifierIcon>("modifier.unknown");
    EXPECT_EQ(unknown->Sprite(), "placeholder");

    // An image set by hand is used instead of the object's own.
    auto* own = placeholder("own");
    auto* target = placeholder("target");
    own->GetSceneObject()->AddComponent<PrimaryAttributeIcon>("attribute.damage", target);
    EXPECT_EQ(target->Sprite(), "Icons/attr-damage");
    EXPECT_EQ(own->Sprite(), "placeholder");

    // The modifier icon does not look among the attributes.
    auto* wrongList = placeholder("wrong list");
    wrongList->GetSceneObject()->AddComponent<ModifierIcon>("attribute.damage");
    EXPECT_EQ(wrongList->Sprite(), "placeholder");

    // There is no image to show the icon on. Nothing can be compared here; the call just has to
    // return normally.
    engine::SceneObject::Create("no image")->AddComponent<ModifierIcon>("modifier.crit-rate");
}

}  // namespace
