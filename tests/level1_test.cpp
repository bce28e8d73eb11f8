// Level 1's content scripts on the real level art (assets/art): its spot table against its
// tables, the clue items that leave the
// bar when their puzzle is solved, item 12's two targets in either order, and m10, which takes
// a press only while it rests on "a3". The state before each rule is written into the tables
// directly, as a saved game would bring it back, so that each test starts next to its rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "levels/level1/level1.h"
#include "platform/headless/device.h"
#include "platform/art_loader.h"
#include "tests/level_rig.h"

namespace morvane {
namespace {

int sceneOfLevelOne(int n) { return n <= 10 ? 1 : n <= 19 ? 2 : 3; }

class Level1Rig : public LevelRig<Level1, 1, sceneOfLevelOne> {
 protected:
  void openSpot(int n) {
    ASSERT_TRUE(spot(n));
    tapInside(spot(n));
    frames(2);
    ASSERT_EQ(L->GME_TOPCOUNT, n);
  }
};

// --- the spot table

// Every row of level 1's spot table fits its tables: its scene's range, its flags, and the use
// rule of the item it waits for.
TEST_F(Level1Rig, SpotTableFitsTheLevelTables) { EXPECT_EQ(spotTableFault(L->spotTable(), level1Definition()), ""); }

// --- clue items

struct Step {
  const char* control;  // a control of the zoom content clip
  int waitMs;           // time let pass after the tap
};

struct ClueCase {
  const char* name;
  int spot;
  std::vector<int> flagsBefore;  // the clue flag and what the spot needs before
  int clueItem;
  int solvedFlag;
  bool cover;                    // the puzzle lies under a clickmc
  std::vector<Step> steps;       // the solution, pressed
  bool solvedAtTheLastTap;       // false: at the end of the last glide
};

class ClueItems : public Level1Rig, public ::testing::WithParamInterface<ClueCase> {};

// The clue item stays in the bar up to the solving press and leaves at once with it.
TEST_P(ClueItems, LeaveTheBarWhenTheirPuzzleIsSolved) {
  const ClueCase& c = GetParam();
  raise(c.flagsBefore);
  give(c.clueItem);
  const int scene = c.spot <= 10 ? 1 : c.spot <= 19 ? 2 : 3;
  if (scene != 1) enterScene(scene);
  openSpot(c.spot);
  if (c.cover) {
    tap(content(c.spot)->child("clickmc"));
    frames(2);
    ASSERT_EQ(content(c.spot)->currentLabel(), "a2");
  }
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    const bool last = i + 1 == c.steps.size();
    if (last) {
      EXPECT_TRUE(inBar(c.clueItem)) << "held until the solving press";
      EXPECT_FALSE(flag(c.solvedFlag));
    }
    tap(content(c.spot)->child(c.steps[i].control));
    if (last && c.solvedAtTheLastTap) {
      EXPECT_FALSE(inBar(c.clueItem)) << "gone with the solving press";
    }
    stage->advance(c.steps[i].waitMs);
  }
  EXPECT_FALSE(inBar(c.clueItem));
  stage->advance(1500);
  EXPECT_TRUE(flag(c.solvedFlag));
  EXPECT_EQ(content(c.spot)->currentLabel(), c.spot == 13 ? "a3" : "a4");
}

std::vector<Step> presses(std::initializer_list<const char*> names, int waitMs) {
  std::vector<Step> out;
  for (const char* n : names) out.push_back({n, waitMs});
  return out;
}

INSTANTIATE_TEST_SUITE_P(
    Level1, ClueItems,
    ::testing::Values(
        ClueCase{"item2_spot19", 19, {4}, 2, 5, true, presses({"c2", "c3", "c4", "c1"}, 320), true},
        ClueCase{"item3_spot13", 13, {6}, 3, 7, false, presses({"c9", "c1", "c6", "c7", "c3", "c4", "c12"}, 320), true},
        ClueCase{"item9_spot21", 21, {16}, 9, 17, true,
                 presses({"c1", "c1", "c2", "c2", "c2", "c2", "c3", "c3", "c3"}, 0), true},
        ClueCase{"item14_spot18", 18, {29}, 14, 30, true,
                 {{"m5", 0}, {"m6", 480}, {"m6", 0}, {"m9", 480}, {"m7", 0}, {"m8", 480}, {"m4", 0}, {"m5", 480},
                  {"m5", 0}, {"m6", 480}, {"m4", 0}, {"m7", 480}, {"m4", 0}, {"m1", 480}, {"m1", 0}, {"m2", 480},
                  {"m2", 0}, {"m3", 480}},
                 false},
        ClueCase{"item17_spot1", 1, {35}, 17, 36, true, presses({"c1", "c7", "c3", "c5", "c6", "c2", "c4"}, 320), true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- item 12

struct TwelveCase {
  const char* name;
  int first, second;          // spots, in the order used
  int firstFlag, secondFlag;  // their use flags
  int usedUpFlag;             // set by the spot whose "a3" uses the item up
};

class ItemTwelve : public Level1Rig, public ::testing::WithParamInterface<TwelveCase> {};

// The first use hides the icon until its spot's "a3" shows it again; the second use, on the
// other spot, uses the item up there.
TEST_P(ItemTwelve, TwoTargetsInEitherOrder) {
  const TwelveCase& c = GetParam();
  give(12);
  enterScene(3);
  openSpot(c.first);
  drag(12, content(c.first));
  EXPECT_TRUE(flag(c.firstFlag));
  EXPECT_FALSE(icon(12)->visible());
  EXPECT_TRUE(inBar(12));
  stage->advance(1500);
  EXPECT_EQ(content(c.first)->currentLabel(), "a3");
  EXPECT_TRUE(icon(12)->visible()) << "shown again by the first spot's a3";
  EXPECT_TRUE(inBar(12));
  EXPECT_TRUE(stage->root()->inputEnabled());

  // The first spot takes the item only once.
  down();
  openSpot(c.first);
  EXPECT_EQ(content(c.first)->currentLabel(), "a3");
  drag(12, content(c.first));
  EXPECT_TRUE(icon(12)->visible());
  EXPECT_TRUE(inBar(12));
  down();

  openSpot(c.second);
  drag(12, content(c.second));
  EXPECT_TRUE(flag(c.secondFlag));
  stage->advance(1500);
  EXPECT_EQ(content(c.second)->currentLabel(), "a3");
  EXPECT_FALSE(inBar(12));
  EXPECT_TRUE(flag(c.usedUpFlag));
  EXPECT_FALSE(flag(c.usedUpFlag == 25 ? 26 : 25));
  EXPECT_TRUE(stage->root()->inputEnabled());
}

INSTANTIATE_TEST_SUITE_P(Level1, ItemTwelve,
                         ::testing::Values(TwelveCase{"spot22First", 22, 26, 23, 24, 26},
                                           TwelveCase{"spot26First", 26, 22, 24, 23, 25}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- m10

// m10 takes no press before item 11 is used on it; after that only while it rests on "a3":
// a press plays the tune (flag 22) and it comes back to "a3"; once the opening of spot 12's
// solved puzzle has set flag 20 it rests on "a6" and takes no press.
TEST_F(Level1Rig, M10IsPressableOnlyOnA3) {
  const ClipRef m10 = spot(10);
  ASSERT_TRUE(m10);
  EXPECT_EQ(m10->currentLabel(), "a1");
  EXPECT_FALSE(m10->child("clickmc") && m10->child("clickmc")->hasAnyListener(PointerEventType::Click));
  tap(m10);
  frames(2);
  EXPECT_EQ(m10->currentLabel(), "a1") << "m10 never opens a zoom view";
  EXPECT_EQ(L->GME_TOPCOUNT, 0);

  give(11);
  drag(11, m10);
  EXPECT_TRUE(flag(19));
  stage->advance(1500);
  ASSERT_EQ(m10->currentLabel(), "a3");
  ASSERT_TRUE(m10->child("clickmc"));
  EXPECT_TRUE(m10->child("clickmc")->hasAnyListener(PointerEventType::Click));
  EXPECT_TRUE(stage->root()->inputEnabled());

  tap(m10->child("clickmc"));
  frames(1);
  EXPECT_TRUE(flag(22));
  EXPECT_NE(m10->currentLabel(), "a3");
  EXPECT_FALSE(stage->root()->inputEnabled()) << "locked from a4 to a5";
  stage->advance(5000);
  EXPECT_EQ(m10->currentLabel(), "a3");
  EXPECT_TRUE(stage->root()->inputEnabled());
  ASSERT_TRUE(m10->child("clickmc"));
  EXPECT_TRUE(m10->child("clickmc")->hasAnyListener(PointerEventType::Click)) << "pressable again";

  raise({20});
  enterScene(2);
  enterScene(1);
  EXPECT_EQ(spot(10)->currentLabel(), "a6");
  const ClipRef cover = spot(10)->child("clickmc");
  EXPECT_FALSE(cover && cover->hasAnyListener(PointerEventType::Click));
}

// --- the dial sub-view and the exit door

// A dial puzzle is a sub-view: the down arrow first takes it back to its cover (the dials are
// lost), the second press closes the zoom view.
TEST_F(Level1Rig, DownArrowLeavesADialPuzzleBeforeItClosesTheView) {
  raise({13});
  openSpot(9);
  tap(content(9)->child("clickmc"));
  frames(2);
  ASSERT_EQ(content(9)->currentLabel(), "a2");
  EXPECT_TRUE(L->DOWN_PRESS);
  tap(content(9)->child("c1"));
  EXPECT_EQ(content(9)->child("c1")->currentFrame(), 2);
  down();
  EXPECT_EQ(L->GME_TOPCOUNT, 9);
  EXPECT_EQ(content(9)->currentLabel(), "a1");
  EXPECT_FALSE(L->DOWN_PRESS);
  ASSERT_TRUE(content(9)->child("clickmc"));
  EXPECT_TRUE(content(9)->child("clickmc")->hasAnyListener(PointerEventType::Click));
  tap(content(9)->child("clickmc"));
  frames(2);
  EXPECT_EQ(content(9)->child("c1")->currentFrame(), 1) << "the dials start again from 1";
  down();
  down();
  EXPECT_EQ(L->GME_TOPCOUNT, 0);
  EXPECT_EQ(spot(9)->currentFrame(), 1);
}

// A game saved after the door had opened goes straight to the final page when scene "a3" is
// shown, with no ad break.
TEST_F(Level1Rig, DoorAlreadyOpenedGoesStraightToTheFinalPage) {
  raise({39, 40, 41});
  enterScene(3);
  frames(2);
  EXPECT_EQ(levelClip->currentLabel(), "FinalPage");
  EXPECT_TRUE(stage->root()->inputEnabled());
}

}  // namespace
}  // namespace morvane
