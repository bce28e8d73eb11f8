// Level 1's inspection windows: frame i of IN_WIN_PAN shows clue item i in its child in_i.
//   1 item 2:  a press on clickmc sets kNoteRead
//   2 item 3:  item 4 dropped on it sets kScrollMagnified; later openings replay "a3" to "a5"
//   3 item 9:  being shown sets kPhotographSeen
//   4 item 14: being shown sets kPostcardSeen
//   5 item 17: a press on clickmc plays it on and sets kEnvelopeOpened; later openings replay
#include "levels/level1/level1.h"

namespace morvane {

using namespace level1_flags;

void Level1::IN_WIN_PAN_FUN() {
  const ClipRef window = levelChild("IN_WIN_PAN");
  if (!window) return;
  window->addFrameScript("a1", guarded([this] { IN_WIN_1_FUN(); }));
  window->addFrameScript("a2", guarded([this] { IN_WIN_2_FUN(); }));
  window->addFrameScript("a3", guarded([this] { IN_WIN_3_FUN(); }));
  window->addFrameScript("a4", guarded([this] { IN_WIN_4_FUN(); }));
  window->addFrameScript("a5", guarded([this] { IN_WIN_5_FUN(); }));
}

void Level1::IN_WIN_1_FUN() {
  const ClipRef in = inspectionContent(1);
  if (!in) return;
  // IN_WIN_1_FUN_1: the note, read by a press
  pressOnce(*in, "a1", "Z_IN_WIN_CLIP_in_1_CLICK", kNoteRead, "a2", [this](Clip& c) {
    setFlag(kNoteRead);
    c.gotoAndStop("a2");
  });
  // IN_WIN_1_FUN_2
  restWithReward(*in, "a2", 0);
}

void Level1::IN_WIN_2_FUN() {
  const ClipRef in = inspectionContent(2);
  if (!in) return;
  // Item 4's use rule needs in_2 resting on "a1".
  waitOrSkip(*in, "a1", kScrollMagnified, "a3");
  in->addFrameScript("a2", guarded([this] { setFlag(kScrollMagnified); }));
  replayTail(*in, kScrollMagnified);
}

void Level1::IN_WIN_3_FUN() {
  if (const ClipRef in = inspectionContent(3)) restAndSet(*in, "a1", kPhotographSeen);
}

void Level1::IN_WIN_4_FUN() {
  if (const ClipRef in = inspectionContent(4)) restAndSet(*in, "a1", kPostcardSeen);
}

void Level1::IN_WIN_5_FUN() {
  const ClipRef in = inspectionContent(5);
  if (!in) return;
  // The envelope: a press plays it open; later openings replay "a3" to "a5".
  pressOnce(*in, "a1", "Z_IN_WIN_CLIP_in_5_CLICK", kEnvelopeOpened, "a3", [](Clip& c) { c.gotoAndPlay("a2"); });
  in->addFrameScript("a2", guarded([this] { setFlag(kEnvelopeOpened); }));
  replayTail(*in, kEnvelopeOpened);
}

}  // namespace morvane
