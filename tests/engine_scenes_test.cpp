// Scenes, arrows and zoom spots of the level engine, on the test level.
#include "tests/test_level/test_level_rig.h"

namespace morvane {
namespace {

using namespace test_flags;
using Scenes = TestLevelRig;

bool clickable(const ClipRef& c) { return c && c->hasListener(PointerEventType::Click, "ZOOM_PRESS_FUN"); }

TEST_F(Scenes, ArrowsFollowTheSceneTableAndTheZoomState) {
  newGame();
  struct Case {
    const char* what;
    std::function<void(Scenes&)> go;
    bool right, left, up, down;
  };
  const Case cases[] = {
      {"scene 1", [](Scenes& t) { t.L->BTN_VISIBLE_FUN(); }, true, false, true, false},
      {"zoom view in scene 1", [](Scenes& t) { t.open(1, 2); }, false, false, false, true},
      {"closed again", [](Scenes& t) { t.down(); }, true, false, true, false},
      {"scene 2", [](Scenes& t) { t.goRight(); }, false, true, false, false},
      {"zoom view in scene 2", [](Scenes& t) { t.open(2, 6); }, false, false, false, true},
      {"sub-view of spot 5", [](Scenes& t) {
         t.down();
         t.open(2, 5);
         t.tap(t.content(2, 5)->child("panel"));
       }, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The close button is shown before every refresh: each refresh hides it.
    L->levelChild("CloseBtn")->setVisible(true);
    c.go(*this);
    const auto& a = L->GME_VIS_BTNARR;
    EXPECT_EQ(a[kArrowRight]->visible(), c.right);
    EXPECT_EQ(a[kArrowLeft]->visible(), c.left);
    EXPECT_EQ(a[kArrowUp]->visible(), c.up);
    EXPECT_EQ(a[kArrowDown]->visible(), c.down);
    EXPECT_FALSE(L->levelChild("CloseBtn")->visible());
  }
}

TEST_F(Scenes, ArrowsTakeTheirIndexAndTheUpArrowDoesNothing) {
  newGame();
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(L->GME_VIS_BTNARR[static_cast<std::size_t>(i)]->num, i);
  tap(L->GME_VIS_BTNARR[kArrowUp]);
  frames(2);
  EXPECT_EQ(L->GAME_LEVEL->currentLabel(), "a1");
  EXPECT_EQ(L->sceneEntries[1], 1);
  EXPECT_EQ(L->GME_TOPCOUNT, 0);
}

TEST_F(Scenes, SceneEntryTagsTheSpotsOfItsRangeAndMakesTheOpenOnesClickable) {
  newGame();
  goRight();
  EXPECT_EQ(L->GAME_LEVEL->currentLabel(), "a2");
  EXPECT_EQ(L->GME_FRAME, 3);
  EXPECT_EQ(L->sceneEntries[2], 1);
  for (int n : {5, 6, 7}) {
    SCOPED_TRACE(n);
    const ClipRef s = spot(2, n);
    EXPECT_EQ(s->num, n);
    EXPECT_EQ(s->ind, scene(2)->childIndex(*s));
    EXPECT_EQ(clickable(s), n != 7) << "spot 7 starts complete";
  }
  goLeft();
  EXPECT_EQ(L->sceneEntries[1], 2);
  EXPECT_EQ(L->GME_FRAME, 2);
  // Scene 1 was entered afresh: new spots, tagged again.
  EXPECT_TRUE(clickable(spot(1, 1)));
  // Spot 4 stands in the scene outside its range: never made openable, never tagged.
  EXPECT_FALSE(clickable(spot(1, 4)));
  EXPECT_EQ(spot(1, 4)->num, 0);
}

TEST_F(Scenes, OpeningRaisesTheSpotToTheTopAndClosingPutsItBack) {
  newGame();
  const ClipRef m2 = spot(1, 2);
  const int before = scene(1)->childIndex(*m2);
  ASSERT_LT(before, scene(1)->numChildren() - 1);
  open(1, 2);
  EXPECT_EQ(L->GME_TOPCOUNT, 2);
  EXPECT_EQ(L->GME_ID, before);
  EXPECT_EQ(L->GME_CLIP, m2);
  EXPECT_EQ(m2->currentFrame(), 2);
  EXPECT_EQ(scene(1)->childIndex(*m2), scene(1)->numChildren() - 1);
  EXPECT_FALSE(clickable(m2));
  ASSERT_TRUE(content(1, 2));

  tap(L->GME_VIS_BTNARR[kArrowDown]);
  // Closed at once; the scene's entry script runs again at the next frame step.
  EXPECT_EQ(scene(1)->childIndex(*m2), before);
  EXPECT_EQ(m2->currentFrame(), 1);
  EXPECT_EQ(L->GME_TOPCOUNT, 0);
  EXPECT_EQ(L->GME_ID, 0);
  EXPECT_FALSE(L->GME_CLIP);
  EXPECT_EQ(L->sceneEntries[1], 1);
  frames(1);
  EXPECT_EQ(L->sceneEntries[1], 2);
  EXPECT_TRUE(clickable(m2));
  EXPECT_TRUE(clickable(spot(1, 1)));
}

TEST_F(Scenes, ASpotThatCompletesWhileOpenNoLongerOpensOnceClosed) {
  newGame();
  take(1, 1);
  open(1, 1);
  drag(1, content(1, 1)->child("hitMc"));
  frames(3);
  ASSERT_EQ(content(1, 1)->currentLabel(), "a3");
  take(content(1, 1), "obj2_0");
  EXPECT_EQ(L->COMPLETE_ARR[1], 0) << "only scene entry tests completion";
  down();
  EXPECT_EQ(L->COMPLETE_ARR[1], 1);
  EXPECT_FALSE(clickable(spot(1, 1)));
  tap(spot(1, 1));
  frames(1);
  EXPECT_EQ(L->GME_TOPCOUNT, 0);
  EXPECT_EQ(spot(1, 1)->currentFrame(), 1);
}

TEST_F(Scenes, CompletionIsOnlyEverSetAndAScriptCanReopenASpot) {
  newGame();
  goRight();
  EXPECT_EQ(L->COMPLETE_ARR[7], 1);  // starts complete, with its condition 0
  EXPECT_FALSE(clickable(spot(2, 7)));
  // A level script opens it again; the next entry makes it clickable.
  L->COMPLETE_ARR[7] = 0;
  goLeft();
  goRight();
  EXPECT_TRUE(clickable(spot(2, 7)));
  // Its condition holds: complete on the next entry, and a flag set back to 0 does not reopen it.
  L->HIT_ID_ARR[kHatch] = 1;
  goLeft();
  goRight();
  EXPECT_EQ(L->COMPLETE_ARR[7], 1);
  L->HIT_ID_ARR[kHatch] = 0;
  goLeft();
  goRight();
  EXPECT_EQ(L->COMPLETE_ARR[7], 1);
  EXPECT_FALSE(clickable(spot(2, 7)));
  // Spot 2 has no conditions: never complete.
  goLeft();
  EXPECT_EQ(L->COMPLETE_ARR[2], 0);
}

TEST_F(Scenes, TheFirstDownLeavesTheSubViewTheSecondClosesTheView) {
  newGame();
  goRight();
  open(2, 5);
  tap(content(2, 5)->child("panel"));
  ASSERT_TRUE(L->DOWN_PRESS);
  ASSERT_EQ(L->DOWN_CLIP, content(2, 5));
  EXPECT_EQ(content(2, 5)->currentLabel(), "a2");

  down();
  EXPECT_FALSE(L->DOWN_CLIP);
  EXPECT_FALSE(L->DOWN_PRESS);
  EXPECT_EQ(content(2, 5)->currentLabel(), "a1");
  EXPECT_EQ(L->GME_TOPCOUNT, 5);
  EXPECT_TRUE(content(2, 5)->child("panel")) << "the zoom content's first state again";

  down();
  EXPECT_EQ(L->GME_TOPCOUNT, 0);
  EXPECT_EQ(spot(2, 5)->currentFrame(), 1);
  // Nothing open: the down arrow does nothing.
  const int entries = L->sceneEntries[2];
  L->DOWN_SET_FUN();
  frames(1);
  EXPECT_EQ(L->sceneEntries[2], entries);
}

TEST_F(Scenes, AStoredZoomViewOpensAgainOnSceneEntry) {
  newGame();
  goRight();
  // As a continued game finds it: spot 2 open, stored at child index 1.
  L->GME_TOPCOUNT = 2;
  L->GME_ID = 1;
  L->GAME_LEVEL->gotoAndStop("a1");
  const ClipRef m2 = spot(1, 2);
  EXPECT_EQ(L->GME_CLIP, m2);
  EXPECT_EQ(m2->currentFrame(), 2);
  EXPECT_EQ(scene(1)->childIndex(*m2), scene(1)->numChildren() - 1);
  EXPECT_TRUE(L->GME_VIS_BTNARR[kArrowDown]->visible());
  EXPECT_FALSE(L->GME_VIS_BTNARR[kArrowRight]->visible());
  EXPECT_FALSE(clickable(spot(1, 1))) << "the other spots wait for the view to close";
  frames(1);
  // The spot's "a2" script ran at the step: the content has its scripts.
  ASSERT_TRUE(content(1, 2));
  EXPECT_TRUE(content(1, 2)->hasFrameScript(1));

  down();
  EXPECT_EQ(scene(1)->childIndex(*m2), 1);
  EXPECT_TRUE(clickable(spot(1, 1)));
  EXPECT_TRUE(clickable(m2));
}

TEST_F(Scenes, AStoredZoomSpotMissingFromTheSceneLeavesTheSceneUsable) {
  newGame();
  goRight();
  L->GME_TOPCOUNT = 6;  // spot 6 stands in scene 2, not in scene 1
  L->GAME_LEVEL->gotoAndStop("a1");
  EXPECT_EQ(L->GME_TOPCOUNT, 0);
  EXPECT_TRUE(L->GME_VIS_BTNARR[kArrowRight]->visible());
  EXPECT_TRUE(clickable(spot(1, 1)));
}

}  // namespace
}  // namespace morvane
