// A sample board drawn with the art set: hex cells around a winding path, towers of several
// levels, enemies and shots on the path, and a match's interface (currencies, shop, a button).
// The README's picture and its screenshot test both draw it.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
}

namespace sampleboard {

constexpr int Width = 540;
constexpr int Height = 960;

// Expected colours at known places, from the art set's palette.
namespace palette {
constexpr engine::Color Board{0.106f, 0.122f, 0.165f, 1.0f};        // 1B1F2A, the ink
constexpr engine::Color EmptyCell{0.227f, 0.259f, 0.322f, 1.0f};    // 3A4252
constexpr engine::Color BuildableCell{0.427f, 0.733f, 0.478f, 1.0f};  // 6DBB7A, its inner hex
constexpr engine::Color PathCell{0.847f, 0.706f, 0.478f, 1.0f};     // D8B47A
constexpr engine::Color Highlight{1.0f, 0.831f, 0.278f, 1.0f};      // FFD447
constexpr engine::Color BallTower{0.910f, 0.455f, 0.231f, 1.0f};    // E8743B
constexpr engine::Color FreezeTower{0.357f, 0.753f, 0.922f, 1.0f};  // 5BC0EB
constexpr engine::Color GreenEnemy{0.247f, 0.639f, 0.302f, 1.0f};   // 3FA34D
constexpr engine::Color Button{0.949f, 0.663f, 0.231f, 1.0f};       // F2A93B
constexpr engine::Color Coin{0.961f, 0.773f, 0.259f, 1.0f};         // F5C542
}  // namespace palette

// Places a cell's centre on screen: pixels from the bottom left.
engine::Vector2 CellOnScreen(int column, int row);
// Where the probes of the screenshot test look.
struct Landmarks {
    engine::Vector2 emptyCell, buildableCell, pathCell, highlightedCell, ballTower, freezeTower, greenEnemy;
    engine::Vector2 coinIcon, button, hudEdge, outsideBoard;
};
Landmarks Where();

// Builds the scene in the running engine, seen through the given camera (placed and sized
// here); the screen must be Width x Height.
void Build(engine::Camera& camera);

}  // namespace sampleboard
