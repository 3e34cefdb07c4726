// The board's headless match with the real drag controller and sell button in place of the
// fakes: an overlay canvas holding the controller, its drag parent (icon, level background,
// range circle) and the sell button with its pointer detector, and helpers that drive the
// pointer through the engine's input the way a finger does.
#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UI.h"
#include "src/board/Drag/DragController.h"
#include "src/board/Drag/MatchWorldSize.h"
#include "src/board/Drag/RefundButton.h"
#include "tests/support/BoardWorld.h"

namespace testsupport {

class DragBoardWorld : public BoardWorld {
protected:
    // Sprite sizes the images report (pixels); the images' authored size is the interface's
    // default of 100.
    static constexpr float IconSize = 80.0f;
    static constexpr float BackgroundSize = 200.0f;
    // Where the sell button sits (screen pixels, bottom left, size).
    static constexpr float SellLeft = 40.0f;
    static constexpr float SellBottom = 40.0f;
    static constexpr float SellSize = 200.0f;

    void SetUp() override {
        BoardWorld::SetUp();
        engine::Image::SetSpriteSizeLookup([](std::string_view sprite, engine::Vector2& size) {
            // "Vector/..." stands for the vector art, which has no pixel size.
            if (sprite.empty() || sprite.starts_with("Vector/")) return false;
            const float side = sprite.ends_with("_bg") ? BackgroundSize : IconSize;
            size = {side, side};
            return true;
        });
    }
    void TearDown() override {
        engine::Image::SetSpriteSizeLookup(nullptr);
        DragController::DragPointer = {0.0f, 0.0f};
        BoardWorld::TearDown();
    }

    // Swaps the plain fixture's drag and sell fakes for the real controller and sell button
    // (call after StartMatch and after placing the pieces through the fixture's Buy, which
    // drives the fake). The fakes go first, so that the sell button finds the real controller
    // when it is enabled, and subscribes before any board drag.
    void UseRealDrag() {
        if (drag) engine::DestroyNow(drag->GetSceneObject());
        if (refund) engine::DestroyNow(refund->GetSceneObject());
        drag = nullptr;
        refund = nullptr;
        BuildDragInterface();
        if (!board) return;
        sell->Setup(*board);
        // The pointer's ray finds the cells by a sphere on each.
        for (CellBehaviour* cell : board->GetCells()) cell->GetSceneObject()->AddComponent<FakeSphereCollider>()->radius = 0.45f;
    }

    void BuildDragInterface() {
        engine::Canvas* canvas = engine::UI::CreateCanvas("DragCanvas");
        engine::SceneObject* root = canvas->GetSceneObject();
        // The controller's fields are set before it wakes, as a template would.
        root->SetActive(false);
        controller = root->AddComponent<DragController>();
        engine::SceneObject* parent = engine::UI::CreateElement("DragParent", root);
        engine::SceneObject* range = engine::UI::CreateElement("Range", parent);
        rangeSetter = range->AddComponent<MatchWorldSize>();
        rangeSetter->_canvas = canvas;
        auto* rangeImage = range->AddComponent<engine::Image>();
        rangeImage->SetRaycastTarget(false);
        background = engine::UI::Create<engine::Image>("Background", parent);
        background->SetRaycastTarget(false);
        icon = engine::UI::Create<engine::Image>("Icon", parent);
        icon->SetRaycastTarget(false);
        controller->_dragParent = engine::RectOf(parent);
        controller->_rangeSetter = rangeSetter;
        controller->_dragImage = icon;
        controller->_backgroundImage = background;
        controller->_draggedRange = engine::RectOf(range);
        controller->_layoutOffset = 30.0f;
        for (int level = 0; level < 4; ++level) {
            engine::SceneObject* slot = engine::UI::CreateElement("Position" + std::to_string(level), parent);
            slot->GetTransform()->SetLocalPosition({0.0f, 10.0f * static_cast<float>(level), 0.0f});
            controller->_positions.emplace_back(engine::RectOf(slot));
        }

        // The sell button: the component on a holder, its rectangle (image and detector) a child
        // that is shown while the button is in.
        engine::SceneObject* holder = engine::UI::CreateElement("SellHolder", root);
        sell = holder->AddComponent<RefundButton>();
        engine::SceneObject* area = engine::UI::CreateElementAt("SellButton", root, {SellLeft, SellBottom}, {SellSize, SellSize});
        area->AddComponent<engine::Image>();
        detector = area->AddComponent<RefundDetector>();
        detector->_refundButton = sell;
        price = engine::UI::Create<engine::TextLabel>("Price", area);
        price->SetRaycastTarget(false);
        sell->_rect = engine::RectOf(area);
        sell->_refundDetector = detector;
        sell->_priceToRefundText = price;
        root->SetActive(true);
    }

    // The screen point of a board cell.
    engine::Vector2 ScreenOf(const CellBehaviour* cell) const {
        const engine::Vector3 point = camera->WorldToScreenPoint(cell->GetTransform()->Position());
        return {point.x, point.y};
    }
    engine::Vector2 SellPoint() const { return {SellLeft + SellSize / 2.0f, SellBottom + SellSize / 2.0f}; }

    void Press(const engine::Vector2& at) {
        engine::Input::PointerDown(at);
        Step();
    }
    // Moves the held pointer in a few frames, so the drag starts and the cells see it pass.
    void MoveTo(const engine::Vector2& at, int frames = 3) {
        const engine::Vector2 from = engine::Input::PointerPosition();
        for (int i = 1; i <= frames; ++i) {
            engine::Input::SetPointerPosition(from + (at - from) * (static_cast<float>(i) / static_cast<float>(frames)));
            Step();
        }
    }
    void Release() {
        engine::Input::PointerUp(engine::Input::PointerPosition());
        Step();
        Step();  // removals take effect at the end of the frame
    }
    // Press on one point, drag to another and release there.
    void DragWithPointer(const engine::Vector2& from, const engine::Vector2& to) {
        Press(from);
        MoveTo(to);
        Release();
    }

    DragController* controller = nullptr;
    MatchWorldSize* rangeSetter = nullptr;
    engine::Image* icon = nullptr;
    engine::Image* background = nullptr;
    RefundButton* sell = nullptr;
    RefundDetector* detector = nullptr;
    engine::TextLabel* price = nullptr;
};

}  // namespace testsupport
