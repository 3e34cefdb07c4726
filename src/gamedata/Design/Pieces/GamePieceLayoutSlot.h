// GamePieceLayoutSlot: the footprint of a piece or cell object, one flag per neighbouring cell
// it covers besides its anchor cell.
#pragma once

#include <array>
#include <cstdint>

#include "src/gamedata/Design/Pieces/EnumFlagsHelper.h"

// Each flag names one neighbour link of a cell (Top is the cell's up neighbour, and so on).
enum class GamePieceLayoutSlot : std::int32_t {
    None = 0,
    Top = 1,
    Bot = 2,
    Right = 4,
    Left = 8,
    TopRight = 16,
    TopLeft = 32,
    BotRight = 64,
    BotLeft = 128,
};
ENUM_FLAGS_OPERATORS(GamePieceLayoutSlot)

template <>
struct EnumFlagsMembers<GamePieceLayoutSlot> {
    static constexpr std::array Values{
        GamePieceLayoutSlot::None,    GamePieceLayoutSlot::Top,      GamePieceLayoutSlot::Bot,
        GamePieceLayoutSlot::Right,   GamePieceLayoutSlot::Left,     GamePieceLayoutSlot::TopRight,
        GamePieceLayoutSlot::TopLeft, GamePieceLayoutSlot::BotRight, GamePieceLayoutSlot::BotLeft};
};
