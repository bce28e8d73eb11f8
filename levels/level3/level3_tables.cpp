// Level 3: three scenes in a row, 24 zoom spots, 13 items, 33 event flags, no inspection items.
// Data only.
#include "levels/level3/level3_tables.h"

namespace morvane {

const LevelDefinition& level3Definition() {
  static const LevelDefinition definition{
      .level = 3,
      .storeName = "Morvane_03",
      .GME_TOTAL = 13,
      .flagCount = 33,
      .zoomSpotCount = 24,
      .GME_FRAME = 2,
      .TIMECNT = 480,
      .scenes =
          {
              // No scene holds a pickup of its own: every item is picked up in a zoom view.
              {"a1", 2, "Clip1", 1, 8, {}},
              {"a2", 3, "Clip2", 9, 17, {}},
              {"a3", 4, "Clip3", 18, 24, {}},
          },
      .multiPieceItems = {},  // every item has one piece
      // Spot 11 stays shut until spot 17's script opens it.
      .initiallyComplete = {11},
      .GME_BTNARR =
          {
              {},                          // row 0: ""
              {},                          // row 1: "" (the play page)
              {kPlaceholder, 1, 0, 0, 0},  // frame 2, "a1"
              {kPlaceholder, 1, 1, 0, 0},  // frame 3, "a2"
              {kPlaceholder, 0, 1, 0, 0},  // frame 4, "a3"
          },
      .GME_LBLARR =
          {
              {},
              {},
              {"", "a2", kNoTarget, kNoTarget, kNoTarget},  // frame 2, "a1"
              {"", "a3", "a1", kNoTarget, kNoTarget},       // frame 3, "a2"
              {"", kNoTarget, "a2", kNoTarget, kNoTarget},  // frame 4, "a3"
          },
      .OBJECT_PROC_ARR =
          {
              {},
              {{"", 1, 1, 1, 1, list("", 3), list("", 12), list("", "a1")}},   // item 1: spot 12 at "a1", flag 3
              {{"", 1, 1, 1, 1, list("", 5), list("", 23), list("", "a1")}},   // item 2: spot 23 at "a1", flag 5
              {{"", 1, 1, 1, 1, list("", 6), list("", 16), list("", "a1")}},   // item 3: spot 16 at "a1", flag 6
              {{"", 1, 1, 1, 1, list("", 8), list("", 7), list("", "a1")}},    // item 4: spot 7 at "a1", flag 8
              {{"", 1, 1, 1, 1, list("", 10), list("", 15), list("", "a1")}},  // item 5: spot 15 at "a1", flag 10
              {{"", 1, 1, 1, 1, list("", 12), list("", 5), list("", "a1")}},   // item 6: spot 5 at "a1", flag 12
              {{"", 1, 1, 1, 1, list("", 14), list("", 1), list("", "a1")}},   // item 7: spot 1 at "a1", flag 14
              {{"", 1, 1, 1, 1, list("", 16), list("", 21), list("", "a1")}},  // item 8: spot 21 at "a1", flag 16
              {{"", 1, 1, 1, 1, list("", 19), list("", 3), list("", "a2")}},   // item 9: spot 3 at "a2", flag 19
              {{"", 1, 1, 1, 1, list("", 22), list("", 19), list("", "a1")}},  // item 10: spot 19 at "a1", flag 22
              {{"", 1, 1, 1, 1, list("", 24), list("", 2), list("", "a1")}},   // item 11: spot 2 at "a1", flag 24
              {{"", 1, 1, 1, 1, list("", 26), list("", 4), list("", "a1")}},   // item 12: spot 4 at "a1", flag 26
              {{"", 1, 1, 1, 1, list("", 27), list("", 17), list("", "a1")}},  // item 13: spot 17 at "a1", flag 27
          },
      .ZOOM_CONDITION_ARR =
          {
              {},
              {eventFlag(15)},  // spot 1: dial puzzle of spot 14 solved
              {itemTaken(12)},  // spot 2
              {itemTaken(10)},  // spot 3
              {itemTaken(13)},  // spot 4
              {eventFlag(13)},  // spot 5: dial puzzle of spot 22 solved
              {eventFlag(2)},   // spot 6: dial puzzle of spot 24 solved
              {itemTaken(5)},   // spot 7
              {itemTaken(2)},   // spot 8
              {eventFlag(31)},  // spot 9: its toggle grid solved (exit door)
              {itemTaken(9)},   // spot 10
              {eventFlag(31)},  // spot 11: toggle grid of spot 9 solved
              {eventFlag(4)},   // spot 12: dial puzzle of spot 8 solved
              {itemTaken(11)},  // spot 13
              {itemTaken(8)},   // spot 14
              {eventFlag(11)},  // spot 15: blind order puzzle of spot 20 solved
              {eventFlag(7)},   // spot 16: dial puzzle of spot 18 solved
              {eventFlag(27)},  // spot 17: item 13 used
              {itemTaken(4)},   // spot 18
              {eventFlag(23)},  // spot 19: dial puzzle of spot 13 solved
              {itemTaken(6)},   // spot 20
              {eventFlag(17)},  // spot 21: dial puzzle of spot 10 solved
              {itemTaken(7)},   // spot 22
              {itemTaken(3)},   // spot 23
              {itemTaken(1)},   // spot 24
          },
      // No inspection items: both tables hold only their slot 0.
      .GME_IN_WIN_ARR = {kPlaceholder},
      .GME_IN_WIN_OBJ_ARR = {{}},
  };
  return definition;
}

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
