// The skill bar in a board match with the real drag controller: a press on the bar's item and a
// drag onto a path through the pointer input spends one charge and places the skill on the path
// point; a release off the path keeps it; charges from the match; the rival's placement move.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UI.h"
#include "src/board/Skills/SkillBarBehaviour.h"
#include "src/board/Skills/SkillItemEffects.h"
#include "src/board/Skills/SkillItemUI.h"
#include "src/board/Skills/SkillObject.h"
#include "src/board/Skills/SkillsPlacementSystem.h"
#include "src/board/Skills/SkillsPointer.h"
#include "src/match/Paths/Path.h"
#include "src/match/Seams/MatchSeams.h"
#include "src/match/Paths/PathManager.h"
#include "src/match/Stats/StatsManager.h"
#include "src/gamedata/Design/Upgrades/UpgradeData.h"
#include "src/gamedata/Design/Upgrades/UpgradeSolverData.h"
#include "tests/support/DragBoardWorld.h"

namespace {

constexpr int SkillSurfaceLayer = 9;
constexpr float PathZ = 5.0f;
// Both test skills name this one template, and the rival's test clones it directly, so a change to
// its components reaches every test that places a skill.
constexpr const char* SkillTemplate = "Templates/TestSkills/Mine";

// Fixture that builds a path, a skill surface, a placement system for each side and a skill bar
// around a running match. The player's side is driven mostly through the pointer, the rival's
// through direct calls on its placement system.
class SkillBarTest : public testsupport::DragBoardWorld {
protected:
    // The assets come first, then the scene objects that load or use them, then the match, and the
    // real drag controller last. The assertions at the end are fatal, and GoogleTest skips a
    // test's body after a fatal failure in SetUp, so the tests can use bar and item without
    // checking them.
    void SetUp() override {
        DragBoardWorld::SetUp();
        // The base amount of 2 differs on purpose from the 3 charges added below: the item must
        // then show 3, which proves that the added amount counts and not the base.
        content.WriteAsset("Skills/items.test", "SkillData",
                           std::string(R"({"Id":"items.test","SkillSprite":"Sprites/Skills/mine","SkillObject":")") +
                               SkillTemplate + R"(","Stats":{"Damage":40,"BaseAmount":2,"DetectionRange":0.5,"BlastRadius":1.5}})");
        // The default gadget of the later stages, 3 charges at any level.
        content.WriteAsset("Skills/items.mine", "SkillData",
                           std::string(R"({"Id":"items.mine","SkillObject":")") + SkillTemplate +
                               R"(","Stats":{"Damage":40,"BaseAmount":3,"DetectionRange":0.5,"BlastRadius":1.5}})");
        content.WriteAsset(SkillTemplate, "SceneTemplate",
                           R"({"Name":"Mine","Components":[{"Type":"SkillObject"},{"Type":"SkillMine"}]})");
        BuildPaths();
        BuildSkillPlacement(false);
        // Only the rival's system is kept, because its test calls PlaceSkill itself; the player's
        // is reached through the bar and the drag.
        rivalSkills = BuildSkillPlacement(true);
        BuildBar();
        StartMatch(BoardTemplate(3, 3, false));
        UseRealDrag();
        Step();
        ASSERT_TRUE(bar->WasSetup());
        ASSERT_TRUE(bar->GetSkillItems().empty()) << "no gadget on the first stage";
        // The first stage leaves the bar empty, so this call has to create the item as well as
        // fill it. The tests start from these 3 charges.
        bar->AddAmountToSkill("items.test", 3);
        ASSERT_EQ(bar->GetSkillItems().size(), 1u);
        item = bar->GetSkillItems().front().Get();
        ASSERT_EQ(item->GetAmount(), 3);
    }

    // The player's path along x beside the board, and the skill surface over it.
    void BuildPaths() {
        auto* paths = engine::SceneObject::Create("Paths");
        // The root stays inactive until the two nodes, the path and the manager are all in place,
        // so that the components start with the complete path instead of an empty one.
        paths->SetActive(false);
        auto* pathObject = engine::SceneObject::Create("Path");
        pathObject->GetTransform()->SetParent(paths->GetTransform());
        for (float x : {-3.0f, 6.0f}) {
            auto* node = engine::SceneObject::Create("Node");
            node->GetTransform()->SetParent(pathObject->GetTransform());
            node->GetTransform()->SetPosition({x, 0.0f, PathZ});
        }
        pathObject->AddComponent<Path>();
        paths->AddComponent<PathManager>();
        paths->SetActive(true);
        auto* surface = engine::SceneObject::Create("SkillSurface");
        surface->SetLayer(SkillSurfaceLayer);
        // The sphere's centre lies below the path's height and its top at -2.5 + 3 = 0.5. The
        // curved top gives each hit point its own height, so a test can tell a height taken from
        // the surface from one taken from the path, which lies at 0.
        surface->GetTransform()->SetPosition({2.0f, -2.5f, PathZ});
        surface->AddComponent<testsupport::FakeSphereCollider>()->radius = 3.0f;
    }

    SkillsPlacementSystem* BuildSkillPlacement(bool rival) {
        auto* object = engine::SceneObject::Create(rival ? "RivalSkills" : "Skills");
        // Inactive while the side and the pointer are assigned, so that both are set before the
        // system starts.
        object->SetActive(false);
        auto* system = object->AddComponent<SkillsPlacementSystem>();
        system->_isAiPlayer = rival;
        // Only the player aims with a finger, so the rival's system runs without a pointer.
        if (!rival) {
            skillsPointer = engine::SceneObject::Create("SkillsPointer")->AddComponent<SkillsPointer>();
            system->_skillsPointer = skillsPointer;
        }
        object->SetActive(true);
        return system;
    }

    // The bar on its own canvas, its item template at the bottom left of the screen.
    void BuildBar(bool withEventSystem = true) {
        // Tests call this again for a fresh bar under other conditions. That replaces bar but
        // leaves item pointing at the first bar's item, and they pass false so that the scene
        // keeps a single event system.
        engine::Canvas* canvas = engine::UI::CreateCanvas("SkillCanvas");
        if (withEventSystem) engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::SceneObject* root = canvas->GetSceneObject();
        root->SetActive(false);
        bar = root->AddComponent<SkillBarBehaviour>();
        engine::SceneObject* itemObject =
            engine::UI::CreateElementAt("Item", root, {ItemLeft, ItemBottom}, {ItemSize, ItemSize});
        itemObject->AddComponent<engine::Image>();
        auto* itemTemplate = itemObject->AddComponent<SkillItemUI>();
        itemTemplate->_stackText = engine::UI::Create<engine::TextLabel>("Count", itemObject);
        // The label lies on the item, so it must let presses through to the image below it.
        itemTemplate->_stackText->SetRaycastTarget(false);
        itemObject->SetActive(false);
        bar->_skillItemTemplate = itemTemplate;
        bar->_skillLayoutNode = root->GetTransform();
        root->SetActive(true);
    }

    engine::Vector2 ScreenOfPoint(const engine::Vector3& point) const {
        const engine::Vector3 screen = camera->WorldToScreenPoint(point);
        return {screen.x, screen.y};
    }
    // Press on the item, drag onto the point, rest there a frame (the drag pointer follows the
    // finger a frame late) and lift.
    void DragSkillTo(const engine::Vector3& point) {
        Press(ItemPoint());
        MoveTo(ScreenOfPoint(point));
        Step();
        Release();
    }
    // The centre of the item's rectangle, 800 + 80 and 40 + 80, so (880, 120). It relies on the
    // bar's item lying where its template lies.
    engine::Vector2 ItemPoint() const { return {ItemLeft + ItemSize / 2.0f, ItemBottom + ItemSize / 2.0f}; }

    // Skills of both sides are returned, so a test that cares about the owner checks IsAi itself.
    static std::vector<SkillObject*> Placed() {
        std::vector<SkillObject*> placed;
        for (SkillObject* skill : engine::FindAllOf<SkillObject>(false)) placed.push_back(skill);
        return placed;
    }

    static constexpr float ItemLeft = 800.0f;
    static constexpr float ItemBottom = 40.0f;
    static constexpr float ItemSize = 160.0f;

    SkillBarBehaviour* bar = nullptr;
    SkillItemUI* item = nullptr;
    SkillsPointer* skillsPointer = nullptr;
    SkillsPlacementSystem* rivalSkills = nullptr;
};

TEST_F(SkillBarTest, ADragFromTheItemOntoThePathSpendsOneChargeAndPlacesTheSkillOnThePathPoint) {
    // Half a unit beside the path is still close enough to snap to it.
    DragSkillTo({2.0f, 0.0f, PathZ + 0.5f});

    EXPECT_EQ(item->GetAmount(), 2);
    EXPECT_EQ(item->_stackText->Text(), "2");
    const auto placed = Placed();
    ASSERT_EQ(placed.size(), 1u);
    const engine::Vector3 at = placed.front()->GetTransform()->Position();
    // Snapped x and z of the path, the height of the surface hit.
    EXPECT_NEAR(at.x, 2.0f, 1e-3f);
    EXPECT_NEAR(at.z, PathZ, 1e-3f);
    // The height is taken half a unit from the sphere's centre line, where the finger points, not
    // at the snapped point: -2.5 + sqrt(9 - 0.25) is about 0.458, against 0.5 on the line itself.
    EXPECT_NEAR(at.y, -2.5f + std::sqrt(9.0f - 0.25f), 1e-2f);
    EXPECT_FALSE(placed.front()->IsAi());
    EXPECT_EQ(QuestValue("UsedSkill"), 1);
    EXPECT_FALSE(skillsPointer->IsActive()) << "every way out switches the pointer off";
    EXPECT_EQ(bar->GetCurrentSkill(), nullptr);
}

TEST_F(SkillBarTest, AReleaseOffThePathOrAPressWithoutChargesPlacesNothingAndSpendsNothing) {
    // At 1.5 units from the path the finger is still over the sphere of radius 3, so it is the
    // distance to the path that refuses the placement, not a missed surface.
    DragSkillTo({2.0f, 0.0f, PathZ + 1.5f});
    EXPECT_EQ(item->GetAmount(), 3);
    EXPECT_TRUE(Placed().empty());
    EXPECT_FALSE(skillsPointer->IsActive());

    // Aiming again works after the reset; with the charges spent the press does nothing.
    for (int i = 0; i < 3; ++i) DragSkillTo({1.0f + i, 0.0f, PathZ});
    // The three drags at x = 1, 2 and 3 use up the 3 charges that the failed drag left untouched.
    EXPECT_EQ(item->GetAmount(), 0);
    EXPECT_EQ(Placed().size(), 3u);
    EXPECT_EQ(item->_stackText->GetColor(), SkillItemUI::NoChargesColor);
    DragSkillTo({2.0f, 0.0f, PathZ});
    EXPECT_EQ(item->GetAmount(), 0);
    EXPECT_EQ(Placed().size(), 3u);
}

TEST_F(SkillBarTest, APressDoesNothingWhileAPieceIsDraggedOrATutorialBlocks) {
    // A board piece's drag runs.
    Press({100.0f, 900.0f});
    controller->SetDrag("Sprites/icon", "", nullptr, 0, 0.0f, GamePieceLayoutSlot::None);
    MoveTo({300.0f, 900.0f});
    ASSERT_TRUE(controller->IsDragging());
    // Called directly because the finger is already down, holding the piece.
    item->BuyButton();
    EXPECT_EQ(bar->GetCurrentSkill(), nullptr);
    EXPECT_FALSE(skillsPointer->IsActive());
    Release();

    // From the menu, the shop's tutorial block holds the bar too.
    MatchSeams::Operations fromMenu;
    fromMenu.BootControllerExists = [] { return true; };
    MatchSeams::Install(fromMenu);
    // Built after the seam is installed, so this bar starts in a match that came from the menu.
    BuildBar(false);
    Step();
    bar->AddAmountToSkill("items.test", 2);
    SkillItemUI* blockedItem = bar->GetSkillItems().front().Get();
    // The item has charges throughout and only this flag changes between the two presses, so the
    // block alone explains the refusal.
    shop->blocked = true;
    blockedItem->BuyButton();
    EXPECT_EQ(bar->GetCurrentSkill(), nullptr);
    shop->blocked = false;
    blockedItem->BuyButton();
    EXPECT_NE(bar->GetCurrentSkill(), nullptr);
    bar->ResetSkillSelection();
    EXPECT_FALSE(skillsPointer->IsActive());
    // The seams are shared by the whole process, so the default is put back for the tests that
    // follow.
    MatchSeams::Install({});
}

TEST_F(SkillBarTest, ChargesFromTheMatchReachTheFirstItemAndPulseItsIcon) {
    auto* effects = engine::SceneObject::Create("SkillEffects")->AddComponent<SkillItemEffects>();
    effects->_pulsingIcon = item->GetTransform();
    bar->_skillItemEffects = effects;

    // The match names no skill; the charges go to the first item, 3 + 2 = 5.
    LevelManager::ChangeSkill(2);
    EXPECT_EQ(bar->GetSkillAmount(), 5);
    EXPECT_EQ(item->_stackText->Text(), "5");
    EXPECT_EQ(item->_stackText->GetColor(), SkillItemUI::ChargesColor);
    EXPECT_EQ(bar->GetSkillId(), "items.test");
    // The icon grows to 1.3 over 0.05 s and shrinks back over the next 0.05 s.
    for (const float expected : {1.15f, 1.3f, 1.15f, 1.0f}) {
        // Each step is half of one phase: 1 + 0.3 * 0.5 = 1.15, then the peak of 1.3, and the same
        // way back.
        Step(1, 0.025f);
        EXPECT_NEAR(item->GetTransform()->LocalScale().x, expected, 1e-3f);
    }
    EXPECT_FALSE(effects->IsPulsing());

    // Without the flights' pool a reward's charges arrive at once.
    bar->TriggerSkillEffect(2, item->GetTransform());
    EXPECT_EQ(bar->GetSkillAmount(), 7);
}

TEST_F(SkillBarTest, TheGadgetsItemStartsWithItsChargesPlusTheRunsExtraCharges) {
    content.WriteAsset("UpgradeSolverData", "UpgradeSolverData",
                       R"({"Solvers":[{"UpgradeId":"card.skill-amount","ModifierId":"modifier.skill-amount"}]})");
    // Drops a solver table that may already be loaded, so that the one just written is read.
    ResourceHandler<UpgradeSolverData>::ResetForTests();
    UpgradeData card;
    card.Id = "card.skill-amount";
    card.RarityValues = {{UpgradeRarity::Rare, 2, 0.0f}};
    StatsManager::BuyUpgrade(card, UpgradeRarity::Rare, 0.0f);
    GameData::SetStage_Current(2);  // the default gadget from the third stage on

    // The bar from SetUp was already set up on the first stage without the card, so a new one is
    // needed to pick up both the stage and the bought charges.
    BuildBar(false);
    Step();
    ASSERT_EQ(bar->GetSkillItems().size(), 1u);
    EXPECT_EQ(bar->GetSkillId(), "items.mine");
    EXPECT_EQ(bar->GetSkillAmount(), 5) << "3 of the gadget and 2 of the run";
    EXPECT_EQ(bar->GetSkillItems().front()->_stackText->Text(), "5");
    ResourceHandler<UpgradeSolverData>::ResetForTests();
}

TEST_F(SkillBarTest, TheRivalsSkillMovesToItsPointOverAFifthOfASecondWhilePaused) {
    const auto tree = engine::Assets::Load<engine::SceneTemplate>(SkillTemplate);
    auto* skill = tree->Clone(nullptr)->GetComponent<SkillObject>();
    skill->GetTransform()->SetPosition({0.0f, 0.0f, 0.0f});
    skill->InitSkill(SkillData::GetSkill("items.test"), true);
    rivalSkills->PlaceSkill(skill, {4.0f, 0.0f, 0.0f});
    EXPECT_TRUE(skill->GetSkillBase()->IsPaused());
    // Had this call been taken, the skill would end at 9 instead of the 4 checked below.
    rivalSkills->PlaceSkill(skill, {9.0f, 0.0f, 0.0f});  // ignored while the move runs

    // Two steps make 0.1 s, half of the move: x is halfway to 4, and the scale is at 1.25 before
    // it returns to 1 on arrival.
    Step(2, 0.05f);
    EXPECT_NEAR(skill->GetTransform()->Position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(skill->GetTransform()->LocalScale().x, 1.25f, 1e-3f);
    EXPECT_TRUE(skill->GetSkillBase()->IsPaused());
    Step(2, 0.05f);
    EXPECT_NEAR(skill->GetTransform()->Position().x, 4.0f, 1e-3f);
    EXPECT_NEAR(skill->GetTransform()->LocalScale().x, 1.0f, 1e-3f);
    // The pause ends only with the move, and the system is then free for another placement.
    EXPECT_FALSE(skill->GetSkillBase()->IsPaused());
    EXPECT_FALSE(rivalSkills->IsPerformingAction());
}

}  // namespace
