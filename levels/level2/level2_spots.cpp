// Level 2's zoom spots: the in-place script on each spot's "a1", the open script on its "a2"
// and the scripts of its zoom content clip, by kind of spot.
//
// Scripts are attached to the clip they drive and capture it as a plain pointer: a clip's
// scripts go with the clip, so the pointer cannot outlive it. Everything else is looked up.
#include "levels/level2/level2.h"

namespace morvane {

namespace {

std::string spotName(int n) { return "m" + std::to_string(n); }
std::string pickupName(int item) { return "obj" + std::to_string(item) + "_0"; }

// The scene whose container holds spot n.
int sceneOfSpot(int n) { return n <= 8 ? 1 : n <= 15 ? 2 : n <= 21 ? 3 : 4; }

}  // namespace

// --- the common parts

void Level2::attachSpot(int n, std::function<void(Clip&)> inPlace, std::function<void(Clip&)> content) {
  const ClipRef holder = sceneContainer(sceneOfSpot(n));
  const ClipRef spot = holder ? holder->child(spotName(n)) : nullptr;
  if (!spot) return;
  Z_CLIP[static_cast<std::size_t>(n)] = spot;
  Clip* s = spot.get();
  spot->addFrameScript("a1", guarded([s, inPlace] { inPlace(*s); }));
  spot->addFrameScript("a2", guarded([s, n, content] {
    s->gotoAndStop("a2");
    if (const ClipRef c = s->child(spotName(n) + "_1")) content(*c);
  }));
}

void Level2::inPlaceLook(Clip& spot, int flag, int reward) {
  spot.gotoAndStop("a1");
  const ClipRef look = spot.child(spot.name() + "_2");
  if (!look) return;
  if (!isFlagSet(*this, flag)) {
    look->gotoAndStop("a1");
    return;
  }
  look->gotoAndStop("a2");
  if (reward > 0 && isItemTaken(*this, reward))
    if (const ClipRef picture = look->child(pickupName(reward))) picture->setVisible(false);
}

void Level2::standardSpot(int n, int flag, int reward, std::function<void(Clip&)> content) {
  attachSpot(n, [this, flag, reward](Clip& s) { inPlaceLook(s, flag, reward); }, std::move(content));
}

// Use spot (reward > 0) and clue spot (reward 0): waits on "a1" for its item, which plays it
// through "a2" to "a3".
void Level2::useSpot(Clip& content, int flag, int reward) {
  Clip* c = &content;
  c->addFrameScript("a1", guarded([this, c, flag] {
    if (isFlagSet(*this, flag)) c->gotoAndStop("a3");
    else c->gotoAndStop("a1");
  }));
  c->addFrameScript("a2", guarded([this, flag] {
    setFlag(flag);
    DisabledFunc();
  }));
  c->addFrameScript("a3", guarded([this, c, reward] {
    c->gotoAndStop("a3");
    EnabledFunc();
    if (reward > 0) SINGLE_OBJECT_PROC_FUN(c->shared_from_this(), {reward});
  }));
}

// Spot 1: after item 16 every opening replays "a3" to "a5", input locked from "a4".
void Level2::replayingClueSpot(Clip& content) {
  Clip* c = &content;
  c->addFrameScript("a1", guarded([this, c] {
    if (isFlagSet(*this, 22)) c->gotoAndStop("a3");
    else c->gotoAndStop("a1");
  }));
  c->addFrameScript("a2", guarded([this] {
    setFlag(22);
    DisabledFunc();
  }));
  c->addFrameScript("a3", guarded([this, c] {
    if (isFlagSet(*this, 22)) c->gotoAndPlay("a3");
  }));
  c->addFrameScript("a4", guarded([this] { DisabledFunc(); }));
  c->addFrameScript("a5", guarded([this, c] {
    c->gotoAndStop("a5");
    EnabledFunc();
  }));
}

// Puzzle spot with a cover: "a1" the cover (`clickmc`), "a2" the puzzle, "a3" solved, "a4" the
// final state with the reward.
void Level2::coveredPuzzleSpot(Clip& content, int spot, const CoveredPuzzle& p) {
  Clip* c = &content;
  const std::string clickKey = "Z_" + std::to_string(spot) + "_CLIP_CLICK";
  c->addFrameScript("a1", guarded([this, c, p, clickKey] {
    if (isFlagSet(*this, p.solvedFlag)) {
      c->gotoAndStop("a4");
      return;
    }
    c->gotoAndStop("a1");
    clickable(c->child("clickmc"), clickKey, [this, c, p, clickKey](const PointerEvent& e) {
      unclickable(e.currentTarget->shared_from_this(), clickKey);
      if (p.subView) {
        DOWN_CLIP = c->shared_from_this();
        DOWN_PRESS = true;
      }
      c->gotoAndStop("a2");
    });
  }));
  c->addFrameScript("a2", guarded([this, c, p] {
    if (isFlagSet(*this, p.solvedFlag)) {
      c->gotoAndStop("a4");
      return;
    }
    c->gotoAndStop("a2");
    if (!p.subView) EnabledFunc();
    if (p.setUp) p.setUp(c->shared_from_this());
  }));
  c->addFrameScript("a3", guarded([this, p] {
    if (p.a3SetsFlag) setFlag(p.solvedFlag);
    if (p.subView) {
      DOWN_CLIP = nullptr;
      DOWN_PRESS = false;
    }
    DisabledFunc();
  }));
  c->addFrameScript("a4", guarded([this, c, p] {
    c->gotoAndStop("a4");
    EnabledFunc();
    if (p.reward > 0) SINGLE_OBJECT_PROC_FUN(c->shared_from_this(), {p.reward});
  }));
}

void Level2::dialSpot(int n, int solvedFlag, int reward, DialPuzzle& dials) {
  standardSpot(n, solvedFlag, reward, [this, n, solvedFlag, reward, &dials](Clip& c) {
    coveredPuzzleSpot(c, n, {.solvedFlag = solvedFlag, .reward = reward, .a3SetsFlag = true, .subView = true,
                             .setUp = [&dials](const ClipRef& k) { dials.setUp(k); }});
  });
}

// Spot 19: the cover opens a sub-view that wants item 21 on "a2"; once it is used the puzzle
// waits on "a4"; solved, "a5" plays on to the reward on "a6".
void Level2::linkSpot(Clip& content) {
  Clip* c = &content;
  c->addFrameScript("a1", guarded([this, c] {
    if (isFlagSet(*this, 31)) {
      c->gotoAndStop("a6");
      return;
    }
    c->gotoAndStop("a1");
    clickable(c->child("clickmc"), "Z_19_CLIP_CLICK", [this, c](const PointerEvent& e) {
      unclickable(e.currentTarget->shared_from_this(), "Z_19_CLIP_CLICK");
      DOWN_CLIP = c->shared_from_this();
      DOWN_PRESS = true;
      c->gotoAndStop("a2");
    });
  }));
  c->addFrameScript("a2", guarded([this, c] {
    if (isFlagSet(*this, 32)) c->gotoAndStop("a4");
    else c->gotoAndStop("a2");
  }));
  c->addFrameScript("a3", guarded([this] {
    DisabledFunc();
    setFlag(32);
  }));
  c->addFrameScript("a4", guarded([this, c] {
    if (isFlagSet(*this, 31)) {
      c->gotoAndStop("a6");
      return;
    }
    c->gotoAndStop("a4");
    EnabledFunc();
    Z19_SetUp(c->shared_from_this());
  }));
  c->addFrameScript("a5", guarded([this] {
    setFlag(31);
    DOWN_CLIP = nullptr;
    DOWN_PRESS = false;
    DisabledFunc();
  }));
  c->addFrameScript("a6", guarded([this, c] {
    c->gotoAndStop("a6");
    EnabledFunc();
    SINGLE_OBJECT_PROC_FUN(c->shared_from_this(), {22});
  }));
}

// The delayed close of spots 4 and 21. The player may have closed the view in the 120 ms (spot
// 21 unlocks input at once) and even opened another one: only this spot's own view is closed.
void Level2::closeLater(Clip& content, int spot, int flag) {
  const std::weak_ptr<Clip> weak = content.shared_from_this();
  timers().delay(120, guarded([this, weak, spot, flag] {
    setFlag(flag);
    const ClipRef c = weak.lock();
    if (!c || GME_TOPCOUNT != spot || openZoomContent() != c) return;
    EnabledFunc();
    DOWN_SET_FUN();
  }));
}

// Spot 4, the exit door: item 22 unlocks it; 120 ms after "a3" the view closes by itself and
// the in-place script opens the door.
void Level2::exitDoorSpot(Clip& content) {
  Clip* c = &content;
  c->addFrameScript("a1", guarded([this, c] {
    if (isFlagSet(*this, 33)) c->gotoAndStop("a3");
    else c->gotoAndStop("a1");
  }));
  c->addFrameScript("a2", guarded([this] {
    DisabledFunc();
    setFlag(33);
  }));
  c->addFrameScript("a3", guarded([this, c] {
    c->gotoAndStop("a3");
    if (!isFlagSet(*this, 34)) closeLater(*c, 4, 34);
  }));
}

// Spot 21: item 18 plays it to "a3", and 120 ms later (once) the view closes by itself; its
// in-place clip then offers item 19.
void Level2::autoCloseSpot(Clip& content) {
  Clip* c = &content;
  c->addFrameScript("a1", guarded([this, c] {
    if (isFlagSet(*this, 26)) c->gotoAndStop("a3");
    else c->gotoAndStop("a1");
  }));
  c->addFrameScript("a2", guarded([this] {
    setFlag(26);
    DisabledFunc();
  }));
  c->addFrameScript("a3", guarded([this, c] {
    c->gotoAndStop("a3");
    EnabledFunc();
    if (!isFlagSet(*this, 27)) closeLater(*c, 21, 27);
  }));
}

// --- the spots of scene "a1"

void Level2::Z_1_FUN() {
  standardSpot(1, 22, 0, [this](Clip& c) { replayingClueSpot(c); });
}

void Level2::Z_2_FUN() {
  standardSpot(2, 6, 5, [this](Clip& c) { useSpot(c, 6, 5); });
}

void Level2::Z_3_FUN() { dialSpot(3, 3, 3, Z3_DIAL); }

// The exit door spot: once item 22 is used, its in-place clip shows the door and the door's
// scripts open it.
void Level2::Z_4_FUN() {
  attachSpot(
      4,
      [this](Clip& s) {
        inPlaceLook(s, 33, 0);
        if (!isFlagSet(*this, 33)) return;
        if (const ClipRef look = s.child("m4_2")) DOOR_SCRIPTS_FUN(look->child("door"), 35, 34);
      },
      [this](Clip& c) { exitDoorSpot(c); });
}

void Level2::Z_5_FUN() {
  standardSpot(5, 8, 7, [this](Clip& c) { useSpot(c, 8, 7); });
}

void Level2::Z_6_FUN() { dialSpot(6, 21, 16, Z6_DIAL); }

void Level2::Z_7_FUN() { dialSpot(7, 12, 10, Z7_DIAL); }

void Level2::Z_8_FUN() {
  standardSpot(8, 17, 0, [this](Clip& c) { useSpot(c, 17, 0); });
}

// --- the spots of scene "a2"

void Level2::Z_9_FUN() { dialSpot(9, 18, 14, Z9_DIAL); }

void Level2::Z_10_FUN() { dialSpot(10, 29, 20, Z10_DIAL); }

void Level2::Z_11_FUN() {
  standardSpot(11, 13, 11, [this](Clip& c) { useSpot(c, 13, 11); });
}

void Level2::Z_12_FUN() {
  standardSpot(12, 1, 2, [this](Clip& c) { useSpot(c, 1, 2); });
}

void Level2::Z_13_FUN() {
  standardSpot(13, 23, 17, [this](Clip& c) {
    coveredPuzzleSpot(c, 13, {.solvedFlag = 23, .reward = 17, .a3SetsFlag = true,
                              .setUp = [this](const ClipRef& k) { StartFun1(k); }});
  });
}

void Level2::Z_14_FUN() {
  standardSpot(14, 9, 8, [this](Clip& c) { useSpot(c, 9, 8); });
}

void Level2::Z_15_FUN() { dialSpot(15, 5, 4, Z15_DIAL); }

// --- the spots of scene "a3"

void Level2::Z_16_FUN() { dialSpot(16, 25, 18, Z16_DIAL); }

void Level2::Z_17_FUN() {
  standardSpot(17, 16, 13, [this](Clip& c) { useSpot(c, 16, 13); });
}

void Level2::Z_18_FUN() {
  standardSpot(18, 19, 15, [this](Clip& c) { useSpot(c, 19, 15); });
}

// Spot 19's in-place clip: "a1" before item 21, "a2" after it, "a3" once solved (the picture of
// item 22 hidden once taken).
void Level2::Z_19_FUN() {
  attachSpot(
      19,
      [this](Clip& s) {
        s.gotoAndStop("a1");
        const ClipRef look = s.child("m19_2");
        if (!look) return;
        if (isFlagSet(*this, 31)) {
          look->gotoAndStop("a3");
          if (isItemTaken(*this, 22))
            if (const ClipRef picture = look->child(pickupName(22))) picture->setVisible(false);
        } else if (isFlagSet(*this, 32)) {
          look->gotoAndStop("a2");
        } else {
          look->gotoAndStop("a1");
        }
      },
      [this](Clip& c) { linkSpot(c); });
}

void Level2::Z_20_FUN() {
  standardSpot(20, 10, 9, [this](Clip& c) { useSpot(c, 10, 9); });
}

// Spot 21: item 19 is picked up from its in-place clip, in the scene.
void Level2::Z_21_FUN() {
  attachSpot(
      21,
      [this](Clip& s) {
        s.gotoAndStop("a1");
        const ClipRef look = s.child("m21_2");
        if (!look) return;
        if (!isFlagSet(*this, 26)) {
          look->gotoAndStop("a1");
          return;
        }
        look->gotoAndStop("a2");
        SINGLE_OBJECT_PROC_FUN(look, {19});
      },
      [this](Clip& c) { autoCloseSpot(c); });
}

// --- the spots of scene "a4"

void Level2::Z_22_FUN() {
  standardSpot(22, 4, 0, [this](Clip& c) { useSpot(c, 4, 0); });
}

void Level2::Z_23_FUN() {
  standardSpot(23, 11, 0, [this](Clip& c) { useSpot(c, 11, 0); });
}

void Level2::Z_24_FUN() {
  standardSpot(24, 30, 21, [this](Clip& c) { useSpot(c, 30, 21); });
}

void Level2::Z_25_FUN() {
  standardSpot(25, 24, 0, [this](Clip& c) { useSpot(c, 24, 0); });
}

void Level2::Z_26_FUN() {
  standardSpot(26, 7, 6, [this](Clip& c) { useSpot(c, 7, 6); });
}

void Level2::Z_27_FUN() {
  standardSpot(27, 15, 12, [this](Clip& c) {
    coveredPuzzleSpot(c, 27, {.solvedFlag = 15, .reward = 12,
                              .setUp = [this](const ClipRef& k) { Z_27_CLIP_MoveFun1(k); }});
  });
}

}  // namespace morvane
