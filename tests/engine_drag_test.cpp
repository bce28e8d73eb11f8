// Dragging items out of the bar and the hit routines that judge the drop, on the test level.
#include <cmath>

#include "tests/test_level/test_level_rig.h"

namespace morvane {
namespace {

using namespace test_flags;

// Fixture for the drag tests. It adds short set-ups and two item checks to the level rig: tests
// gather items, aim at a target's hitMc, drive the pointer through the stage, then compare flags,
// the item list, icons and clip labels.
class Drag : public TestLevelRig {
 public:
  // Aims at the hitMc child, not at the middle of the target itself. The point is fixed when this
  // runs, so a test can read it first and then cover the target or leave its scene.
  Point hitOf(const ClipRef& target) const { return centre(target->child("hitMc")); }
  // Scene 1 with the coin in hand (the key used on the chest).
  void haveCoin() {
    // Starts its own game, so a caller must not expect earlier pickups to survive it.
    newGame();
    take(1, 1);
    open(1, 1);
    drag(1, hitOf(content(1, 1)));
    // The coin shows only once the chest has played on to label a3, so the steps must come before
    // the take.
    frames(3);
    take(content(1, 1), "obj2_0");
    down();
  }
  // Items of scene 2 in hand, back in scene 1.
  void bring(std::initializer_list<int> items) {
    // Has to start in scene 1, because it ends with a step back to the left. Items are taken in
    // list order, and an empty list makes only the trip.
    goRight();
    for (int item : items) take(2, item);
    goLeft();
  }
  // Opens the inspection window on the item's frame as a press on its icon does.
  void inspect(int item) {
    tap(icon(item));
    // The clip inside the window runs its first script on the step after the press, so the window
    // is ready for a drop only after this.
    frames(1);
  }
  // Used up means more than missing from the list: the icon must also be visible and back at its
  // stored home, dx and dy. The exact comparison works because those very values are put back.
  bool usedUp(int item) const {
    const ClipRef ic = icon(item);
    return std::find(L->GME_ARRAY.begin(), L->GME_ARRAY.end(), item) == L->GME_ARRAY.end() && ic->visible() &&
           ic->x() == ic->dx && ic->y() == ic->dy;
  }
  // Looks at the list alone, so it stays true while a drag hides the icon.
  bool held(int item) const {
    return std::find(L->GME_ARRAY.begin(), L->GME_ARRAY.end(), item) != L->GME_ARRAY.end();
  }
};

// A fifth of the distance is left after each step, so k steps leave 0.2 to the power k. From 100
// pixels away the cursor is 20, then 4, then 0.8 pixels off.
TEST_F(Drag, TheCursorCoversFourFifthsOfTheRemainingDistanceEachFrameStep) {
  newGame();
  take(1, 1);
  const Point from = centre(icon(1));
  stage->pointerDown(from);
  EXPECT_TRUE(L->PAN_PRESSED);
  EXPECT_EQ(cursor()->currentFrame(), 1);
  EXPECT_DOUBLE_EQ(cursor()->x(), from.x);
  EXPECT_DOUBLE_EQ(cursor()->y(), from.y);
  EXPECT_FALSE(icon(1)->visible());
  const Point to{300, 200};
  stage->pointerMove(to);
  for (int k = 1; k <= 6; ++k) {
    frames(1);
    SCOPED_TRACE(k);
    // The expected place is worked out from the press point each time, not from the previous step,
    // so a small error in the easing would add up and show.
    EXPECT_NEAR(cursor()->x(), to.x + (from.x - to.x) * std::pow(0.2, k), 1e-9);
    EXPECT_NEAR(cursor()->y(), to.y + (from.y - to.y) * std::pow(0.2, k), 1e-9);
  }
  // No zoom view is open here and nothing at this point takes the key, so the release counts as a
  // miss.
  stage->pointerUp(to);
  EXPECT_FALSE(L->PAN_PRESSED);
  // After a drag the cursor rests at (1000, 0), to the right of the 800 pixel wide stage.
  EXPECT_DOUBLE_EQ(cursor()->x(), 1000);
  EXPECT_DOUBLE_EQ(cursor()->y(), 0);
  EXPECT_TRUE(icon(1)->visible()) << "a miss shows the icon again";
  EXPECT_FALSE(L->GAME_LEVEL->hasFrameListener("PAN_ENTER_FUN"));
  EXPECT_FALSE(L->GAME_LEVEL->hasListener(PointerEventType::Release, "PAN_UP_FUN"));
}

TEST_F(Drag, LeavingTheStageCancelsAtOnceAndTheReleaseHitsNothing) {
  const struct {
    const char* edge;
    // Each point lies outside the 800 by 480 stage on one axis only, so each edge is tested by
    // itself.
    Point out;
  } cases[] = {{"right", {900, 240}}, {"left", {-100, 240}}, {"bottom", {400, 600}}, {"top", {400, -100}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edge);
    // The framework sets the fixture up once per test, so the loop rebuilds it by hand to give
    // each case a fresh level.
    TearDown();
    SetUp();
    newGame();
    take(1, 1);
    open(1, 1);
    stage->pointerDown(centre(icon(1)));
    stage->pointerMove(c.out);
    int steps = 0;
    // The cursor trails the finger and may need several steps to cross an edge. Starting from x =
    // 735 with the finger at -100, it is at 67 after one step and at -66.6 after two. The limit of
    // five keeps a failure from looping forever.
    while (L->PAN_PRESSED && steps < 5) {
      frames(1);
      ++steps;
      if (L->PAN_PRESSED) {
        const double x = cursor()->x(), y = cursor()->y();
        EXPECT_TRUE(x > 0 && x < 800 && y > 0 && y < 480) << "still on the stage while dragging";
      }
    }
    ASSERT_FALSE(L->PAN_PRESSED);
    EXPECT_EQ(cursor()->currentFrame(), 1);
    EXPECT_DOUBLE_EQ(cursor()->x(), 1000);
    EXPECT_DOUBLE_EQ(cursor()->y(), 0);
    EXPECT_TRUE(icon(1)->visible());
    EXPECT_TRUE(L->GAME_LEVEL->hasFrameListener("PAN_ENTER_FUN")) << "the handlers wait for the release";
    // Back over the chest, where the key fits, and let go: nothing is hit.
    stage->pointerMove(hitOf(content(1, 1)));
    // The frame handler is still attached here, so these steps check that it does not take the
    // cancelled drag up again as the finger returns.
    frames(2);
    stage->pointerUp(hitOf(content(1, 1)));
    EXPECT_FALSE(flag(kChestOpened));
    EXPECT_TRUE(held(1));
    EXPECT_TRUE(icon(1)->visible());
    // The release has one job left after a cancel: taking the handlers off.
    EXPECT_FALSE(L->GAME_LEVEL->hasFrameListener("PAN_ENTER_FUN"));
  }
}

// Every hit routine and target form: the drop sets the entry's flag, locks input (released by the
// target's own frames), plays the target on, and uses the item up or keeps it.
TEST_F(Drag, EveryHitRoutineAndFormAcceptsItsItem) {
  struct Case {
    const char* what;
    int item;
    // Starts its own game and returns the drop point. The fixture is passed in because the table
    // is built once, while the level is rebuilt for each case.
    std::function<Point(Drag&)> setup;
    int flag;
    bool usesUp;
    // Runs straight after the drop, before the steps that let the target release the lock.
    std::function<void(Drag&)> check;
  };
  const Case cases[] = {
      {"kind 1 zoom view: key on the chest", 1,
       [](Drag& t) {
         t.newGame();
         t.take(1, 1);
         t.open(1, 1);
         return t.hitOf(t.content(1, 1));
       },
       kChestOpened, true,
       [](Drag& t) {
         // The drop puts the chest on a2 and its frames carry it to a3, where the coin appears.
         t.frames(3);
         EXPECT_EQ(t.content(1, 1)->currentLabel(), "a3");
         EXPECT_TRUE(t.content(1, 1)->child("obj2_0")->visible());
       }},
      {"kind 1 scene target: gear on the gear box outside the range", 10,
       [](Drag& t) {
         t.newGame();
         t.take(1, 10);
         return t.hitOf(t.spot(1, 4));
       },
       kGearPlaced, true, [](Drag& t) { EXPECT_EQ(t.spot(1, 4)->currentLabel(), "a2"); }},
      {"kind 1 sub-clip: rod in the machine's socket", 11,
       [](Drag& t) {
         t.newGame();
         t.goRight();
         t.take(2, 11);
         t.open(2, 5);
         return t.hitOf(t.content(2, 5));
       },
       kRodIn, true,
       [](Drag& t) {
         EXPECT_EQ(t.content(2, 5)->child("s_11")->currentLabel(), "a2");
         EXPECT_EQ(t.content(2, 5)->currentLabel(), "a1") << "only the sub-clip plays";
       }},
      {"kind 2 inspection target: pen on the box", 7,
       [](Drag& t) {
         t.newGame();
         t.take(1, 7);
         t.take(1, 6);
         t.inspect(6);
         return t.hitOf(t.inWindow(2));
       },
       kBoxWritten, true, [](Drag& t) { EXPECT_EQ(t.inWindow(2)->currentLabel(), "a2"); }},
      {"kind 3 with the window open: oil on the letter", 9,
       [](Drag& t) {
         t.newGame();
         // Fetching the oil first keeps the scene changes out of the way: an arrow would hide the
         // close button of an open window.
         t.bring({9});
         t.take(1, 4);
         t.inspect(4);
         return t.hitOf(t.inWindow(1));
       },
       kOilOnLetter, false, [](Drag& t) { EXPECT_EQ(t.L->windowTargetUses, 1); }},
      {"kind 3 with the window shut: oil in the slot machine", 9,
       [](Drag& t) {
         t.newGame();
         t.bring({9});
         t.open(1, 2);
         return t.hitOf(t.content(1, 2));
       },
       kOilInMachine, false, [](Drag& t) { EXPECT_EQ(t.L->oilInMachine, 1); }},
      {"kind 4 repeatable zoom view: coin in the slot machine", 2,
       [](Drag& t) {
         // No newGame here, since haveCoin starts the game itself.
         t.haveCoin();
         t.open(1, 2);
         return t.hitOf(t.content(1, 2));
       },
       kCoinIn, false, [](Drag& t) { EXPECT_EQ(t.L->coinUses, 1); }},
      {"kind 5 repeatable inspection target: lens on the letter", 8,
       [](Drag& t) {
         t.newGame();
         t.take(1, 8);
         t.take(1, 4);
         t.inspect(4);
         return t.hitOf(t.inWindow(1));
       },
       kLensOnLetter, false, [](Drag& t) { EXPECT_EQ(t.L->windowTargetUses, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    const Point to = c.setup(*this);
    ASSERT_TRUE(held(c.item));
    ASSERT_FALSE(flag(c.flag));
    // Copied after the set-up, which may set flags of its own. Comparing the whole list shows that
    // the drop sets its one flag and touches no other.
    FlagList expected = L->HIT_ID_ARR;
    expected[static_cast<std::size_t>(c.flag)] = 1;
    drag(c.item, to);
    EXPECT_EQ(L->HIT_ID_ARR, expected);
    if (c.usesUp) {
      EXPECT_TRUE(usedUp(c.item));
    } else {
      EXPECT_TRUE(held(c.item)) << "kinds 3, 4 and 5 never use the item up";
      EXPECT_TRUE(icon(c.item)->visible()) << "shown again by the target's script";
    }
    c.check(*this);
    frames(3);
    EXPECT_TRUE(inputOpen()) << "the target's frames release the lock";
  }
}

TEST_F(Drag, ADragDuringAFlyInLandsThePickedItemAndFollowsTheFinger) {
  newGame();
  take(1, 1);
  // The item is in the list as soon as it is tapped, but its icon reaches the slot only when the
  // flight ends. The two checks below make sure that the flight is still under way.
  tap(scene(1)->child("obj4_0"));  // the letter flies into the bar with input open
  open(1, 1);
  ASSERT_TRUE(held(4));
  ASSERT_FALSE(onSlot(4, 0));
  const Point from = centre(icon(1));
  stage->pointerDown(from);
  EXPECT_TRUE(onSlot(4, 0)) << "the flight ended at once";
  // The newest item goes first, so the letter takes slot 0 and moves the key to slot 1.
  EXPECT_TRUE(onSlot(1, 1));
  // Flight and drag share one cursor clip, so it has to change from the letter's frame to the
  // key's.
  EXPECT_EQ(cursor()->currentFrame(), 1);
  const Point to = hitOf(content(1, 1));
  stage->pointerMove(to);
  for (int k = 1; k <= 3; ++k) {
    frames(1);
    EXPECT_NEAR(cursor()->x(), to.x + (from.x - to.x) * std::pow(0.2, k), 1e-9) << k;
  }
  // A flight that was still running would send the cursor to its rest place at the end and break
  // the drag.
  frames(20);  // past the time the flight would have ended
  EXPECT_TRUE(L->PAN_PRESSED);
  stage->pointerUp(to);
  EXPECT_TRUE(flag(kChestOpened));
}

// The release goes to the clip under the finger, so whatever comes up over the level during a
// drag (the exit dialog, an advert, the input lock) swallows it. The drag must still end: the
// icon back in the bar and the item usable, or the item is lost for good.
TEST_F(Drag, ADragWhoseReleaseNeverReachesTheLevelGoesBackToTheBar) {
  // Leaves the level as a lost release does: the finger is up and input is open again, but the
  // drag has not ended. A failed ASSERT in here leaves only the lambda, not the test.
  const auto startDragOverChest = [this](bool withOil) {
    newGame();
    if (withOil) bring({9});
    take(1, 1);
    open(1, 1);
    stage->pointerDown(centre(icon(1)));
    stage->pointerMove(hitOf(content(1, 1)));
    frames(3);
    ASSERT_FALSE(icon(1)->visible());
    L->DisabledFunc();  // something over the level takes the release
    stage->pointerUp(hitOf(content(1, 1)));
    L->EnabledFunc();
  };
  const auto expectBackInTheBar = [this](int item) {
    EXPECT_TRUE(icon(item)->visible());
    EXPECT_TRUE(held(item));
  };
  {
    SCOPED_TRACE("the next frame step ends it");
    startDragOverChest(false);
    EXPECT_FALSE(flag(kChestOpened));
    frames(1);
    expectBackInTheBar(1);
    EXPECT_DOUBLE_EQ(cursor()->x(), 1000);
    EXPECT_DOUBLE_EQ(cursor()->y(), 0);
    EXPECT_FALSE(L->PAN_PRESSED);
    EXPECT_FALSE(L->GAME_LEVEL->hasFrameListener("PAN_ENTER_FUN"));
    EXPECT_FALSE(L->GAME_LEVEL->hasListener(PointerEventType::Release, "PAN_UP_FUN"));
    EXPECT_FALSE(flag(kChestOpened)) << "a lost release is no drop";
    drag(1, hitOf(content(1, 1)));
    EXPECT_TRUE(flag(kChestOpened)) << "the item can still be used";
  }
  {
    SCOPED_TRACE("a press on another icon before any frame step ends it");
    TearDown();
    SetUp();
    startDragOverChest(true);
    // There is only one cursor, so the old drag has to give its icon back before the new one
    // starts.
    stage->pointerDown(centre(icon(9)));
    expectBackInTheBar(1);
    EXPECT_FALSE(icon(9)->visible()) << "the new drag has the cursor";
    // Letting go over the item's own icon is a miss, which brings that icon back too.
    stage->pointerUp(centre(icon(9)));
    expectBackInTheBar(9);
  }
}

TEST_F(Drag, TheLockIsSetByTheHitAndReleasedByTheTarget) {
  newGame();
  take(1, 1);
  open(1, 1);
  // Release the finger over the chest after the cursor closed in on it.
  const Point to = hitOf(content(1, 1));
  stage->pointerDown(centre(icon(1)));
  stage->pointerMove(to);
  // Six steps leave 0.000064 of the distance, about 0.03 pixels out of 500, so the cursor is
  // practically on the finger.
  frames(6);
  stage->pointerUp(to);
  EXPECT_TRUE(flag(kChestOpened));
  EXPECT_FALSE(inputOpen()) << "the chest plays with input locked";
  EXPECT_EQ(content(1, 1)->currentLabel(), "a2");
  frames(1);
  EXPECT_EQ(content(1, 1)->currentLabel(), "a3");
  EXPECT_TRUE(inputOpen());
}

TEST_F(Drag, RepeatableTargetsTakeTheItemAgainAndAgain) {
  haveCoin();
  open(1, 2);
  // The flag is already set from the second round on, so this shows that kind 4 does not ask for a
  // fresh one.
  for (int use = 1; use <= 3; ++use) {
    drag(2, hitOf(content(1, 2)));
    EXPECT_EQ(L->coinUses, use);
    EXPECT_TRUE(held(2));
  }
  // The lens on the letter, twice.
  down();
  take(1, 8);
  take(1, 4);
  inspect(4);
  drag(8, hitOf(inWindow(1)));
  drag(8, hitOf(inWindow(1)));
  EXPECT_EQ(L->windowTargetUses, 2);
  // Kind 3 has the fresh test: the oil goes on the letter once.
  bring({9});
  drag(9, hitOf(inWindow(1)));
  drag(9, hitOf(inWindow(1)));
  // Lens and oil add to the same counter: two lens drops and one accepted oil drop make 3.
  EXPECT_EQ(L->windowTargetUses, 3);
  EXPECT_TRUE(icon(9)->visible()) << "the refused drop shows the icon";
}

TEST_F(Drag, PiecesArePlacedOneByOneAndTheLastUsesTheItemUp) {
  newGame();
  bring({});
  goRight();
  tap(scene(2)->child("obj3_1"));
  // The first piece flies in with input locked, and a tap before it lands would be lost. A further
  // piece does not fly, so the second tap needs no wait.
  stage->advance(540);
  tap(scene(2)->child("obj3_2"));
  goLeft();
  open(1, 3);
  ASSERT_EQ(L->SameCount, 2);
  const ClipRef label = icon(3)->child("stxt");

  // One drop places one piece: SameCount goes from 2 to 1, and SAME_HIT_ARR stays true while
  // pieces are left in hand.
  drag(3, hitOf(content(1, 3)));
  EXPECT_TRUE(flag(kPiece1));
  EXPECT_FALSE(flag(kPiece2));
  EXPECT_TRUE(content(1, 3)->child("p1")->visible());
  EXPECT_FALSE(content(1, 3)->child("p2")->visible());
  EXPECT_EQ(L->SameCount, 1);
  EXPECT_TRUE(L->SAME_HIT_ARR);
  EXPECT_EQ(label->text(), "1");
  EXPECT_TRUE(held(3));
  EXPECT_TRUE(icon(3)->visible()) << "pieces were left in hand: the icon stayed";
  EXPECT_EQ(content(1, 3)->currentLabel(), "a1");

  // The last piece in hand: the press hides the icon, the drop fills the rack.
  stage->pointerDown(centre(icon(3)));
  EXPECT_FALSE(icon(3)->visible());
  // Released over its own icon, the piece is not placed, so the real drop below starts from an
  // unchanged state.
  stage->pointerUp(centre(icon(3)));
  drag(3, hitOf(content(1, 3)));
  EXPECT_TRUE(flag(kPiece2));
  EXPECT_TRUE(flag(kRackOpen));
  EXPECT_TRUE(content(1, 3)->child("p2")->visible());
  EXPECT_EQ(content(1, 3)->currentLabel(), "a2");
  EXPECT_EQ(L->SameCount, 0);
  EXPECT_FALSE(L->SAME_HIT_ARR);
  EXPECT_EQ(icon(3)->count, 0);
  EXPECT_TRUE(usedUp(3));
  EXPECT_TRUE(inputOpen());
}

TEST_F(Drag, AGroupPlaysOnOnlyWhenAllItsFlagsAreSet) {
  newGame();
  goRight();
  take(2, 12);
  take(2, 13);
  open(2, 6);
  drag(12, hitOf(content(2, 6)));
  EXPECT_TRUE(flag(kRedGem));
  EXPECT_TRUE(content(2, 6)->child("s_12")->visible());
  EXPECT_FALSE(flag(kStatueBows));
  EXPECT_EQ(content(2, 6)->currentLabel(), "a1");
  // A gem is used up by its own drop, even though the statue still waits for the other.
  EXPECT_TRUE(usedUp(12));
  EXPECT_TRUE(inputOpen()) << "no lock until the group is whole";

  drag(13, hitOf(content(2, 6)));
  EXPECT_TRUE(flag(kBlueGem));
  EXPECT_TRUE(content(2, 6)->child("s_13")->visible());
  // The second gem's drop sets two flags, its own and the group's, and only then does the statue
  // play on.
  EXPECT_TRUE(flag(kStatueBows));
  EXPECT_EQ(content(2, 6)->currentLabel(), "a2");
  EXPECT_TRUE(usedUp(13));
}

// Drops that miss: the icon comes back, the item stays, no flag changes.
TEST_F(Drag, DropsThatMissReturnTheIcon) {
  struct Case {
    const char* what;
    int item;
    std::function<Point(Drag&)> setup;
  };
  const Case cases[] = {
      {"the key on the wrong zoom view", 1,
       [](Drag& t) {
         t.newGame();
         t.take(1, 1);
         t.open(1, 2);
         return t.hitOf(t.content(1, 2));
       }},
      {"the key on the chest resting on another label", 1,
       [](Drag& t) {
         t.newGame();
         t.take(1, 1);
         t.open(1, 1);
         // Moves the chest off its resting label while its flag stays clear, so it must be the
         // label that refuses the key.
         t.content(1, 1)->gotoAndStop(3);
         return t.hitOf(t.content(1, 1));
       }},
      {"the key on the chest with the inspection window open", 1,
       [](Drag& t) {
         t.newGame();
         t.take(1, 1);
         t.take(1, 4);
         t.open(1, 1);
         t.inspect(4);
         return t.hitOf(t.content(1, 1));
       }},
      {"the key beside the chest", 1,
       [](Drag& t) {
         t.newGame();
         t.take(1, 1);
         t.open(1, 1);
         return Point{100, 100};
       }},
      {"the gear on the gear box while a zoom view is open", 10,
       [](Drag& t) {
         t.newGame();
         t.take(1, 10);
         // Read before the zoom view opens, so the finger goes to the gear box's place although
         // the view now lies over it.
         const Point at = t.hitOf(t.spot(1, 4));
         t.open(1, 2);
         return at;
       }},
      {"the gear on the gear box's place in the other scene", 10,
       [](Drag& t) {
         t.newGame();
         t.take(1, 10);
         const Point at = t.hitOf(t.spot(1, 4));
         t.goRight();
         return at;
       }},
      {"the gear on the gear box with the inspection window open", 10,
       [](Drag& t) {
         t.newGame();
         t.take(1, 10);
         t.take(1, 4);
         t.inspect(4);
         return t.hitOf(t.spot(1, 4));
       }},
      {"the pen on the letter instead of the box", 7,
       [](Drag& t) {
         t.newGame();
         t.take(1, 7);
         t.take(1, 4);
         t.inspect(4);
         return t.hitOf(t.inWindow(1));
       }},
      {"the lens with the window shut", 8,
       [](Drag& t) {
         t.newGame();
         t.take(1, 8);
         t.open(1, 2);
         return t.hitOf(t.content(1, 2));
       }},
      {"the rod on the machine with its socket filled", 11,
       [](Drag& t) {
         t.newGame();
         t.goRight();
         t.take(2, 11);
         t.open(2, 5);
         // Fills the socket by moving its clip, without a rod drop, so the refusal has to come
         // from the label shown there.
         t.content(2, 5)->child("s_11")->gotoAndStop("a2");
         return t.hitOf(t.content(2, 5));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    const Point to = c.setup(*this);
    // Taken after the set-up, because pickups and opened views change this state themselves.
    const FlagList flags = L->HIT_ID_ARR;
    const std::vector<int> list = L->GME_ARRAY;
    drag(c.item, to);
    EXPECT_EQ(L->HIT_ID_ARR, flags);
    EXPECT_EQ(L->GME_ARRAY, list);
    EXPECT_TRUE(icon(c.item)->visible());
    EXPECT_TRUE(inputOpen());
  }
}

TEST_F(Drag, ARuleWhoseMarkersFitNoFormChangesNothing) {
  newGame();
  goRight();
  take(2, 14);
  open(2, 6);
  const FlagList flags = L->HIT_ID_ARR;
  drag(14, hitOf(content(2, 6)));
  EXPECT_EQ(L->HIT_ID_ARR, flags);
  EXPECT_EQ(L->GME_ARRAY, (std::vector<int>{14}));
  // This differs from a miss, which would show the icon again.
  EXPECT_FALSE(icon(14)->visible()) << "the icon stays as the press left it";
  EXPECT_EQ(content(2, 6)->currentLabel(), "a1");
}

TEST_F(Drag, NothingIsDraggedOrInspectedWhileTheHomeDialogIsOpen) {
  newGame();
  take(1, 1);
  take(1, 4);
  // Setting the host's flag is enough: both the press that drags and the tap that inspects have to
  // respect it.
  game->host.flags.HOME_PRESSED = true;
  stage->pointerDown(centre(icon(1)));
  EXPECT_FALSE(L->PAN_PRESSED);
  EXPECT_TRUE(icon(1)->visible());
  stage->pointerUp(centre(icon(1)));
  tap(icon(4));
  EXPECT_EQ(window()->currentLabel(), "empty");
  EXPECT_FALSE(L->GME_IN_WIN_PRESSED);
  // An item without a use rule that is not inspected is never dragged either.
  game->host.flags.HOME_PRESSED = false;
  goRight();
  take(2, 5);
  stage->pointerDown(centre(icon(5)));
  EXPECT_FALSE(L->PAN_PRESSED);
  EXPECT_TRUE(icon(5)->visible());
  stage->pointerUp(centre(icon(5)));
}

}  // namespace
}  // namespace morvane
