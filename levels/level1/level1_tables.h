// The tables of level 1 at their initial values (data only).
#pragma once

#include "engine/level_tables.h"
#include "levels/puzzles/blind_order_puzzle.h"
#include "levels/puzzles/dial_puzzle.h"
#include "levels/puzzles/order_puzzle.h"
#include "levels/puzzles/swap_puzzle.h"
#include "levels/puzzles/toggle_grid.h"

namespace morvane {

// The constant definition of level 1: counts, arrows, use rules, completion conditions,
// inspection tables and store name.
const LevelDefinition& level1Definition();

// The fourteen puzzles of level 1, by zoom spot. Each holds its solution table under the name
// the level gives it (in the comment), its clue and solved flags and its clue item.
struct Level1PuzzleTables {
  OrderPuzzleTable Z_1_CLIP;   // spot 1, Z_1_CLIP_ORDER_ARR
  OrderPuzzleTable Z_11_CLIP;  // spot 11, Z_11_CLIP_ORDER_ARR
  OrderPuzzleTable Z_13_CLIP;  // spot 13, Z_13_CLIP_ORDER_ARR
  OrderPuzzleTable Z_19_CLIP;  // spot 19, Z_19_CLIP_ORDER_ARR
  BlindOrderPuzzleTable Z12;   // spot 12, Z12_ORDER_ARR
  BlindOrderPuzzleTable Z16;   // spot 16, Z16_ORDER_ARR
  BlindOrderPuzzleTable Z20;   // spot 20, Z20_ORDER_ARR
  DialPuzzleTable Z3;          // spot 3, Z3_FIN_ARR
  DialPuzzleTable Z9;          // spot 9, Z9_FIN_ARR
  DialPuzzleTable Z14;         // spot 14, Z14_FIN_ARR
  DialPuzzleTable Z21;         // spot 21, Z21_FIN_ARR
  SwapPuzzleTable Z_7_CLIP;    // spot 7, Z7_FIN_ARR, Z_7_CLIP_frmArr, Z_7_CLIP_nextArr
  SwapPuzzleTable Z_18_CLIP;   // spot 18, Z18_FIN_ARR, Z_18_CLIP_frmArr, Z_18_CLIP_nextArr
  ToggleGridTable Z_28_CLIP;   // spot 28, FINAL_ARR1
};

const Level1PuzzleTables& level1Puzzles();

}  // namespace morvane
