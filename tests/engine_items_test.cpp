// Pickups, the fly-in, the inventory bar and its scrolling, on the test level.
#include <cmath>

#include "tests/test_level/test_level_rig.h"

namespace morvane {
namespace {

using namespace test_flags;
using Items = TestLevelRig;

// Follows a pickup from the tap through its flight to its slot in the bar, and the bar itself
// through scrolling, removal and rebuilding. A tap sets the piece flag and puts a new item at the
// front of GME_ARRAY at once, while the icon reaches its slot only when the flight ends. The piece
// flags outlive the list entry, so they decide which pickups stay hidden and what a rebuilt list
// holds. Stage time has to be advanced past a flight or a scroll before its end state can be
// checked.
constexpr double kPi = 3.14159265358979323846;

TEST_F(Items, PickupsEnterTheBarNewestFirst) {
  newGame();
  for (int item : {1, 4, 6}) take(1, item);
  EXPECT_EQ(L->GME_ARRAY, (std::vector<int>{6, 4, 1}));
  EXPECT_TRUE(onSlot(6, 0));
  EXPECT_TRUE(onSlot(4, 1));
  EXPECT_TRUE(onSlot(1, 2));
  for (int item : {1, 4, 6}) {
    EXPECT_TRUE(isItemTaken(*L, item));
    EXPECT_FALSE(scene(1)->child("obj" + std::to_string(item) + "_0")->visible());
  }
  EXPECT_FALSE(isItemTaken(*L, 7));
  EXPECT_TRUE(inputOpen());
}

// Progress p is the elapsed time over 500 ms, and the share of the way covered is 1 - cos(p * pi /
// 2), which starts slowly. At 250 ms it is about 0.293, so a flight from x = 335 towards 735 is
// then near 452.
TEST_F(Items, TheFlyInEasesFromTheFingerIntoTheBarInHalfASecond) {
  newGame();
  const ClipRef pickup = scene(1)->child("obj1_0");
  const Point from = centre(pickup);
  tap(pickup);
  const std::int64_t start = stage->now();
  const ClipRef cur = cursor();
  EXPECT_EQ(cur->currentFrame(), 1);
  EXPECT_DOUBLE_EQ(cur->x(), from.x);
  EXPECT_DOUBLE_EQ(cur->y(), from.y);
  EXPECT_TRUE(inputOpen()) << "a single piece does not lock input";
  int steps = 0;
  while (stage->now() - start < 500) {
    frames(1);
    ++steps;
    const double p = std::min(1.0, static_cast<double>(stage->now() - start) / 500.0);
    // The step that reaches 500 ms also ends the flight and parks the cursor, so the curve no
    // longer applies to it.
    if (p >= 1.0) break;
    const double e = 1.0 - std::cos(p * kPi / 2.0);
    SCOPED_TRACE(stage->now() - start);
    EXPECT_NEAR(cur->x(), from.x + (735 - from.x) * e, 1e-6);
    EXPECT_NEAR(cur->y(), from.y + (95 - from.y) * e, 1e-6);
    EXPECT_FALSE(onSlot(1, 0)) << "the icon waits for the end of the flight";
  }
  EXPECT_GE(steps, 14);
  // The end of the flight (zoomfun1): the cursor at rest, the icon on its slot, input open.
  EXPECT_DOUBLE_EQ(cur->x(), 1000);
  EXPECT_DOUBLE_EQ(cur->y(), 800);
  EXPECT_TRUE(onSlot(1, 0));
  EXPECT_TRUE(inputOpen());
}

// Page n stands at y = -399 * n, from 0 down to -3192 for n = 8. A tap beyond either end must not
// lock input, because no tween would follow to release it.
TEST_F(Items, TheBarScrollsNinePagesOf399Pixels) {
  newGame();
  const ClipRef bar = at("PAN_MC.CONT_MC");
  const ClipRef up = at("PAN_MC.Up_Arr");
  const ClipRef downArrow = at("PAN_MC.Down_Arr");
  // Eight taps reach the ninth page; each locks input until its tween ends.
  for (int page = 1; page <= 8; ++page) {
    SCOPED_TRACE(page);
    tap(up);
    EXPECT_FALSE(inputOpen());
    stage->advance(540);
    EXPECT_DOUBLE_EQ(bar->y(), -399.0 * page);
    EXPECT_TRUE(inputOpen());
  }
  EXPECT_DOUBLE_EQ(bar->y(), -3192);
  // A tap at either end does nothing and sets no lock.
  tap(up);
  EXPECT_TRUE(inputOpen());
  stage->advance(540);
  EXPECT_DOUBLE_EQ(bar->y(), -3192);
  for (int page = 7; page >= 0; --page) {
    tap(downArrow);
    stage->advance(540);
    EXPECT_DOUBLE_EQ(bar->y(), -399.0 * page);
  }
  tap(downArrow);
  EXPECT_TRUE(inputOpen());
  stage->advance(540);
  EXPECT_DOUBLE_EQ(bar->y(), 0);
}

// The exit dialog releases the input lock a scroll set, so a second tap can come while the bar
// is between pages. The bar must still end on a page, or its first or last icons stay out of the
// window whatever the player taps.
TEST_F(Items, ATapDuringAScrollStillEndsOnAPage) {
  const struct {
    const char* first;
    const char* second;
    int afterMs;
    double page;  // where the bar ends
  } cases[] = {{"Up_Arr", "Up_Arr", 100, -399},   {"Up_Arr", "Up_Arr", 400, -798},
               {"Up_Arr", "Down_Arr", 150, 0},    {"Up_Arr", "Down_Arr", 400, 0},
               {"Down_Arr", "Down_Arr", 150, 0},  {"Down_Arr", "Up_Arr", 300, -399}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.second + " after " + std::to_string(c.afterMs) + " ms");
    TearDown();
    SetUp();
    newGame();
    const ClipRef bar = at("PAN_MC.CONT_MC");
    if (std::string(c.first) == "Down_Arr") {  // start on the second page
      tap("PAN_MC.Up_Arr");
      stage->advance(540);
    }
    tap(std::string("PAN_MC.") + c.first);
    stage->advance(c.afterMs);
    L->EnabledFunc();  // what the exit dialog does
    tap(std::string("PAN_MC.") + c.second);
    stage->advance(1100);
    EXPECT_DOUBLE_EQ(bar->y(), c.page);
    EXPECT_TRUE(inputOpen());
    for (int i = 0; i < 9; ++i) {
      tap("PAN_MC.Down_Arr");
      stage->advance(540);
    }
    EXPECT_DOUBLE_EQ(bar->y(), 0) << "the first page can always be reached again";
  }
}

TEST_F(Items, TakingAnItemOnALaterPageBringsTheBarBackWithinAFifthOfASecond) {
  newGame();
  const ClipRef bar = at("PAN_MC.CONT_MC");
  tap("PAN_MC.Up_Arr");
  stage->advance(540);
  ASSERT_DOUBLE_EQ(bar->y(), -399);
  tap(scene(1)->child("obj1_0"));
  stage->advance(100);
  EXPECT_GT(bar->y(), -399);
  EXPECT_LT(bar->y(), 0);
  stage->advance(140);  // the tween lands on the first frame step at or after 0.2 s
  EXPECT_DOUBLE_EQ(bar->y(), 0);
}

TEST_F(Items, UsingUpAnItemMovesTheLaterOnesUpAndTheIconHome) {
  newGame();
  const ClipRef ic4 = icon(4);
  // Read before any pickup, while the icon is still where the level placed it; dx and dy must keep
  // that place for the way home.
  const double placedX = ic4->x(), placedY = ic4->y();
  for (int item : {1, 4, 6}) take(1, item);
  ASSERT_EQ(L->GME_ARRAY, (std::vector<int>{6, 4, 1}));
  EXPECT_DOUBLE_EQ(ic4->dx, placedX);
  EXPECT_DOUBLE_EQ(ic4->dy, placedY);
  L->OBJECT_SPLICE_FUN(4);
  EXPECT_EQ(L->GME_ARRAY, (std::vector<int>{6, 1}));
  EXPECT_TRUE(onSlot(1, 1));
  EXPECT_DOUBLE_EQ(ic4->x(), placedX);
  EXPECT_DOUBLE_EQ(ic4->y(), placedY);
  EXPECT_TRUE(isItemTaken(*L, 4)) << "the piece flag stays";
  // An item not in the list: nothing happens.
  L->OBJECT_SPLICE_FUN(4);
  L->OBJECT_SPLICE_FUN(12);
  EXPECT_EQ(L->GME_ARRAY, (std::vector<int>{6, 1}));
}

TEST_F(Items, APickupTakenEarlierIsHiddenWheneverItsHolderIsSetUp) {
  newGame();
  take(1, 1);
  goRight();
  goLeft();
  // Fetched again because returning to scene 1 builds its clips anew, and a reference kept from
  // before would still show the old pickup.
  const ClipRef again = scene(1)->child("obj1_0");
  EXPECT_FALSE(again->visible());
  EXPECT_TRUE(scene(1)->child("obj4_0")->visible());
  EXPECT_EQ(scene(1)->child("obj4_0")->num, 4);
  EXPECT_TRUE(scene(1)->child("obj4_0")->hasListener(PointerEventType::Click, "S_CLIP_FUN"));
}

TEST_F(Items, TheRebuiltListFollowsThePieceFlagsAndCountsPieces) {
  newGame();
  EXPECT_TRUE(L->GME_ARRAY.empty()) << "a new game after the reset starts with an empty bar";
  L->OBJECTTAKE_ARR[1][1] = 1;
  L->OBJECTTAKE_ARR[3][1] = 1;
  L->OBJECTTAKE_ARR[3][2] = 1;
  L->OBJECTTAKE_ARR[7][1] = 1;
  L->SameCount = 2;  // the arrangement's label shows the pieces in hand
  // The flags tell which pieces were taken but not in what order, so the rebuilt list runs from
  // the highest item number down: 7, 3, 1. The two piece flags of item 3 give one entry with a
  // count of 2.
  L->OBJECT_PROC_FUN();
  EXPECT_EQ(L->GME_ARRAY, (std::vector<int>{7, 3, 1}));
  EXPECT_EQ(icon(3)->count, 2);
  const ClipRef label = icon(3)->child("stxt");
  EXPECT_TRUE(label->visible());
  EXPECT_EQ(label->text(), "2");
  EXPECT_TRUE(onSlot(7, 0));
  EXPECT_TRUE(onSlot(3, 1));
  EXPECT_TRUE(onSlot(1, 2));
}

TEST_F(Items, PiecesOfAMultiPieceItemCountInOneEntry) {
  newGame();
  goRight();
  const ClipRef label = icon(3)->child("stxt");
  EXPECT_FALSE(label->visible());
  tap(scene(2)->child("obj3_1"));
  EXPECT_EQ(L->SameCount, 1);
  EXPECT_EQ(icon(3)->count, 1);
  EXPECT_FALSE(inputOpen()) << "the first piece's flight locks input";
  EXPECT_EQ(cursor()->currentFrame(), 3);
  stage->advance(540);
  // zoomfun2: the cursor rests, input opens, the label counts.
  EXPECT_DOUBLE_EQ(cursor()->x(), 1000);
  EXPECT_DOUBLE_EQ(cursor()->y(), 800);
  EXPECT_TRUE(inputOpen());
  EXPECT_TRUE(label->visible());
  EXPECT_EQ(label->text(), "1");
  EXPECT_TRUE(onSlot(3, 0));

  tap(scene(2)->child("obj3_2"));
  EXPECT_EQ(L->SameCount, 2);
  EXPECT_EQ(label->text(), "2");
  EXPECT_DOUBLE_EQ(cursor()->x(), 1000) << "a further piece does not fly";
  EXPECT_TRUE(inputOpen());
  EXPECT_EQ(L->GME_ARRAY, (std::vector<int>{3}));
  // Index 0 holds a placeholder because pieces are numbered from 1. Each piece keeps its own flag,
  // which lets every pickup of the item hide separately.
  EXPECT_EQ(L->OBJECTTAKE_ARR[3], (FlagList{kPlaceholder, 1, 1}));
  // Both pieces are hidden whenever the scene is set up again.
  goLeft();
  goRight();
  EXPECT_FALSE(scene(2)->child("obj3_1")->visible());
  EXPECT_FALSE(scene(2)->child("obj3_2")->visible());
}

TEST_F(Items, ArrangingShowsTheCountOfAMultiPieceItemWhilePlacesAreOpen) {
  newGame();
  goRight();
  tap(scene(2)->child("obj3_1"));
  stage->advance(540);
  const ClipRef label = icon(3)->child("stxt");
  label->setVisible(false);
  L->OBJ_ARRANGE_FUN();
  EXPECT_TRUE(label->visible());
  EXPECT_EQ(label->text(), "1");
  // Both places filled: arranging leaves the label alone.
  L->HIT_ID_ARR[kPiece1] = 1;
  // SameCount is still 1 here, so it is the two place flags, and not the pieces in hand, that keep
  // arranging from showing the label.
  L->HIT_ID_ARR[kPiece2] = 1;
  label->setVisible(false);
  L->OBJ_ARRANGE_FUN();
  EXPECT_FALSE(label->visible());
}

}  // namespace
}  // namespace morvane
