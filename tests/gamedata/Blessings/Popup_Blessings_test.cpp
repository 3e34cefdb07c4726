// Tests of the blessings popup and its items: the stored levels held at the top level, the
// texts of an item, the rebuilt list, the feature gate, the badge, the per-frame refresh of an
// item and the menu button's active look.
#include "src/gamedata/Blessings/Popup_Blessings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/gamedata/Blessings/BlessingButtonIcon.h"
#include "src/gamedata/Blessings/BlessingItemUI.h"
#include "tests/gamedata/Blessings/MetaBonusFixture.h"
#include "tests/support/FakeLocalizationProvider.h"

namespace {

// Builds a popup scene by hand, with one template item, and compares what the listed items show
// with the blessings and levels written for the test. SetUp wires the scene; a test then writes
// its assets and stored levels, calls Show or CanReceive, and reads the results through Items and
// ItemView. Data has to be written before Show, because the items take their texts from it at that
// moment. Step advances frames, which the per-frame refresh and the removal of replaced items
// depend on.
template <class T>
T* Child(engine::SceneObject* parent, const char* name) {
    auto* object = engine::SceneObject::Create(name);
    object->GetTransform()->SetParent(parent->GetTransform(), false);
    // A SceneObject is not a component, so it is returned itself. With if constexpr the branch not
    // taken is never instantiated, so AddComponent is not asked for a SceneObject.
    if constexpr (std::is_same_v<T, engine::SceneObject>) {
        return object;
    } else {
        return object->AddComponent<T>();
    }
}

// What one listed item shows, found by the names the template gives its parts.
struct ItemView {
    explicit ItemView(engine::SceneObject* root) : root(root) {}
    template <class T>
    T* Part(const char* path) const {
        // The path is relative to the item's root and may go through a parent, as in
        // "TimeHolder/Time". It must name an existing part, since the result of Find is used at
        // once.
        return root->GetTransform()->Find(path)->GetSceneObject()->GetComponent<T>();
    }
    std::string Text(const char* path) const { return Part<engine::TextLabel>(path)->Text(); }
    bool Shown(const char* path) const { return root->GetTransform()->Find(path)->GetSceneObject()->ActiveSelf(); }

    engine::SceneObject* root;
};

class PopupBlessingsTest : public testsupport::MetaBonusTest {
protected:
    void SetUp() override {
        MetaBonusTest::SetUp();
        // The third flag opens the blessings feature; the test of the closed popup passes its
        // featureOpen there.
        WriteFeatures(true, true, true);
        WriteParameters({"attribute.damage"}, {"modifier.a", "modifier.b", "modifier.percent"});

        popupObject = engine::SceneObject::Create("Popup");
        popupObject->SetActive(false);
        popup = popupObject->AddComponent<Popup_Blessings>();
        auto* list = Child<engine::SceneObject>(popupObject, "List");
        itemsParent = list->GetTransform();

        // The template sits in the same list as the items made from it. Items therefore has to
        // leave it out, and a raw child count is one higher than the number of blessings.
        auto* item = Child<engine::SceneObject>(list, "Template");
        itemTemplate = item->AddComponent<BlessingItemUI>();
        itemTemplate->SetTitle(Child<engine::TextLabel>(item, "Title"));
        itemTemplate->SetDescription(Child<engine::TextLabel>(item, "Description"));
        itemTemplate->SetSliderProgress(Child<engine::TextLabel>(item, "Progress"));
        itemTemplate->SetLevel(Child<engine::TextLabel>(item, "Level"));
        itemTemplate->SetRunTimeText(Child<engine::TextLabel>(item, "RunTime"));
        itemTemplate->SetIcon(Child<engine::Image>(item, "Icon"));
        itemTemplate->SetSlider(Child<engine::Slider>(item, "Slider"));
        auto* activeMarker = Child<engine::SceneObject>(item, "Active");
        auto* infinity = Child<engine::SceneObject>(item, "Infinity");
        auto* timeHolder = Child<engine::SceneObject>(item, "TimeHolder");
        itemTemplate->SetActiveMarker(activeMarker);
        itemTemplate->SetInfinityMarker(infinity);
        // The active-time object is left to default to the label's parent.
        itemTemplate->SetActiveTime(Child<engine::TextLabel>(timeHolder, "Time"));
        // These parts start hidden, so a test that later finds them shown knows that setting up
        // the item turned them on.
        for (auto* hidden : {activeMarker, infinity, timeHolder}) hidden->SetActive(false);

        normalBackground = Child<engine::SceneObject>(popupObject, "Normal");
        activeBackground = Child<engine::SceneObject>(popupObject, "ActiveBackground");
        // The two backgrounds start as normal on and active off, the reverse of what the first
        // test expects after Show.
        activeBackground->SetActive(false);
        popup->SetPrefab(itemTemplate);
        popup->SetNormalBackground(normalBackground);
        popup->SetActiveBackground(activeBackground);
    }

    // The listed items, template and items on their way out left aside.
    std::vector<ItemView> Items() const {
        std::vector<ItemView> items;
        for (engine::Transform* child : itemsParent->Children()) {
            // A replaced item stays a child of the list with its destruction requested until a
            // later frame, so without this test a second Show would seem to double the list.
            if (child == itemTemplate->GetTransform() || child->GetSceneObject()->IsDestroyRequested()) continue;
            items.emplace_back(child->GetSceneObject());
        }
        return items;
    }

    static int Level(const std::string& id) { return GameData::GetBlessingsLevels().Get(id); }

    // SetUp fills these pointers anew for each test. They refer to objects of the scene, and the
    // fixture does not delete them.
    engine::SceneObject* popupObject = nullptr;
    Popup_Blessings* popup = nullptr;
    BlessingItemUI* itemTemplate = nullptr;
    engine::Transform* itemsParent = nullptr;
    engine::SceneObject* normalBackground = nullptr;
    engine::SceneObject* activeBackground = nullptr;
};

TEST_F(PopupBlessingsTest, ABlessingWithATopLevelIsShownAtItsTopLevel) {
    WriteBlessings({Blessing("blessing.top", 10, 0.5f, 3, "Deals [Value] more", "Sprites/top", "Top")}, 5, 1830.0f);
    // The stored level 1 lies below the top level 3, so the 3 expected after Show proves that Show
    // raised it and wrote it back.
    GameData::GetBlessingsLevels()["blessing.top"] = 1;

    popup->Show(false);

    EXPECT_EQ(Level("blessing.top"), 3);
    EXPECT_EQ(GameData::GetBlessingsProgress().Get("blessing.top"), 0);
    const auto items = Items();
    ASSERT_EQ(items.size(), 1u);
    const ItemView& item = items[0];
    EXPECT_TRUE(item.root->ActiveSelf());
    // Levels are stored from zero and shown one higher: stored 3 reads "4", and in the next test
    // stored -2 reads "-1".
    EXPECT_EQ(item.Text("Level"), "4");
    // The expected 25 is 10 * (1 + 0.5 * 3): base value 10, step 0.5 and level 3.
    EXPECT_EQ(item.Text("Description"), "Deals 25 more");
    EXPECT_EQ(item.Text("Progress"), "MAX");
    EXPECT_FLOAT_EQ(item.Part<engine::Slider>("Slider")->Value(), 1.0f);
    // 1830 s is 30.5 minutes, shown whole.
    EXPECT_EQ(item.Text("RunTime"), "30m");
    // Rounding down touches only the text; the item itself keeps the full 1830 seconds.
    EXPECT_FLOAT_EQ(item.root->GetComponent<BlessingItemUI>()->RunTime(), 1830.0f);
    EXPECT_EQ(item.Text("Title"), "Top");
    EXPECT_EQ(item.Part<engine::Image>("Icon")->Sprite(), "Sprites/top");
    EXPECT_TRUE(item.Part<engine::Image>("Icon")->Enabled());
    // Active without end: no time text, the markers on.
    EXPECT_EQ(item.Text("TimeHolder/Time"), "");
    // Only the label is switched off. Its parent stays on, and that matters: a hidden TimeHolder
    // is what makes an item set itself up again.
    EXPECT_FALSE(item.Part<engine::TextLabel>("TimeHolder/Time")->Enabled());
    EXPECT_TRUE(item.Shown("TimeHolder"));
    EXPECT_TRUE(item.Shown("Active"));
    EXPECT_TRUE(item.Shown("Infinity"));

    EXPECT_FALSE(itemTemplate->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(normalBackground->ActiveSelf());
    EXPECT_TRUE(activeBackground->ActiveSelf());
    EXPECT_TRUE(popup->IsOpen());
    // Each Show that opens the popup adds one to this counter. Two calls give 2, and a refused
    // call does not even create the key.
    EXPECT_EQ(GameData::GetAchievementsQuestValues().Get("Popup_popup.blessings"), 1);
}

TEST_F(PopupBlessingsTest, ABlessingWithoutATopLevelIsStoredAtItsNegativeLevelAndShowsItsProgress) {
    // The step of 1.0 at level -2 would turn 2.5 into 2.5 * (1 - 2) = -2.5. The expected "Gain 2"
    // shows that the step is not applied at a negative level.
    WriteBlessings({Blessing("blessing.open", 2.5f, 1.0f, -2, "Gain [Value]")}, 4);
    GameData::GetBlessingsProgress()["blessing.open"] = 3;

    popup->Show(false);

    EXPECT_EQ(Level("blessing.open"), -2);
    const auto items = Items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Text("Level"), "-1");
    // The base value, floored.
    EXPECT_EQ(items[0].Text("Description"), "Gain 2");
    EXPECT_EQ(items[0].Text("Progress"), "3 / 4");
    EXPECT_FLOAT_EQ(items[0].Part<engine::Slider>("Slider")->Value(), 0.75f);
}

TEST_F(PopupBlessingsTest, ShowingTwiceLeavesOneItemPerBlessingInAssetOrder) {
    WriteBlessings({Blessing("blessing.a", 1, 0, 1, "", "", "A"), Blessing("blessing.b", 1, 0, 1, "", "", "B")});

    popup->Show(false);
    popup->Show(false);
    // The frame lets the items of the first Show go, so that the raw child count below is two
    // items plus the template.
    Step();

    const auto items = Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Text("Title"), "A");
    EXPECT_EQ(items[1].Text("Title"), "B");
    EXPECT_EQ(itemsParent->ChildCount(), 3u);  // the template stays
    EXPECT_EQ(GameData::GetAchievementsQuestValues().Get("Popup_popup.blessings"), 2);
}

TEST_F(PopupBlessingsTest, TitleIconAndSuffixFallBackToTheTranslationAndTheBlessingsModifier) {
    // The two solvers differ in Action: the expected texts carry a percent sign for the modifier
    // with Action 1 and none for the one with Action 0.
    content.WriteAsset("SolverData", "SolverData",
                       R"({"Solvers":[{"ModifierId":"modifier.percent","SolverData":{"PrimaryAttribute":"attribute.damage","Action":1}},
                                      {"ModifierId":"modifier.a","SolverData":{"PrimaryAttribute":"attribute.damage","Action":0}}]})");
    WriteBlessings({Blessing("blessing.pct", 5, 0, 0, "+[Value] damage", "", "Fallback"),
                    // An icon of its own; the suffix still follows its modifier.
                    Blessing("blessing.own", 5, 0, 0, "+[Value]", "Sprites/own"),
                    Blessing("blessing.flat", 5, 0, 0, "+[Value] and [Value]"),
                    // No solver entry and no modifier of its id: no icon to show.
                    Blessing("blessing.bare", 5, 0, 0, "+[Value]")});
    WriteBlessingSolver({{"blessing.pct", "modifier.percent"}, {"blessing.own", "modifier.percent"}, {"blessing.flat", "modifier.a"}});
    auto translations = std::make_shared<testsupport::FakeLocalizationProvider>();
    // Only blessing.own gets a translation, so blessing.pct has to fall back to the name in its
    // asset.
    translations->Add("en", "blessing.own", "Translated");
    TranslationsService::SetProvider(translations);

    popup->Show(false);

    const auto items = Items();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].Text("Title"), "Fallback");
    EXPECT_EQ(items[1].Text("Title"), "Translated");
    EXPECT_EQ(items[0].Text("Description"), "+5% damage");
    EXPECT_EQ(items[1].Text("Description"), "+5%");
    // Every [Value] in the text is replaced, not just the first.
    EXPECT_EQ(items[2].Text("Description"), "+5 and 5");
    EXPECT_EQ(items[0].Part<engine::Image>("Icon")->Sprite(), "icon/modifier.percent");
    EXPECT_EQ(items[1].Part<engine::Image>("Icon")->Sprite(), "Sprites/own");
    EXPECT_EQ(items[3].Part<engine::Image>("Icon")->Sprite(), "");
    EXPECT_FALSE(items[3].Part<engine::Image>("Icon")->Enabled());
}

TEST_F(PopupBlessingsTest, AClosedFeatureOrMissingSettingsKeepThePopupClosed) {
    struct Case {
        const char* name;
        bool featureOpen;
        bool settings;
        // Tells how far Show gets before it gives up: a closed feature leaves the template
        // untouched, while missing settings are noticed only after the template has been hidden.
        bool templateHidden;
    };
    const Case cases[] = {
        {"closed feature", false, true, false},
        {"no settings asset", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves a settings asset behind, which would give the second case the very
        // asset it has to lack.
        content.Remove("BlessingsSettings");
        Forget();
        WriteFeatures(true, true, c.featureOpen);
        WriteParameters({}, {"modifier.a"});
        if (c.settings) WriteBlessings({Blessing("blessing.a", 1, 0, 2)});
        // Switched on again for each case, so that the check below sees what this Show did and not
        // an earlier state.
        itemTemplate->GetSceneObject()->SetActive(true);

        popup->Show(true);
        EXPECT_FALSE(popup->IsOpen());
        EXPECT_TRUE(Items().empty());
        EXPECT_EQ(itemTemplate->GetSceneObject()->ActiveSelf(), !c.templateHidden);
        EXPECT_FALSE(popup->CanReceive());
        // Neither the refused Show nor CanReceive may create level entries.
        EXPECT_EQ(GameData::GetBlessingsLevels().Count(), 0);
        EXPECT_FALSE(GameData::GetAchievementsQuestValues().ContainsKey("Popup_popup.blessings"));
    }
}

TEST_F(PopupBlessingsTest, TheBadgeNeverShowsButHoldsTheStoredLevelsAtTheTop) {
    WriteBlessings({Blessing("blessing.a", 1, 0, 2), Blessing("blessing.b", 1, 0, -1)});
    GameData::GetBlessingsLevels()["blessing.a"] = 7;

    // The call is made for its side effect as well: it lowers the stored 7 to the top level 2 and
    // creates the entry of blessing.b at -1.
    EXPECT_FALSE(popup->CanReceive());

    EXPECT_EQ(Level("blessing.a"), 2);
    EXPECT_EQ(Level("blessing.b"), -1);
    EXPECT_EQ(GameData::GetBlessingsProgress().Get("blessing.b"), 0);
    // Written through to the store, as a new run reads it.
    store.Reopen();
    // Drops the levels held in memory, so that the next read has to come from the reopened store.
    GameData::ResetForTests();
    EXPECT_EQ(Level("blessing.a"), 2);
}

TEST_F(PopupBlessingsTest, AnItemWhoseTimeDisplayIsHiddenSetsItselfUpAgainAndRefreshesTheMenu) {
    WriteBlessings({Blessing("blessing.a", 1, 0, 2)});
    int refreshes = 0;
    popup->Show(false);
    Step();  // without a main menu nothing is asked
    BlessingItemUI::SetMainMenuFlagsRefresher([&refreshes] { ++refreshes; });
    Step();
    EXPECT_EQ(refreshes, 0);

    // The view is copied out of the temporary vector; its root still points to the item in the
    // scene.
    const ItemView item = Items().at(0);
    // Hiding the time display is the trigger: on its next frame the item notices it and runs Setup
    // again.
    item.root->GetTransform()->Find("TimeHolder")->GetSceneObject()->SetActive(false);
    // Level 0 is below the top level 2. The "1" expected below shows that the item's own Setup
    // takes the stored level as it is and does not raise it as Show does.
    GameData::GetBlessingsLevels()["blessing.a"] = 0;
    Step();

    EXPECT_TRUE(item.Shown("TimeHolder"));
    EXPECT_EQ(item.Text("Level"), "1");  // Setup ran again on the stored level
    EXPECT_EQ(refreshes, 1);
    Step();
    // Setup has shown the time display again, so the trigger is gone and the menu is refreshed
    // once, not every frame.
    EXPECT_EQ(refreshes, 1);
}

TEST_F(PopupBlessingsTest, AnItemForAnUnknownBlessingKeepsItsIdAndStaysAsItIs) {
    WriteBlessings({Blessing("blessing.a", 1, 0, 2)});
    auto* object = engine::SceneObject::Create("Loose");
    object->SetActive(false);
    auto* item = object->AddComponent<BlessingItemUI>();
    auto* level = Child<engine::TextLabel>(object, "Level");
    // Only the level label is wired. Its text stays empty because Setup keeps the id and then
    // stops, before it writes texts, activates the object or creates a level entry.
    item->SetLevel(level);

    item->Setup("blessing.unknown");

    EXPECT_EQ(item->BlessingId(), "blessing.unknown");
    EXPECT_EQ(level->Text(), "");
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_FALSE(GameData::GetBlessingsLevels().ContainsKey("blessing.unknown"));
}

TEST_F(PopupBlessingsTest, TheMenuButtonTakesItsActiveLookAtTheFirstFrameOnly) {
    auto* object = engine::SceneObject::Create("Button");
    auto* background = Child<engine::Image>(object, "Background");
    auto* icon = Child<engine::Image>(object, "Icon");
    background->SetSprite("Sprites/normal-bg");
    icon->SetSprite("Sprites/normal-icon");
    auto* button = object->AddComponent<BlessingButtonIcon>();
    button->SetBackground(background);
    button->SetIcon(icon);
    button->SetActiveBackground("Sprites/active-bg");
    button->SetActiveIcon("Sprites/active-icon");

    // The setters only store the active sprites; the first frame puts them on the background and
    // the icon.
    Step();
    EXPECT_EQ(background->Sprite(), "Sprites/active-bg");
    EXPECT_EQ(icon->Sprite(), "Sprites/active-icon");

    // The state never changes again, so a later look is left alone.
    icon->SetSprite("Sprites/other");
    Step(3);
    EXPECT_EQ(icon->Sprite(), "Sprites/other");
}

}  // namespace
