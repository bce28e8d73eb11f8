// Level 1's zoom spots: the in-place script on each spot's "a1", the open script on its "a2"
// and the scripts of its zoom content clip, by kind of spot; m10's own label scripts.
//
// Scripts are attached to the clip they drive and capture it as a plain pointer: a clip's
// scripts go with the clip, so the pointer cannot outlive it. Everything else is looked up.
#include "levels/level1/level1.h"

namespace morvane {

namespace {

std::string spotName(int n) { return "m" + std::to_string(n); }
std::string pickupName(int item) { return "obj" + std::to_string(item) + "_0"; }

// The scene whose container holds spot n.
int sceneOfSpot(int n) { return n <= 10 ? 1 : n <= 19 ? 2 : 3; }

}  // namespace

// --- the common parts

void Level1::attachSpot(int n, std::function<void(Clip&)> inPlace, std::function<void(Clip&)> content) {
  const ClipRef holder = container(sceneOfSpot(n));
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

void Level1::inPlaceLook(Clip& spot, int flag, int reward) {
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

void Level1::standardSpot(int n, int flag, int reward, std::function<void(Clip&)> content) {
  attachSpot(n, [this, flag, reward](Clip& s) { inPlaceLook(s, flag, reward); }, std::move(content));
}

// Use spot (reward > 0) and clue spot (reward 0): waits on "a1" for its item, which plays it
// through "a2" to "a3".
void Level1::useSpot(Clip& content, int flag, int reward) {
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

// Animation spot: after its use every opening replays "a3" to "a5", input locked from "a4".
void Level1::animationSpot(Clip& content, int flag) {
  Clip* c = &content;
  c->addFrameScript("a1", guarded([this, c, flag] {
    if (isFlagSet(*this, flag)) c->gotoAndStop("a3");
    else c->gotoAndStop("a1");
  }));
  c->addFrameScript("a2", guarded([this, flag] {
    setFlag(flag);
    DisabledFunc();
  }));
  c->addFrameScript("a3", guarded([this, c, flag] {
    if (isFlagSet(*this, flag)) c->gotoAndPlay("a3");
  }));
  c->addFrameScript("a4", guarded([this] { DisabledFunc(); }));
  c->addFrameScript("a5", guarded([this, c] {
    c->gotoAndStop("a5");
    EnabledFunc();
  }));
}

// Puzzle spot with a cover: "a1" the cover (`clickmc`), "a2" the puzzle, "a3" solved, "a4" the
// final state with the reward.
void Level1::coveredPuzzleSpot(Clip& content, int spot, const CoveredPuzzle& p) {
  Clip* c = &content;
  const std::string clickKey = "Z_" + std::to_string(spot) + "_CLIP_CLICK";
  c->addFrameScript("a1", guarded([this, c, p, clickKey] {
    if (isFlagSet(*this, p.solvedFlag)) {
      c->gotoAndStop("a4");
      return;
    }
    c->gotoAndStop("a1");
    const ClipRef cover = c->child("clickmc");
    clickable(cover, clickKey, [this, c, p, clickKey](const PointerEvent& e) {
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
    if (p.a2Releases) EnabledFunc();
    if (p.setUp) p.setUp(c->shared_from_this());
  }));
  c->addFrameScript("a3", guarded([this, p] {
    if (p.a3SetsFlag) setFlag(p.solvedFlag);
    if (p.a3AlsoSets > 0) setFlag(p.a3AlsoSets);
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

// Spot 13: the order puzzle shows at once; solved, it plays from "a2" to "a3" and item 5.
void Level1::orderSpotWithoutCover(Clip& content) {
  Clip* c = &content;
  c->addFrameScript("a1", guarded([this, c] {
    if (isFlagSet(*this, 7)) {
      c->gotoAndStop("a3");
      return;
    }
    c->gotoAndStop("a1");
    StartFun2(c->shared_from_this());
  }));
  c->addFrameScript("a2", guarded([this] {
    setFlag(7);
    DisabledFunc();
  }));
  c->addFrameScript("a3", guarded([this, c] {
    c->gotoAndStop("a3");
    EnabledFunc();
    SINGLE_OBJECT_PROC_FUN(c->shared_from_this(), {5});
  }));
}

// Spots 22 and 26, the two targets of item 12: the first to play out shows the icon again,
// the second uses the item up.
void Level1::itemTwelveSpot(Clip& content, int flag, int usedUpFlag) {
  Clip* c = &content;
  c->addFrameScript("a1", guarded([this, c, flag] {
    if (isFlagSet(*this, flag)) c->gotoAndStop("a3");
    else c->gotoAndStop("a1");
  }));
  c->addFrameScript("a2", guarded([this, flag] {
    setFlag(flag);
    DisabledFunc();
  }));
  c->addFrameScript("a3", guarded([this, c, usedUpFlag] {
    c->gotoAndStop("a3");
    if (isFlagSet(*this, 23) && isFlagSet(*this, 24) && !isFlagSet(*this, usedUpFlag)) {
      setFlag(usedUpFlag);
      OBJECT_SPLICE_FUN(12);
    } else if (const ClipRef ic = icon(12)) {
      ic->setVisible(true);
    }
    EnabledFunc();
  }));
}

// Spot 24, the exit door: item 19 unlocks it; 120 ms after "a3" the view closes by itself and
// the in-place script opens the door.
void Level1::exitDoorSpot(Clip& content) {
  Clip* c = &content;
  c->addFrameScript("a1", guarded([this, c] {
    if (isFlagSet(*this, 39)) c->gotoAndStop("a3");
    else c->gotoAndStop("a1");
  }));
  c->addFrameScript("a2", guarded([this] {
    setFlag(39);
    DisabledFunc();
  }));
  c->addFrameScript("a3", guarded([this, c] {
    c->gotoAndStop("a3");
    if (isFlagSet(*this, 40)) return;
    timers().delay(120, guarded([this] {
      setFlag(40);
      EnabledFunc();
      DOWN_SET_FUN();
    }));
  }));
}

// --- the spots of scene "a1"

void Level1::Z_1_FUN() {
  standardSpot(1, 36, 18, [this](Clip& c) {
    coveredPuzzleSpot(c, 1, {.solvedFlag = 36, .reward = 18, .a2Releases = true, .a3SetsFlag = true,
                             .setUp = [this](const ClipRef& k) { StartFun7(k); }});
  });
}

void Level1::Z_2_FUN() {
  standardSpot(2, 37, 0, [this](Clip& c) { useSpot(c, 37, 0); });
}

void Level1::Z_3_FUN() {
  standardSpot(3, 33, 16, [this](Clip& c) {
    coveredPuzzleSpot(c, 3, {.solvedFlag = 33, .reward = 16, .a3SetsFlag = true, .subView = true,
                             .setUp = [this](const ClipRef& k) { Z3_DIAL.setUp(k); }});
  });
}

void Level1::Z_4_FUN() {
  standardSpot(4, 3, 2, [this](Clip& c) { useSpot(c, 3, 2); });
}

void Level1::Z_5_FUN() {
  standardSpot(5, 28, 14, [this](Clip& c) { useSpot(c, 28, 14); });
}

void Level1::Z_6_FUN() {
  standardSpot(6, 11, 0, [this](Clip& c) { useSpot(c, 11, 0); });
}

void Level1::Z_7_FUN() {
  standardSpot(7, 2, 1, [this](Clip& c) {
    coveredPuzzleSpot(c, 7, {.solvedFlag = 2, .reward = 1, .a2Releases = true,
                             .setUp = [this](const ClipRef& k) { Z_7_CLIP_MoveFun1(k); }});
  });
}

// Spot 8, the clue of the swap puzzle of spot 7: opening it is enough.
void Level1::Z_8_FUN() {
  attachSpot(
      8, [](Clip& s) { s.gotoAndStop("a1"); },
      [this](Clip& content) {
        Clip* c = &content;
        c->addFrameScript("a1", guarded([this, c] {
          c->gotoAndStop("a1");
          setFlag(1);
        }));
      });
}

void Level1::Z_9_FUN() {
  standardSpot(9, 14, 8, [this](Clip& c) {
    coveredPuzzleSpot(c, 9, {.solvedFlag = 14, .reward = 8, .a3SetsFlag = true, .subView = true,
                             .setUp = [this](const ClipRef& k) { Z9_DIAL.setUp(k); }});
  });
}

// m10: never opened; the scene target of item 11, then pressed until the opening of spot 12's
// solved puzzle (flag 20) leaves it at rest on "a6".
void Level1::Z_10_FUN() {
  const ClipRef holder = container(1);
  const ClipRef m10 = holder ? holder->child("m10") : nullptr;
  if (!m10) return;
  Z_CLIP[10] = m10;
  Clip* m = m10.get();
  m->addFrameScript("a1", guarded([this, m] {
    if (isFlagSet(*this, 19)) m->gotoAndStop("a3");
    else m->gotoAndStop("a1");
  }));
  m->addFrameScript("a2", guarded([this] {
    setFlag(19);
    DisabledFunc();
  }));
  m->addFrameScript("a3", guarded([this, m] {
    if (isFlagSet(*this, 20)) {
      m->gotoAndStop("a6");
      return;
    }
    m->gotoAndStop("a3");
    EnabledFunc();
    clickable(m->child("clickmc"), "Z_10_CLIP_CLICK", [this, m](const PointerEvent& e) {
      unclickable(e.currentTarget->shared_from_this(), "Z_10_CLIP_CLICK");
      m->gotoAndPlay("a4");
    });
  }));
  m->addFrameScript("a4", guarded([this] {
    DisabledFunc();
    setFlag(22);
  }));
  m->addFrameScript("a5", guarded([this] { EnabledFunc(); }));
  m->addFrameScript("a6", guarded([this, m] {
    if (isFlagSet(*this, 20)) m->gotoAndStop("a6");
    else m->gotoAndStop("a3");
  }));
}

// --- the spots of scene "a2"

void Level1::Z_11_FUN() {
  standardSpot(11, 9, 6, [this](Clip& c) {
    coveredPuzzleSpot(c, 11, {.solvedFlag = 9, .reward = 6, .a2Releases = true, .a3SetsFlag = true,
                              .setUp = [this](const ClipRef& k) { StartFun3(k); }});
  });
}

void Level1::Z_12_FUN() {
  standardSpot(12, 21, 12, [this](Clip& c) {
    coveredPuzzleSpot(c, 12, {.solvedFlag = 21, .reward = 12, .a3AlsoSets = 20,
                              .setUp = [this](const ClipRef& k) { Z12_ORDER.setUp(k); }});
  });
}

void Level1::Z_13_FUN() {
  standardSpot(13, 7, 5, [this](Clip& c) { orderSpotWithoutCover(c); });
}

void Level1::Z_14_FUN() {
  standardSpot(14, 27, 13, [this](Clip& c) {
    coveredPuzzleSpot(c, 14, {.solvedFlag = 27, .reward = 13, .a3SetsFlag = true, .subView = true,
                              .setUp = [this](const ClipRef& k) { Z14_DIAL.setUp(k); }});
  });
}

void Level1::Z_15_FUN() {
  standardSpot(15, 15, 9, [this](Clip& c) { useSpot(c, 15, 9); });
}

void Level1::Z_16_FUN() {
  standardSpot(16, 32, 0, [this](Clip& c) {
    coveredPuzzleSpot(c, 16, {.solvedFlag = 32, .setUp = [this](const ClipRef& k) { Z16_ORDER.setUp(k); }});
  });
}

void Level1::Z_17_FUN() {
  standardSpot(17, 13, 0, [this](Clip& c) { animationSpot(c, 13); });
}

void Level1::Z_18_FUN() {
  standardSpot(18, 30, 15, [this](Clip& c) {
    coveredPuzzleSpot(c, 18, {.solvedFlag = 30, .reward = 15, .a2Releases = true,
                              .setUp = [this](const ClipRef& k) { Z_18_CLIP_MoveFun1(k); }});
  });
}

void Level1::Z_19_FUN() {
  standardSpot(19, 5, 3, [this](Clip& c) {
    coveredPuzzleSpot(c, 19, {.solvedFlag = 5, .reward = 3, .a2Releases = true, .a3SetsFlag = true,
                              .setUp = [this](const ClipRef& k) { StartFun1(k); }});
  });
}

// --- the spots of scene "a3"

void Level1::Z_20_FUN() {
  standardSpot(20, 12, 7, [this](Clip& c) {
    coveredPuzzleSpot(c, 20, {.solvedFlag = 12, .reward = 7, .setUp = [this](const ClipRef& k) { Z20_ORDER.setUp(k); }});
  });
}

void Level1::Z_21_FUN() {
  standardSpot(21, 17, 10, [this](Clip& c) {
    coveredPuzzleSpot(c, 21, {.solvedFlag = 17, .reward = 10, .a3SetsFlag = true, .subView = true,
                              .setUp = [this](const ClipRef& k) { Z21_DIAL.setUp(k); }});
  });
}

void Level1::Z_22_FUN() {
  standardSpot(22, 23, 0, [this](Clip& c) { itemTwelveSpot(c, 23, 25); });
}

void Level1::Z_23_FUN() {
  standardSpot(23, 31, 0, [this](Clip& c) { animationSpot(c, 31); });
}

// The exit door spot: once item 19 is used, its in-place clip shows the door and the door's
// scripts open it.
void Level1::Z_24_FUN() {
  attachSpot(
      24,
      [this](Clip& s) {
        inPlaceLook(s, 39, 0);
        if (!isFlagSet(*this, 39)) return;
        if (const ClipRef look = s.child("m24_2")) DOOR_SCRIPTS_FUN(look->child("door"), 41, 40);
      },
      [this](Clip& c) { exitDoorSpot(c); });
}

void Level1::Z_25_FUN() {
  standardSpot(25, 34, 17, [this](Clip& c) { useSpot(c, 34, 17); });
}

void Level1::Z_26_FUN() {
  standardSpot(26, 24, 0, [this](Clip& c) { itemTwelveSpot(c, 24, 26); });
}

void Level1::Z_27_FUN() {
  standardSpot(27, 18, 11, [this](Clip& c) { useSpot(c, 18, 11); });
}

void Level1::Z_28_FUN() {
  standardSpot(28, 38, 19, [this](Clip& c) {
    coveredPuzzleSpot(c, 28, {.solvedFlag = 38, .reward = 19, .a2Releases = true, .a3SetsFlag = true,
                              .setUp = [this](const ClipRef& k) { Z_28_CLIP_GRID.setUp(k); }});
  });
}

void Level1::Z_29_FUN() {
  standardSpot(29, 8, 0, [this](Clip& c) { animationSpot(c, 8); });
}

}  // namespace morvane
