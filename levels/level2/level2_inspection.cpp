// Level 2's inspection windows: frame i of IN_WIN_PAN shows clue item i in its child in_i.
//   1 item 2 (tide chart):  being shown sets kTideChartRead
//   2 item 11 (postcard):   being shown sets kPostcardRead
//   3 item 15 (bottle):     a press on clickmc (the cork) plays "a2" to "a3" once, input locked
//                           from "a2", and sets kBottleOpened; later openings rest on "a3"
//   4 item 19 (logbook):    being shown sets kLogbookRead
#include "levels/level2/level2.h"

namespace morvane {

using namespace level2_flags;

void Level2::IN_WIN_PAN_FUN() {
  const ClipRef window = levelChild("IN_WIN_PAN");
  if (!window) return;
  window->addFrameScript("a1", guarded([this] { IN_WIN_1_FUN(); }));
  window->addFrameScript("a2", guarded([this] { IN_WIN_2_FUN(); }));
  window->addFrameScript("a3", guarded([this] { IN_WIN_3_FUN(); }));
  window->addFrameScript("a4", guarded([this] { IN_WIN_4_FUN(); }));
}

void Level2::IN_WIN_1_FUN() {
  if (const ClipRef in = inspectionContent(1)) restAndSet(*in, "a1", kTideChartRead);
}

void Level2::IN_WIN_2_FUN() {
  if (const ClipRef in = inspectionContent(2)) restAndSet(*in, "a1", kPostcardRead);
}

void Level2::IN_WIN_3_FUN() {
  const ClipRef in = inspectionContent(3);
  if (!in) return;
  // IN_WIN_3_FUN_1: the corked bottle, opened by a press
  pressOnce(*in, "a1", "Z_IN_WIN_CLIP_in_3_CLICK", kBottleOpened, "a3", [](Clip& c) { c.gotoAndPlay("a2"); });
  // IN_WIN_3_FUN_2
  in->addFrameScript("a2", guarded([this] {
    DisabledFunc();
    setFlag(kBottleOpened);
  }));
  // IN_WIN_3_FUN_3
  restWithReward(*in, "a3", 0);
}

void Level2::IN_WIN_4_FUN() {
  if (const ClipRef in = inspectionContent(4)) restAndSet(*in, "a1", kLogbookRead);
}

}  // namespace morvane
