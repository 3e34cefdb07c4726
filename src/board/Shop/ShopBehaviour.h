// ShopBehaviour: the player's in-match tower shop, a row of slots (ShopItemUI), one per tower
// of the saved loadout (at most four). A press on an affordable slot arms a drag; the purchase
// is made on release only where the board can take the piece: the shop then creates it, charges
// its price, stores it as the piece's price tag and hands it to the board, which places it or
// merges it. After a purchase the prices rise by the shop's method, or in the random-weapons
// mode the bought slot gets a new random tower. While an in-match tutorial wants the player to
// wait, the shop blocks every board action.
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/AtomicEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/board/Links/BoardLinks.h"
#include "src/gamedata/Progress/StageMode.h"
#include "src/match/Analytics/GameplayQuestsUpdater.h"
#include "src/match/Level/MatchLinks.h"

class GamePieceData;
class GamePieceObject;
class PlacementSystem;
class ShopItemUI;
namespace engine {
class Transform;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class ShopBehaviour : public engine::Component, public MatchLinks::IShop, public BoardLinks::IShopGate {
public:
    enum class PriceIncreaseMethod : int { None = 0, Global = 1, Single = 2 };

    // The in-match tutorials the shop asks (found at set-up by stage), in the order it asks them.
    enum class Tutorial : int { FirstTower, FirstTowerUpgrade, SecondTower, Destructible, MoveTower, Skills };
    // An in-match tutorial as the shop sees it; the tutorials are built on the board.
    class ITutorial {
    public:
        virtual ~ITutorial() = default;
        virtual bool BlockForTutorial() const = 0;
        virtual bool ShouldRun() const = 0;
        virtual bool IsRunning() const = 0;
    };

    // Hooks their owners fill; unset, the step is left out.
    struct Hooks {
        // The scene's tutorial of that kind, or none.
        static inline ITutorial* (*FindTutorial)(Tutorial tutorial) = nullptr;
        // The difficulty brain's note of a purchase.
        static inline void (*PlayerBuyNewTowerAction)() = nullptr;
    };

    static constexpr std::string_view QuestPlaceTower = GameplayQuestsUpdater::PlaceTower;
    static constexpr std::string_view QuestPlaceTowerPrefix = GameplayQuestsUpdater::PlaceTowerPrefix;
    // The loadout is cut to this many slots, which keeps the per-slot discounts in range.
    static constexpr int MaxSlots = 4;
    // A slot counts as over-priced from this multiple of its base price.
    static constexpr int OverPricedFactor = 2;
    // The stats row (tower level) whose range the drag shows.
    static constexpr int DragRangeTowerLevel = 1;

    ShopBehaviour() = default;
    // A copy keeps the authored values; set-up state and slots start afresh.
    ShopBehaviour(const ShopBehaviour& other);

    // ---- the match's questions ----
    bool IsActionBlocked() const override;
    int AffordableTowers() const override;
    int OverPricedTowers() const override;

    // ---- operations ----
    // Starts a purchase drag of the slot.
    void BuyButton(ShopItemUI* shopItem);
    // Puts the price on every slot at once (run-upgrade cards).
    void SetOverridePrice(int price);
    // The run discounts changed: they are read again on the next frame.
    void SetModifierDiscount() { _modifiedDiscount = true; }
    // Gives the slot a new random tower that is in no slot and whose unlock stage is reached;
    // without a candidate the slot keeps its tower.
    void RandomizeSlotWeapon(ShopItemUI* slot);

    // ---- queries ----
    const std::vector<engine::Ref<ShopItemUI>>& GetShopItems() const { return _shopItems; }
    StageMode GetStageMode() const { return _stageMode; }
    bool _CheckCanPurchase(int price) const;
    bool WasSetup() const { return _wasSetup; }
    ShopItemUI* GetCurrentShopItem() const { return _currentShopItem.Get(); }
    PlacementSystem* GetPlacementSystem() const;
    // The loadout's towers the shop offers: the first four ids, each its first tower asset
    // (ids without one are skipped).
    static std::vector<std::shared_ptr<GamePieceData>> GetLoadOutItems();

    // Sets the shop up at once when the game is loaded and the player's board exists (the
    // frame loop tries it each frame until it is done).
    void TrySetup();

    void Update() override;
    void AfterUpdate() override;
    void OnDestroy() override;

    // ---- scene values ----
    engine::Ref<ShopItemUI> _shopItemUITemplate;
    engine::Ref<engine::Transform> _shopLayoutNode;
    PriceIncreaseMethod _priceIncreaseMethod = PriceIncreaseMethod::None;
    float _increaseFactor = 1.0f;

private:
    friend struct engine::TemplateFieldsOf<ShopBehaviour>;

    void _FindTutorials();
    void _SetupShop();
    void _PlaceSlots();
    void _UpdatePrices();
    void _ReadDiscounts();
    void _HandlePriceIncrease(ShopItemUI* slot);
    int _SlotIndex(const ShopItemUI* slot) const;
    void _DragStarted();
    void _DragCanceled();
    void _PlaceGamePiece();
    void _DropDragSubscriptions();
    // Creates the bought piece under the board's node; none without a usable template.
    GamePieceObject* _CreatePiece(const std::shared_ptr<GamePieceData>& data) const;
    ITutorial* _Tutorial(Tutorial tutorial) const;

    engine::Ref<PlacementSystem> _placementSystem;
    engine::Ref<engine::Transform> _gamePiecesParent;
    std::vector<engine::Ref<ShopItemUI>> _shopItems;
    engine::Ref<ShopItemUI> _currentShopItem;
    int _overridePrice = -1;
    bool _gameManager = false;  // the meta-game boot controller exists
    // The tutorials found at set-up, by kind; none where the stage has none.
    std::array<engine::Ref<ITutorial>, 6> _tutorials;
    StageMode _stageMode = StageMode::Normal;
    bool _tutorialCheck = false;
    bool _modifiedDiscount = false;
    float _priceModifier = 1.0f;
    std::vector<float> _priceSlotModifier;
    float _priceDiscount = 1.0f;
    std::array<float, MaxSlots> _priceSlotDiscount{1.0f, 1.0f, 1.0f, 1.0f};
    bool _wasSetup = false;
    // Drag subscriptions (0 = none).
    engine::AtomicEvent<>::SubscriptionId _startSubscription = 0;
    engine::AtomicEvent<>::SubscriptionId _cancelSubscription = 0;
    engine::AtomicEvent<>::SubscriptionId _finishSubscription = 0;
};
