// The tables of level 3 at their initial values (data only).
#pragma once

#include "engine/level_tables.h"
#include "levels/puzzles/blind_order_puzzle.h"
#include "levels/puzzles/dial_puzzle.h"
#include "levels/puzzles/match_puzzle.h"
#include "levels/puzzles/swap_puzzle.h"
#include "levels/puzzles/toggle_grid.h"
#include "levels/puzzles/toggle_stage.h"

namespace morvane {

// The constant definition of level 3: counts, arrows, use rules, completion conditions,
// inspection tables and store name.
const LevelDefinition& level3Definition();

// Level 3's highlight of a selected card or tile and a pressed button: green, blur 8, strength 6
// (quality 5 is the renderer's own smooth blur).
Glow level3Glow();

// The thirteen puzzles of level 3, by zoom spot. Each holds its solution table under the name
// the level gives it (in the comment), its clue and solved flags.
struct Level3PuzzleTables {
  DialPuzzleTable Z8;              // spot 8, Z8_FIN_ARR
  DialPuzzleTable Z10;             // spot 10, Z10_FIN_ARR
  DialPuzzleTable Z13;             // spot 13, Z13_FIN_ARR
  DialPuzzleTable Z14;             // spot 14, Z14_FIN_ARR
  DialPuzzleTable Z18;             // spot 18, Z18_FIN_ARR
  DialPuzzleTable Z22;             // spot 22, Z22_FIN_ARR
  DialPuzzleTable Z24;             // spot 24, Z24_FIN_ARR
  ToggleGridTable Z_9_CLIP;        // spot 9, the exit door's grid
  ToggleStageTable Z_3_CLIP_STAGE; // spot 3, second stage
  SwapPuzzleTable Z_3_CLIP;        // spot 3, Z3_FIN_ARR, Z_3_CLIP_frmArr, Z_3_CLIP_nextArr
  SwapPuzzleTable Z_7_CLIP;        // spot 7, Z7_FIN_ARR, Z_7_CLIP_frmArr, Z_7_CLIP_nextArr
  MatchPuzzleTable Z_2_CLIP;       // spot 2, propArr
  BlindOrderPuzzleTable Z20;       // spot 20, Z20_ORDER_ARR
};

const Level3PuzzleTables& level3Puzzles();

}  // namespace morvane
