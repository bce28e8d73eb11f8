// Level 1's inspection windows: frame i of IN_WIN_PAN shows clue item i in its child in_i.
//   1 item 2:  a press on clickmc sets flag 4
//   2 item 3:  item 4 dropped on it sets flag 6; later openings replay "a3" to "a5"
//   3 item 9:  being shown sets flag 16
//   4 item 14: being shown sets flag 29
//   5 item 17: a press on clickmc plays it on and sets flag 35; later openings replay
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

ClipRef Level1::inspectionFrame(int i) {
  const ClipRef window = levelChild("IN_WIN_PAN");
  if (!window) return nullptr;
  window->gotoAndStop("a" + std::to_string(i));
  return window->child("in_" + std::to_string(i));
}

void Level1::IN_WIN_1_FUN() {
  const ClipRef in = inspectionFrame(1);
  if (!in) return;
  Clip* c = in.get();
  // IN_WIN_1_FUN_1
  c->addFrameScript("a1", guarded([this, c] {
    if (isFlagSet(*this, kNoteRead)) {
      c->gotoAndStop("a2");
      return;
    }
    c->gotoAndStop("a1");
    clickable(c->child("clickmc"), "Z_IN_WIN_CLIP_in_1_CLICK", [this, c](const PointerEvent& e) {
      setFlag(kNoteRead);
      unclickable(e.currentTarget->shared_from_this(), "Z_IN_WIN_CLIP_in_1_CLICK");
      c->gotoAndStop("a2");
    });
  }));
  // IN_WIN_1_FUN_2
  c->addFrameScript("a2", guarded([this, c] {
    c->gotoAndStop("a2");
    EnabledFunc();
  }));
}

void Level1::IN_WIN_2_FUN() {
  const ClipRef in = inspectionFrame(2);
  if (!in) return;
  // Item 4's use rule needs in_2 resting on "a1".
  waitOrSkip(*in, "a1", kScrollMagnified, "a3");
  in->addFrameScript("a2", guarded([this] { setFlag(kScrollMagnified); }));
  replayTail(*in, kScrollMagnified);
}

void Level1::IN_WIN_3_FUN() {
  const ClipRef in = inspectionFrame(3);
  if (!in) return;
  Clip* c = in.get();
  c->addFrameScript("a1", guarded([this, c] {
    c->gotoAndStop("a1");
    setFlag(kPhotographSeen);
  }));
}

void Level1::IN_WIN_4_FUN() {
  const ClipRef in = inspectionFrame(4);
  if (!in) return;
  Clip* c = in.get();
  c->addFrameScript("a1", guarded([this, c] {
    c->gotoAndStop("a1");
    setFlag(kPostcardSeen);
  }));
}

void Level1::IN_WIN_5_FUN() {
  const ClipRef in = inspectionFrame(5);
  if (!in) return;
  Clip* c = in.get();
  c->addFrameScript("a1", guarded([this, c] {
    if (isFlagSet(*this, kEnvelopeOpened)) {
      c->gotoAndStop("a3");
      return;
    }
    c->gotoAndStop("a1");
    clickable(c->child("clickmc"), "Z_IN_WIN_CLIP_in_5_CLICK", [c, this](const PointerEvent& e) {
      unclickable(e.currentTarget->shared_from_this(), "Z_IN_WIN_CLIP_in_5_CLICK");
      c->gotoAndPlay("a2");
    });
  }));
  c->addFrameScript("a2", guarded([this] { setFlag(kEnvelopeOpened); }));
  replayTail(*c, kEnvelopeOpened);
}

}  // namespace morvane
