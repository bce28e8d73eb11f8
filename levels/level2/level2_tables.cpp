// Level 2: four scenes in a row, 27 zoom spots, 22 items, 35 event flags, four inspection items
// that hold clues. Data only.
#include "levels/level2/level2_tables.h"

#include "levels/level2/level2_flags.h"

namespace morvane {

const LevelDefinition& level2Definition() {
  static const LevelDefinition definition{
      .level = 2,
      .storeName = "Morvane_02",
      .GME_TOTAL = 22,
      .flagCount = 35,
      .zoomSpotCount = 27,
      .GME_FRAME = 2,
      .TIMECNT = 480,
      .scenes =
          {
              {"a1", 2, "Clip1", 1, 8, {}},
              {"a2", 3, "Clip2", 9, 15, {}},
              {"a3", 4, "Clip3", 16, 21, {1}},  // obj1_0 lies in Clip3
              {"a4", 5, "Clip4", 22, 27, {}},
          },
      .multiPieceItems = {},    // every item has one piece
      .initiallyComplete = {},  // no spot starts complete
      .GME_BTNARR =
          {
              {},                          // row 0: ""
              {},                          // row 1: "" (the play page)
              {kPlaceholder, 1, 0, 0, 0},  // frame 2, "a1"
              {kPlaceholder, 1, 1, 0, 0},  // frame 3, "a2"
              {kPlaceholder, 1, 1, 0, 0},  // frame 4, "a3"
              {kPlaceholder, 0, 1, 0, 0},  // frame 5, "a4"
          },
      .GME_LBLARR =
          {
              {},
              {},
              {"", "a2", kNoTarget, kNoTarget, kNoTarget},  // frame 2, "a1"
              {"", "a3", "a1", kNoTarget, kNoTarget},       // frame 3, "a2"
              {"", "a4", "a2", kNoTarget, kNoTarget},       // frame 4, "a3"
              {"", kNoTarget, "a3", kNoTarget, kNoTarget},  // frame 5, "a4"
          },
      .OBJECT_PROC_ARR =
          {
              {},
              {{"", 1, 1, 1, 1, list("", 1), list("", 12), list("", "a1")}},   // item 1: spot 12 at "a1", flag 1
              {{""}},                                                          // item 2: inspection frame 1
              {{"", 1, 1, 1, 1, list("", 4), list("", 22), list("", "a1")}},   // item 3: spot 22 at "a1", flag 4
              {{"", 1, 1, 1, 1, list("", 6), list("", 2), list("", "a1")}},    // item 4: spot 2 at "a1", flag 6
              {{"", 1, 1, 1, 1, list("", 7), list("", 26), list("", "a1")}},   // item 5: spot 26 at "a1", flag 7
              {{"", 1, 1, 1, 1, list("", 8), list("", 5), list("", "a1")}},    // item 6: spot 5 at "a1", flag 8
              {{"", 1, 1, 1, 1, list("", 9), list("", 14), list("", "a1")}},   // item 7: spot 14 at "a1", flag 9
              {{"", 1, 1, 1, 1, list("", 10), list("", 20), list("", "a1")}},  // item 8: spot 20 at "a1", flag 10
              {{"", 1, 1, 1, 1, list("", 11), list("", 23), list("", "a1")}},  // item 9: spot 23 at "a1", flag 11
              {{"", 1, 1, 1, 1, list("", 13), list("", 11), list("", "a1")}},  // item 10: spot 11 at "a1", flag 13
              {{""}},                                                          // item 11: inspection frame 2
              {{"", 1, 1, 1, 1, list("", 16), list("", 17), list("", "a1")}},  // item 12: spot 17 at "a1", flag 16
              {{"", 1, 1, 1, 1, list("", 17), list("", 8), list("", "a1")}},   // item 13: spot 8 at "a1", flag 17
              {{"", 1, 1, 1, 1, list("", 19), list("", 18), list("", "a1")}},  // item 14: spot 18 at "a1", flag 19
              {{""}},                                                          // item 15: inspection frame 3
              {{"", 1, 1, 1, 1, list("", 22), list("", 1), list("", "a1")}},   // item 16: spot 1 at "a1", flag 22
              {{"", 1, 1, 1, 1, list("", 24), list("", 25), list("", "a1")}},  // item 17: spot 25 at "a1", flag 24
              {{"", 1, 1, 1, 1, list("", 26), list("", 21), list("", "a1")}},  // item 18: spot 21 at "a1", flag 26
              {{""}},                                                          // item 19: inspection frame 4
              {{"", 1, 1, 1, 1, list("", 30), list("", 24), list("", "a1")}},  // item 20: spot 24 at "a1", flag 30
              {{"", 1, 1, 1, 1, list("", 32), list("", 19), list("", "a2")}},  // item 21: spot 19 at "a2", flag 32
              {{"", 1, 1, 1, 1, list("", 33), list("", 4), list("", "a1")}},   // item 22: spot 4 at "a1", flag 33
          },
      .ZOOM_CONDITION_ARR =
          {
              {},
              {eventFlag(23)},  // spot 1: order puzzle of spot 13 solved
              {itemTaken(5)},   // spot 2
              {itemTaken(3)},   // spot 3
              {eventFlag(33)},  // spot 4: item 22 used (exit door)
              {itemTaken(7)},   // spot 5
              {itemTaken(16)},  // spot 6
              {itemTaken(10)},  // spot 7
              {eventFlag(18)},  // spot 8: dial puzzle of spot 9 solved
              {itemTaken(14)},  // spot 9
              {itemTaken(20)},  // spot 10
              {itemTaken(11)},  // spot 11
              {itemTaken(2)},   // spot 12
              {itemTaken(17)},  // spot 13
              {itemTaken(8)},   // spot 14
              {itemTaken(4)},   // spot 15
              {itemTaken(18)},  // spot 16
              {itemTaken(13)},  // spot 17
              {itemTaken(15)},  // spot 18
              {itemTaken(22)},  // spot 19
              {itemTaken(9)},   // spot 20
              {eventFlag(26)},  // spot 21: item 18 used
              {eventFlag(5)},   // spot 22: dial puzzle of spot 15 solved
              {eventFlag(12)},  // spot 23: dial puzzle of spot 7 solved
              {itemTaken(21)},  // spot 24
              {eventFlag(25)},  // spot 25: dial puzzle of spot 16 solved
              {itemTaken(6)},   // spot 26
              {itemTaken(12)},  // spot 27
          },
      // Inspection frames 1 to 4 show items 2, 11, 15 and 19.
      .GME_IN_WIN_ARR = {kPlaceholder, 2, 11, 15, 19},
      // Kind 1 is never counted: no inspection item is used up by collecting anything.
      .GME_IN_WIN_OBJ_ARR =
          {
              {},
              {{1}, {0}},  // frame 1
              {{1}, {0}},  // frame 2
              {{1}, {0}},  // frame 3
              {{1}, {0}},  // frame 4
          },
  };
  return definition;
}

const Level2PuzzleTables& level2Puzzles() {
  using namespace level2_flags;
  static const Level2PuzzleTables tables{
      // Dial puzzles: dials, values 1..V, the solution, clue flags, clue item. Their solved flag
      // is set by the zoom content clip's "a3".
      .Z3 = {"NUM_CHANGE_FUN_3", 10, 2, {kPlaceholder, 2, 1, 2, 1, 1, 2, 2, 2, 2, 1}, {kTideChartRead}, 2, "a3"},
      .Z6 = {"NUM_CHANGE_FUN_6", 5, 3, {kPlaceholder, 2, 3, 3, 2, 3}, {kBottleOpened}, 15, "a3"},
      .Z7 = {"NUM_CHANGE_FUN_7", 4, 8, {kPlaceholder, 8, 6, 4, 2}, {kBrazierLit}, 0, "a3"},
      .Z9 = {"NUM_CHANGE_FUN_9", 3, 4, {kPlaceholder, 3, 2, 4}, {kFlagRaised}, 0, "a3"},
      // Dials 1 and 4 already read their solution at the start.
      .Z10 = {"NUM_CHANGE_FUN_10", 4, 2, {kPlaceholder, 1, 2, 2, 1}, {kLogbookRead}, 19, "a3"},
      .Z15 = {"NUM_CHANGE_FUN_15", 3, 6, {kPlaceholder, 2, 6, 4}, {kLensFitted}, 0, "a3"},
      .Z16 = {"NUM_CHANGE_FUN_16", 3, 3, {kPlaceholder, 2, 3, 2}, {kShellFitted}, 0, "a3"},
      // The order puzzle: buttons c1..c3, the sequence, clue flag, solved flag, no clue item.
      .Z_13_CLIP = {"Z_13_CLIP_ORDER_CLICK", 3, {kPlaceholder, 1, 2, 3}, kLampLit, kSignalsSolved, 0, "a3"},
      // The swap puzzle: five tiles in a chain, each next to the tiles before and after it.
      .Z_27_CLIP = {"Z_27_CLIP_fun1",
                    5,
                    {kPlaceholder, 4, 3, 5, 2, 1},
                    {kPlaceholder, 1, 2, 5, 3, 4},
                    {{}, {2}, {3, 1}, {2, 4}, {5, 3}, {4}},
                    kPostcardRead,
                    kMosaicSolved,
                    11,
                    "a3"},
      // The link puzzle: ten nodes; each pair joins only lower node first.
      .Z19 = {"Z19_ORDER_CLICK",
              10,
              {{1, 2, 1}, {2, 3, 2}, {3, 4, 3}, {4, 5, 4}, {6, 7, 5}, {7, 8, 6}, {9, 10, 7}},
              "a5"},
  };
  return tables;
}

}  // namespace morvane
