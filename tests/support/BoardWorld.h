// A headless match for the board's tests: the real match controller set up from a test stage
// whose board template is a square grid of cells one unit apart (so that every cell has crisp
// neighbours in all eight directions), small fake towers that record what the board asks of
// them, fakes of the drag controller, sell button, shop and rival, and helpers that drive the
// board's own drag and drop operations the way the drag controller and the shop do.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/templates/SceneTemplate.h"
#include "engine/render/Camera.h"
#include "engine/templates/TemplateTypes.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "src/board/Grid/CellBehaviour.h"
#include "src/board/Grid/GridPointer.h"
#include "src/board/Links/BoardLinks.h"
#include "src/board/Links/FocusTarget.h"
#include "src/board/Links/PieceTower.h"
#include "src/board/Pieces/DragGamePieceObject.h"
#include "src/board/Pieces/GamePieceObject.h"
#include "src/board/Pieces/HeroPieceObject.h"
#include "src/board/Placement/PlacementSystem.h"
#include "src/core/ResourceHandler.h"
#include "src/core/ResourcesHandler.h"
#include "src/gamedata/Design/Pieces/SkillData.h"
#include "src/gamedata/Design/Levels/Stages.h"
#include "src/gamedata/Design/Pieces/CharacterData.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/match/Analytics/GameplayAnalytics.h"
#include "src/match/Analytics/GameplayQuestsUpdater.h"
#include "src/match/Health/Health.h"
#include "src/match/Health/HealthOwner.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Seams/MatchSeams.h"
#include "src/match/Stats/StatsManager.h"
#include "src/services/Mobile/GameManager.h"
#include "tests/support/FakeWorldRaycaster.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempContent.h"
#include "tests/support/TempStore.h"

namespace testsupport {

// A tower that records the board's calls. kind: 0 ranged weapon, 1 weapon without range,
// 2 a tower that is no weapon.
class FakePieceTower : public engine::Component, public PieceTower, public MatchLinks::ITower {
public:
    int kind = 0;
    float range = 2.5f;

    std::shared_ptr<GamePieceData> data;
    engine::Ref<GamePieceObject> piece;
    int level = -1;
    int setLevelCalls = 0;
    bool paused = false;
    int pauseCalls = 0;
    int metaLevel = 0;
    int resetTargets = 0;
    bool rival = false;
    std::vector<engine::Ref<LinkedSupportLink>> supports;
    int supportUpdates = 0;

    void SetData(std::shared_ptr<GamePieceData> towerData) override { data = std::move(towerData); }
    void Setup(GamePieceObject& owner) override {
        piece = &owner;
        rival = owner.IsAiGamePiece();
    }
    void SetLevel(int towerLevel) override {
        level = towerLevel;
        ++setLevelCalls;
    }
    void SetPause(bool pause) override {
        paused = pause;
        ++pauseCalls;
    }
    bool IsPaused() const override { return paused; }
    void OverrideMetaLevel(int value) override { metaLevel = value; }
    int GetMetaLevel() const override { return metaLevel; }
    bool IsWeapon() const override { return kind != 2; }
    bool IsRangedWeapon() const override { return kind == 0; }
    void ResetTarget() override { ++resetTargets; }
    float GetRange() const override { return range; }
    void UpdateSupportTowers(const std::vector<engine::Ref<LinkedSupportLink>>& list) override {
        supports = list;
        ++supportUpdates;
    }
    bool IsRivalTower() const override { return rival; }

    // The design ids of the supports last handed in, in order.
    std::vector<std::string> SupportIds() const {
        std::vector<std::string> ids;
        for (const auto& support : supports) ids.push_back(support ? support->GetDesignId() : "(gone)");
        return ids;
    }
};

class FakeSupportTower : public FakePieceTower, public LinkedSupportLink {
public:
    FakeSupportTower() { kind = 2; }
    float damagePer = 0.0f;
    float ratePer = 0.0f;
    float rangePer = 0.0f;
    int groupId = -1;
    float groupDamage = 0.0f;
    float groupRate = 0.0f;
    float groupRange = 0.0f;
    std::vector<engine::Vector3> links;
    int linkResets = 0;

    LinkedSupportLink* AsLinkedSupport() override { return this; }
    int GetLinkedGroupId() const override { return groupId; }
    void SetLinkedGroupId(int id) override { groupId = id; }
    float DamagePer() const override { return damagePer; }
    float RatePer() const override { return ratePer; }
    float RangePer() const override { return rangePer; }
    void SetGroupValues(float damage, float rate, float rangeValue) override {
        groupDamage = damage;
        groupRate = rate;
        groupRange = rangeValue;
    }
    float GroupDamage() const override { return groupDamage; }
    float GroupRate() const override { return groupRate; }
    float GroupRange() const override { return groupRange; }
    void SetLink(const engine::Vector3& worldPosition) override { links.push_back(worldPosition); }
    void ResetLinks() override {
        links.clear();
        ++linkResets;
    }
    const std::string& GetDesignId() const override {
        static const std::string none;
        return data ? data->Id : none;
    }
};

inline void DescribeFakePieceTower(engine::TemplateFields<FakePieceTower>& fields) {
    fields.Add("kind", &FakePieceTower::kind).Add("range", &FakePieceTower::range);
}
inline void DescribeFakeSupportTower(engine::TemplateFields<FakeSupportTower>& fields) {
    fields.Inherit<FakePieceTower>().Add("damagePer", &FakeSupportTower::damagePer);
}

// The drag controller as the board sees it; the test moves it through its states.
class FakeDragControl : public engine::Component, public BoardLinks::IDragControl {
public:
    bool dragging = false;
    engine::Vector2 pointer{0.0f, 0.0f};
    struct Armed {
        std::string icon;
        std::string background;
        engine::Ref<DragObject> draggedObject;
        int level = -1;
        float range = -1.0f;
        GamePieceLayoutSlot layout = GamePieceLayoutSlot::None;
    };
    std::vector<Armed> armed;

    bool IsDragging() const override { return dragging; }
    void SetDrag(const std::string& icon, const std::string& background, DragObject* draggedObject, int level,
                 float rangeValue, GamePieceLayoutSlot layout) override {
        armed.push_back(Armed{icon, background, draggedObject, level, rangeValue, layout});
    }
    engine::Vector2 GetDragPointer() const override { return pointer; }
    engine::AtomicEvent<>& OnStartDragging() override { return _start; }
    engine::AtomicEvent<>& OnCancelDragging() override { return _cancel; }
    engine::AtomicEvent<>& OnFinishedDragging() override { return _finish; }

    // The pointer moved far enough: the armed drag runs and its visual hides.
    void Begin() {
        dragging = true;
        _start.Raise();
        if (!armed.empty() && armed.back().draggedObject) armed.back().draggedObject->SetDragState(true);
    }
    // The pointer was lifted: IsDragging is already false while the finish handlers run.
    void Finish() {
        if (!armed.empty() && armed.back().draggedObject) armed.back().draggedObject->SetDragState(false);
        dragging = false;
        _finish.Raise();
    }
    // Released without travel.
    void Cancel() { _cancel.Raise(); }

private:
    engine::AtomicEvent<> _start;
    engine::AtomicEvent<> _cancel;
    engine::AtomicEvent<> _finish;
};

// The sell button: it subscribes at the board's set-up, before any board drag, and sells the
// dragged piece when the drag ends over it.
class FakeRefundButton : public engine::Component, public BoardLinks::IRefundButton {
public:
    engine::Ref<PlacementSystem> board;
    int shown = 0;
    bool entered = false;

    void Setup(PlacementSystem& placementSystem) override {
        board = &placementSystem;
        if (auto* drag = BoardLinks::DragControl()) {
            engine::Ref<FakeRefundButton> self(this);
            drag->OnFinishedDragging().Add([self] {
                FakeRefundButton* button = self.Get();
                if (!button || !button->entered) return;
                button->entered = false;
                if (PlacementSystem* owner = button->board.Get()) owner->RefundObject();
            });
        }
    }
    void DisplayButton() override {
        if (board && board->CanRefund()) ++shown;
    }
    engine::Transform* GetRect() const override { return GetTransform(); }
};

inline const bool fakeTowersRegistered =
    engine::TemplateTypes::Register<FakePieceTower>("FakePieceTower", &DescribeFakePieceTower) &&
    engine::TemplateTypes::Register<FakeSupportTower>("FakeSupportTower", &DescribeFakeSupportTower);

class FakeShopGate : public engine::Component, public BoardLinks::IShopGate {
public:
    bool blocked = false;
    bool IsActionBlocked() const override { return blocked; }
};

class FakeRival : public engine::Component, public BoardLinks::IRivalPlayer {
public:
    int heroLevel = 0;
    std::vector<CellBehaviour*> cells;
    std::vector<engine::Ref<GamePieceObject>> towers;
    int removed = 0;

    void Init(const std::vector<CellBehaviour*>& boardCells) override { cells = boardCells; }
    void AddTower(GamePieceObject& piece) override { towers.emplace_back(&piece); }
    void RemoveTower(GamePieceObject& piece) override {
        ++removed;
        std::erase_if(towers, [&piece](const engine::Ref<GamePieceObject>& entry) { return entry.Get() == &piece; });
    }
    int GetHeroLevel() const override { return heroLevel; }
};

inline void DescribeFakeRival(engine::TemplateFields<FakeRival>& fields) { fields.Add("heroLevel", &FakeRival::heroLevel); }
inline const bool fakeRivalRegistered = engine::TemplateTypes::Register<FakeRival>("FakeRival", &DescribeFakeRival);

// A cell object for the focus and blocking tests: an owner with a health.
class FakeCellObject : public engine::Component, public IHealthOwner {
public:
    engine::Ref<Health> health;
    Health* GetHealth() const override { return health.Get(); }
    StatusEffectsSolver* GetStatusEffectsSolver() const override { return nullptr; }
    bool IsAi() const override { return false; }
};

class BoardWorld : public HeadlessWorld {
public:
    static constexpr int CellLayer = 8;
    static constexpr const char* RangedTemplate = "Templates/TestPieces/Ranged";
    static constexpr const char* SupportTemplate = "Templates/TestPieces/Support";
    static constexpr const char* HeroTemplate = "Templates/TestPieces/Hero";

protected:
    struct InstalledHooks {
        decltype(BoardLinks::Hooks::CreateInteractable) createInteractable = BoardLinks::Hooks::CreateInteractable;
        decltype(BoardLinks::Hooks::PlayerMergeTowerAction) mergeTower = BoardLinks::Hooks::PlayerMergeTowerAction;
        decltype(BoardLinks::Hooks::PlayerMovedTowersAction) movedTowers = BoardLinks::Hooks::PlayerMovedTowersAction;
    } installedHooks;

    BoardWorld() {
        GameData::ResetForTests();
        engine::Input::Reset();
        engine::Screen::Reset();
    }
    ~BoardWorld() override {
        GameData::ResetForTests();
        Mobile::GameManager::ResetForTests();
        MatchSeams::Install({});
        GameplayAnalytics::Clear();
        GameData::StageMode_Selected = StageMode::Normal;
        GameData::Multiplayer_Mode = -1;
        engine::Input::Reset();
        engine::Screen::Reset();
        // Back to what the libraries installed when they loaded: a later test in the same
        // process plays the real game, which needs them.
        BoardLinks::Hooks::CreateInteractable = installedHooks.createInteractable;
        BoardLinks::Hooks::PlayerMergeTowerAction = installedHooks.mergeTower;
        BoardLinks::Hooks::PlayerMovedTowersAction = installedHooks.movedTowers;
    }

    void SetUp() override {
        HeadlessWorld::SetUp();
        (void)fakeTowersRegistered;
        (void)fakeRivalRegistered;
        GameDataSetup::RegisterAssetTypes();
        GameDataSetup::InstallHooks();
        ResourceHandler<Stages>::ResetForTests();
        ResourcesHandler<GamePieceData>::ResetForTests();
        ResourcesHandler<SkillData>::ResetForTests();
        Mobile::GameManager::MarkLoadedForTests();
        content.WriteAsset(RangedTemplate, "SceneTemplate", PieceTemplate("FakePieceTower", false));
        content.WriteAsset(SupportTemplate, "SceneTemplate", PieceTemplate("FakeSupportTower", false));
        content.WriteAsset(HeroTemplate, "SceneTemplate", PieceTemplate("FakePieceTower", true));
    }

    void TearDown() override {
        ResourceHandler<Stages>::ResetForTests();
        ResourcesHandler<GamePieceData>::ResetForTests();
        ResourcesHandler<SkillData>::ResetForTests();
        engine::Runtime::Reset();
        HeadlessWorld::TearDown();
    }

    // A piece template: the piece, its tower (a hero carries a second, its special weapon), a
    // drag visual over a visuals child and nine link anchors.
    static std::string PieceTemplate(const std::string& towerType, bool hero) {
        std::string anchors;
        for (int i = 0; i < 9; ++i) anchors += std::string(i ? "," : "") + "\"a" + std::to_string(i) + "\"";
        std::string children = R"({"Name":"Visuals","Id":"visuals"})";
        for (int i = 0; i < 9; ++i) {
            children += R"(,{"Name":"Anchor)" + std::to_string(i) + R"(","Id":"a)" + std::to_string(i) +
                        R"(","Position":{"x":)" + std::to_string(0.1 * i) + R"(,"y":0,"z":0}})";
        }
        const std::string piece = hero ? "HeroPieceObject" : "GamePieceObject";
        std::string components = R"({"Type":")" + piece + R"(","Fields":{"_dragObject":"drag","_tower":"tower","_linkPositions":[)" +
                                 anchors + R"(]}},{"Type":")" + towerType + R"(","Id":"tower"})";
        if (hero) components += R"(,{"Type":"FakePieceTower","Id":"special","Fields":{"kind":0,"range":4.0}})";
        components += R"(,{"Type":"DragGamePieceObject","Id":"drag","Fields":{"_visualsParent":"visuals"}})";
        return R"({"Name":"Piece","Components":[)" + components + R"(],"Children":[)" + children + "]}";
    }

    // A tower design asset; levels = stats rows (0 allowed), ultimates = the JSON of its
    // UltimateUpgrades array.
    std::shared_ptr<GamePieceData> Tower(const std::string& id, int levels, int layout = 0,
                                         const std::string& templatePath = RangedTemplate,
                                         const std::string& ultimates = "[]", int price = 10) {
        std::string stats;
        for (int i = 0; i < levels; ++i) stats += std::string(i ? "," : "") + R"({"Damage":1,"Range":2,"FireRate":1})";
        std::string sprites;
        for (int i = 0; i < std::max(levels, 1); ++i) {
            sprites += std::string(i ? "," : "") + "\"Sprites/" + id + "_" + std::to_string(i) + "\"";
        }
        content.WriteAsset("GamePieces/" + id, "GamePieceData",
                           R"({"Id":")" + id + R"(","IsWeapon":true,"Layout":)" + std::to_string(layout) +
                               R"(,"Price":)" + std::to_string(price) + R"(,"GamePieceObject":")" + templatePath +
                               R"(","Stats":[)" + stats + R"(],"LevelSprites":[)" + sprites +
                               R"(],"BackgroundSprites":[)" + sprites + R"(],"ShopSprite":"Sprites/)" + id +
                               R"(_shop","UltimateUpgrades":)" + ultimates + "}",
                           {"AutoLoad"});
        ResourcesHandler<GamePieceData>::ResetForTests();
        ResourcesHandler<SkillData>::ResetForTests();
        return GamePieceData::GetPiece(id);
    }

    // The JSON of one ultimate form for Tower's ultimates.
    static std::string Ultimate(const std::string& id, int layout = 0, int unlockStage = 0) {
        return R"({"Id":")" + id + R"(","UltimateTower":true,"IsWeapon":true,"UnlockStage":)" + std::to_string(unlockStage) +
               R"(,"Layout":)" + std::to_string(layout) + R"(,"GamePieceObject":")" + RangedTemplate +
               R"(","Stats":[{"Damage":5,"Range":3,"FireRate":1}],"LevelSprites":["Sprites/)" + id +
               R"("],"BackgroundSprites":["Sprites/)" + id + R"(_bg"]})";
    }

    // The board template: columns x rows cells at (x, 0, z) = (column, row), one unit apart,
    // each on the cell layer with a sphere the pointer's ray finds, and a tint per status.
    static std::string BoardTemplate(int columns, int rows, bool rival, const std::string& extraCellFields = "") {
        std::string cells;
        const std::string prefix = rival ? "r" : "p";
        for (int c = 0; c < columns; ++c) {
            for (int r = 0; r < rows; ++r) {
                if (!cells.empty()) cells += ",";
                cells += R"({"Name":"Cell_)" + std::to_string(c) + "_" + std::to_string(r) + R"(","Layer":8,"Position":{"x":)" +
                         std::to_string(c) + R"(,"y":0,"z":)" + std::to_string(r) +
                         R"(},"Components":[{"Type":"SpriteRenderer","Id":"sprite)" + prefix + std::to_string(c) + "_" +
                         std::to_string(r) + R"("},{"Type":"CellBehaviour","Fields":{"_spriteRenderer":"sprite)" + prefix +
                         std::to_string(c) + "_" + std::to_string(r) +
                         R"(","_indicators":[{"r":1,"g":1,"b":1,"a":1},{"r":0,"g":1,"b":0,"a":1},{"r":0,"g":0,"b":1,"a":1},{"r":1,"g":0,"b":0,"a":1}])" +
                         extraCellFields + R"(}}]})";
            }
        }
        const std::string components = rival ? R"({"Type":"PlacementSystem","Fields":{"_isAiPlayer":true}},{"Type":"FakeRival"})"
                                             : R"({"Type":"PlacementSystem"})";
        return R"({"Name":")" + std::string(rival ? "RivalBoard" : "PlayerBoard") + R"(","Position":{"x":0,"y":0,"z":)" +
               (rival ? "20" : "0") + R"(},"Components":[)" + components + R"(],"Children":[)" + cells + "]}";
    }

    // Starts a match on a stage whose board is the given template; the controller, the fakes
    // and the pointer exist before the board sets itself up on the first frame.
    // pvp: the stage is also the PvP stage and the match is a PvP match (its waves loop).
    void StartMatch(const std::string& boardTemplate, int startCoins = 100, float sellFactor = 1.0f, bool pvp = false) {
        content.WriteAsset("Templates/TestBoard", "SceneTemplate", R"({"Name":"Board","Children":[)" + boardTemplate + "]}");
        content.WriteAsset("Levels/L0", "LevelData",
                           R"({"PlayerHealth":10,"PlayerStartCoins":)" + std::to_string(startCoins) +
                               R"(,"LevelTemplate":"Templates/TestBoard","Waves":[{"Enemies":[]}]})");
        content.WriteAsset("Stages", "Stages",
                           pvp ? R"({"StagesInformation":[{"LevelData":"Levels/L0"}],"MultiplayerStagesInformation":[{"LevelData":"Levels/L0"}]})"
                               : R"({"StagesInformation":[{"LevelData":"Levels/L0"}]})");
        if (pvp) GameData::Multiplayer_Mode = 0;
        ResourceHandler<Stages>::ResetForTests();
        GameData::SetStage_Selected(0);

        engine::SceneObject* cameraObject = engine::SceneObject::Create("Main Camera");
        cameraObject->SetTag(engine::Camera::MainCameraTag);
        cameraObject->GetTransform()->SetPosition({0, 10, 0});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->LookDown();
        camera->SetOrthographicSize(8.0f);  // 120 pixels a world unit on the 1080 x 1920 screen

        drag = engine::SceneObject::Create("Drag")->AddComponent<FakeDragControl>();
        refund = engine::SceneObject::Create("Refund")->AddComponent<FakeRefundButton>();
        shop = engine::SceneObject::Create("Shop")->AddComponent<FakeShopGate>();
        pointer = engine::SceneObject::Create("GridPointer")->AddComponent<GridPointer>();

        auto* object = engine::SceneObject::Create("LevelManager");
        object->SetActive(false);
        quests = object->AddComponent<GameplayQuestsUpdater>();
        object->AddComponent<StatsManager>();
        level = object->AddComponent<LevelManager>();
        level->_sellFactor = sellFactor;
        level->_enemiesParent = engine::SceneObject::Create("Enemies")->GetTransform();
        level->_aiEnemiesParent = engine::SceneObject::Create("AIEnemies")->GetTransform();
        object->SetActive(true);
        Step();
        for (PlacementSystem* found : engine::FindAllOf<PlacementSystem>(true)) {
            (found->IsAiPlayer() ? rivalBoard : board) = found;
        }
    }

    // The cell at (column, row) of a board.
    static CellBehaviour* Cell(PlacementSystem* owner, int column, int row) {
        const std::string name = "Cell_" + std::to_string(column) + "_" + std::to_string(row);
        for (CellBehaviour* cell : owner->GetCells()) {
            if (cell->GetSceneObject()->Name() == name) return cell;
        }
        return nullptr;
    }
    CellBehaviour* Cell(int column, int row) const { return Cell(board, column, row); }

    static FakePieceTower* TowerOf(const GamePieceObject* piece) {
        return piece ? dynamic_cast<FakePieceTower*>(piece->GetTower()) : nullptr;
    }
    static FakeSupportTower* SupportOf(const GamePieceObject* piece) {
        return piece ? dynamic_cast<FakeSupportTower*>(piece->GetTower()) : nullptr;
    }

    // The shop's purchase as it hands the piece to the board: no drag origin, the tower's
    // footprint, the drop over a cell; the piece is created only when the board's drop test
    // holds, then charged and released. Returns the new piece (none when nothing was bought).
    GamePieceObject* Buy(const std::shared_ptr<GamePieceData>& data, CellBehaviour* cell, int price = 0) {
        board->SetMouseDown(nullptr);
        board->SetMouseCenter(nullptr);
        board->SetCurrentLayout(data->Layout);
        board->ClearSelected();
        drag->dragging = true;
        board->SetCurrentMouseOver(cell);
        drag->dragging = false;
        if (!board->CanPlace(data->Id, 0, data->Layout)) {
            board->ResetCurrentDragObject();
            return nullptr;
        }
        const auto tree = engine::Assets::Load<engine::SceneTemplate>(data->GamePieceObject);
        auto* piece = tree->Clone(nullptr)->GetComponent<GamePieceObject>();
        piece->InitGamePiece(data, board);
        board->SetCurrentDragObject(piece);
        LevelManager::AddTower(TowerOf(piece));
        LevelManager::ChangeCash(-price);
        piece->SetPriceTag(price);
        board->ReleaseDrag();
        return piece;
    }

    // A board drag as the drag controller and the cells run it: press on the cell, the drag
    // starts, the pointer enters the target cell (none: it leaves the cells), the drag ends.
    void DragPiece(CellBehaviour* from, CellBehaviour* to, bool overSellButton = false) {
        from->TriggerDown();
        drag->Begin();
        board->ClearSelection();
        if (to) to->TriggerEnter();
        refund->entered = overSellButton;
        drag->Finish();
        Step();  // removals take effect at the end of the frame
    }

    int QuestValue(const std::string& key) const {
        for (const auto& [name, value] : quests->Values()) {
            if (name == key) return value;
        }
        return 0;
    }

    TempStore store;
    TempContent content;
    FakeWorldScope world;
    engine::Camera* camera = nullptr;
    FakeDragControl* drag = nullptr;
    FakeRefundButton* refund = nullptr;
    FakeShopGate* shop = nullptr;
    GridPointer* pointer = nullptr;
    GameplayQuestsUpdater* quests = nullptr;
    LevelManager* level = nullptr;
    PlacementSystem* board = nullptr;
    PlacementSystem* rivalBoard = nullptr;
};

}  // namespace testsupport
