// Level 3's zoom spots: the in-place script on each spot's "a1", the open script on its "a2"
// and the scripts of its zoom content clip, by kind of spot.
//
// Scripts are attached to the clip they drive and capture it as a plain pointer: a clip's
// scripts go with the clip, so the pointer cannot outlive it. Everything else is looked up.
#include "levels/level3/level3.h"

namespace morvane {

namespace {

std::string spotName(int n) { return "m" + std::to_string(n); }
std::string pickupName(int item) { return "obj" + std::to_string(item) + "_0"; }

// The scene whose container holds spot n.
int sceneOfSpot(int n) { return n <= 8 ? 1 : n <= 17 ? 2 : 3; }

}  // namespace

// --- the common parts

void Level3::attachSpot(int n, std::function<void(Clip&)> inPlace, std::function<void(Clip&)> content) {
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

void Level3::inPlaceLook(Clip& spot, const std::vector<InPlaceState>& states, int reward) {
  spot.gotoAndStop("a1");
  const ClipRef look = spot.child(spot.name() + "_2");
  if (!look) return;
  const char* label = "a1";
  for (const auto& [flag, state] : states) {
    if (!isFlagSet(*this, flag)) continue;
    label = state;
    break;
  }
  look->gotoAndStop(label);
  if (reward > 0 && isItemTaken(*this, reward))
    if (const ClipRef picture = look->child(pickupName(reward))) picture->setVisible(false);
}

void Level3::standardSpot(int n, std::vector<InPlaceState> states, int reward, std::function<void(Clip&)> content) {
  attachSpot(n, [this, states = std::move(states), reward](Clip& s) { inPlaceLook(s, states, reward); },
             std::move(content));
}

void Level3::offerReward(Clip& content, int reward) {
  if (reward > 0) SINGLE_OBJECT_PROC_FUN(content.shared_from_this(), {reward});
}

void Level3::onCover(Clip& content, int spot, std::function<void()> then) {
  const std::string key = "Z_" + std::to_string(spot) + "_CLIP_CLICK";
  clickable(content.child("clickmc"), key, [this, key, then](const PointerEvent& e) {
    unclickable(e.currentTarget->shared_from_this(), key);
    then();
  });
}

void Level3::closeIfStillOpen(const std::weak_ptr<Clip>& content) {
  const ClipRef c = content.lock();
  if (c && GME_TOPCOUNT > 0 && openZoomContent() == c) DOWN_SET_FUN();
}

// Use spot (reward > 0) and clue spot (reward 0): waits on "a1" for its item, which plays it
// through "a2" to "a3".
void Level3::useSpot(Clip& content, int flag, int reward) {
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
    offerReward(*c, reward);
  }));
}

// Opening clue spot (6 and 11): opening the view is the clue.
void Level3::openingClueSpot(Clip& content, int flag) {
  Clip* c = &content;
  c->addFrameScript("a1", guarded([this, c, flag] {
    c->gotoAndStop("a1");
    setFlag(flag);
  }));
}

// Spot 15: after item 5 every opening replays "a3" to "a5", input locked from "a4".
void Level3::animationSpot(Clip& content) {
  Clip* c = &content;
  c->addFrameScript("a1", guarded([this, c] {
    if (isFlagSet(*this, 10)) c->gotoAndStop("a3");
    else c->gotoAndStop("a1");
  }));
  c->addFrameScript("a2", guarded([this] {
    setFlag(10);
    DisabledFunc();
  }));
  c->addFrameScript("a3", guarded([this, c] {
    if (isFlagSet(*this, 10)) c->gotoAndPlay("a3");
  }));
  c->addFrameScript("a4", guarded([this] { DisabledFunc(); }));
  c->addFrameScript("a5", guarded([this, c] {
    c->gotoAndStop("a5");
    EnabledFunc();
  }));
}

// Spot 17: item 13 goes in, and 120 ms after the first rest on "a3" the view closes by itself.
void Level3::autoCloseSpot(Clip& content) {
  Clip* c = &content;
  c->addFrameScript("a1", guarded([this, c] {
    if (isFlagSet(*this, 27)) c->gotoAndStop("a3");
    else c->gotoAndStop("a1");
  }));
  c->addFrameScript("a2", guarded([this] {
    setFlag(27);
    DisabledFunc();
  }));
  c->addFrameScript("a3", guarded([this, c] {
    c->gotoAndStop("a3");
    EnabledFunc();
    if (isFlagSet(*this, 28)) return;
    const std::weak_ptr<Clip> weak = c->shared_from_this();
    timers().delay(120, guarded([this, weak] {
      setFlag(28);
      EnabledFunc();
      closeIfStillOpen(weak);
    }));
  }));
}

// Dial puzzle spot: "a1" the cover (`clickmc`), "a2" the dials (a sub-view), "a3" solved and
// playing, "a4" at rest with the reward.
void Level3::dialSpot(Clip& content, int spot, int solvedFlag, int reward, DialPuzzle& dial) {
  Clip* c = &content;
  c->addFrameScript("a1", guarded([this, c, spot, solvedFlag] {
    if (isFlagSet(*this, solvedFlag)) {
      c->gotoAndStop("a4");
      return;
    }
    c->gotoAndStop("a1");
    onCover(*c, spot, [this, c] {
      DOWN_CLIP = c->shared_from_this();
      DOWN_PRESS = true;
      c->gotoAndStop("a2");
    });
  }));
  c->addFrameScript("a2", guarded([this, c, solvedFlag, &dial] {
    if (isFlagSet(*this, solvedFlag)) {
      c->gotoAndStop("a4");
      return;
    }
    c->gotoAndStop("a2");
    dial.setUp(c->shared_from_this());
  }));
  c->addFrameScript("a3", guarded([this, solvedFlag] {
    setFlag(solvedFlag);
    DOWN_CLIP = nullptr;
    DOWN_PRESS = false;
    DisabledFunc();
  }));
  c->addFrameScript("a4", guarded([this, c, reward] {
    c->gotoAndStop("a4");
    EnabledFunc();
    offerReward(*c, reward);
  }));
}

// Spot 10: the one dial stands on "a1", no cover.
void Level3::oneDialSpot(Clip& content) {
  Clip* c = &content;
  c->addFrameScript("a1", guarded([this, c] {
    if (isFlagSet(*this, 17)) {
      c->gotoAndStop("a3");
      return;
    }
    c->gotoAndStop("a1");
    Z10_DIAL.setUp(c->shared_from_this());
  }));
  c->addFrameScript("a2", guarded([this] {
    setFlag(17);
    DOWN_CLIP = nullptr;
    DOWN_PRESS = false;
    DisabledFunc();
  }));
  c->addFrameScript("a3", guarded([this, c] {
    c->gotoAndStop("a3");
    EnabledFunc();
    offerReward(*c, 9);
  }));
}

// Spot 2: item 11 opens the cards; the fifth pair plays on to item 12.
void Level3::matchSpot(Clip& content) {
  Clip* c = &content;
  c->addFrameScript("a1", guarded([this, c] {
    if (isFlagSet(*this, 24)) c->gotoAndStop("a3");
    else c->gotoAndStop("a1");
  }));
  c->addFrameScript("a2", guarded([this] {
    DisabledFunc();
    setFlag(24);
  }));
  c->addFrameScript("a3", guarded([this, c] {
    if (isFlagSet(*this, 25)) {
      c->gotoAndStop("a5");
      return;
    }
    c->gotoAndStop("a3");
    EnabledFunc();
    Z_2_CLIP_MATCH.setUp(c->shared_from_this());
  }));
  c->addFrameScript("a4", guarded([this] {
    setFlag(25);
    DisabledFunc();
  }));
  c->addFrameScript("a5", guarded([this, c] {
    c->gotoAndStop("a5");
    EnabledFunc();
    offerReward(*c, 12);
  }));
}

// Spot 7: item 4 opens the row of tiles; solved, the swap sets flag 9 and plays from "a5".
void Level3::swapSpot(Clip& content) {
  Clip* c = &content;
  c->addFrameScript("a1", guarded([this, c] {
    if (isFlagSet(*this, 8)) c->gotoAndStop("a3");
    else c->gotoAndStop("a1");
  }));
  c->addFrameScript("a2", guarded([this] {
    DisabledFunc();
    setFlag(8);
  }));
  c->addFrameScript("a3", guarded([this, c] {
    if (isFlagSet(*this, 9)) {
      c->gotoAndStop("a5");
      return;
    }
    c->gotoAndStop("a3");
    EnabledFunc();
    Z_7_CLIP_SWAP.setUp(c->shared_from_this());
  }));
  c->addFrameScript("a5", guarded([this, c] {
    c->gotoAndStop("a5");
    EnabledFunc();
    offerReward(*c, 5);
  }));
}

// Spot 20: a cover, then four buttons pressed blind; the down arrow closes the view at once.
void Level3::blindOrderSpot(Clip& content) {
  Clip* c = &content;
  c->addFrameScript("a1", guarded([this, c] {
    if (isFlagSet(*this, 11)) {
      c->gotoAndStop("a4");
      return;
    }
    c->gotoAndStop("a1");
    onCover(*c, 20, [c] { c->gotoAndStop("a2"); });
  }));
  c->addFrameScript("a2", guarded([this, c] {
    if (isFlagSet(*this, 11)) {
      c->gotoAndStop("a4");
      return;
    }
    c->gotoAndStop("a2");
    Z20_ORDER.setUp(c->shared_from_this());
  }));
  c->addFrameScript("a3", guarded([this] { DisabledFunc(); }));
  c->addFrameScript("a4", guarded([this, c] {
    c->gotoAndStop("a4");
    EnabledFunc();
    offerReward(*c, 6);
  }));
}

// Spot 3: a cover (flag 18), item 9 (flag 19), the centred swap (flag 20), the toggle stage
// (flag 21) and item 10. Each visit opens at the latest stage the flags record.
void Level3::threeStageSpot(Clip& content) {
  Clip* c = &content;
  c->addFrameScript("a1", guarded([this, c] {
    if (isFlagSet(*this, 18)) {
      c->gotoAndStop("a2");
      return;
    }
    c->gotoAndStop("a1");
    onCover(*c, 3, [this, c] {
      setFlag(18);
      c->gotoAndStop("a2");
    });
  }));
  c->addFrameScript("a2", guarded([this, c] {
    if (isFlagSet(*this, 19)) c->gotoAndStop("a4");
    else c->gotoAndStop("a2");
  }));
  c->addFrameScript("a3", guarded([this] {
    DisabledFunc();
    setFlag(19);
  }));
  c->addFrameScript("a4", guarded([this, c] {
    if (isFlagSet(*this, 20)) {
      c->gotoAndStop("a5");
      return;
    }
    c->gotoAndStop("a4");
    EnabledFunc();
    Z_3_CLIP_SWAP.setUp(c->shared_from_this());
  }));
  c->addFrameScript("a5", guarded([this, c] {
    if (isFlagSet(*this, 21)) {
      c->gotoAndStop("a7");
      return;
    }
    c->gotoAndStop("a5");
    EnabledFunc();
    Z_3_CLIP_STAGE.setUp(c->shared_from_this());
  }));
  c->addFrameScript("a6", guarded([this] {
    setFlag(21);
    DisabledFunc();
  }));
  c->addFrameScript("a7", guarded([this, c] {
    c->gotoAndStop("a7");
    EnabledFunc();
    offerReward(*c, 10);
  }));
}

// Spot 9, the exit door: its grid solved, the view closes by itself 120 ms after the first rest
// on "a3", and the in-place script opens the door.
void Level3::exitDoorSpot(Clip& content) {
  Clip* c = &content;
  c->addFrameScript("a1", guarded([this, c] {
    if (isFlagSet(*this, 31)) {
      c->gotoAndStop("a3");
      return;
    }
    c->gotoAndStop("a1");
    Z_9_CLIP_GRID.setUp(c->shared_from_this());
  }));
  c->addFrameScript("a2", guarded([this] {
    setFlag(31);
    DOWN_CLIP = nullptr;
    DOWN_PRESS = false;
    DisabledFunc();
  }));
  c->addFrameScript("a3", guarded([this, c] {
    c->gotoAndStop("a3");
    if (isFlagSet(*this, 32)) return;
    const std::weak_ptr<Clip> weak = c->shared_from_this();
    timers().delay(120, guarded([this, weak] {
      setFlag(32);
      EnabledFunc();
      closeIfStillOpen(weak);
    }));
  }));
}

// --- the spots of scene "a1"

void Level3::Z_1_FUN() {
  standardSpot(1, {{14, "a2"}}, 0, [this](Clip& c) { useSpot(c, 14, 0); });
}

void Level3::Z_2_FUN() {
  standardSpot(2, {{25, "a3"}, {24, "a2"}}, 12, [this](Clip& c) { matchSpot(c); });
}

void Level3::Z_3_FUN() {
  standardSpot(3, {{21, "a4"}, {20, "a3"}, {19, "a2"}}, 10, [this](Clip& c) { threeStageSpot(c); });
}

void Level3::Z_4_FUN() {
  standardSpot(4, {{26, "a2"}}, 13, [this](Clip& c) { useSpot(c, 26, 13); });
}

void Level3::Z_5_FUN() {
  standardSpot(5, {{12, "a2"}}, 0, [this](Clip& c) { useSpot(c, 12, 0); });
}

void Level3::Z_6_FUN() {
  attachSpot(6, [](Clip& s) { s.gotoAndStop("a1"); }, [this](Clip& c) { openingClueSpot(c, 1); });
}

void Level3::Z_7_FUN() {
  standardSpot(7, {{9, "a3"}, {8, "a2"}}, 5, [this](Clip& c) { swapSpot(c); });
}

void Level3::Z_8_FUN() {
  standardSpot(8, {{4, "a2"}}, 2, [this](Clip& c) { dialSpot(c, 8, 4, 2, Z8_DIAL); });
}

// --- the spots of scene "a2"

// The exit door spot: once its grid is solved, the in-place clip shows the door and the door's
// scripts open it.
void Level3::Z_9_FUN() {
  attachSpot(
      9,
      [this](Clip& s) {
        inPlaceLook(s, {{31, "a2"}}, 0);
        if (!isFlagSet(*this, 31)) return;
        if (const ClipRef look = s.child("m9_2")) DOOR_SCRIPTS_FUN(look->child("door"), 33, 32);
      },
      [this](Clip& c) { exitDoorSpot(c); });
}

void Level3::Z_10_FUN() {
  standardSpot(10, {{17, "a2"}}, 9, [this](Clip& c) { oneDialSpot(c); });
}

void Level3::Z_11_FUN() {
  attachSpot(11, [](Clip& s) { s.gotoAndStop("a1"); }, [this](Clip& c) { openingClueSpot(c, 30); });
}

void Level3::Z_12_FUN() {
  standardSpot(12, {{3, "a2"}}, 0, [this](Clip& c) { useSpot(c, 3, 0); });
}

void Level3::Z_13_FUN() {
  standardSpot(13, {{23, "a2"}}, 11, [this](Clip& c) { dialSpot(c, 13, 23, 11, Z13_DIAL); });
}

void Level3::Z_14_FUN() {
  standardSpot(14, {{15, "a2"}}, 8, [this](Clip& c) { dialSpot(c, 14, 15, 8, Z14_DIAL); });
}

void Level3::Z_15_FUN() {
  standardSpot(15, {{10, "a2"}}, 0, [this](Clip& c) { animationSpot(c); });
}

void Level3::Z_16_FUN() {
  standardSpot(16, {{6, "a2"}}, 0, [this](Clip& c) { useSpot(c, 6, 0); });
}

// Spot 17: once item 13 is in, its in-place script opens spot 11, the first time only.
void Level3::Z_17_FUN() {
  attachSpot(
      17,
      [this](Clip& s) {
        inPlaceLook(s, {{27, "a2"}}, 0);
        if (!isFlagSet(*this, 27) || isFlagSet(*this, 29)) return;
        setFlag(29);
        COMPLETE_ARR[11] = 0;
        ZOOM_CALL_FUN(sceneContainer(2), 9, 17);
      },
      [this](Clip& c) { autoCloseSpot(c); });
}

// --- the spots of scene "a3"

void Level3::Z_18_FUN() {
  standardSpot(18, {{7, "a2"}}, 4, [this](Clip& c) { dialSpot(c, 18, 7, 4, Z18_DIAL); });
}

void Level3::Z_19_FUN() {
  standardSpot(19, {{22, "a2"}}, 0, [this](Clip& c) { useSpot(c, 22, 0); });
}

void Level3::Z_20_FUN() {
  standardSpot(20, {{11, "a2"}}, 6, [this](Clip& c) { blindOrderSpot(c); });
}

void Level3::Z_21_FUN() {
  standardSpot(21, {{16, "a2"}}, 0, [this](Clip& c) { useSpot(c, 16, 0); });
}

void Level3::Z_22_FUN() {
  standardSpot(22, {{13, "a2"}}, 7, [this](Clip& c) { dialSpot(c, 22, 13, 7, Z22_DIAL); });
}

void Level3::Z_23_FUN() {
  standardSpot(23, {{5, "a2"}}, 3, [this](Clip& c) { useSpot(c, 5, 3); });
}

void Level3::Z_24_FUN() {
  standardSpot(24, {{2, "a2"}}, 1, [this](Clip& c) { dialSpot(c, 24, 2, 1, Z24_DIAL); });
}

}  // namespace morvane
