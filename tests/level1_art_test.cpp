// The real art of level 1 (assets/art/level_ui.json and level1.json) holds every frame, label and
// child that the level engine and level 1's tables and scripts look up, so that renaming or
// moving something in the art fails here instead of silently breaking play.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "levels/level1/level1_tables.h"
#include "platform/art_loader.h"
#include "platform/stage.h"
#include "tests/level_art_rig.h"

namespace morvane {
namespace {

int sceneOfLevelOne(int n) { return n <= 10 ? 1 : n <= 19 ? 2 : 3; }

class LevelOneArt : public LevelArtRig<1, sceneOfLevelOne> {};

TEST_F(LevelOneArt, LevelClipHasThePagesAndScenesOnTheirFrames) {
  EXPECT_EQ(level_->frameOf("PLAYPAGE"), 1);
  EXPECT_NE(level_->frameOf("FinalPage"), 0);
  expectScenesAndPages(level1Definition().scenes, true);
}

// The play UI is one instance across the scene frames: state such as an open window or the
// bar's scroll position must carry over, and the arrows are taken on the play page already.
TEST_F(LevelOneArt, PlayUiIsOneInstanceOnEverySceneFrame) {
  expectPlayUiShared({"a2", "a3", "a1"});
  level_->gotoAndStop("PLAYPAGE");
  for (const char* arrow : {"RightBtn", "LeftBtn", "UpBtn", "DownBtn"}) need(level_, arrow);
  level_->gotoAndStop("a1");
  need(need(level_, "HomeMc"), "hmeYesBtn");
  need(need(level_, "HomeMc"), "hmeNoBtn");
  need(need(level_, "popUp"), "okBtn");
}

TEST_F(LevelOneArt, InventoryBarHasIconsSlotsAndScrollButtons) {
  level_->gotoAndStop("a1");
  const ClipRef pan = need(level_, "PAN_MC");
  ASSERT_TRUE(pan);
  need(pan, "Up_Arr");
  need(pan, "Down_Arr");
  const ClipRef cont = need(pan, "CONT_MC");
  ASSERT_TRUE(cont);
  const int total = level1Definition().GME_TOTAL;
  const Rect firstPage = need(cont, "nn0") ? cont->child("nn0")->stageBounds() : Rect{};
  for (int n = 1; n <= total; ++n) {
    const ClipRef icon = need(cont, "md" + std::to_string(n));
    if (!icon) continue;
    need(icon, "stxt");
    // An icon not in the inventory rests outside the bar's visible window, off the stage.
    EXPECT_GE(icon->stageBounds().x, 800) << "md" << n << " rests on the stage";
  }
  // One slot marker per possible entry, 399 px per page of seven (the scroll step), with the
  // first one where the picked item flies to (735, 95).
  for (int p = 0; p < total; ++p) {
    const ClipRef slot = need(cont, "nn" + std::to_string(p));
    if (!slot) continue;
    EXPECT_DOUBLE_EQ(slot->y() - cont->child("nn0")->y(), 57.0 * p) << "nn" << p;
    EXPECT_DOUBLE_EQ(slot->x(), cont->child("nn0")->x()) << "nn" << p;
  }
  EXPECT_LT(std::abs(firstPage.x + firstPage.w / 2 - 735), 2);
  EXPECT_LT(std::abs(firstPage.y + firstPage.h / 2 - 95), 6);
  // The drag cursor shows item N on frame N.
  const ClipRef cursor = need(level_, "called");
  if (cursor) { EXPECT_GE(cursor->totalFrames(), total); }
}

TEST_F(LevelOneArt, InspectionWindowHasFramesContentsAndTapAreas) {
  level_->gotoAndStop("a1");
  const ClipRef win = need(level_, "IN_WIN_PAN");
  ASSERT_TRUE(win);
  struct Frame {
    int i;
    std::vector<std::string> labels;
    bool click, hit;  // clickmc on "a1", hitMc on "a1"
  };
  const Frame frames[] = {{1, {"a1", "a2"}, true, false},
                          {2, {"a1", "a2", "a3", "a4", "a5"}, false, true},
                          {3, {"a1"}, false, false},
                          {4, {"a1"}, false, false},
                          {5, {"a1", "a2", "a3", "a4", "a5"}, true, false}};
  ASSERT_EQ(level1Definition().GME_IN_WIN_ARR.size(), std::size(frames) + 1);
  for (const Frame& f : frames) {
    const std::string label = "a" + std::to_string(f.i);
    EXPECT_EQ(win->frameOf(label), f.i) << label;
    win->gotoAndStop(f.i);
    const ClipRef in = need(win, "in_" + std::to_string(f.i));
    expectLabels(in, f.labels, "in_" + std::to_string(f.i));
    if (!in) continue;
    in->gotoAndStop("a1");
    EXPECT_EQ(in->child("clickmc") != nullptr, f.click) << "clickmc of in_" << f.i;
    EXPECT_EQ(in->child("hitMc") != nullptr, f.hit) << "hitMc of in_" << f.i;
  }
  // "empty" draws nothing, so the shut window takes no taps.
  ASSERT_NE(win->frameOf("empty"), 0);
  win->gotoAndStop("empty");
  EXPECT_TRUE(win->localBounds().empty());
}

// Labels of the zoom content clip mN_1 by the kind of spot.
const std::vector<std::string> kUse = {"a1", "a2", "a3"};
const std::vector<std::string> kAnimation = {"a1", "a2", "a3", "a4", "a5"};
const std::vector<std::string> kPuzzle = {"a1", "a2", "a3", "a4"};
const std::vector<std::string> kLook = {"a1"};  // spot 8: opening it is the clue

struct SpotArt {
  int n;
  const std::vector<std::string>* labels;
  int reward;               // objP_0 in mN_1 on its last label and in mN_2 on "a2"; 0 = none
  bool cover;               // clickmc on "a1"
  const char* controls;     // name stem of the puzzle controls, on the puzzle's label
  int count;                // number of controls
  int minFrames;            // frames each control needs
};

const SpotArt kSpots[] = {
    {1, &kPuzzle, 18, true, "c", 7, 2},     {2, &kUse, 0, false, nullptr, 0, 0},
    {3, &kPuzzle, 16, true, "c", 4, 11},    {4, &kUse, 2, false, nullptr, 0, 0},
    {5, &kUse, 14, false, nullptr, 0, 0},   {6, &kUse, 0, false, nullptr, 0, 0},
    {7, &kPuzzle, 1, true, "m", 8, 8},      {8, &kLook, 0, false, nullptr, 0, 0},
    {9, &kPuzzle, 8, true, "c", 3, 4},
    {11, &kPuzzle, 6, true, "c", 4, 2},     {12, &kPuzzle, 12, true, "c", 4, 1},
    {13, &kUse, 5, false, "c", 12, 2},      {14, &kPuzzle, 13, true, "c", 4, 9},
    {15, &kUse, 9, false, nullptr, 0, 0},   {16, &kPuzzle, 0, true, "c", 2, 1},
    {17, &kAnimation, 0, false, nullptr, 0, 0}, {18, &kPuzzle, 15, true, "m", 9, 9},
    {19, &kPuzzle, 3, true, "c", 4, 2},     {20, &kPuzzle, 7, true, "c", 4, 1},
    {21, &kPuzzle, 10, true, "c", 3, 6},    {22, &kUse, 0, false, nullptr, 0, 0},
    {23, &kAnimation, 0, false, nullptr, 0, 0}, {24, &kUse, 0, false, nullptr, 0, 0},
    {25, &kUse, 17, false, nullptr, 0, 0},  {26, &kUse, 0, false, nullptr, 0, 0},
    {27, &kUse, 11, false, nullptr, 0, 0},  {28, &kPuzzle, 19, true, "c", 20, 2},
    {29, &kAnimation, 0, false, nullptr, 0, 0},
};

TEST_F(LevelOneArt, ZoomSpotsHaveTheirClipsLabelsRewardsAndControls) {
  for (const SpotArt& a : kSpots) {
    SCOPED_TRACE("zoom spot " + std::to_string(a.n));
    const ClipRef s = spot(a.n);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->frameOf("a1"), 1);
    EXPECT_EQ(s->frameOf("a2"), 2);
    s->gotoAndStop(1);
    if (a.n != 8) {
      const ClipRef inPlace = need(s, "m" + std::to_string(a.n) + "_2");
      expectLabels(inPlace, {"a1", "a2"}, "in-place clip");
      if (inPlace && a.reward) {
        inPlace->gotoAndStop("a2");
        need(inPlace, "obj" + std::to_string(a.reward) + "_0");
      }
    }
    const ClipRef c = content(a.n);
    expectLabels(c, *a.labels, "zoom content clip");
    if (!c) continue;
    EXPECT_EQ(c->child("clickmc") != nullptr, a.cover) << "clickmc on a1";
    if (a.controls) {
      c->gotoAndStop(a.cover ? "a2" : "a1");  // spot 13 shows its keypad at once
      for (int k = 1; k <= a.count; ++k) {
        const ClipRef ctl = need(c, a.controls + std::to_string(k));
        if (ctl) { EXPECT_GE(ctl->totalFrames(), a.minFrames) << a.controls << k; }
      }
      EXPECT_FALSE(c->child(a.controls + std::to_string(a.count + 1))) << "one control too many";
    }
    if (a.reward) {
      c->gotoAndStop(a.labels->back());
      need(c, "obj" + std::to_string(a.reward) + "_0");
    }
  }
}

// Every drop target that a use rule names holds its hitMc on the label the rule needs.
TEST_F(LevelOneArt, EveryUseRuleTargetHasAHitArea) {
  const LevelDefinition& def = level1Definition();
  int checked = 0;
  for (std::size_t item = 1; item < def.OBJECT_PROC_ARR.size(); ++item) {
    const DecodedUseRule rule = decodeUseRule(def.OBJECT_PROC_ARR[item]);
    for (const UseTarget& t : rule.targets) {
      SCOPED_TRACE("item " + std::to_string(item) + ", target label " + t.label);
      ClipRef target;
      if (rule.form == UseForm::ZoomView) {
        target = content(t.spot, t.label);
      } else if (rule.form == UseForm::Scene) {
        level_->gotoAndStop(t.sceneFrame);
        target = need(need(level_, "Clip" + std::to_string(t.sceneFrame - 1)), "m" + std::to_string(t.spot));
        if (target) target->gotoAndStop(t.label);
      } else if (rule.form == UseForm::Inspection) {
        level_->gotoAndStop("a1");
        const ClipRef win = need(level_, "IN_WIN_PAN");
        if (win) win->gotoAndStop(t.inspectionFrame);
        target = need(win, "in_" + std::to_string(t.inspectionFrame));
        if (target) target->gotoAndStop(t.label);
      } else {
        ADD_FAILURE() << "a level 1 rule of another form";
      }
      const ClipRef hit = need(target, "hitMc");
      if (hit) { EXPECT_FALSE(hit->stageBounds().empty()); }
      ++checked;
    }
  }
  EXPECT_EQ(checked, 15);  // eleven single rules, item 12's two, items 11 and 4
}

TEST_F(LevelOneArt, MusicBoxAndExitDoorHaveTheirLabels) {
  const ClipRef m10 = spot(10);
  expectLabels(m10, {"a1", "a2", "a3", "a4", "a5", "a6"}, "m10");
  if (m10) {
    m10->gotoAndStop("a3");
    need(m10, "clickmc");
  }
  const ClipRef door24 = spot(24);
  ASSERT_TRUE(door24);
  door24->gotoAndStop(1);
  const ClipRef inPlace = need(door24, "m24_2");
  ASSERT_TRUE(inPlace);
  inPlace->gotoAndStop("a2");
  expectLabels(need(inPlace, "door"), {"a1", "a2", "a3", "a4"}, "door");
  // The door plays from "a2" to "a3" by itself: no rest on the frames between.
  if (const ClipRef door = inPlace->child("door")) {
    for (int f = door->frameOf("a2"); f < door->frameOf("a3"); ++f) {
      EXPECT_FALSE(door->symbol().stopsAt(f)) << "door stops on frame " << f;
    }
  }
}

}  // namespace
}  // namespace morvane
