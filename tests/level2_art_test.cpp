// The real art of level 2 (assets/art/level2.json with the shared level_ui.json) holds every
// frame, label and child that the level engine and level 2's tables and scripts look up, and
// keeps its taps where a finger can reach them: renaming or moving something in the art fails
// here instead of silently breaking play.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "levels/level2/level2_tables.h"
#include "platform/art_loader.h"
#include "platform/stage.h"
#include "tests/level_art_rig.h"

namespace morvane {
namespace {

int sceneOfLevelTwo(int n) { return n <= 8 ? 1 : n <= 15 ? 2 : n <= 21 ? 3 : 4; }

class LevelTwoArt : public LevelArtRig<2, sceneOfLevelTwo> {
 protected:
  // Level 2's labels must also stand in the order given.
  static void expectLabels(const ClipRef& clip, const std::vector<std::string>& labels, const std::string& what) {
    ASSERT_TRUE(clip) << what;
    for (std::size_t i = 0; i < labels.size(); ++i) {
      EXPECT_NE(clip->frameOf(labels[i]), 0) << what << " lacks label " << labels[i];
      if (i > 0) {
        EXPECT_GT(clip->frameOf(labels[i]), clip->frameOf(labels[i - 1])) << what << ": labels out of order";
      }
    }
  }
};

TEST_F(LevelTwoArt, LevelClipHasThePagesAndFourScenesOnTheirFrames) {
  EXPECT_EQ(level_->frameOf("PLAYPAGE"), 1);
  EXPECT_EQ(level_->frameOf("FinalPage"), 6);
  ASSERT_EQ(level2Definition().scenes.size(), 4u);
  expectScenesAndPages(level2Definition().scenes, true);
}

TEST_F(LevelTwoArt, PlayUiIsOneInstanceOnEverySceneFrame) {
  expectPlayUiShared({"a2", "a3", "a4", "a1"});
}

TEST_F(LevelTwoArt, InventoryBarHasAnIconForEveryItem) {
  level_->gotoAndStop("a1");
  const ClipRef cont = need(need(level_, "PAN_MC"), "CONT_MC");
  ASSERT_TRUE(cont);
  const int total = level2Definition().GME_TOTAL;
  for (int n = 1; n <= total; ++n) {
    const ClipRef icon = need(cont, "md" + std::to_string(n));
    if (!icon) continue;
    need(icon, "stxt");
    EXPECT_GE(icon->stageBounds().x, 800) << "md" << n << " rests on the stage";
  }
  EXPECT_FALSE(cont->child("md" + std::to_string(total + 1)));
  for (int p = 0; p < total; ++p) need(cont, "nn" + std::to_string(p));
  const ClipRef cursor = need(level_, "called");
  if (cursor) { EXPECT_EQ(cursor->totalFrames(), total); }
}

TEST_F(LevelTwoArt, InspectionWindowHasItsFourFrames) {
  level_->gotoAndStop("a1");
  const ClipRef win = need(level_, "IN_WIN_PAN");
  ASSERT_TRUE(win);
  struct Frame {
    int i;
    std::vector<std::string> labels;
    bool click;  // clickmc on "a1"
  };
  const Frame frames[] = {{1, {"a1"}, false}, {2, {"a1"}, false}, {3, {"a1", "a2", "a3"}, true}, {4, {"a1"}, false}};
  ASSERT_EQ(level2Definition().GME_IN_WIN_ARR.size(), std::size(frames) + 1);
  for (const Frame& f : frames) {
    const std::string label = "a" + std::to_string(f.i);
    EXPECT_EQ(win->frameOf(label), f.i) << label;
    win->gotoAndStop(f.i);
    const ClipRef in = need(win, "in_" + std::to_string(f.i));
    expectLabels(in, f.labels, "in_" + std::to_string(f.i));
    if (!in) continue;
    in->gotoAndStop("a1");
    EXPECT_EQ(in->child("clickmc") != nullptr, f.click) << "clickmc of in_" << f.i;
    EXPECT_FALSE(in->child("hitMc")) << "no level 2 window takes an item";
  }
  // in_3 plays from "a2" to "a3" by itself.
  win->gotoAndStop(3);
  if (const ClipRef in3 = win->child("in_3")) {
    for (int f = in3->frameOf("a2"); f < in3->frameOf("a3"); ++f) EXPECT_FALSE(in3->symbol().stopsAt(f)) << f;
  }
  ASSERT_NE(win->frameOf("empty"), 0);
  win->gotoAndStop("empty");
  EXPECT_TRUE(win->localBounds().empty());
}

// Labels of the zoom content clip mN_1 by the kind of spot.
const std::vector<std::string> kUse = {"a1", "a2", "a3"};
const std::vector<std::string> kReplay = {"a1", "a2", "a3", "a4", "a5"};
const std::vector<std::string> kPuzzle = {"a1", "a2", "a3", "a4"};
const std::vector<std::string> kLink = {"a1", "a2", "a3", "a4", "a5", "a6"};

struct SpotArt {
  int n;
  const std::vector<std::string>* labels;
  int reward;            // objP_0 in mN_1 on its last label; 0 = none
  bool cover;            // clickmc on "a1"
  const char* controls;  // name stem of the puzzle controls, on the puzzle's label
  int count;             // number of controls
  int frames;            // frames each control has
};

const SpotArt kSpots[] = {
    {1, &kReplay, 0, false, nullptr, 0, 0},  {2, &kUse, 5, false, nullptr, 0, 0},
    {3, &kPuzzle, 3, true, "c", 10, 3},      {4, &kUse, 0, false, nullptr, 0, 0},
    {5, &kUse, 7, false, nullptr, 0, 0},     {6, &kPuzzle, 16, true, "c", 5, 4},
    {7, &kPuzzle, 10, true, "c", 4, 9},      {8, &kUse, 0, false, nullptr, 0, 0},
    {9, &kPuzzle, 14, true, "c", 3, 5},      {10, &kPuzzle, 20, true, "c", 4, 3},
    {11, &kUse, 11, false, nullptr, 0, 0},   {12, &kUse, 2, false, nullptr, 0, 0},
    {13, &kPuzzle, 17, true, "c", 3, 2},     {14, &kUse, 8, false, nullptr, 0, 0},
    {15, &kPuzzle, 4, true, "c", 3, 7},      {16, &kPuzzle, 18, true, "c", 3, 4},
    {17, &kUse, 13, false, nullptr, 0, 0},   {18, &kUse, 15, false, nullptr, 0, 0},
    {19, &kLink, 22, true, "c", 10, 2},      {20, &kUse, 9, false, nullptr, 0, 0},
    {21, &kUse, 0, false, nullptr, 0, 0},    {22, &kUse, 0, false, nullptr, 0, 0},
    {23, &kUse, 0, false, nullptr, 0, 0},    {24, &kUse, 21, false, nullptr, 0, 0},
    {25, &kUse, 0, false, nullptr, 0, 0},    {26, &kUse, 6, false, nullptr, 0, 0},
    {27, &kPuzzle, 12, true, "m", 5, 5},
};

TEST_F(LevelTwoArt, ZoomSpotsHaveTheirClipsLabelsRewardsAndControls) {
  ASSERT_EQ(std::size(kSpots), 27u);
  for (const SpotArt& a : kSpots) {
    SCOPED_TRACE("zoom spot " + std::to_string(a.n));
    const ClipRef s = spot(a.n);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->frameOf("a1"), 1);
    EXPECT_EQ(s->frameOf("a2"), 2);
    s->gotoAndStop(1);
    const ClipRef inPlace = need(s, "m" + std::to_string(a.n) + "_2");
    expectLabels(inPlace, a.n == 19 ? std::vector<std::string>{"a1", "a2", "a3"} : std::vector<std::string>{"a1", "a2"},
                 "in-place clip");
    if (inPlace && a.reward) {
      // The reward's picture lies in the in-place clip once the spot's event happened.
      inPlace->gotoAndStop(a.n == 19 ? "a3" : "a2");
      need(inPlace, "obj" + std::to_string(a.reward) + "_0");
    }
    const ClipRef c = content(a.n);
    expectLabels(c, *a.labels, "zoom content clip");
    if (!c) continue;
    EXPECT_EQ(c->child("clickmc") != nullptr, a.cover) << "clickmc on a1";
    if (a.controls) {
      c->gotoAndStop(a.n == 19 ? "a4" : "a2");
      for (int k = 1; k <= a.count; ++k) {
        const ClipRef ctl = need(c, a.controls + std::to_string(k));
        if (ctl) { EXPECT_EQ(ctl->totalFrames(), a.frames) << a.controls << k; }
      }
      EXPECT_FALSE(c->child(a.controls + std::to_string(a.count + 1))) << "one control too many";
    }
    c->gotoAndStop(a.labels->back());
    if (a.reward) need(c, "obj" + std::to_string(a.reward) + "_0");
  }
}

// Dials show values up to their table's V and have the extra frame that wraps to 1.
TEST_F(LevelTwoArt, DialsHaveOneFrameAValueAndTheWrapFrame) {
  const Level2PuzzleTables& t = level2Puzzles();
  for (const auto& [n, table] : {std::pair{3, &t.Z3}, std::pair{6, &t.Z6}, std::pair{7, &t.Z7}, std::pair{9, &t.Z9},
                                 std::pair{10, &t.Z10}, std::pair{15, &t.Z15}, std::pair{16, &t.Z16}}) {
    const ClipRef c = content(n, "a2");
    ASSERT_TRUE(c);
    for (int k = 1; k <= table->dials; ++k) {
      const ClipRef d = need(c, "c" + std::to_string(k));
      if (!d) continue;
      EXPECT_EQ(d->totalFrames(), table->values + 1) << "spot " << n << " dial " << k;
      for (int f = 1; f <= table->values + 1; ++f) EXPECT_TRUE(d->symbol().stopsAt(f)) << "spot " << n << " frame " << f;
    }
  }
}

// The rope board: ten pegs, the seven ropes hidden when the content clip is built, the sign.
TEST_F(LevelTwoArt, RopeBoardHasPegsHiddenRopesAndTheSign) {
  const ClipRef c = content(19, "a2");
  ASSERT_TRUE(c);
  need(c, "hitMc");
  c->gotoAndStop("a4");
  for (int k = 1; k <= 7; ++k) {
    const ClipRef l = need(c, "l" + std::to_string(k));
    if (!l) continue;
    EXPECT_FALSE(l->visible()) << "rope " << k << " shows before it is joined";
    EXPECT_GE(l->totalFrames(), 2);
    EXPECT_FALSE(l->stageBounds().empty());
  }
  const ClipRef sign = need(c, "try_mc");
  if (sign) { EXPECT_EQ(sign->totalFrames(), 2); }
  // Each rope runs between its two pegs.
  for (const LinkPair& p : level2Puzzles().Z19.pairs) {
    const ClipRef l = c->child("l" + std::to_string(p.link));
    const ClipRef a = c->child("c" + std::to_string(p.first));
    const ClipRef b = c->child("c" + std::to_string(p.second));
    if (!l || !a || !b) continue;
    EXPECT_TRUE(l->overlaps(*a) && l->overlaps(*b)) << "rope " << p.link;
  }
}

// Every drop target that a use rule names holds its hitMc on the label the rule needs.
TEST_F(LevelTwoArt, EveryUseRuleTargetHasAHitArea) {
  const LevelDefinition& def = level2Definition();
  int checked = 0;
  for (std::size_t item = 1; item < def.OBJECT_PROC_ARR.size(); ++item) {
    const DecodedUseRule rule = decodeUseRule(def.OBJECT_PROC_ARR[item]);
    for (const UseTarget& t : rule.targets) {
      SCOPED_TRACE("item " + std::to_string(item) + ", target label " + t.label);
      ASSERT_EQ(rule.form, UseForm::ZoomView);
      const ClipRef hit = need(content(t.spot, t.label), "hitMc");
      if (hit) { EXPECT_FALSE(hit->stageBounds().empty()); }
      ++checked;
    }
  }
  EXPECT_EQ(checked, 18);
}

// Nothing a player taps lies under the banner strip, off the scene area, on the top strip or on
// an arrow, and no two spots of a room overlap, so a tap always reaches the spot it aims at.
TEST_F(LevelTwoArt, SpotsAndPickupsLieWhereAFingerReachesThemAlone) {
  const Rect banner{240, 430, 320, 50};
  level_->gotoAndStop("a1");
  const Rect right = need(level_, "RightBtn")->stageBounds();
  const Rect left = need(level_, "LeftBtn")->stageBounds();
  for (const SceneInfo& s : level2Definition().scenes) {
    const int k = s.frame - 1;
    const ClipRef holder = container(k);
    ASSERT_TRUE(holder);
    std::vector<ClipRef> taps;
    for (int n = s.firstSpot; n <= s.lastSpot; ++n) taps.push_back(need(holder, "m" + std::to_string(n)));
    for (const int item : s.openPickups) taps.push_back(need(holder, "obj" + std::to_string(item) + "_0"));
    if (k == 3) {
      const ClipRef look = need(need(holder, "m21"), "m21_2");
      if (look) look->gotoAndStop("a2");
      taps.push_back(need(look, "obj19_0"));
    }
    for (std::size_t i = 0; i < taps.size(); ++i) {
      if (!taps[i]) continue;
      const Rect b = taps[i]->stageBounds();
      SCOPED_TRACE(taps[i]->name());
      EXPECT_FALSE(b.overlaps(banner));
      EXPECT_GE(b.y, 52);
      EXPECT_GE(b.x, 0);
      EXPECT_LE(b.x + b.w, 688);
      if (k > 1) {
        EXPECT_FALSE(b.overlaps(left));
      }
      if (k < 4) {
        EXPECT_FALSE(b.overlaps(right));
      }
      for (std::size_t j = i + 1; j < taps.size(); ++j) {
        if (taps[j] && taps[i]->name() != "obj19_0" && taps[j]->name() != "obj19_0") {
          EXPECT_FALSE(taps[i]->overlaps(*taps[j])) << "and " << taps[j]->name();
        }
      }
    }
  }
}

TEST_F(LevelTwoArt, ExitDoorHasItsLabelsAndPlaysOpenByItself) {
  const ClipRef s = spot(4);
  ASSERT_TRUE(s);
  s->gotoAndStop(1);
  const ClipRef inPlace = need(s, "m4_2");
  ASSERT_TRUE(inPlace);
  inPlace->gotoAndStop("a2");
  const ClipRef door = need(inPlace, "door");
  expectLabels(door, {"a1", "a2", "a3", "a4"}, "door");
  if (door) {
    for (int f = door->frameOf("a2"); f < door->frameOf("a3"); ++f) EXPECT_FALSE(door->symbol().stopsAt(f)) << f;
  }
  // Spot 21's in-place clip holds a real pickup of item 19 after the vice opened.
  const ClipRef vice = spot(21);
  ASSERT_TRUE(vice);
  vice->gotoAndStop(1);
  const ClipRef look = need(vice, "m21_2");
  if (look) {
    look->gotoAndStop("a1");
    EXPECT_FALSE(look->child("obj19_0"));
    look->gotoAndStop("a2");
    need(look, "obj19_0");
  }
}

}  // namespace
}  // namespace morvane
