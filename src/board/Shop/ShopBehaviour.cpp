// The in-match shop: set-up from the loadout, prices with their growth, discounts and
// override, the purchase drag and the purchase on release, the random-weapons re-roll, the
// first-stage cover and the tutorials' action block.
#include "src/board/Shop/ShopBehaviour.h"

#include <algorithm>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "engine/templates/SceneTemplate.h"
#include "engine/templates/TemplateTypes.h"
#include "engine/ui/RectNode.h"
#include "src/board/Grid/CellBehaviour.h"
#include "src/board/Links/PieceTower.h"
#include "src/board/Pieces/GamePieceObject.h"
#include "src/board/Placement/PlacementSystem.h"
#include "src/board/Shop/ShopItemUI.h"
#include "src/core/BetterRandom.h"
#include "src/core/Input/ClickInput.h"
#include "src/gamedata/ABTests/ABShortcuts.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Seams/MatchSeams.h"
#include "src/match/Stats/StatsManager.h"
#include "src/services/Haptics/HapticsManager.h"
#include "src/services/Mobile/GameManager.h"

namespace {

// The locked slot's price colour.
constexpr engine::Color LockedPriceColor{1.0f, 0.0f, 0.0f, 1.0f};

// Tells whether the board used the piece up during a release, as a merge can do. The flags are
// read from the piece itself, so the question must be asked before a requested destruction is
// carried out.
bool Gone(const GamePieceObject* piece) {
    return !piece || piece->IsDestroyRequested() || piece->GetSceneObject()->IsDestroyRequested();
}

}  // namespace

// The four copied fields are the same ones listed in the template fields at the end; a new
// authored value has to be added in both places. The drag subscription ids stay 0 in a copy, so
// destroying it can't remove the original's subscriptions.
ShopBehaviour::ShopBehaviour(const ShopBehaviour& other)
    : engine::Component(other),
      MatchLinks::IShop(other),
      BoardLinks::IShopGate(other),
      _shopItemUITemplate(other._shopItemUITemplate),
      _shopLayoutNode(other._shopLayoutNode),
      _priceIncreaseMethod(other._priceIncreaseMethod),
      _increaseFactor(other._increaseFactor) {}

// ---- set-up ----

void ShopBehaviour::Update() {
    // Set-up is tried again each frame until it succeeds. A discount change flagged before then
    // stays flagged, and is read in the first frame after set-up, when there are slots to apply it
    // to.
    if (!_wasSetup) {
        TrySetup();
        return;
    }
    if (_modifiedDiscount) _ReadDiscounts();
}

void ShopBehaviour::TrySetup() {
    if (_wasSetup || !Mobile::GameManager::IsLoaded()) return;
    PlacementSystem* board = nullptr;
    for (PlacementSystem* found : engine::FindAllOf<PlacementSystem>(true)) {
        if (!found->IsAiPlayer()) {
            board = found;
            break;
        }
    }
    // Leaving before _wasSetup is set keeps the retry alive until the player's board turns up.
    if (!board) return;
    _placementSystem = board;
    _wasSetup = true;
    _gamePiecesParent = board->GetTransform();
    _stageMode = GameData::StageMode_Selected;
    // Without the boot controller the shop runs freely: no tutorials are looked up, no slot is
    // locked and IsActionBlocked never blocks once set-up is done.
    _gameManager = MatchSeams::BootControllerExists();
    if (_gameManager) _FindTutorials();
    // Both the chosen stage and the reached stage must be 0, so replaying the first stage later
    // leaves the cover logic in AfterUpdate off.
    _tutorialCheck = GameData::Stage_Selected() == 0 && GameData::Stage_Current() == 0;
    _SetupShop();
    // A preview still gets its slots and prices; just the row that holds them is hidden.
    if (_stageMode == StageMode::Preview) {
        if (engine::Transform* row = _shopLayoutNode.Get()) row->GetSceneObject()->SetActive(false);
    }
}

// Fills the tutorial array by enum position, and kinds not looked up for the stage stay empty. The
// short flow moves the skills tutorial one stage forward: with it, stage 1 looks up Destructible
// and Skills and stage 2 nothing; without it, stage 1 looks up Destructible and stage 2 Skills.
void ShopBehaviour::_FindTutorials() {
    if (!Hooks::FindTutorial) return;
    auto find = [this](Tutorial kind) { _tutorials[static_cast<std::size_t>(kind)] = Hooks::FindTutorial(kind); };
    switch (GameData::Stage_Selected()) {
        case 0:
            find(Tutorial::FirstTower);
            find(Tutorial::FirstTowerUpgrade);
            find(Tutorial::SecondTower);
            find(Tutorial::MoveTower);
            break;
        case 1:
            find(Tutorial::Destructible);
            if (ABShortcuts::ShortFlowStages()) find(Tutorial::Skills);
            break;
        case 2:
            if (!ABShortcuts::ShortFlowStages()) find(Tutorial::Skills);
            break;
        default:
            break;
    }
}

ShopBehaviour::ITutorial* ShopBehaviour::_Tutorial(Tutorial tutorial) const {
    return _tutorials[static_cast<std::size_t>(tutorial)].Get();
}

std::vector<std::shared_ptr<GamePieceData>> ShopBehaviour::GetLoadOutItems() {
    std::vector<std::shared_ptr<GamePieceData>> items;
    const auto& loadout = GameData::GetWeaponsLoadout();
    // The cut to four comes before unknown ids are dropped, so a dropped id is not replaced by a
    // later one. With five ids of which the second has no piece, the shop offers the first, third
    // and fourth.
    const int count = std::min(loadout.Count(), MaxSlots);
    for (int i = 0; i < count; ++i) {
        if (auto piece = GamePieceData::GetPiece(loadout.Get(i))) items.push_back(std::move(piece));
    }
    return items;
}

void ShopBehaviour::_SetupShop() {
    const auto items = GetLoadOutItems();
    _shopItems.clear();
    // The modifiers run parallel to _shopItems: index i means the same slot in both, and in the
    // slot discounts. The loop below must therefore add exactly one slot for each item, in order.
    _priceSlotModifier.assign(items.size(), 1.0f);
    const ShopItemUI* slotTemplate = _shopItemUITemplate.Get();
    engine::Transform* row = _shopLayoutNode.Get();
    if (!slotTemplate || !row) {
        if (!items.empty()) engine::Console::Error("[ShopBehaviour] No slot template or slot row; the shop stays empty.");
        return;
    }
    for (const auto& data : items) {
        // Announced to the board at set-up, ahead of any purchase, since _CreatePiece later takes
        // its pieces from the board.
        if (PlacementSystem* board = _placementSystem.Get()) board->KeepTemplates(*data);
        ShopItemUI* slot = engine::Clone(slotTemplate, row, false);
        slot->Init(data, this);
        int level = 0;
        // A stored level of 0 counts as locked, just like a missing entry.
        const bool unlocked = GameData::GetWeaponsLevels().TryGetValue(data->Id, level) && level > 0;
        if (_gameManager && !unlocked) {
            slot->SetOverridePriceColor(LockedPriceColor);
            // The lock alone gives the grey look; the cover is what makes the slot ignore presses,
            // so a locked slot needs both.
            slot->SetLocked(true);
            slot->SetCover(true);
        } else {
            slot->SetLocked(false);
            slot->SetCover(false);
        }
        slot->GetSceneObject()->SetActive(true);
        _shopItems.emplace_back(slot);
    }
    _PlaceSlots();
}

// The slots share the row evenly, each centred in its part.
void ShopBehaviour::_PlaceSlots() {
    const auto count = static_cast<float>(_shopItems.size());
    for (std::size_t i = 0; i < _shopItems.size(); ++i) {
        engine::RectNode* rect = engine::RectOf(_shopItems[i].Get());
        if (!rect) continue;
        // Takes the middle of the slot's equal share: four slots sit at 0.125, 0.375, 0.625 and
        // 0.875 of the row's width. With no slots the loop never runs, so count is never a zero
        // divisor.
        const float x = (static_cast<float>(i) + 0.5f) / count;
        rect->SetAnchors(engine::Vector2(x, 0.5f), engine::Vector2(x, 0.5f));
        rect->SetAnchoredPosition(engine::Vector2(0.0f, 0.0f));
    }
}

PlacementSystem* ShopBehaviour::GetPlacementSystem() const { return _placementSystem.Get(); }

void ShopBehaviour::OnDestroy() { _DropDragSubscriptions(); }

// ---- prices ----

void ShopBehaviour::_UpdatePrices() {
    for (std::size_t i = 0; i < _shopItems.size(); ++i) {
        ShopItemUI* slot = _shopItems[i].Get();
        if (!slot) continue;
        // Zero is a valid override and makes the slots free; a negative value means none.
        if (_overridePrice >= 0) {
            slot->SetOverridePrice(_overridePrice);
        } else {
            // The shared and the slot's own growth multiply. With a base price of 100, a shared
            // 1.2 and a slot factor of 1.5, the price is 180 before the discount, which the slot
            // applies itself.
            slot->UpdatePrice(_priceModifier * _priceSlotModifier[i]);
        }
    }
    _overridePrice = -1;
}

void ShopBehaviour::SetOverridePrice(int price) {
    _overridePrice = price;
    _UpdatePrices();
}

void ShopBehaviour::_ReadDiscounts() {
    // Cleared before reading, so a change flagged during the reading is picked up in the next
    // frame instead of being lost.
    _modifiedDiscount = false;
    _priceDiscount = StatsManager::GetPriceModifier(false);
    for (std::size_t i = 0; i < _shopItems.size() && i < _priceSlotDiscount.size(); ++i) {
        // The stats number the slots from 1, while the arrays here start at 0.
        _priceSlotDiscount[i] = StatsManager::GetPriceModifier(static_cast<int>(i) + 1);
        // The general and the slot discount multiply: 0.9 and 0.5 leave 0.45 of the price.
        if (ShopItemUI* slot = _shopItems[i].Get()) slot->SetDiscount(_priceDiscount * _priceSlotDiscount[i]);
    }
    _UpdatePrices();
}

int ShopBehaviour::_SlotIndex(const ShopItemUI* slot) const {
    for (std::size_t i = 0; i < _shopItems.size(); ++i) {
        if (_shopItems[i].Get() == slot) return static_cast<int>(i);
    }
    return -1;
}

// Raises the growth factors after a purchase; they compound and are never lowered here. Global
// raises one factor shared by all slots, Single just the bought slot's, by the percentage in its
// piece data. A PriceIncreaseFactor of 20 gives 1.2 after one purchase and 1.44 after two, so a
// base price of 100 goes to 120 and then 144.
void ShopBehaviour::_HandlePriceIncrease(ShopItemUI* slot) {
    switch (_priceIncreaseMethod) {
        case PriceIncreaseMethod::None:
            return;
        case PriceIncreaseMethod::Global:
            _priceModifier *= _increaseFactor;
            break;
        case PriceIncreaseMethod::Single: {
            const int index = _SlotIndex(slot);
            // A slot that is no longer in the row has no modifier to raise; indexing with -1 would
            // run outside the vector.
            if (index < 0 || !slot->GetItemData()) return;
            _priceSlotModifier[static_cast<std::size_t>(index)] *= (slot->GetItemData()->PriceIncreaseFactor + 100.0f) / 100.0f;
            break;
        }
    }
    _UpdatePrices();
}

bool ShopBehaviour::_CheckCanPurchase(int price) const { return LevelManager::HasInstance() && LevelManager::Cash() >= price; }

// Compares price with cash and nothing else, so covered and locked slots are counted too.
int ShopBehaviour::AffordableTowers() const {
    if (!LevelManager::HasInstance()) return 0;
    const int cash = LevelManager::Cash();
    return static_cast<int>(std::count_if(_shopItems.begin(), _shopItems.end(), [cash](const engine::Ref<ShopItemUI>& slot) {
        return slot && slot->GetCurrentPrice() <= cash;
    }));
}

int ShopBehaviour::OverPricedTowers() const {
    return static_cast<int>(std::count_if(_shopItems.begin(), _shopItems.end(), [](const engine::Ref<ShopItemUI>& slot) {
        // Uses the price the player would pay, with discount or override: a base price of 50
        // counts from 100 upwards.
        return slot && slot->GetCurrentPrice() >= OverPricedFactor * slot->GetBasePrice();
    }));
}

// ---- the action block and the first-stage cover ----

bool ShopBehaviour::IsActionBlocked() const {
    // Until set-up the tutorials are unknown, so everything is held back.
    if (!_wasSetup) return true;
    if (!_gameManager) return false;
    for (const auto& tutorial : _tutorials) {
        if (const ITutorial* found = tutorial.Get(); found && found->BlockForTutorial()) return true;
    }
    return false;
}

void ShopBehaviour::AfterUpdate() {
    if (!_wasSetup || !_tutorialCheck || !_gameManager || _shopItems.empty()) return;
    ShopItemUI* first = _shopItems.front().Get();
    if (!first) return;
    const ITutorial* second = _Tutorial(Tutorial::SecondTower);
    // Rewritten every frame on the first stage, so a cover put on the first slot elsewhere does
    // not last there. Without a second-tower tutorial the slot is uncovered.
    first->SetCover(second && (second->BlockForTutorial() || second->ShouldRun() || second->IsRunning()));
}

// ---- the purchase ----

void ShopBehaviour::BuyButton(ShopItemUI* shopItem) {
    // A pending _currentShopItem also refuses the press, so one purchase runs at a time. It is
    // released by _DragCanceled or _PlaceGamePiece.
    if (!_wasSetup || !shopItem || _currentShopItem || IsActionBlocked() || BoardLinks::IsDragging()) return;
    if (!_CheckCanPurchase(shopItem->GetCurrentPrice())) return;
    PlacementSystem* board = _placementSystem.Get();
    BoardLinks::IDragControl* drag = BoardLinks::DragControl();
    const std::shared_ptr<GamePieceData>& data = shopItem->GetItemData();
    // Everything the drag needs is checked before _currentShopItem is set; otherwise a failed
    // press would leave a purchase pending and block the next ones.
    if (!board || !drag || !data) return;
    _currentShopItem = shopItem;
    // A shop drag has no origin on the board.
    board->SetMouseDown(nullptr);
    board->SetMouseCenter(nullptr);
    board->SetCurrentLayout(data->Layout);
    board->ClearSelected();
    const int metaLevel = GameData::GetWeaponLevel(data->GetMetaId());
    // The circle shown is the range at the weapon's saved level and tower level 1, scaled by the
    // player's range stat.
    const float range = data->GetRange(metaLevel, DragRangeTowerLevel) * StatsManager::GetRangeStat(false);
    const std::string icon = data->LevelSprites.empty() ? std::string() : data->LevelSprites[0];
    const std::string background = data->BackgroundSprites.empty() ? std::string() : data->BackgroundSprites[0];
    // Clears leftovers from an earlier drag, whose ids would otherwise be overwritten and could no
    // longer be removed.
    _DropDragSubscriptions();
    drag->SetDrag(icon, background, nullptr, 0, range, data->Layout);
    engine::Ref<ShopBehaviour> self(this);
    // The purchase is a chain of drag events: start swaps these two subscriptions for the finish
    // one, finish places the piece, and a cancel before the start drops the purchase. The
    // callbacks hold a Ref, so they do nothing once the shop is gone.
    _startSubscription = drag->OnStartDragging().Add([self] {
        if (ShopBehaviour* shop = self.Get()) shop->_DragStarted();
    });
    _cancelSubscription = drag->OnCancelDragging().Add([self] {
        if (ShopBehaviour* shop = self.Get()) shop->_DragCanceled();
    });
}

void ShopBehaviour::_DropDragSubscriptions() {
    BoardLinks::IDragControl* drag = BoardLinks::DragControl();
    if (drag) {
        if (_startSubscription != 0) drag->OnStartDragging().Remove(_startSubscription);
        if (_cancelSubscription != 0) drag->OnCancelDragging().Remove(_cancelSubscription);
        if (_finishSubscription != 0) drag->OnFinishedDragging().Remove(_finishSubscription);
    }
    // The ids are reset even when the drag control no longer exists, so they are never used
    // against a later one.
    _startSubscription = _cancelSubscription = _finishSubscription = 0;
}

void ShopBehaviour::_DragStarted() {
    BoardLinks::IDragControl* drag = BoardLinks::DragControl();
    // Removes the start and cancel subscriptions, so from here the finish event alone settles the
    // purchase.
    _DropDragSubscriptions();
    if (!drag) return;
    engine::Ref<ShopBehaviour> self(this);
    _finishSubscription = drag->OnFinishedDragging().Add([self] {
        if (ShopBehaviour* shop = self.Get()) shop->_PlaceGamePiece();
    });
}

void ShopBehaviour::_DragCanceled() {
    _currentShopItem = nullptr;
    _DropDragSubscriptions();
}

GamePieceObject* ShopBehaviour::_CreatePiece(const std::shared_ptr<GamePieceData>& data) const {
    if (!data || !data->HasGamePieceObject()) return nullptr;
    // The board keeps spare pieces of the loadout ready: a purchase takes one.
    if (PlacementSystem* board = _placementSystem.Get()) return board->TakePiece(*data, _gamePiecesParent.Get());
    const auto tree = engine::Assets::Load<engine::SceneTemplate>(data->GamePieceObject);
    if (!tree) {
        engine::Console::Error("[ShopBehaviour] No piece template at '" + data->GamePieceObject + "'.");
        return nullptr;
    }
    engine::SceneObject* root = tree->Clone(_gamePiecesParent.Get());
    GamePieceObject* piece = root ? root->ComponentInChildren<GamePieceObject>(true) : nullptr;
    if (!piece && root) {
        engine::Console::Error("[ShopBehaviour] The template '" + data->GamePieceObject + "' has no piece.");
        // Without a piece the clone is useless, and it would otherwise stay under the board's
        // node.
        engine::DestroyNow(root);
    }
    return piece;
}

void ShopBehaviour::_PlaceGamePiece() {
    _DropDragSubscriptions();
    ShopItemUI* slot = _currentShopItem.Get();
    // Released before any of the exits below, so a failed placement never blocks the next
    // purchase.
    _currentShopItem = nullptr;
    PlacementSystem* board = _placementSystem.Get();
    if (!board) return;
    board->SetLayoutStatus(CellBehaviour::CellStatus::None);
    const BoardLinks::IDragControl* drag = BoardLinks::DragControl();
    const std::shared_ptr<GamePieceData> data = slot ? slot->GetItemData() : nullptr;
    // Nothing has been created or charged yet, so a release over the interface, or where the board
    // can't take the piece at level 0, just resets the drag.
    if (!drag || !data || ClickInput::IsOverUI(drag->GetDragPointer()) || !board->CanPlace(data->Id, 0, data->Layout)) {
        board->ResetCurrentDragObject();
        return;
    }
    GamePieceObject* piece = _CreatePiece(data);
    if (!piece) {
        board->ResetCurrentDragObject();
        return;
    }
    piece->SetAiGamePiece(false);
    piece->InitGamePiece(data, board);
    // The piece has to be the board's drag object before ReleaseDrag, which settles where it goes.
    board->SetCurrentDragObject(piece);
    auto* tower = dynamic_cast<MatchLinks::ITower*>(piece->GetTower());
    // Registered before the release, so the failure branch below has to take the tower out again.
    if (tower) LevelManager::AddTower(tower);
    // Read once, ahead of the price increase or re-roll, so that the tag and the charge are the
    // same amount.
    const int price = slot->GetCurrentPrice();
    // The tag goes on first: a merge adds it to the piece merged into.
    piece->SetPriceTag(price);
    board->ReleaseDrag();
    // The board took it nowhere (neither placed nor merged): nothing is bought, nothing charged.
    if (!Gone(piece) && piece->GetCells().empty()) {
        engine::Console::Warning("[ShopBehaviour] The board took no '" + data->Id + "' here; nothing was bought.");
        if (tower) LevelManager::RemoveTower(tower);
        board->ResetCurrentDragObject();
        engine::Destroy(piece->GetSceneObject());
        return;
    }
    HapticsManager::Success();
    LevelManager::ChangeCash(-price);
    // In this mode the new tower replaces price growth: Init starts the slot again from that
    // tower's base price.
    if (_stageMode == StageMode::RandomWeapons) {
        RandomizeSlotWeapon(slot);
    } else {
        _HandlePriceIncrease(slot);
    }
    if (GameplayQuestsUpdater* quests = LevelManager::GetGameplayQuestsUpdater()) {
        // Counted twice, once for any tower and once under a key ending in this tower's id, so
        // quests can ask for either.
        quests->AddQuestValue(QuestPlaceTower, 1);
        quests->AddQuestValue(std::string(QuestPlaceTowerPrefix) + data->Id, 1);
    }
    LevelManager::SetPurchaseCounter(LevelManager::PurchaseCounter() + 1);
    if (Hooks::PlayerBuyNewTowerAction) Hooks::PlayerBuyNewTowerAction();
}

void ShopBehaviour::RandomizeSlotWeapon(ShopItemUI* slot) {
    if (!slot) return;
    std::vector<std::shared_ptr<GamePieceData>> candidates;
    const int stage = GameData::Stage_Current();
    for (const auto& piece : GamePieceData::GetFiles()) {
        if (piece->UnlockStage > stage) continue;
        // The slot being changed is compared too, so its present tower can't be drawn again.
        const bool inSlot = std::any_of(_shopItems.begin(), _shopItems.end(), [&piece](const engine::Ref<ShopItemUI>& item) {
            return item && item->GetItemData() && item->GetItemData()->Id == piece->Id;
        });
        if (!inSlot) candidates.push_back(piece);
    }
    // Every reachable tower already sits in a slot: the slot keeps its tower.
    if (candidates.empty()) return;
    // The pick is used as an index, so the upper bound must be exclusive: three candidates give 0,
    // 1 or 2.
    const auto pick = static_cast<std::size_t>(BetterRandom::Range(0, static_cast<int>(candidates.size())));
    slot->Init(candidates[pick], this);
    // The drawn tower is usable at once, whatever its saved weapon level, so a lock or cover left
    // from set-up is lifted.
    slot->SetLocked(false);
    slot->SetCover(false);
    slot->GetSceneObject()->SetActive(true);
}

ENGINE_TEMPLATE_FIELDS(ShopBehaviour, fields) {
    fields.Add("_shopItemUITemplate", &ShopBehaviour::_shopItemUITemplate)
        .Add("_shopLayoutNode", &ShopBehaviour::_shopLayoutNode)
        .Add("_priceIncreaseMethod", &ShopBehaviour::_priceIncreaseMethod)
        .Add("_increaseFactor", &ShopBehaviour::_increaseFactor);
}
