// The inspection window and its consumption rules, on the test level.
#include "tests/test_level/test_level_rig.h"

namespace morvane {
namespace {

using namespace test_flags;
using Inspection = TestLevelRig;

bool held(const TestLevel& l, int item) {
  return std::find(l.GME_ARRAY.begin(), l.GME_ARRAY.end(), item) != l.GME_ARRAY.end();
}

TEST_F(Inspection, PressingTheIconOpensTheWindowAndCloseShutsIt) {
  newGame();
  take(1, 4);
  const ClipRef close = L->levelChild("CloseBtn");
  EXPECT_EQ(window()->currentLabel(), "empty");
  EXPECT_FALSE(close->visible());
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    tap(icon(4));
    EXPECT_EQ(window()->currentFrame(), 1);
    EXPECT_EQ(window()->currentLabel(), "a1");
    EXPECT_TRUE(L->GME_IN_WIN_PRESSED);
    EXPECT_EQ(L->GME_IN_WIN_NUM, 1);
    EXPECT_TRUE(close->visible());
    EXPECT_FALSE(L->PAN_PRESSED) << "an inspection item is not dragged";
    EXPECT_TRUE(icon(4)->visible());
    EXPECT_EQ(L->letterOpened, opening) << "the frame script runs on each opening from empty";
    frames(1);
    EXPECT_TRUE(flag(kLetterRead)) << "in_1's first script ran at the next step";

    tap(close);
    EXPECT_EQ(window()->currentLabel(), "empty");
    EXPECT_FALSE(L->GME_IN_WIN_PRESSED);
    EXPECT_EQ(L->GME_IN_WIN_NUM, 0);
    EXPECT_FALSE(close->visible());
  }
}

TEST_F(Inspection, WhileOpenOnlyTheShownItemAnswers) {
  newGame();
  take(1, 4);
  take(1, 6);
  tap(icon(4));
  frames(1);
  ASSERT_EQ(L->letterOpened, 1);
  // Another inspection item: nothing.
  tap(icon(6));
  EXPECT_EQ(window()->currentFrame(), 1);
  // The shown item again: the close button comes back, the frame script does not run again.
  L->levelChild("CloseBtn")->setVisible(false);
  tap(icon(4));
  EXPECT_TRUE(L->levelChild("CloseBtn")->visible());
  EXPECT_EQ(L->letterOpened, 1);
}

TEST_F(Inspection, AnArrowHidesTheCloseButtonButTheWindowStaysOpen) {
  newGame();
  take(1, 4);
  tap(icon(4));
  goRight();
  EXPECT_EQ(window()->currentLabel(), "a1");
  EXPECT_FALSE(L->levelChild("CloseBtn")->visible());
  tap(icon(4));
  EXPECT_TRUE(L->levelChild("CloseBtn")->visible());
  // Closing from the other scene.
  tap(L->levelChild("CloseBtn"));
  EXPECT_EQ(window()->currentLabel(), "empty");
}

// Both kinds of consumption rule: an item (kind 0) and one piece of an item (kind 2). The rule
// holds only for pickups made while its frame is shown.
TEST_F(Inspection, AConsumptionRuleUsesTheInspectedItemUpWhileItsFrameIsShown) {
  struct Case {
    const char* what;
    int inspected;
    std::vector<std::string> pickups;  // in scene 2, in order
    bool windowOpen;
    bool usedUp;
  };
  const Case cases[] = {
      {"kind 0: the stamp taken while the letter is shown", 4, {"obj5_0"}, true, true},
      {"kind 0: the stamp taken with the window shut", 4, {"obj5_0"}, false, false},
      {"kind 2: the first rod piece only", 6, {"obj3_1"}, true, false},
      {"kind 2: both rod pieces while the box is shown", 6, {"obj3_1", "obj3_2"}, true, true},
      {"kind 2: the other pieces do not count for the letter", 4, {"obj3_1", "obj3_2"}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    newGame();
    take(1, c.inspected);
    if (c.windowOpen) tap(icon(c.inspected));
    goRight();
    for (const std::string& p : c.pickups) take(scene(2), p);
    EXPECT_EQ(held(*L, c.inspected), !c.usedUp);
    const ClipRef ic = icon(c.inspected);
    if (c.usedUp) {
      EXPECT_DOUBLE_EQ(ic->x(), ic->dx);
      EXPECT_DOUBLE_EQ(ic->y(), ic->dy);
    }
  }
}

TEST_F(Inspection, ZoomAndSceneDropsAreRefusedWhileTheWindowIsOpenWindowDropsAccepted) {
  newGame();
  take(1, 6);
  take(1, 7);
  take(1, 10);
  tap(icon(6));
  frames(1);
  // The gear on its scene target: refused while the box is shown.
  drag(10, centre(spot(1, 4)->child("hitMc")));
  EXPECT_FALSE(flag(kGearPlaced));
  // The pen on the box: accepted.
  drag(7, centre(inWindow(2)->child("hitMc")));
  EXPECT_TRUE(flag(kBoxWritten));
  EXPECT_EQ(inWindow(2)->currentLabel(), "a2");
  // Closed and opened again: the box shows its written state from the flag.
  tap(L->levelChild("CloseBtn"));
  tap(icon(6));
  frames(1);
  EXPECT_EQ(inWindow(2)->currentLabel(), "a2");
}

}  // namespace
}  // namespace morvane
