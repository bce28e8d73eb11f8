// Level 1: three scenes in a row, 29 zoom spots (28 that open, and m10), 19 items, 41 event flags,
// five clue items read in the inspection window. Data only.
#include "levels/level1/level1_tables.h"

#include "levels/level1/level1_flags.h"

namespace morvane {

using namespace level1_flags;

const LevelDefinition& level1Definition() {
  static const LevelDefinition definition{
      .level = 1,
      .storeName = "Morvane_01",
      .GME_TOTAL = 19,
      .flagCount = 41,  // flag 10 is set and read by nothing; it keeps the table at 41 cells
      .zoomSpotCount = 29,
      .GME_FRAME = 2,
      .TIMECNT = 480,
      .scenes =
          {
              // m10 stands in Clip1 outside the range: only the scene target of item 11.
              {"a1", 2, "Clip1", 1, 9, {4}},
              {"a2", 3, "Clip2", 11, 19, {}},
              {"a3", 4, "Clip3", 20, 29, {}},
          },
      .multiPieceItems = {},    // every item has one piece
      .initiallyComplete = {},  // no spot starts complete
      .GME_BTNARR =
          {
              {},                // row 0: ""
              {},                // row 1: "" (the play page)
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
              {{"", 1, 1, 1, 1, list("", kSmallChestOpened), list("", 4), list("", "a1")}},    // item 1: spot 4 at "a1", flag 3
              {{""}},                                                          // item 2: clue, inspection frame 1
              {{""}},                                                          // item 3: clue, inspection frame 2
              {{"", 2, 1, 1, list("", kScrollMagnified), list("", 2), list("", "a1")}},       // item 4: in_2 of frame 2 at "a1", flag 6
              {{"", 1, 1, 1, 1, list("", kLampsLit), list("", 29), list("", "a1")}},   // item 5: spot 29 at "a1", flag 8
              {{"", 1, 1, 1, 1, list("", kClockMended), list("", 6), list("", "a1")}},   // item 6: spot 6 at "a1", flag 11
              {{"", 1, 1, 1, 1, list("", kFortuneCoinIn), list("", 17), list("", "a1")}},  // item 7: spot 17 at "a1", flag 13
              {{"", 1, 1, 1, 1, list("", kVentOpened), list("", 15), list("", "a1")}},  // item 8: spot 15 at "a1", flag 15
              {{""}},                                                          // item 9: clue, inspection frame 3
              {{"", 1, 1, 1, 1, list("", kCrateOpened), list("", 27), list("", "a1")}},  // item 10: spot 27 at "a1", flag 18
              // item 11: m10 standing in scene "a1" (frame 2) at "a1", flag 19
              {{"", 1, 1, 1, 2, list("", kCrankFitted), list("", 10), list("", "a1"), list("", 2)}},
              // item 12: spot 22 (flag 23) and spot 26 (flag 24), both at "a1"
              {{"", 1, 1, 1, 1, list("", kCandle22Lit, kCandle26Lit), list("", 22, 26), list("", "a1", "a1")}},
              {{"", 1, 1, 1, 1, list("", kDrawerOpened), list("", 5), list("", "a1")}},   // item 13: spot 5 at "a1", flag 28
              {{""}},                                                          // item 14: clue, inspection frame 4
              {{"", 1, 1, 1, 1, list("", kTapePlayed), list("", 23), list("", "a1")}},  // item 15: spot 23 at "a1", flag 31
              {{"", 1, 1, 1, 1, list("", kBustEyeSet), list("", 25), list("", "a1")}},  // item 16: spot 25 at "a1", flag 34
              {{""}},                                                          // item 17: clue, inspection frame 5
              {{"", 1, 1, 1, 1, list("", kLightBoxLit), list("", 2), list("", "a1")}},   // item 18: spot 2 at "a1", flag 37
              {{"", 1, 1, 1, 1, list("", kExitUnlocked), list("", 24), list("", "a1")}},  // item 19: spot 24 at "a1", flag 39
          },
      .ZOOM_CONDITION_ARR =
          {
              {},
              {itemTaken(18)},  // spot 1
              {eventFlag(kLightGridSolved)},  // spot 2: toggle grid of spot 28 solved
              {itemTaken(16)},  // spot 3
              {itemTaken(2)},   // spot 4
              {itemTaken(14)},  // spot 5
              {eventFlag(kShapesSolved)},  // spot 6: blind order puzzle of spot 20 solved
              {itemTaken(1)},   // spot 7
              {eventFlag(kPictureTilesSolved)},   // spot 8: swap puzzle of spot 7 solved
              {itemTaken(8)},   // spot 9
              {eventFlag(kCabinetSolved)},  // spot 10: never tested, m10 is outside every scene range
              {itemTaken(6)},   // spot 11
              {itemTaken(12)},  // spot 12
              {itemTaken(5)},   // spot 13
              {itemTaken(13)},  // spot 14
              {itemTaken(9)},   // spot 15
              {eventFlag(kWoodenBoxSolved)},  // spot 16: dial puzzle of spot 3 solved
              {eventFlag(kMetalCaseSolved)},  // spot 17: dial puzzle of spot 9 solved
              {itemTaken(15)},  // spot 18
              {itemTaken(3)},   // spot 19
              {itemTaken(7)},   // spot 20
              {itemTaken(10)},  // spot 21
              {eventFlag(kSteelBoxSolved)},  // spot 22: dial puzzle of spot 14 solved
              {eventFlag(kSunMoonSolved)},  // spot 23: blind order puzzle of spot 16 solved
              {eventFlag(kExitUnlocked)},  // spot 24: item 19 used
              {itemTaken(17)},  // spot 25
              {eventFlag(kSteelBoxSolved)},  // spot 26: dial puzzle of spot 14 solved
              {itemTaken(11)},  // spot 27
              {itemTaken(19)},  // spot 28
              {eventFlag(kGreenBoxSolved)},   // spot 29: order puzzle of spot 11 solved
          },
      // Inspection frames 1 to 5 show the clue items 2, 3, 9, 14 and 17.
      .GME_IN_WIN_ARR = {kPlaceholder, 2, 3, 9, 14, 17},
      // Kind 1 is never counted: no inspection window of this level uses up its item.
      .GME_IN_WIN_OBJ_ARR =
          {
              {},
              {{1}, {0}},  // frame 1
              {{1}, {0}},  // frame 2
              {{1}, {0}},  // frame 3
              {{1}, {0}},  // frame 4
              {{1}, {0}},  // frame 5
          },
  };
  return definition;
}

}  // namespace morvane

namespace morvane {

using namespace level1_flags;

const Level1PuzzleTables& level1Puzzles() {
  static const Level1PuzzleTables tables{
      // Order puzzles: buttons c1..cK, the sequence, clue flag, solved flag, clue item, then.
      .Z_1_CLIP = {"Z_1_CLIP_ORDER_CLICK", 7, {kPlaceholder, 1, 7, 3, 5, 6, 2, 4}, kEnvelopeOpened, kWallSafeSolved, 17, "a3"},
      .Z_11_CLIP = {"Z_11_CLIP_ORDER_CLICK", 4, {kPlaceholder, 3, 2, 4, 1}, kLampsLit, kGreenBoxSolved, 0, "a3"},
      // Seven of the twelve buttons make the sequence; the other five are always wrong.
      .Z_13_CLIP = {"Z_13_CLIP_ORDER_CLICK", 12, {kPlaceholder, 9, 1, 6, 7, 3, 4, 12}, kScrollMagnified, kKeypadSolved, 3, "a2"},
      .Z_19_CLIP = {"Z_19_CLIP_ORDER_CLICK", 4, {kPlaceholder, 2, 3, 4, 1}, kNoteRead, kLetterChestSolved, 2, "a3"},
      // Blind order puzzles.
      .Z12 = {"Z12_ORDER_CLICK", 4, {kPlaceholder, 3, 2, 4, 1, 3, 2, 1, 4}, kTunePlayed, kCabinetSolved, "a3"},
      .Z16 = {"Z16_ORDER_CLICK", 2, {kPlaceholder, 1, 1, 2, 2, 2, 1}, kTapePlayed, kSunMoonSolved, "a3"},
      .Z20 = {"Z20_ORDER_CLICK", 4, {kPlaceholder, 1, 1, 1, 2, 2, 2, 2, 3, 3, 4}, kClockMended, kShapesSolved, "a3"},
      // Dial puzzles: dials, values 1..V, the solution, clue flags, clue item. Their solved flag
      // is set by the zoom content clip's "a3".
      .Z3 = {"NUM_CHANGE_FUN_3", 4, 10, {kPlaceholder, 7, 3, 9, 6}, {kSunMoonSolved}, 0, "a3"},
      .Z9 = {"NUM_CHANGE_FUN_9", 3, 3, {kPlaceholder, 3, 1, 2}, {kFortuneCoinIn}, 0, "a3"},
      .Z14 = {"NUM_CHANGE_FUN_14", 4, 8, {kPlaceholder, 6, 5, 8, 2}, {kCandle22Lit, kCandle26Lit}, 0, "a3"},
      .Z21 = {"NUM_CHANGE_FUN_21", 3, 5, {kPlaceholder, 3, 5, 4}, {kPhotographSeen}, 9, "a3"},
      // Swap puzzles: tiles m1..mK, the frame per position, start frames, neighbours.
      .Z_7_CLIP = {"Z_7_CLIP_fun1",
                   8,
                   {kPlaceholder, 7, 3, 8, 5, 2, 1, 4, 6},
                   {kPlaceholder, 1, 2, 3, 4, 5, 6, 7, 8},
                   {{}, {2}, {3, 6, 1, 7}, {2, 4, 6, 7}, {3}, {6}, {2, 3, 5, 7}, {8, 6, 2, 3}, {7}},
                   kPaintingSeen,
                   kPictureTilesSolved,
                   0,
                   "a3"},
      // The 3 by 3 grid, tiles numbered row by row, with their orthogonal neighbours.
      .Z_18_CLIP = {"Z_18_CLIP_fun1",
                    9,
                    {kPlaceholder, 2, 3, 8, 1, 9, 4, 6, 7, 5},
                    {kPlaceholder, 1, 2, 3, 4, 5, 6, 7, 8, 9},
                    {{}, {2, 4}, {3, 5, 1}, {6, 2}, {5, 1, 7}, {2, 4, 6, 8}, {3, 5, 9}, {4, 8}, {9, 7, 5}, {6, 8}},
                    kPostcardSeen,
                    kBlueTilesSolved,
                    14,
                    "a3"},
      // The toggle grid: cells c1..c20 and the frame each must show.
      .Z_28_CLIP = {"CLICK_Z_28_CLIP_FUNCTION",
                    20,
                    {kPlaceholder, 2, 2, 1, 1, 2, 1, 2, 2, 1, 1, 2, 1, 1, 2, 1, 2, 1, 2, 2, 2},
                    kLightBoxLit,
                    "a3"},
  };
  return tables;
}

}  // namespace morvane
