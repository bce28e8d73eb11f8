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

}  // namespace morvane
