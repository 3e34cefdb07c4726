// The sample board: a fixed layout, no randomness, so that every run draws the same picture.
#include "tests/engine/sdl/SampleBoard.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/render/Lines.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UI.h"

namespace sampleboard {
namespace {

// Flat-topped hexes one world unit across; odd columns sit half a cell higher.
constexpr float ColumnStep = 0.75f;
// The height between the flat sides of a hex one unit wide, half the square root of three. With
// the half-cell shift it puts every neighbour's centre 0.866 away, as the step to the next column
// is (0.75, 0.433).
constexpr float RowStep = 0.866f;
constexpr float BoardLift = 0.5f;  // the board sits a little above the screen's middle
// 960 / 16 is 60 pixels to a unit. ToScreen relies on it, so it has to change together with the
// SetOrthographicSize call in Build.
constexpr float PixelsPerUnit = Height / 16.0f;  // an orthographic size of 8

struct Cell {
    int column, row;
};

// The lowest bit marks odd columns left of zero too: -3 & 1 is 1. Cell (-3, 2) lies at x = -2.25,
// z = 0.5 + 1.732 + 0.433 = 2.665.
engine::Vector3 CellCentre(int column, int row) {
    float z = BoardLift + RowStep * static_cast<float>(row) + ((column & 1) ? RowStep * 0.5f : 0.0f);
    return {ColumnStep * static_cast<float>(column), 0.0f, z};
}

// The path, from the top of the board to its bottom, cell by cell.
std::vector<Cell> PathCells() {
    // Each entry must be a neighbour of the one before, since AlongPath runs straight between
    // them. The runs give 5 + 7 + 3 + 5 + 3 = 23 cells, and each starts one past the last corner
    // so that no cell comes twice.
    std::vector<Cell> path;
    for (int r = 5; r >= 1; --r) path.push_back({-4, r});
    for (int q = -3; q <= 3; ++q) path.push_back({q, 1});
    for (int r = 0; r >= -2; --r) path.push_back({3, r});
    for (int q = 2; q >= -2; --q) path.push_back({q, -2});
    for (int r = -3; r >= -5; --r) path.push_back({-2, r});
    return path;
}

bool OnPath(int column, int row) {
    // Built once, on the first call, as Build asks about each of its 121 cells.
    static const std::vector<Cell> path = PathCells();
    return std::any_of(path.begin(), path.end(), [&](const Cell& c) { return c.column == column && c.row == row; });
}

// Neighbouring centres are 0.866 apart and the next nearest 1.5, so 0.9 picks out the direct
// neighbours. A path cell is at distance 0 from itself and passes too, which is why Build has to
// test OnPath first.
bool BesidePath(int column, int row) {
    engine::Vector3 centre = CellCentre(column, row);
    for (const Cell& c : PathCells()) {
        if (glm::length(CellCentre(c.column, c.row) - centre) < 0.9f) return true;
    }
    return false;
}

// A point along the path, 0 at its start and 1 at its end.
engine::Vector3 AlongPath(float t) {
    std::vector<Cell> path = PathCells();
    // 23 cells make 22 steps: t = 0.08 gives 1.76, which is 0.76 of the way from the second cell
    // to the third.
    float at = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(path.size() - 1);
    auto index = static_cast<std::size_t>(at);
    // t = 1 gives index 22, the last cell, which has no next one to interpolate towards.
    if (index + 1 >= path.size()) return CellCentre(path.back().column, path.back().row);
    engine::Vector3 a = CellCentre(path[index].column, path[index].row);
    engine::Vector3 b = CellCentre(path[index + 1].column, path[index + 1].row);
    return a + (b - a) * (at - static_cast<float>(index));
}

engine::SpriteRenderer* Sprite(const std::string& name, engine::Vector3 at, float size, int order,
                               engine::Color tint = engine::Color::White) {
    auto* renderer = engine::SceneObject::Create(name)->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = name;
    renderer->size = engine::Vector2(size);
    renderer->color = tint;
    // The order also lifts the sprite, by a hundredth of a unit per step, towards the camera
    // above. Seen straight down in an orthographic view, the lift doesn't shift the picture.
    renderer->GetTransform()->SetPosition(at + engine::Vector3(0.0f, 0.01f * static_cast<float>(order), 0.0f));
    renderer->SetSortingOrder(order);
    return renderer;
}

engine::SceneObject* Element(engine::SceneObject* parent, engine::Vector2 at, engine::Vector2 size) {
    return engine::UI::CreateElementAt("element", parent, at, size);
}

void Picture(engine::SceneObject* parent, const std::string& sprite, engine::Vector2 at, engine::Vector2 size) {
    Element(parent, at, size)->AddComponent<engine::Image>()->SetSprite(sprite);
}

void Label(engine::SceneObject* parent, const std::string& text, engine::Vector2 at, engine::Vector2 size, float fontSize,
           engine::Color color = engine::Color::White) {
    auto* label = Element(parent, at, size)->AddComponent<engine::TextLabel>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
}

// Board cells that get something in the picture.
constexpr Cell HighlightedCell{0, 3};
constexpr Cell BallCell{-3, 2};
constexpr Cell FreezeCell{2, 2};

// Valid only for the camera as Build sets it up, above the origin and looking down: world x runs
// right and z up. Cell (5, 5), at x = 3.75, z = 5.263, lands at about (495, 796).
engine::Vector2 ToScreen(engine::Vector3 world) {
    return {Width * 0.5f + world.x * PixelsPerUnit, Height * 0.5f + world.z * PixelsPerUnit};
}

}  // namespace

engine::Vector2 CellOnScreen(int column, int row) { return ToScreen(CellCentre(column, row)); }

// Points that don't come from a shared cell repeat Build's numbers by hand, so the two must change
// together. The green enemy's 0.08 is the first entry of the enemies table. The button point stays
// left of the label, which starts at 205; the top bar is probed two pixels above its edge at 870;
// and x = 5 lies left of the outermost hexes, which begin at 15.
Landmarks Where() {
    Landmarks where;
    where.emptyCell = CellOnScreen(5, 5);
    where.buildableCell = CellOnScreen(-1, 0);
    where.pathCell = CellOnScreen(-4, 4);
    where.highlightedCell = CellOnScreen(HighlightedCell.column, HighlightedCell.row);
    // The tower plate's ring, between the glyph and the plate's edge.
    where.ballTower = CellOnScreen(BallCell.column, BallCell.row) + engine::Vector2(17, 2);
    where.freezeTower = CellOnScreen(FreezeCell.column, FreezeCell.row) + engine::Vector2(-17, -6);
    where.greenEnemy = ToScreen(AlongPath(0.08f)) + engine::Vector2(0, -8);
    where.coinIcon = {14 + 28 + 18, 887 + 28};
    where.button = {150, 45};
    where.hudEdge = {270, 872};
    where.outsideBoard = {5, 480};
    return where;
}

void Build(engine::Camera& camera) {
    camera.GetTransform()->SetPosition({0, 10, 0});
    camera.LookDown();
    camera.SetOrthographicSize(8.0f);
    camera.SetBackgroundColor(palette::Board);

    for (int q = -5; q <= 5; ++q) {
        for (int r = -5; r <= 5; ++r) {
            std::string cell = OnPath(q, r) ? "Board/cell_path" : BesidePath(q, r) ? "Board/cell_buildable" : "Board/cell_empty";
            // Replaces whichever tile was chosen, so the cell still gets a single sprite.
            if (q == HighlightedCell.column && r == HighlightedCell.row) cell = "Board/cell_highlighted";
            Sprite(cell, CellCentre(q, r), 1.0f, 0);
        }
    }

    struct Tower {
        const char* sprite;
        Cell cell;
    } towers[] = {
        {"Pieces/ball_level_1", BallCell},         {"Pieces/freeze_level_2", FreezeCell},
        {"Pieces/kunai_level_4", {-1, 2}},         {"Pieces/poison_level_3", {4, 0}},
        {"Pieces/sniper_level_1", {1, -1}},        {"Pieces/ball_barrage_level_1", {-3, -2}},
        {"Pieces/freeze_level_1", {-1, -4}},       {"Pieces/kunai_level_2", {-5, 3}},
    };
    // The scene is layered by sorting order: cells 0, the range ring 4, towers 5, enemies 6, shots
    // and the beam 7.
    for (const Tower& tower : towers) Sprite(tower.sprite, CellCentre(tower.cell.column, tower.cell.row), 0.95f, 5);
    auto* range = engine::SceneObject::Create("range")->AddComponent<engine::ShapeRenderer>();
    range->shape.kind = engine::ShapeKind::Ring;
    range->shape.size = engine::Vector2(3.2f);
    range->shape.outlineWidth = 0.05f;
    range->shape.color = {1, 1, 1, 0.45f};
    // The same cell as the kunai tower of level 4 in the table above.
    range->GetTransform()->SetPosition(CellCentre(-1, 2));
    range->SetSortingOrder(4);

    struct Enemy {
        const char* sprite;
        float along, size;
    } enemies[] = {
        {"Enemies/Basic_Green", 0.08f, 0.6f},  {"Enemies/Basic_Green", 0.2f, 0.6f},   {"Enemies/Runner_Blue", 0.3f, 0.55f},
        {"Enemies/Basic_Green", 0.41f, 0.6f},  {"Enemies/Brute_Red", 0.52f, 0.7f},    {"Enemies/Runner_Blue", 0.62f, 0.55f},
        {"Enemies/Boss_Red", 0.74f, 0.9f},     {"Enemies/Diamond_Gold", 0.86f, 0.55f},
    };
    for (const Enemy& enemy : enemies) Sprite(enemy.sprite, AlongPath(enemy.along), enemy.size, 6);

    // Shots on their way, in the colours of the towers that fired them.
    const engine::Color ball{0.25f, 0.25f, 0.3f, 1.0f}, frost{0.6f, 0.9f, 1.0f, 1.0f}, kunai{0.8f, 0.8f, 0.85f, 1.0f};
    // The part runs from 0 at the tower to 1 at the target. The along values passed below repeat
    // entries of the enemies table, so moving an enemy means changing the shots aimed at it.
    auto shot = [&](Cell from, float along, float part, engine::Color color) {
        engine::Vector3 a = CellCentre(from.column, from.row), b = AlongPath(along);
        Sprite("Board/projectile", a + (b - a) * part, 0.2f, 7, color);
    };
    shot(BallCell, 0.2f, 0.6f, ball);
    shot(FreezeCell, 0.41f, 0.5f, frost);
    shot({-1, 2}, 0.3f, 0.45f, kunai);
    shot({-1, 2}, 0.3f, 0.75f, kunai);
    shot({4, 0}, 0.52f, 0.55f, {0.4f, 0.85f, 0.25f, 1.0f});
    auto* beam = engine::SceneObject::Create("beam")->AddComponent<engine::LineRenderer>();
    // From the sniper tower's cell to the boss, which stands at 0.74.
    beam->positions = {CellCentre(1, -1), AlongPath(0.74f)};
    beam->width = 0.06f;
    beam->startColor = {1.0f, 0.9f, 0.5f, 1.0f};
    beam->endColor = {0.84f, 0.31f, 0.37f, 1.0f};
    beam->SetSortingOrder(7);

    // The interface: currencies and the wave along the top, the shop and a button below.
    auto* hud = engine::UI::CreateCanvas("HUD")->GetSceneObject();
    // 870 + 90 reaches the screen's height of 960, so the strip sits flush with the top.
    Picture(hud, "UI/hud_strip", {0, 870}, {Width, 90});
    Picture(hud, "Currencies/coins", {14, 887}, {56, 56});
    Label(hud, "1,250", {76, 887}, {110, 56}, 28);
    Picture(hud, "Currencies/gems", {190, 887}, {56, 56});
    Label(hud, "85", {252, 887}, {70, 56}, 28);
    Label(hud, "Wave 7/20", {370, 887}, {160, 56}, 26);

    Picture(hud, "UI/panel", {0, 0}, {Width, 222});
    const char* shop[] = {"Pieces/ball_shop", "Pieces/freeze_shop", "Pieces/kunai_shop", "Pieces/poison_shop"};
    const char* prices[] = {"10", "25", "40", "60"};
    for (int i = 0; i < 4; ++i) {
        // The slots start at 30, 156, 282 and 408; the last ends at 510, leaving the same 30-pixel
        // margin on the right as on the left.
        float x = 30.0f + 126.0f * static_cast<float>(i);
        Picture(hud, "Pieces/shop_background", {x, 112}, {102, 102});
        Picture(hud, shop[i], {x + 11, 123}, {80, 80});
        Picture(hud, "Currencies/coins", {x + 14, 78}, {28, 28});
        Label(hud, prices[i], {x + 46, 78}, {50, 28}, 22);
    }
    Picture(hud, "UI/button", {130, 12}, {280, 56});
    Label(hud, "Next wave", {205, 14}, {180, 52}, 28, {0.106f, 0.122f, 0.165f, 1.0f});
    Picture(hud, "Icons/skip_it", {430, 12}, {56, 56});
}

}  // namespace sampleboard
