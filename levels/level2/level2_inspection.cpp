// Level 2's inspection windows: frame i of IN_WIN_PAN shows clue item i's picture in in_i.
//   1 item 2 (tide chart):  being shown counts its clue
//   2 item 11 (postcard):   being shown counts its clue
//   3 item 15 (bottle):     a press on clickmc (the cork) plays "a2" to "a3" once, input locked,
//                           and counts its clue
//   4 item 19 (logbook):    being shown counts its clue
#include "levels/level2/level2.h"

namespace morvane {

using namespace level2_flags;

namespace {

// The window stopped on its label i, and the content child in_i of that frame.
ClipRef shownWindowContent(const ClipRef& window, int i) {
  if (!window) return nullptr;
  window->gotoAndStop("a" + std::to_string(i));
  return window->child("in_" + std::to_string(i));
}

}  // namespace

void Level2::IN_WIN_PAN_FUN() {
  const ClipRef window = levelChild("IN_WIN_PAN");
  if (!window) return;
  window->addFrameScript("a1", guarded([this] { IN_WIN_1_FUN(); }));
  window->addFrameScript("a2", guarded([this] { IN_WIN_2_FUN(); }));
  window->addFrameScript("a3", guarded([this] { IN_WIN_3_FUN(); }));
  window->addFrameScript("a4", guarded([this] { IN_WIN_4_FUN(); }));
}

// Frames 1, 2 and 4 count their clue as soon as they show it.
void Level2::IN_WIN_1_FUN() {
  const ClipRef in = shownWindowContent(levelChild("IN_WIN_PAN"), 1);
  if (!in) return;
  Clip* c = in.get();
  c->addFrameScript("a1", guarded([this, c] {
    c->gotoAndStop("a1");
    setFlag(kTideChartRead);
  }));
}

void Level2::IN_WIN_2_FUN() {
  const ClipRef in = shownWindowContent(levelChild("IN_WIN_PAN"), 2);
  if (!in) return;
  Clip* c = in.get();
  c->addFrameScript("a1", guarded([this, c] {
    c->gotoAndStop("a1");
    setFlag(kPostcardRead);
  }));
}

void Level2::IN_WIN_3_FUN() {
  const ClipRef in = shownWindowContent(levelChild("IN_WIN_PAN"), 3);
  if (!in) return;
  Clip* c = in.get();
  // IN_WIN_3_FUN_1
  c->addFrameScript("a1", guarded([this, c] {
    if (isFlagSet(*this, kBottleOpened)) {
      c->gotoAndStop("a3");
      return;
    }
    c->gotoAndStop("a1");
    clickable(c->child("clickmc"), "Z_IN_WIN_CLIP_in_3_CLICK", [c, this](const PointerEvent& e) {
      unclickable(e.currentTarget->shared_from_this(), "Z_IN_WIN_CLIP_in_3_CLICK");
      c->gotoAndPlay("a2");
    });
  }));
  // IN_WIN_3_FUN_2
  c->addFrameScript("a2", guarded([this] {
    DisabledFunc();
    setFlag(kBottleOpened);
  }));
  // IN_WIN_3_FUN_3
  c->addFrameScript("a3", guarded([this, c] {
    c->gotoAndStop("a3");
    EnabledFunc();
  }));
}

void Level2::IN_WIN_4_FUN() {
  const ClipRef in = shownWindowContent(levelChild("IN_WIN_PAN"), 4);
  if (!in) return;
  Clip* c = in.get();
  c->addFrameScript("a1", guarded([this, c] {
    c->gotoAndStop("a1");
    setFlag(kLogbookRead);
  }));
}

}  // namespace morvane
