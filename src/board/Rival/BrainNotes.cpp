// The board's and the shop's notes to the difficulty brain (purchases, merges, moves), wired
// with the library: the brain lives in the match below the board and cannot see it.
#include "src/board/Links/BoardLinks.h"
#include "src/board/Shop/ShopBehaviour.h"
#include "src/board/Shop/ShopItemUI.h"
#include "src/match/Brain/LevelBrain.h"

namespace {

const bool installed = [] {
    ShopBehaviour::Hooks::PlayerBuyNewTowerAction = &LevelBrain::PlayerBuyNewTowerAction;
    BoardLinks::Hooks::PlayerMergeTowerAction = &LevelBrain::PlayerMergeTowerAction;
    BoardLinks::Hooks::PlayerMovedTowersAction = &LevelBrain::PlayerMovedTowersAction;
    return true;
}();

}  // namespace
