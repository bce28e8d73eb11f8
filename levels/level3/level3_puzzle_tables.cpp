// Level 3's puzzle tables: solutions, start pictures, neighbours, faces and the highlight.
// Data only.
#include "levels/level3/level3_tables.h"

namespace morvane {

Glow level3Glow() { return Glow{.color = "#00ff00", .blur = 8, .strength = 6}; }

const Level3PuzzleTables& level3Puzzles() {
  static const Level3PuzzleTables tables{
      // Dial puzzles: dials, values 1..V, the solution, clue flags, clue item (none), the label
      // the zoom content clip plays from once solved (its script sets the solved flag), delay.
      .Z8 = {"NUM_CHANGE_FUN_8", 2, 4, {kPlaceholder, 4, 2}, {3}, 0, "a3", 140},
      .Z10 = {"NUM_CHANGE_FUN_10", 1, 5, {kPlaceholder, 5}, {16}, 0, "a2", 300},
      .Z13 = {"NUM_CHANGE_FUN_13", 4, 8, {kPlaceholder, 6, 3, 8, 5}, {22}, 0, "a3", 140},
      .Z14 = {"NUM_CHANGE_FUN_14", 5, 6, {kPlaceholder, 5, 4, 6, 3, 2}, {14}, 0, "a3", 140},
      .Z18 = {"NUM_CHANGE_FUN_18", 2, 7, {kPlaceholder, 7, 5}, {6}, 0, "a3", 140},
      .Z22 = {"NUM_CHANGE_FUN_22", 3, 5, {kPlaceholder, 5, 3, 2}, {12}, 0, "a3", 140},
      .Z24 = {"NUM_CHANGE_FUN_24", 4, 8, {kPlaceholder, 8, 6, 4, 2}, {1}, 0, "a3", 140},
      // The exit door's grid: cells c1..c12 and the frame each must show; clue flag 30.
      .Z_9_CLIP = {"CLICK_Z_9_CLIP_FUNCTION", 12, {kPlaceholder, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1}, 30, "a2"},
      // Spot 3's toggle stage: c1..c4 until they show 6, 6, 6, 5, then c5..c8 until 2, 2, 2, 2.
      .Z_3_CLIP_STAGE = {"CLICK_Z_3_CLIP_FUNCTION",
                         {{1, 4, {kPlaceholder, 6, 6, 6, 5}}, {5, 8, {kPlaceholder, 2, 2, 2, 2}}},
                         "a6",
                         140},
      // Spot 3's swap: tile 3 is the centre, next to all four others; the tile showing
      // picture 5 cannot be chosen first, and a press on a non-neighbour keeps the selection.
      .Z_3_CLIP = {.pressHandler = "Z_3_CLIP_fun1",
                   .tiles = 5,
                   .solution = {kPlaceholder, 3, 4, 5, 2, 1},
                   .frmArr = {kPlaceholder, 1, 2, 5, 3, 4},
                   .nextArr = {{}, {3}, {3}, {1, 2, 4, 5}, {3}, {3}},
                   .clueFlag = 0,
                   .solvedFlag = 20,
                   .thenLabel = "a5",
                   .thenStops = true,
                   .notFirstPicture = 5,
                   .keepOnMiss = true,
                   .glow = level3Glow()},
      // Spot 7's swap: five tiles in a row, each next to the one before and after it.
      .Z_7_CLIP = {.pressHandler = "Z_7_CLIP_fun1",
                   .tiles = 5,
                   .solution = {kPlaceholder, 1, 4, 3, 5, 2},
                   .frmArr = {kPlaceholder, 1, 2, 3, 4, 5},
                   .nextArr = {{}, {2}, {3, 1}, {4, 2}, {5, 3}, {4}},
                   .clueFlag = 0,
                   .solvedFlag = 9,
                   .thenLabel = "a5",
                   .glow = level3Glow()},
      // Spot 2's cards m1..m10: card k shows face k; the pairs are 1-6, 2-7, 3-8, 4-9, 5-10.
      .Z_2_CLIP = {"Z_2_CLIP_on_clk", 10, {kPlaceholder, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5}, "a4", level3Glow()},
      // Spot 20's blind order: c1, c1, c2, c2, c3 x4, c4, c4; clue flag 10, solved flag 11.
      .Z20 = {"Z20_ORDER_CLICK", 4, {kPlaceholder, 1, 1, 2, 2, 3, 3, 3, 3, 4, 4}, 10, 11, "a3", level3Glow()},
  };
  return tables;
}

}  // namespace morvane
