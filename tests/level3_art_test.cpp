// The real art of level 3 (assets/art/level_ui.json and level3.json) holds every frame, label and
// child that the level engine and level 3's tables and scripts look up, so that renaming or
// moving something in the art fails here instead of silently breaking play.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "levels/level3/level3_tables.h"
#include "platform/art_loader.h"
#include "platform/stage.h"
#include "tests/level_art_rig.h"

namespace morvane {
namespace {

int sceneOfLevelThree(int n) { return n <= 8 ? 1 : n <= 17 ? 2 : 3; }

class LevelThreeArt : public LevelArtRig<3, sceneOfLevelThree> {};

TEST_F(LevelThreeArt, LevelClipHasThePagesAndScenesOnTheirFrames) {
  EXPECT_EQ(level_->frameOf("PLAYPAGE"), 1);
  EXPECT_NE(level_->frameOf("FinalPage"), 0);
  expectScenesAndPages(level3Definition().scenes, false);
}

TEST_F(LevelThreeArt, PlayUiIsOneInstanceOnEverySceneFrame) {
  expectPlayUiShared({"a2", "a3", "a1"});
}

// Thirteen icons off the stage until they are on a slot, the slots of the bar, a cursor frame
// per item, and an inspection window that has only "empty" and takes no taps.
TEST_F(LevelThreeArt, BarCursorAndAnEmptyWindow) {
  level_->gotoAndStop("a1");
  const ClipRef cont = need(need(level_, "PAN_MC"), "CONT_MC");
  ASSERT_TRUE(cont);
  const int total = level3Definition().GME_TOTAL;
  EXPECT_FALSE(cont->child(named("md", total + 1)));
  for (int n = 1; n <= total; ++n) {
    const ClipRef icon = need(cont, named("md", n));
    if (!icon) continue;
    need(icon, "stxt");
    EXPECT_GE(icon->stageBounds().x, 800) << "md" << n << " rests on the stage";
  }
  for (int p = 0; p < total; ++p) {
    const ClipRef slot = need(cont, named("nn", p));
    if (slot) { EXPECT_DOUBLE_EQ(slot->y() - cont->child("nn0")->y(), 57.0 * p) << "nn" << p; }
  }
  const ClipRef cursor = need(level_, "called");
  if (cursor) { EXPECT_GE(cursor->totalFrames(), total); }
  const ClipRef win = need(level_, "IN_WIN_PAN");
  ASSERT_TRUE(win);
  ASSERT_NE(win->frameOf("empty"), 0);
  win->gotoAndStop("empty");
  EXPECT_TRUE(win->localBounds().empty());
}

// The kinds of spot by the labels of their zoom content clip, and the stretches the clip plays
// through by itself (no rest between `from` and `to`).
struct Stretch {
  const char* from;
  const char* to;
};

struct SpotArt {
  int n;
  std::vector<std::string> labels;     // of mN_1
  std::vector<std::string> inPlace;    // of mN_2
  int reward;                          // objP_0 on mN_1's last label and on mN_2's last; 0 = none
  bool cover;                          // clickmc on "a1"
  const char* controlLabel;            // the label the controls stand on
  const char* controls;                // name stem of the puzzle controls
  int count;                           // number of controls
  int minFrames;                       // frames each control needs
  std::vector<Stretch> plays;
};

const std::vector<std::string> kUse = {"a1", "a2", "a3"};
const std::vector<std::string> kDial = {"a1", "a2", "a3", "a4"};
const std::vector<std::string> kTwo = {"a1", "a2"};
const std::vector<std::string> kOne = {"a1"};

const SpotArt kSpots[] = {
    {1, kUse, kTwo, 0, false, nullptr, nullptr, 0, 0, {{"a2", "a3"}}},
    {2, {"a1", "a2", "a3", "a4", "a5"}, {"a1", "a2", "a3"}, 12, false, "a3", "m", 10, 2, {{"a2", "a3"}, {"a4", "a5"}}},
    {3, {"a1", "a2", "a3", "a4", "a5", "a6", "a7"}, {"a1", "a2", "a3", "a4"}, 10, true, "a4", "m", 5, 5,
     {{"a3", "a4"}, {"a6", "a7"}}},
    {4, kUse, kTwo, 13, false, nullptr, nullptr, 0, 0, {{"a2", "a3"}}},
    {5, kUse, kTwo, 0, false, nullptr, nullptr, 0, 0, {{"a2", "a3"}}},
    {6, kOne, kOne, 0, false, nullptr, nullptr, 0, 0, {}},
    {7, {"a1", "a2", "a3", "a5"}, {"a1", "a2", "a3"}, 5, false, "a3", "m", 5, 5, {{"a2", "a3"}}},
    {8, kDial, kTwo, 2, true, "a2", "c", 2, 4, {{"a3", "a4"}}},
    {9, kUse, kTwo, 0, false, "a1", "c", 12, 2, {{"a2", "a3"}}},
    {10, kUse, kTwo, 9, false, "a1", "c", 1, 5, {{"a2", "a3"}}},
    {11, kOne, kOne, 0, false, nullptr, nullptr, 0, 0, {}},
    {12, kUse, kTwo, 0, false, nullptr, nullptr, 0, 0, {{"a2", "a3"}}},
    {13, kDial, kTwo, 11, true, "a2", "c", 4, 8, {{"a3", "a4"}}},
    {14, kDial, kTwo, 8, true, "a2", "c", 5, 6, {{"a3", "a4"}}},
    {15, {"a1", "a2", "a3", "a4", "a5"}, kTwo, 0, false, nullptr, nullptr, 0, 0, {{"a2", "a3"}, {"a3", "a5"}}},
    {16, kUse, kTwo, 0, false, nullptr, nullptr, 0, 0, {{"a2", "a3"}}},
    {17, kUse, kTwo, 0, false, nullptr, nullptr, 0, 0, {{"a2", "a3"}}},
    {18, kDial, kTwo, 4, true, "a2", "c", 2, 7, {{"a3", "a4"}}},
    {19, kUse, kTwo, 0, false, nullptr, nullptr, 0, 0, {{"a2", "a3"}}},
    {20, kDial, kTwo, 6, true, "a2", "c", 4, 1, {{"a3", "a4"}}},
    {21, kUse, kTwo, 0, false, nullptr, nullptr, 0, 0, {{"a2", "a3"}}},
    {22, kDial, kTwo, 7, true, "a2", "c", 3, 5, {{"a3", "a4"}}},
    {23, kUse, kTwo, 3, false, nullptr, nullptr, 0, 0, {{"a2", "a3"}}},
    {24, kDial, kTwo, 1, true, "a2", "c", 4, 8, {{"a3", "a4"}}},
};

TEST_F(LevelThreeArt, ZoomSpotsHaveTheirClipsLabelsRewardsAndControls) {
  for (const SpotArt& a : kSpots) {
    SCOPED_TRACE("zoom spot " + std::to_string(a.n));
    const ClipRef s = spot(a.n);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->frameOf("a1"), 1);
    EXPECT_EQ(s->frameOf("a2"), 2);
    s->gotoAndStop(1);
    const ClipRef inPlace = need(s, named("m", a.n, "_2"));
    expectLabels(inPlace, a.inPlace, "in-place clip");
    if (inPlace && a.reward) {
      inPlace->gotoAndStop(a.inPlace.back());
      need(inPlace, named("obj", a.reward, "_0"));
    }
    const ClipRef c = content(a.n);
    expectLabels(c, a.labels, "zoom content clip");
    if (!c) continue;
    EXPECT_EQ(c->child("clickmc") != nullptr, a.cover) << "clickmc on a1";
    for (const Stretch& p : a.plays) {
      for (int f = c->frameOf(p.from); f < c->frameOf(p.to); ++f)
        EXPECT_FALSE(c->symbol().stopsAt(f)) << "rests on frame " << f << " between " << p.from << " and " << p.to;
    }
    if (a.controls) {
      c->gotoAndStop(a.controlLabel);
      for (int k = 1; k <= a.count; ++k) {
        const ClipRef ctl = need(c, a.controls + std::to_string(k));
        if (ctl) { EXPECT_GE(ctl->totalFrames(), a.minFrames) << a.controls << k; }
      }
      EXPECT_FALSE(c->child(a.controls + std::to_string(a.count + 1))) << "one control too many";
    }
    if (a.reward) {
      c->gotoAndStop(a.labels.back());
      need(c, named("obj", a.reward, "_0"));
    }
  }
}

// Spot 3's second stage: eight cells of at least six looks on "a5"; spot 2's cards show their
// face on a child `face` with five looks; spot 20's buttons on "a2".
TEST_F(LevelThreeArt, StageCellsCardsAndButtons) {
  const ClipRef stageClip = content(3, "a5");
  ASSERT_TRUE(stageClip);
  for (int k = 1; k <= 8; ++k) {
    const ClipRef cell = need(stageClip, named("c", k));
    if (cell) { EXPECT_GE(cell->totalFrames(), 6); }
  }
  EXPECT_FALSE(stageClip->child("m1")) << "the tiles are gone on the toggle stage";
  const ClipRef cards = content(2, "a3");
  ASSERT_TRUE(cards);
  for (int k = 1; k <= 10; ++k) {
    const ClipRef card = need(cards, named("m", k));
    if (!card) continue;
    EXPECT_GE(card->totalFrames(), 2);
    const ClipRef face = need(card, "face");
    if (face) { EXPECT_GE(face->totalFrames(), 5); }
  }
}

// Every drop target that a use rule names holds its hitMc on the label the rule needs.
TEST_F(LevelThreeArt, EveryUseRuleTargetHasAHitArea) {
  const LevelDefinition& def = level3Definition();
  int checked = 0;
  for (std::size_t item = 1; item < def.OBJECT_PROC_ARR.size(); ++item) {
    const DecodedUseRule rule = decodeUseRule(def.OBJECT_PROC_ARR[item]);
    ASSERT_EQ(rule.form, UseForm::ZoomView) << "item " << item;
    for (const UseTarget& t : rule.targets) {
      SCOPED_TRACE("item " + std::to_string(item) + ", spot " + std::to_string(t.spot));
      const ClipRef hit = need(content(t.spot, t.label), "hitMc");
      if (hit) {
        const Rect b = hit->stageBounds();
        EXPECT_FALSE(b.empty());
        EXPECT_LT(b.y + b.h, 430) << "under the banner strip";
      }
      ++checked;
    }
  }
  EXPECT_EQ(checked, 13);
}

// Every spot takes a tap at the middle of its box (where the driver and most fingers tap), and
// none lies under the banner strip at the bottom centre. Spot 11 lies under spot 17's shutter
// until that rolls up.
TEST_F(LevelThreeArt, SpotsTakeTapsInTheirMiddleAndClearOfTheBanner) {
  for (int n = 1; n <= 24; ++n) {
    SCOPED_TRACE("zoom spot " + std::to_string(n));
    const ClipRef s = spot(n);
    ASSERT_TRUE(s);
    s->gotoAndStop(1);
    if (const ClipRef look = s->child(named("m", n, "_2"))) look->gotoAndStop("a1");
    // Spot 11 is open only after spot 17's shutter has rolled up; before, the shutter covers it.
    if (n == 11)
      if (const ClipRef shutter = spot(17)->child("m17_2")) shutter->gotoAndStop("a2");
    const Rect b = s->stageBounds();
    const bool underBanner = b.x < 560 && b.x + b.w > 240 && b.y + b.h > 430;
    EXPECT_FALSE(underBanner);
    const Point mid{b.x + b.w / 2, b.y + b.h / 2};
    if (n == 11) {
      if (const ClipRef shutter = spot(17)->child("m17_2")) shutter->gotoAndStop("a1");
      bool covered = false;
      for (Clip* h = stage_->hitTest(mid); h; h = h->parent()) covered = covered || h == spot(17).get();
      EXPECT_TRUE(covered) << "spot 17's shutter covers spot 11 before it rolls up";
      if (const ClipRef shutter = spot(17)->child("m17_2")) shutter->gotoAndStop("a2");
    }
    bool inside = false;
    for (Clip* h = stage_->hitTest(mid); h; h = h->parent()) inside = inside || h == s.get();
    EXPECT_TRUE(inside) << "the middle of m" << n << " is not on it";
  }
}

TEST_F(LevelThreeArt, ExitDoorHasItsLabels) {
  const ClipRef door9 = spot(9);
  ASSERT_TRUE(door9);
  door9->gotoAndStop(1);
  const ClipRef inPlace = need(door9, "m9_2");
  ASSERT_TRUE(inPlace);
  inPlace->gotoAndStop("a2");
  const ClipRef door = need(inPlace, "door");
  expectLabels(door, {"a1", "a2", "a3", "a4"}, "door");
  if (!door) return;
  for (int f = door->frameOf("a2"); f < door->frameOf("a3"); ++f)
    EXPECT_FALSE(door->symbol().stopsAt(f)) << "door stops on frame " << f;
  EXPECT_TRUE(door->symbol().stopsAt(door->frameOf("a1")));
  EXPECT_TRUE(door->symbol().stopsAt(door->frameOf("a3")));
}

}  // namespace
}  // namespace morvane
