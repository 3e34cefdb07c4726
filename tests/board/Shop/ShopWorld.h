// A headless match with the real shop: the board tests' world (with the real drag controller
// on demand) and the shop row on an
// overlay canvas along the bottom of the portrait screen (a slot template with background,
// icon, price, cover and lock), an event system that hands presses to the slots, tower design
// assets with prices, and helpers that run a purchase through the drag controller's events.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UI.h"
#include "src/board/Shop/ShopBehaviour.h"
#include "src/board/Shop/ShopItemUI.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/Design/Upgrades/UpgradeData.h"
#include "src/gamedata/Design/Upgrades/UpgradeSolverData.h"
#include "tests/support/DragBoardWorld.h"

namespace shoptests {

class ShopWorld : public testsupport::DragBoardWorld {
protected:
    static constexpr float RowHeight = 260.0f;

    ~ShopWorld() override {
        ShopBehaviour::Hooks::FindTutorial = nullptr;
        ShopBehaviour::Hooks::PlayerBuyNewTowerAction = nullptr;
        ResourceHandler<UpgradeSolverData>::ResetForTests();
    }

    // A tower for the shop: price, growth percent per purchase, unlock stage, stats rows.
    std::shared_ptr<GamePieceData> ShopTower(const std::string& id, int price, float increase = 5.0f, int unlockStage = 0,
                                             int levels = 3, int layout = 0, const std::string& ultimates = "[]") {
        std::string stats;
        for (int i = 0; i < levels; ++i) stats += std::string(i ? "," : "") + R"({"Damage":1,"Range":2,"FireRate":1})";
        std::string sprites;
        for (int i = 0; i < std::max(levels, 1); ++i) {
            sprites += std::string(i ? "," : "") + "\"Sprites/" + id + "_" + std::to_string(i) + "\"";
        }
        content.WriteAsset("GamePieces/" + id, "GamePieceData",
                           R"({"Id":")" + id + R"(","IsWeapon":true,"Layout":)" + std::to_string(layout) +
                               R"(,"Price":)" + std::to_string(price) + R"(,"PriceIncreaseFactor":)" +
                               std::to_string(increase) + R"(,"UnlockStage":)" + std::to_string(unlockStage) +
                               R"(,"GamePieceObject":")" + RangedTemplate + R"(","Stats":[)" + stats +
                               R"(],"LevelSprites":[)" + sprites + R"(],"BackgroundSprites":[)" + sprites +
                               R"(],"ShopSprite":"Sprites/)" + id + R"(_shop","ShopBackgroundSprite":"Sprites/shop_bg","UltimateUpgrades":)" +
                               ultimates + "}",
                           {"AutoLoad"});
        ResourcesHandler<GamePieceData>::ResetForTests();
        return GamePieceData::GetPiece(id);
    }

    static void SetLoadout(const std::vector<std::string>& ids) {
        GameData::_StoredWeaponsLoadout().Clear();
        for (const auto& id : ids) GameData::_StoredWeaponsLoadout().Add(id);
    }

    // The shop row: the shop on a bottom strip of the overlay canvas, the slots' row filling it
    // and an inactive slot template beside it.
    void BuildShop(ShopBehaviour::PriceIncreaseMethod method = ShopBehaviour::PriceIncreaseMethod::None,
                   float increaseFactor = 1.0f) {
        canvas = engine::UI::CreateCanvas("Interface");
        events = engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::SceneObject* shopObject = engine::UI::CreateElement("Shop", canvas->GetSceneObject());
        engine::RectNode* strip = engine::RectOf(shopObject);
        strip->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        strip->SetPivot({0.5f, 0.0f});
        strip->SetSizeDelta({0.0f, RowHeight});
        strip->SetAnchoredPosition({0.0f, 0.0f});

        engine::SceneObject* row = engine::UI::CreateElement("ShopRow", shopObject);
        engine::RectOf(row)->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        engine::RectOf(row)->SetSizeDelta({0.0f, 0.0f});
        row->AddComponent<engine::Image>()->SetColor({0.2f, 0.2f, 0.25f, 1.0f});

        engine::SceneObject* slotObject = engine::UI::CreateElement("Slot", shopObject);
        slotObject->SetActive(false);
        engine::RectOf(slotObject)->SetSizeDelta({220.0f, 240.0f});
        auto* slot = slotObject->AddComponent<ShopItemUI>();
        slot->_background = slotObject->AddComponent<engine::Image>();
        auto* iconBackground = engine::UI::Create<engine::Image>("IconBackground", slotObject);
        slot->_iconBackground = iconBackground;
        slot->_icon = engine::UI::Create<engine::Image>("Icon", iconBackground->GetSceneObject());
        engine::SceneObject* price = engine::UI::CreateElement("Price", slotObject);
        slot->_priceText = engine::UI::Create<engine::TextLabel>("PriceText", price);
        auto* cover = engine::UI::Create<engine::Image>("Cover", slotObject);
        cover->GetSceneObject()->SetActive(false);
        slot->_cover = cover->GetSceneObject();
        auto* lock = engine::UI::Create<engine::Image>("Lock", slotObject);
        lock->GetSceneObject()->SetActive(false);
        slot->_lock = lock->GetSceneObject();

        shopBehaviour = shopObject->AddComponent<ShopBehaviour>();
        shopBehaviour->_shopItemUITemplate = slot;
        shopBehaviour->_shopLayoutNode = row->GetTransform();
        shopBehaviour->_priceIncreaseMethod = method;
        shopBehaviour->_increaseFactor = increaseFactor;
    }

    // The shop, then a match on a 5 x 5 board; the board tests' stand-in for the shop's action
    // block is removed so that the board asks the real shop.
    void StartShopMatch(int startCoins = 100) {
        StartMatch(BoardTemplate(5, 5, false), startCoins);
        engine::DestroyNow(shop->GetSceneObject());
        shop = nullptr;
        Step();
    }

    ShopItemUI* Slot(std::size_t index) const {
        const auto& items = shopBehaviour->GetShopItems();
        return index < items.size() ? items[index].Get() : nullptr;
    }
    std::vector<std::string> SlotIds() const {
        std::vector<std::string> ids;
        for (const auto& item : shopBehaviour->GetShopItems()) ids.push_back(item->GetItemData()->Id);
        return ids;
    }
    std::vector<int> Prices() const {
        std::vector<int> prices;
        for (const auto& item : shopBehaviour->GetShopItems()) prices.push_back(item->GetCurrentPrice());
        return prices;
    }

    // The screen point above a cell of the board.
    using DragBoardWorld::ScreenOf;
    static engine::Vector2 ScreenOf(int column, int row) {
        return {540.0f + 120.0f * static_cast<float>(column), 960.0f + 120.0f * static_cast<float>(row)};
    }

    // A purchase through the drag controller's events: the slot's button, the drag starts, the
    // pointer enters the cell (none: off the cells), the drag ends with the pointer at `at`.
    // Returns the cash charged.
    int Purchase(ShopItemUI* slot, CellBehaviour* cell, std::optional<engine::Vector2> at = std::nullopt) {
        const int cash = LevelManager::Cash();
        slot->BuyButton();
        drag->pointer = at ? *at : (cell ? ScreenOf(CellColumn(cell), CellRow(cell)) : engine::Vector2{540.0f, 1700.0f});
        drag->Begin();
        if (cell) {
            board->SetCurrentMouseOver(cell);
        }
        drag->Finish();
        Step();
        return cash - LevelManager::Cash();
    }
    static int CellColumn(const CellBehaviour* cell) { return std::stoi(cell->GetSceneObject()->Name().substr(5, 1)); }
    static int CellRow(const CellBehaviour* cell) { return std::stoi(cell->GetSceneObject()->Name().substr(7, 1)); }

    // Run discounts through bought cards, as the run-upgrade screen does.
    void BuyDiscount(const std::string& modifier, int percent) {
        content.WriteAsset("UpgradeSolverData", "UpgradeSolverData",
                           R"({"Solvers":[{"UpgradeId":"card.price-percent","ModifierId":"modifier.price-percent"},)"
                           R"({"UpgradeId":"card.price-percent-slot-2","ModifierId":"modifier.price-percent-slot-2"}]})");
        ResourceHandler<UpgradeSolverData>::ResetForTests();
        UpgradeData card;
        card.Id = "card." + modifier;
        card.RarityValues = {{UpgradeRarity::Rare, percent, 0.0f}};
        StatsManager::BuyUpgrade(card, UpgradeRarity::Rare, 0.0f);
        shopBehaviour->SetModifierDiscount();
        Step();
    }

    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;
    ShopBehaviour* shopBehaviour = nullptr;
};

}  // namespace shoptests
