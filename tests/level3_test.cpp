// Level 3's content scripts on the real level art (assets/art): spot 11 shut until spot 17
// opens it, the toggle stage, the two swap puzzles' rules side by side, the match puzzle, the
// blind order puzzle, the dial puzzles' clue rule, the self-closing views of spots 9 and 17 and
// a saved game whose door had opened. The state before each rule is written into the tables
// directly, as a saved game would bring it back, so that each test starts next to its rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "levels/level3/level3.h"
#include "platform/art_loader.h"
#include "platform/headless/device.h"
#include "tests/level_rig.h"

namespace morvane {
namespace {

int sceneOfLevelThree(int n) { return n <= 8 ? 1 : n <= 17 ? 2 : 3; }

class Level3Rig : public LevelRig<Level3, 3, sceneOfLevelThree> {
 protected:
  // A fresh level clip and controller on the same stores: the play page of a new visit.
  void launch() { build(); }
  void tapControl(int n, const std::string& name, int times = 1) {
    for (int i = 0; i < times; ++i) tap(control(n, name));
  }
  // Opens spot n from its scene as a player would; false when the spot does not open.
  bool tryOpen(int n) {
    if (levelClip->currentLabel() != named("a", sceneOf(n))) enterScene(sceneOf(n));
    tap(spot(n));
    frames(2);
    return L->GME_TOPCOUNT == n;
  }
  void openSpot(int n) { ASSERT_TRUE(tryOpen(n)) << "spot " << n << " does not open"; }
  int frameOf(int n, const std::string& name) const { return control(n, name)->currentFrame(); }
};

TEST_F(Level3Rig, SpotTableFitsTheLevelTables) { EXPECT_EQ(spotTableFault(L->spotTable(), level3Definition()), ""); }

// --- spot 11

enum class Start { NewGame, AfterReset, AfterContinue };

class SpotEleven : public Level3Rig, public ::testing::WithParamInterface<Start> {};

// Spot 11 takes no tap at the start of a game, whichever way the game started, until item 13
// is used on spot 17; the view of spot 17 then closes by itself and spot 11 opens from then on.
TEST_P(SpotEleven, ShutUntilSpotSeventeenOpensIt) {
  if (GetParam() == Start::AfterReset) {
    // A game played on, then a new game over it.
    raise({1, 2, 27, 29});
    L->COMPLETE_ARR[11] = 0;
    L->GAME_RESET_FUN();
  } else if (GetParam() == Start::AfterContinue) {
    raise({1, 2});
    enterScene(2);
    L->SAVE_FUN();
    launch();
    ASSERT_EQ(at("LOADBTN")->currentFrame(), 2);
    tap(at("LOADBTN"));
    frames(2);
    ASSERT_EQ(levelClip->currentLabel(), "a2");
  }
  EXPECT_EQ(L->COMPLETE_ARR[11], 1);
  EXPECT_FALSE(tryOpen(11));
  EXPECT_FALSE(flag(30));

  give(13);
  openSpot(17);
  drag(13, content(17));
  EXPECT_TRUE(flag(27));
  stage->advance(600);
  EXPECT_TRUE(flag(28));
  EXPECT_EQ(L->GME_TOPCOUNT, 0) << "the view of spot 17 closes by itself";
  frames(2);
  EXPECT_TRUE(flag(29));
  EXPECT_EQ(L->COMPLETE_ARR[11], 0);
  EXPECT_EQ(spot(17)->child("m17_2")->currentLabel(), "a2");
  openSpot(11);
  EXPECT_TRUE(flag(30));
  down();
  // Opened once: spot 11 stays open through later visits of its scene.
  enterScene(1);
  enterScene(2);
  EXPECT_TRUE(tryOpen(11));
}

INSTANTIATE_TEST_SUITE_P(Level3, SpotEleven, ::testing::Values(Start::NewGame, Start::AfterReset, Start::AfterContinue),
                         [](const auto& info) {
                           switch (info.param) {
                             case Start::NewGame: return std::string("NewGame");
                             case Start::AfterReset: return std::string("AfterReset");
                             default: return std::string("AfterContinue");
                           }
                         });

// --- the self-closing views of spots 17 and 9

// A view closed by the player in the 120 ms before its own close stays closed, and the view he
// opens meanwhile is not the one the delay closes; the flag is set and input freed all the same.
TEST_F(Level3Rig, DelayedCloseLeavesAViewOpenedMeanwhile) {
  give(13);
  openSpot(17);
  drag(13, content(17));
  // Let the zoom content clip play up to its rest on "a3": the 120 ms start there.
  for (int i = 0; i < 30 && content(17)->currentLabel() != "a3"; ++i) frames(1);
  ASSERT_EQ(content(17)->currentLabel(), "a3");
  EXPECT_FALSE(locked());
  // Within the 120 ms: the down arrow, and at once another spot of the room.
  tap(L->GME_VIS_BTNARR[kArrowDown]);
  ASSERT_EQ(L->GME_TOPCOUNT, 0);
  frames(1);
  tap(spot(16));
  ASSERT_EQ(L->GME_TOPCOUNT, 16);
  stage->advance(200);
  EXPECT_TRUE(flag(28));
  EXPECT_FALSE(locked());
  EXPECT_EQ(L->GME_TOPCOUNT, 16) << "the delayed close of spot 17 leaves spot 16's view open";
}

// --- spot 3's toggle stage

// c5 to c8 take no press until c1 to c4 show 6, 6, 6, 5; from then on c1 to c4 take none, and
// c5 to c8 at 2 play the chest open 140 ms later.
TEST_F(Level3Rig, ToggleStageTakesItsGroupsInTurn) {
  raise({18, 19, 20});
  openSpot(3);
  ASSERT_EQ(content(3)->currentLabel(), "a5");
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(frameOf(3, named("c", k)), 1);
  tapControl(3, "c5");
  EXPECT_EQ(frameOf(3, "c5"), 1) << "dead before the first group is set";
  tapControl(3, "c1", 5);
  tapControl(3, "c2", 5);
  tapControl(3, "c3", 5);
  tapControl(3, "c4", 3);
  tapControl(3, "c8");
  EXPECT_EQ(frameOf(3, "c8"), 1) << "still dead at 6, 6, 6, 4";
  tapControl(3, "c4");
  EXPECT_EQ(frameOf(3, "c4"), 5);
  tapControl(3, "c1");
  EXPECT_EQ(frameOf(3, "c1"), 6) << "the first group is fixed";
  for (const char* c : {"c5", "c6", "c7"}) tapControl(3, c);
  EXPECT_FALSE(locked());
  tapControl(3, "c8");
  EXPECT_TRUE(locked());
  EXPECT_FALSE(flag(21));
  stage->advance(139);
  EXPECT_FALSE(flag(21));
  stage->advance(1);
  EXPECT_TRUE(flag(21));
  stage->advance(1000);
  EXPECT_EQ(content(3)->currentLabel(), "a7");
  EXPECT_FALSE(locked());
}

// --- the two swap puzzles

struct SwapCase {
  const char* name;
  int spot;
  std::vector<int> flags;  // what opens the swap stage
  const char* first;       // a tile that may be chosen first
  const char* far;         // a tile that is not its neighbour
  bool keepsSelection;     // a press on the far tile keeps the first choice
};

class SwapRulesInPlay : public Level3Rig, public ::testing::WithParamInterface<SwapCase> {};

// Spot 7 drops the selection 50 ms after a press on a tile that is not a neighbour; spot 3
// keeps it, and the press does nothing at all (no lock, no count).
TEST_P(SwapRulesInPlay, APressOnANonNeighbour) {
  const SwapCase& c = GetParam();
  raise(c.flags);
  openSpot(c.spot);
  const std::string p = named("Z_", c.spot, "_CLIP_");
  tapControl(c.spot, c.first);
  EXPECT_EQ(*L->field(p + "GlowCount"), 1);
  EXPECT_TRUE(control(c.spot, c.first)->glow());
  tapControl(c.spot, c.far);
  if (c.keepsSelection) {
    EXPECT_FALSE(locked());
    EXPECT_EQ(*L->field(p + "GlowCount"), 1);
    stage->advance(100);
    EXPECT_EQ(*L->field(p + "temp"), control(c.spot, c.first)->num);
    EXPECT_TRUE(control(c.spot, c.first)->glow());
  } else {
    EXPECT_TRUE(locked());
    stage->advance(49);
    EXPECT_EQ(*L->field(p + "temp"), control(c.spot, c.first)->num);
    stage->advance(1);
    EXPECT_EQ(*L->field(p + "temp"), 0);
    EXPECT_FALSE(control(c.spot, c.first)->glow());
    EXPECT_FALSE(locked());
  }
  EXPECT_FALSE(control(c.spot, c.far)->glow()) << "the far tile is never chosen";
}

INSTANTIATE_TEST_SUITE_P(Level3, SwapRulesInPlay,
                         ::testing::Values(SwapCase{"spot7", 7, {8}, "m1", "m3", false},
                                           SwapCase{"spot3", 3, {18, 19}, "m1", "m2", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Spot 3's centre tile starts on picture 5, which cannot be chosen first; once another picture
// stands there it can. The glow is level 3's: strength 6.
TEST_F(Level3Rig, SpotThreePictureFiveCannotBeChosenFirst) {
  raise({18, 19});
  openSpot(3);
  ASSERT_EQ(content(3)->currentLabel(), "a4");
  ASSERT_EQ(frameOf(3, "m3"), 5);
  tapControl(3, "m3");
  EXPECT_EQ(*L->field("Z_3_CLIP_temp"), 0);
  EXPECT_FALSE(control(3, "m3")->glow());
  tapControl(3, "m1");
  ASSERT_TRUE(control(3, "m1")->glow());
  EXPECT_EQ(control(3, "m1")->glow()->strength, 6);
  tapControl(3, "m3");
  EXPECT_TRUE(locked());
  stage->advance(500);
  EXPECT_EQ(frameOf(3, "m1"), 5);
  EXPECT_EQ(frameOf(3, "m3"), 1);
  tapControl(3, "m3");
  EXPECT_EQ(*L->field("Z_3_CLIP_temp"), 3) << "picture 1 in the centre can be chosen";
}

// --- the match puzzle

// Two cards of a pair leave the board 800 ms after the second; two different ones turn face
// down again; a second press on the first card only counts; the fifth pair plays the box open.
TEST_F(Level3Rig, MatchPuzzleJudgesPairsAfterTheirDelay) {
  raise({24});
  give(5);
  openSpot(2);
  ASSERT_EQ(content(2)->currentLabel(), "a3");
  tapControl(2, "m1");
  EXPECT_EQ(frameOf(2, "m1"), 2);
  tapControl(2, "m1");
  EXPECT_EQ(*L->field("Z_2_CLIP_count"), 2);
  EXPECT_EQ(*L->field("Z_2_CLIP_temp"), 1);
  EXPECT_FALSE(locked());
  tapControl(2, "m2");
  EXPECT_EQ(frameOf(2, "m2"), 2);
  EXPECT_TRUE(locked());
  stage->advance(799);
  EXPECT_EQ(frameOf(2, "m1"), 2);
  stage->advance(1);
  EXPECT_EQ(frameOf(2, "m1"), 1);
  EXPECT_EQ(frameOf(2, "m2"), 1);
  EXPECT_FALSE(control(2, "m1")->glow());
  EXPECT_FALSE(locked());
  EXPECT_EQ(*L->field("Z_2_CLIP_count"), 0);

  tapControl(2, "m1");
  tapControl(2, "m6");
  stage->advance(799);
  EXPECT_TRUE(control(2, "m1")->visible());
  stage->advance(1);
  EXPECT_FALSE(control(2, "m1")->visible());
  EXPECT_FALSE(control(2, "m6")->visible());
  EXPECT_EQ(*L->field("Z_2_CLIP_match"), 1);
  for (int k = 2; k <= 5; ++k) {
    tapControl(2, named("m", k));
    tapControl(2, named("m", k + 5));
    stage->advance(800);
  }
  EXPECT_TRUE(flag(25));
  stage->advance(1000);
  EXPECT_EQ(content(2)->currentLabel(), "a5");
  EXPECT_FALSE(locked());
  EXPECT_EQ(L->GME_ARRAY, std::vector<int>{5}) << "no puzzle of level 3 uses an item up";
}

// --- the blind order puzzle

// One wrong press leaves spot 20 unsolvable for the visit; the down arrow closes the view at
// once, and the next visit starts afresh.
TEST_F(Level3Rig, BlindOrderWrongPressNeedsANewVisit) {
  raise({10});
  const std::vector<int> right{1, 1, 2, 2, 3, 3, 3, 3, 4, 4};
  openSpot(20);
  tap(control(20, "clickmc"));
  frames(2);
  tapControl(20, "c2");
  stage->advance(300);
  for (const int k : right) {
    tapControl(20, named("c", k));
    stage->advance(300);
  }
  stage->advance(1000);
  EXPECT_FALSE(flag(11));
  EXPECT_EQ(*L->field("Z20_CLICK_COUNT"), 11);
  down();
  EXPECT_EQ(L->GME_TOPCOUNT, 0) << "no sub-view: the down arrow closes at once";
  openSpot(20);
  tap(control(20, "clickmc"));
  frames(2);
  EXPECT_EQ(*L->field("Z20_CLICK_COUNT"), 0);
  for (const int k : right) {
    tapControl(20, named("c", k));
    stage->advance(300);
  }
  EXPECT_TRUE(flag(11));
  stage->advance(1000);
  EXPECT_EQ(content(20)->currentLabel(), "a4");
}

// --- dial puzzles

// Spot 10's one dial: four presses with flag 16 set, and 300 ms later the barometer opens.
TEST_F(Level3Rig, SpotTenSolvedByFourPresses) {
  raise({16});
  openSpot(10);
  tapControl(10, "c1", 3);
  EXPECT_FALSE(locked());
  tapControl(10, "c1");
  EXPECT_EQ(frameOf(10, "c1"), 5);
  EXPECT_TRUE(locked());
  stage->advance(299);
  EXPECT_FALSE(flag(17));
  stage->advance(1);
  EXPECT_TRUE(flag(17));
  stage->advance(1000);
  EXPECT_EQ(content(10)->currentLabel(), "a3");
  EXPECT_FALSE(locked());
}

struct DialCase {
  const char* name;
  int spot;
  std::vector<int> presses;  // per dial, from 1 to its solution
  int values;
  int clueFlag;
  int solvedFlag;
};

class DialClue : public Level3Rig, public ::testing::WithParamInterface<DialCase> {};

// Dials set right before the clue flag is set do not open; once it is set, a full turn of one
// dial (values presses) leaves them right again and solves the puzzle.
TEST_P(DialClue, SetRightBeforeItsClueNeedsAFullTurn) {
  const DialCase& c = GetParam();
  openSpot(c.spot);
  tap(control(c.spot, "clickmc"));
  frames(2);
  for (std::size_t k = 0; k < c.presses.size(); ++k) tapControl(c.spot, named("c", k + 1), c.presses[k]);
  stage->advance(500);
  EXPECT_FALSE(flag(c.solvedFlag));
  EXPECT_EQ(content(c.spot)->currentLabel(), "a2");
  raise({c.clueFlag});
  tapControl(c.spot, "c1", c.values - 1);
  stage->advance(500);
  EXPECT_FALSE(flag(c.solvedFlag));
  tapControl(c.spot, "c1");
  stage->advance(1000);
  EXPECT_TRUE(flag(c.solvedFlag));
  EXPECT_EQ(content(c.spot)->currentLabel(), "a4");
}

INSTANTIATE_TEST_SUITE_P(Level3, DialClue,
                         ::testing::Values(DialCase{"spot8", 8, {3, 1}, 4, 3, 4},
                                           DialCase{"spot13", 13, {5, 2, 7, 4}, 8, 22, 23},
                                           DialCase{"spot14", 14, {4, 3, 5, 2, 1}, 6, 14, 15},
                                           DialCase{"spot18", 18, {6, 4}, 7, 6, 7},
                                           DialCase{"spot22", 22, {4, 2, 1}, 5, 12, 13},
                                           DialCase{"spot24", 24, {7, 5, 3, 1}, 8, 1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the exit door

// The door grid counts only with flag 30: the same pattern without it does nothing.
TEST_F(Level3Rig, DoorGridNeedsTheHatchPlan) {
  openSpot(9);
  for (const char* c : {"c1", "c2", "c3", "c4"}) tapControl(9, c);
  stage->advance(500);
  EXPECT_FALSE(flag(31));
  EXPECT_FALSE(locked());
  raise({30});
  tapControl(9, "c4", 2);
  EXPECT_TRUE(locked());
  stage->advance(100);
  EXPECT_TRUE(flag(31));
  stage->advance(2000);
  EXPECT_TRUE(flag(32));
  EXPECT_EQ(L->GME_TOPCOUNT, 0);
  EXPECT_TRUE(flag(33));
  EXPECT_FALSE(at("RightBtn")->visible());
  EXPECT_FALSE(at("LeftBtn")->visible());
}

// A game saved after the door had opened goes straight to the final page once scene "a2" shows.
TEST_F(Level3Rig, DoorAlreadyOpenedGoesStraightToTheFinalPage) {
  raise({30, 31, 32, 33});
  L->GME_FRAME = 3;  // saved in scene "a2", where the door stands
  L->SAVE_FUN();
  launch();
  ASSERT_EQ(at("LOADBTN")->currentFrame(), 2);
  tap(at("LOADBTN"));
  frames(3);
  EXPECT_EQ(levelClip->currentLabel(), "FinalPage");
  EXPECT_FALSE(locked());
}

// Level 3 has no inspection items: every icon starts a drag and the window stays on "empty".
TEST_F(Level3Rig, EveryIconStartsADrag) {
  for (int item = 1; item <= 13; ++item) give(item);
  for (int item = 1; item <= 13; ++item) {
    L->OBJ_ARRANGE_FUN();
    const ClipRef ic = icon(item);
    ASSERT_TRUE(ic);
    const Rect b = ic->stageBounds();
    if (b.y < 60 || b.y + b.h > 470) continue;  // on another page of the bar
    const Point p = centre(ic);
    stage->pointerDown(p);
    frames(1);
    EXPECT_EQ(at("called")->currentFrame(), item) << "item " << item;
    stage->pointerUp({344, 200});
    frames(2);
    EXPECT_EQ(at("IN_WIN_PAN")->currentLabel(), "empty") << "item " << item;
  }
}

}  // namespace
}  // namespace morvane
