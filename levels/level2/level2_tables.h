// The tables of level 2 at their initial values (data only).
#pragma once

#include "engine/level_tables.h"
#include "levels/puzzles/dial_puzzle.h"
#include "levels/puzzles/link_puzzle.h"
#include "levels/puzzles/order_puzzle.h"
#include "levels/puzzles/swap_puzzle.h"

namespace morvane {

// The constant definition of level 2: counts, arrows, use rules, completion conditions,
// inspection tables and store name.
const LevelDefinition& level2Definition();

// The ten puzzles of level 2, by zoom spot. Each holds its solution table under the name the
// level gives it (in the comment), its clue and solved flags and its clue item.
struct Level2PuzzleTables {
  DialPuzzleTable Z3;          // spot 3, Z3_FIN_ARR
  DialPuzzleTable Z6;          // spot 6, Z6_FIN_ARR
  DialPuzzleTable Z7;          // spot 7, Z7_FIN_ARR
  DialPuzzleTable Z9;          // spot 9, Z9_FIN_ARR
  DialPuzzleTable Z10;         // spot 10, Z10_FIN_ARR
  DialPuzzleTable Z15;         // spot 15, Z15_FIN_ARR
  DialPuzzleTable Z16;         // spot 16, Z16_FIN_ARR
  OrderPuzzleTable Z_13_CLIP;  // spot 13, Z_13_CLIP_ORDER_ARR
  SwapPuzzleTable Z_27_CLIP;   // spot 27, Z27_FIN_ARR, Z_27_CLIP_frmArr, Z_27_CLIP_nextArr
  LinkPuzzleTable Z19;         // spot 19, its seven pairs
};

const Level2PuzzleTables& level2Puzzles();

}  // namespace morvane
