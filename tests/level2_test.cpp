// Level 2's content scripts and its link puzzle on the real level art (assets/art): the rope
// board's rules, the dial puzzle whose dials start half right, the clue items that leave the bar
// with their puzzle and no others, the spots that stay openable or not after their use, the
// bottle's window, the delayed close of spot 21, the mosaic already standing right, and a game
// saved after the door opened. The state before each rule is written into the tables directly,
// as a saved game would bring it back, so that each test starts next to its rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "levels/level2/level2.h"
#include "platform/art_loader.h"
#include "platform/headless/device.h"
#include "tests/level_rig.h"

namespace morvane {
namespace {

int sceneOfLevelTwo(int n) { return n <= 8 ? 1 : n <= 15 ? 2 : n <= 21 ? 3 : 4; }

class Level2Rig : public LevelRig<Level2, 2, sceneOfLevelTwo> {
 protected:
  void drag(int item, int n) {
    const ClipRef hit = control(n, "hitMc");
    ASSERT_TRUE(content(n));
    dragTo(item, centre(hit ? hit : content(n)));
  }
  void openSpot(int n) {
    if (levelClip->currentLabel() != "a" + std::to_string(sceneOf(n))) enterScene(sceneOf(n));
    ASSERT_TRUE(spot(n));
    tapInside(spot(n));
    frames(2);
    ASSERT_EQ(L->GME_TOPCOUNT, n);
  }
  bool openable(int n) const {
    const ClipRef s = spot(n);
    return s && s->hasAnyListener(PointerEventType::Click);
  }
  void openCover(int n) {
    tap(control(n, "clickmc"));
    frames(2);
  }
  // The rope board open on its pegs: item 21 used, the cover pressed.
  void openRopeBoard() {
    raise({32});
    openSpot(19);
    openCover(19);
    ASSERT_EQ(content(19)->currentLabel(), "a4");
  }
  // A press on a peg, judged after its 300 ms.
  void peg(int k) {
    tap(control(19, "c" + std::to_string(k)));
    stage->advance(LinkPuzzle::kPressMs);
  }
  void pair(int a, int b) {
    peg(a);
    peg(b);
    stage->advance(LinkPuzzle::kLinkMs);
  }
  int ropesShown() const {
    int n = 0;
    for (int k = 1; k <= 7; ++k)
      if (const ClipRef l = control(19, "l" + std::to_string(k)); l && l->visible()) ++n;
    return n;
  }
};

TEST_F(Level2Rig, SpotTableFitsTheLevelTables) { EXPECT_EQ(spotTableFault(L->spotTable(), level2Definition()), ""); }

// --- the link puzzle's rule, apart from its clips

TEST(LinkRules, OnlyTheListedPairsInTheirOrderShowALink) {
  const auto& pairs = level2Puzzles().Z19.pairs;
  struct Case {
    int first, second, link;
  };
  for (const Case c : {Case{1, 2, 1}, Case{2, 3, 2}, Case{3, 4, 3}, Case{4, 5, 4}, Case{6, 7, 5}, Case{7, 8, 6},
                       Case{9, 10, 7}, Case{2, 1, 0}, Case{10, 9, 0}, Case{5, 6, 0}, Case{3, 3, 0}, Case{1, 10, 0},
                       Case{8, 9, 0}})
    EXPECT_EQ(linkOfPair(pairs, c.first, c.second), c.link) << c.first << " then " << c.second;
}

// --- the rope board

// A wrong pair shows the sign, clears both selections at once and 500 ms later (input locked
// the whole time) hides every rope shown so far.
struct WrongPairCase {
  const char* name;
  int first, second;
};

class WrongPairs : public Level2Rig, public ::testing::WithParamInterface<WrongPairCase> {};

TEST_P(WrongPairs, ShowTheSignAndStartOverWithEveryRopeHidden) {
  openRopeBoard();
  pair(1, 2);
  pair(6, 7);
  ASSERT_EQ(ropesShown(), 2);
  peg(GetParam().first);
  tap(control(19, "c" + std::to_string(GetParam().second)));
  EXPECT_EQ(control(19, "c" + std::to_string(GetParam().second))->currentFrame(), 2) << "pressed look at once";
  stage->advance(LinkPuzzle::kPressMs);
  EXPECT_EQ(control(19, "try_mc")->currentFrame(), 2);
  EXPECT_EQ(L->Z19_LINK.selection().temp, 0);
  EXPECT_EQ(L->Z19_LINK.selection().secondclip, 0);
  EXPECT_TRUE(locked());
  EXPECT_EQ(ropesShown(), 2) << "the ropes fall only at the restart";
  stage->advance(LinkPuzzle::kRestartMs - 1);
  EXPECT_TRUE(locked());
  stage->advance(1);
  EXPECT_FALSE(locked());
  EXPECT_EQ(control(19, "try_mc")->currentFrame(), 1);
  EXPECT_EQ(ropesShown(), 0);
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(control(19, "c" + std::to_string(k))->currentFrame(), 1) << "peg " << k;
    EXPECT_TRUE(control(19, "c" + std::to_string(k))->hasAnyListener(PointerEventType::Click)) << "peg " << k;
  }
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(control(19, "l" + std::to_string(k))->currentFrame(), 2) << "rope " << k;
  EXPECT_FALSE(flag(31));
}

INSTANTIATE_TEST_SUITE_P(Level2, WrongPairs,
                         ::testing::Values(WrongPairCase{"reversed", 2, 1}, WrongPairCase{"samePeg", 4, 4},
                                           WrongPairCase{"noRope", 5, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

// Input is locked for the 300 ms after a press: a second tap in that time does nothing.
TEST_F(Level2Rig, RopeBoardTakesNoPressWhileOneIsJudged) {
  openRopeBoard();
  tap(control(19, "c1"));
  EXPECT_TRUE(locked());
  stage->advance(LinkPuzzle::kPressMs - 1);
  tap(control(19, "c2"));
  EXPECT_EQ(control(19, "c2")->currentFrame(), 1);
  EXPECT_EQ(L->Z19_LINK.selection().temp, 0);
  stage->advance(1);
  EXPECT_FALSE(locked());
  EXPECT_EQ(control(19, "c1")->currentFrame(), 1);
  EXPECT_EQ(L->Z19_LINK.selection().temp, 1);
  EXPECT_EQ(L->field("Z19_ORDER_CLIP"), nlohmann::json("c1"));
}

// Input is free while a rope tweens in: a peg pressed then starts a pair of its own, also when
// its press is judged before the tween's last frame step.
TEST_F(Level2Rig, APegPressedWhileARopeTweensStartsItsOwnPair) {
  openRopeBoard();
  peg(1);
  peg(2);
  EXPECT_FALSE(locked());
  tap(control(19, "c2"));
  stage->advance(LinkPuzzle::kPressMs);
  EXPECT_EQ(ropesShown(), 1);
  EXPECT_EQ(L->Z19_LINK.selection().temp, 2);
  EXPECT_EQ(L->Z19_LINK.selection().secondclip, 0);
  peg(3);
  stage->advance(LinkPuzzle::kLinkMs + 40);
  EXPECT_EQ(ropesShown(), 2);
  EXPECT_EQ(control(19, "try_mc")->currentFrame(), 1);
}

// The seven pairs in any order of pairs solve it; a pair roped twice stays roped.
struct OrderOfPairs {
  const char* name;
  std::vector<std::pair<int, int>> pairs;
};

class RopeOrders : public Level2Rig, public ::testing::WithParamInterface<OrderOfPairs> {};

TEST_P(RopeOrders, AllSevenRopesSolveTheBoard) {
  openRopeBoard();
  const auto& pairs = GetParam().pairs;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    pair(pairs[i].first, pairs[i].second);
    if (i + 1 < pairs.size()) {
      EXPECT_FALSE(locked()) << "after pair " << i + 1;
      EXPECT_FALSE(flag(31));
    }
  }
  EXPECT_EQ(ropesShown(), 7);
  EXPECT_TRUE(locked());
  for (int k = 1; k <= 10; ++k) EXPECT_FALSE(control(19, "c" + std::to_string(k))->hasAnyListener(PointerEventType::Click));
  stage->advance(LinkPuzzle::kSolvedMs);
  EXPECT_TRUE(flag(31));
  stage->advance(1000);
  EXPECT_EQ(content(19)->currentLabel(), "a6");
  EXPECT_FALSE(locked());
  EXPECT_FALSE(L->DOWN_PRESS);
  ASSERT_TRUE(control(19, "obj22_0"));
  EXPECT_TRUE(control(19, "obj22_0")->hasAnyListener(PointerEventType::Click));
}

INSTANTIATE_TEST_SUITE_P(
    Level2, RopeOrders,
    ::testing::Values(OrderOfPairs{"listed", {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {6, 7}, {7, 8}, {9, 10}}},
                      OrderOfPairs{"backwards", {{9, 10}, {7, 8}, {6, 7}, {4, 5}, {3, 4}, {2, 3}, {1, 2}}},
                      OrderOfPairs{"oneTwice", {{3, 4}, {9, 10}, {3, 4}, {1, 2}, {6, 7}, {4, 5}, {7, 8}, {2, 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Leaving the board with ropes shown and coming back shows none; a first peg chosen before
// leaving is forgotten too.
TEST_F(Level2Rig, RopesAreLostWhenTheBoardIsLeft) {
  openRopeBoard();
  pair(1, 2);
  pair(9, 10);
  peg(6);
  ASSERT_EQ(ropesShown(), 2);
  down();
  EXPECT_EQ(content(19)->currentLabel(), "a1") << "the down arrow leaves the sub-view first";
  openCover(19);
  EXPECT_EQ(content(19)->currentLabel(), "a4");
  EXPECT_EQ(ropesShown(), 0);
  EXPECT_EQ(L->Z19_LINK.selection().temp, 0);
  down();
  down();
  EXPECT_EQ(L->GME_TOPCOUNT, 0);
  openSpot(19);
  openCover(19);
  EXPECT_EQ(ropesShown(), 0);
  pair(7, 8);
  EXPECT_EQ(ropesShown(), 1);
}

// Item 21 fits the board only once its door is open ("a2"): dropped on the closed board it does nothing.
TEST_F(Level2Rig, RopeDroppedOnTheClosedBoardDoesNothing) {
  give(21);
  openSpot(19);
  ASSERT_EQ(content(19)->currentLabel(), "a1");
  dragTo(21, centre(content(19)));
  frames(2);
  EXPECT_FALSE(flag(32));
  EXPECT_TRUE(inBar(21));
  EXPECT_TRUE(icon(21)->visible());
  EXPECT_EQ(content(19)->currentLabel(), "a1");
  openCover(19);
  ASSERT_EQ(content(19)->currentLabel(), "a2");
  drag(21, 19);
  EXPECT_TRUE(flag(32));
  EXPECT_FALSE(inBar(21));
  stage->advance(1000);
  EXPECT_EQ(content(19)->currentLabel(), "a4");
  // After the rope, the board still opens on its door and the press leads straight to the pegs.
  down();
  down();
  openSpot(19);
  EXPECT_EQ(content(19)->currentLabel(), "a1");
  openCover(19);
  EXPECT_EQ(content(19)->currentLabel(), "a4");
}

// --- dial puzzles

// Spot 10's dials 1 and 4 stand right from the start: with the logbook read, one step each of
// dials 2 and 3 solves it.
TEST_F(Level2Rig, ChartDrawerNeedsOnlyTheMiddleDials) {
  raise({28});
  give(19);
  openSpot(10);
  openCover(10);
  tap(control(10, "c2"));
  EXPECT_FALSE(locked());
  tap(control(10, "c3"));
  EXPECT_TRUE(locked());
  EXPECT_FALSE(inBar(19));
  stage->advance(1000);
  EXPECT_TRUE(flag(29));
  EXPECT_EQ(content(10)->currentLabel(), "a4");
}

// Each puzzle solved: its clue item leaves the bar with the solving press, and no puzzle takes
// any other item. Every item a puzzle could take is in the bar.
struct SolveCase {
  const char* name;
  int spot;
  std::vector<int> flagsBefore;
  std::vector<std::string> presses;  // each followed by `waitMs`
  int waitMs;
  int solvedFlag;
  int clueItem;  // 0: none
};

class PuzzleBar : public Level2Rig, public ::testing::WithParamInterface<SolveCase> {};

std::vector<std::string> dialPresses(const std::vector<int>& targets) {
  std::vector<std::string> out;
  for (std::size_t k = 0; k < targets.size(); ++k)
    for (int p = 1; p < targets[k]; ++p) out.push_back("c" + std::to_string(k + 1));
  return out;
}

TEST_P(PuzzleBar, OnlyTheClueItemLeavesTheBarAtTheSolvingPress) {
  const SolveCase& c = GetParam();
  raise(c.flagsBefore);
  for (const int item : {2, 11, 15, 19, 21}) give(item);
  openSpot(c.spot);
  openCover(c.spot);
  if (c.spot == 19) {
    drag(21, 19);
    stage->advance(1000);
  }
  const std::vector<int> before = L->GME_ARRAY;
  for (std::size_t i = 0; i < c.presses.size(); ++i) {
    if (i + 1 == c.presses.size()) {
      EXPECT_EQ(L->GME_ARRAY, before) << "the bar is untouched before the solving press";
      EXPECT_FALSE(flag(c.solvedFlag));
    }
    tap(control(c.spot, c.presses[i]));
    stage->advance(c.waitMs);
  }
  std::vector<int> after = before;
  if (c.clueItem) after.erase(std::find(after.begin(), after.end(), c.clueItem));
  EXPECT_EQ(L->GME_ARRAY, after);
  stage->advance(1500);
  EXPECT_TRUE(flag(c.solvedFlag));
  EXPECT_EQ(L->GME_ARRAY, after);
  EXPECT_FALSE(locked());
}

INSTANTIATE_TEST_SUITE_P(
    Level2, PuzzleBar,
    ::testing::Values(
        SolveCase{"switchBox3", 3, {2}, dialPresses({2, 1, 2, 1, 1, 2, 2, 2, 2, 1}), 0, 3, 2},
        SolveCase{"cupboard6", 6, {20}, dialPresses({2, 3, 3, 2, 3}), 0, 21, 15},
        SolveCase{"strongbox7", 7, {11}, dialPresses({8, 6, 4, 2}), 0, 12, 0},
        SolveCase{"seaChest9", 9, {17}, dialPresses({3, 2, 4}), 0, 18, 0},
        SolveCase{"chartDrawer10", 10, {28}, dialPresses({1, 2, 2, 1}), 0, 29, 19},
        SolveCase{"compass15", 15, {4}, dialPresses({2, 6, 4}), 0, 5, 0},
        SolveCase{"toolChest16", 16, {24}, dialPresses({2, 3, 2}), 0, 25, 0},
        SolveCase{"signals13", 13, {22}, {"c1", "c2", "c3"}, 320, 23, 0},
        // From 1 2 5 3 4 to 4 3 5 2 1 by ten swaps of neighbours.
        SolveCase{"mosaic27", 27, {14},
                  {"m4", "m5", "m3", "m4", "m2", "m3", "m1", "m2", "m4", "m5", "m3", "m4", "m2", "m3", "m4", "m5",
                   "m3", "m4", "m4", "m5"},
                  480, 15, 11},
        SolveCase{"ropes19", 19, {},
                  {"c1", "c2", "c2", "c3", "c3", "c4", "c4", "c5", "c6", "c7", "c7", "c8", "c9", "c10"},
                  320, 31, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The mosaic already standing right when the postcard is read: a tile and then one not beside
// it runs the test and solves it.
TEST_F(Level2Rig, MosaicAlreadyRightIsSolvedByAClickBesideNoNeighbour) {
  give(11);
  openSpot(27);
  openCover(27);
  const std::vector<int> target{0, 4, 3, 5, 2, 1};
  for (int k = 1; k <= 5; ++k) control(27, "m" + std::to_string(k))->gotoAndStop(target[static_cast<std::size_t>(k)]);
  tap(control(27, "m1"));
  tap(control(27, "m3"));
  stage->advance(100);
  EXPECT_FALSE(flag(15)) << "without the postcard no arrangement counts";
  raise({14});
  tap(control(27, "m1"));
  tap(control(27, "m3"));
  EXPECT_TRUE(flag(15));
  EXPECT_FALSE(inBar(11));
  stage->advance(1000);
  EXPECT_EQ(content(27)->currentLabel(), "a4");
  EXPECT_FALSE(locked());
}

// --- spots after their use

// The clue spots open again until the puzzle their clue unlocks is solved.
struct ClueSpotCase {
  int spot;
  int item;         // used on it
  int solvedFlag;   // of the puzzle its clue unlocks
};

class ClueSpots : public Level2Rig, public ::testing::WithParamInterface<ClueSpotCase> {};

TEST_P(ClueSpots, OpenAgainUntilTheirPuzzleIsSolved) {
  const ClueSpotCase& c = GetParam();
  give(c.item);
  openSpot(c.spot);
  drag(c.item, c.spot);
  stage->advance(3000);
  EXPECT_FALSE(locked());
  down();
  ASSERT_EQ(L->GME_TOPCOUNT, 0);
  EXPECT_TRUE(openable(c.spot)) << "the clue can be read again";
  openSpot(c.spot);
  stage->advance(3000);
  EXPECT_FALSE(locked());
  down();
  raise({c.solvedFlag});
  enterScene(sceneOf(c.spot) == 1 ? 2 : 1);
  enterScene(sceneOf(c.spot));
  EXPECT_FALSE(openable(c.spot));
}

INSTANTIATE_TEST_SUITE_P(Level2, ClueSpots,
                         ::testing::Values(ClueSpotCase{1, 16, 23}, ClueSpotCase{8, 13, 18}, ClueSpotCase{22, 3, 5},
                                           ClueSpotCase{23, 9, 12}, ClueSpotCase{25, 17, 25}),
                         [](const auto& info) { return "spot" + std::to_string(info.param.spot); });

// Spot 1 replays its signals on every later opening, input locked from "a4" to "a5".
TEST_F(Level2Rig, SignalLampReplaysWithInputLocked) {
  raise({22});
  openSpot(1);
  EXPECT_NE(content(1)->currentLabel(), "a5");
  bool lockedOnTheWay = false;
  for (int i = 0; i < 90 && content(1)->currentLabel() != "a5"; ++i) {
    frames(1);
    if (content(1)->currentLabel() == "a4") lockedOnTheWay = lockedOnTheWay || locked();
  }
  EXPECT_TRUE(lockedOnTheWay);
  EXPECT_EQ(content(1)->currentLabel(), "a5");
  EXPECT_FALSE(locked());
}

// The vice (spot 21) closes its own view once, offers item 19 in the room and never opens again.
TEST_F(Level2Rig, ViceClosesItselfOnceAndOffersThePageInTheRoom) {
  give(18);
  openSpot(21);
  drag(18, 21);
  EXPECT_TRUE(flag(26));
  stage->advance(600);
  EXPECT_TRUE(flag(27));
  EXPECT_EQ(L->GME_TOPCOUNT, 0);
  frames(2);
  EXPECT_FALSE(openable(21));
  const ClipRef page = at("Clip3.m21.m21_2.obj19_0");
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->hasAnyListener(PointerEventType::Click));
  tap(page);
  stage->advance(600);
  EXPECT_TRUE(inBar(19));
}

// The player who closes the vice's view in the 120 ms before it closes itself, and opens
// another view meanwhile, keeps that other view open.
TEST_F(Level2Rig, ViceDelayedCloseLeavesAViewThePlayerOpened) {
  give(18);
  openSpot(21);
  drag(18, 21);
  for (int i = 0; i < 30 && content(21)->currentLabel() != "a3"; ++i) frames(1);
  ASSERT_EQ(content(21)->currentLabel(), "a3");
  ASSERT_FALSE(locked());
  down();
  ASSERT_EQ(L->GME_TOPCOUNT, 0);
  tapInside(spot(20));
  frames(1);
  ASSERT_EQ(L->GME_TOPCOUNT, 20);
  stage->advance(200);
  EXPECT_TRUE(flag(27));
  EXPECT_EQ(L->GME_TOPCOUNT, 20) << "the other view stays open";
  EXPECT_EQ(spot(20)->currentFrame(), 2);
}

// The exit door spot opens no more once the key has turned.
TEST_F(Level2Rig, DoorSpotClosesItselfAndOpensTheDoor) {
  give(22);
  openSpot(4);
  drag(22, 4);
  EXPECT_TRUE(flag(33));
  EXPECT_TRUE(locked());
  stage->advance(2000);
  EXPECT_TRUE(flag(34));
  EXPECT_TRUE(flag(35));
  EXPECT_EQ(L->GME_TOPCOUNT, 0);
  EXPECT_FALSE(openable(4));
  EXPECT_EQ(at("Clip1.m4.m4_2.door")->currentLabel(), "a3");
}

// --- inspection windows

// The bottle's window needs one press, plays its note out once with input locked, and shows it
// at once on every later opening.
TEST_F(Level2Rig, BottleWindowAnimatesOnce) {
  give(15);
  tap(icon(15));
  frames(2);
  const ClipRef in3 = at("IN_WIN_PAN.in_3");
  ASSERT_TRUE(in3);
  EXPECT_EQ(in3->currentLabel(), "a1");
  EXPECT_FALSE(flag(20)) << "opening is not enough";
  tap(in3->child("clickmc"));
  frames(1);
  EXPECT_TRUE(flag(20));
  EXPECT_TRUE(locked());
  EXPECT_FALSE(in3->child("clickmc") && in3->child("clickmc")->hasAnyListener(PointerEventType::Click));
  stage->advance(1000);
  EXPECT_EQ(in3->currentLabel(), "a3");
  EXPECT_FALSE(locked());
  tap(at("CloseBtn"));
  frames(1);
  tap(icon(15));
  frames(2);
  const ClipRef again = at("IN_WIN_PAN.in_3");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->currentLabel(), "a3");
  EXPECT_FALSE(again->child("clickmc") && again->child("clickmc")->hasAnyListener(PointerEventType::Click));
  EXPECT_TRUE(inBar(15)) << "reading never uses the item up";
}

// The three other windows count their clue as soon as they show it, and no item leaves the bar.
TEST_F(Level2Rig, OtherWindowsCountTheirClueWhenShown) {
  for (const auto& [item, clue] : {std::pair{2, 2}, std::pair{11, 14}, std::pair{19, 28}}) {
    give(item);
    tap(icon(item));
    frames(2);
    EXPECT_TRUE(flag(clue)) << "item " << item;
    tap(at("CloseBtn"));
    frames(1);
    EXPECT_TRUE(inBar(item));
  }
}

// --- saved games

// Item 1 lies openly in the workshop: offered on every entry, also when the game is continued
// with a zoom view of the workshop open, and gone once taken.
TEST_F(Level2Rig, WorkshopKeyIsOfferedOnEveryEntryAlsoWithAViewOpen) {
  openSpot(17);
  L->SAVE_FUN();
  build();
  tap(at("LOADBTN"));
  frames(3);
  ASSERT_EQ(levelClip->currentLabel(), "a3");
  ASSERT_EQ(L->GME_TOPCOUNT, 17);
  const ClipRef key = at("Clip3.obj1_0");
  ASSERT_TRUE(key);
  EXPECT_TRUE(key->visible());
  EXPECT_TRUE(key->hasAnyListener(PointerEventType::Click));
  down();
  tap(at("Clip3.obj1_0"));
  stage->advance(600);
  EXPECT_TRUE(inBar(1));
  enterScene(2);
  enterScene(3);
  EXPECT_FALSE(at("Clip3.obj1_0")->visible());
}

// A game saved after the door opened goes straight to the final page when it is continued.
TEST_F(Level2Rig, GameSavedAfterTheDoorOpenedContinuesToTheFinalPage) {
  raise({33, 34, 35});
  L->SAVE_FUN();
  build();
  ASSERT_EQ(levelClip->currentLabel(), "PLAYPAGE");
  ASSERT_EQ(at("LOADBTN")->currentFrame(), 2);
  tap(at("LOADBTN"));
  frames(3);
  EXPECT_EQ(levelClip->currentLabel(), "FinalPage");
  EXPECT_FALSE(locked());
}

}  // namespace
}  // namespace morvane
