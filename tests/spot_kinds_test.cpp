// The spot kinds that level 1 does not use, played on the test level's tables and rooms with
// plain zoom clips in place of its own: a use followed by a puzzle, a view that closes itself
// (and one closed by the player first), an exit door behind a puzzle, a puzzle that closes its
// sub-view, an own spot with three looks and a cover that sets a flag, and a scene clip. Level 1's
// kinds are played by its own tests and walkthrough on the real art.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "levels/common/spot_table.h"
#include "platform/art_loader.h"
#include "platform/headless/device.h"
#include "tests/level_rig.h"
#include "tests/test_level/test_level.h"

namespace morvane {
namespace {

// Flags of the test level's table, used here for this table's own meanings.
constexpr int kUsed = 1, kUseSolved = 3, kCovered = 4, kMiddle = 6, kLatest = 8, kAutoUsed = 2,
              kGearIn = 10, kGridSolved = 11, kDoorClosed = 12, kDoorOpened = 13, kPanelSolved = 14,
              kAutoClosed = 15, kHatchSeen = 16;

// The test level's art, with every spot but the gear box holding a plain zoom content clip (a1 to
// a7, one frame each, resting only on a1 and a7) and a plain in-place clip (a1 to a4, with the
// rewards' pictures and a door).
std::shared_ptr<const ArtLibrary> kindsArt() {
  static const std::shared_ptr<const ArtLibrary> lib = [] {
    std::ifstream in(testLevelArtPath());
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json art = nlohmann::json::parse(text.str());
    nlohmann::json& symbols = art["symbols"];
    const auto labels = [](int n) {
      nlohmann::json l = nlohmann::json::object();
      for (int i = 1; i <= n; ++i) l["a" + std::to_string(i)] = i;
      return l;
    };
    const nlohmann::json box = {{"kind", "rect"}, {"x", 0}, {"y", 0}, {"w", 300}, {"h", 300}, {"fill", "#203040"}};
    symbols["KContent"] = {{"frames", 7},
                           {"labels", labels(7)},
                           {"stops", {1, 7}},
                           {"shapes", {box}},
                           {"children",
                            {{{"name", "hitMc"}, {"symbol", "THit"}, {"x", 20}, {"y", 20}, {"scaleX", 10.0}, {"scaleY", 10.0}},
                             {{"name", "clickmc"}, {"symbol", "TButton"}, {"x", 200}, {"y", 20}},
                             {{"name", "obj2_0"}, {"symbol", "TPickup"}, {"x", 200}, {"y", 200}}}}};
    const nlohmann::json knob = {{"kind", "rect"}, {"x", 0}, {"y", 0}, {"w", 20}, {"h", 20}, {"fill", "#806020"}};
    symbols["KDoor"] = {{"frames", 4}, {"labels", labels(4)}, {"stops", {1, 3, 4}}, {"shapes", {knob}}};
    symbols["KLook"] = {{"frames", 4},
                        {"labels", labels(4)},
                        {"stops", {1, 2, 3, 4}},
                        {"children",
                         {{{"name", "obj2_0"}, {"symbol", "TPickup"}, {"x", 0}, {"y", 0}},
                          {{"name", "obj5_0"}, {"symbol", "TPickup"}, {"x", 40}, {"y", 0}},
                          {{"name", "door"}, {"symbol", "KDoor"}, {"x", 0}, {"y", 40}}}}};  // inside the spot's 80 x 80
    for (const int n : {1, 2, 3, 5, 6, 7}) {
      nlohmann::json& spot = symbols["TSpot" + std::to_string(n)];
      const std::string name = "m" + std::to_string(n);
      spot["children"] = {{{"name", name + "_1"}, {"symbol", "KContent"}, {"x", -40}, {"y", -60}, {"frames", {2, 2}}},
                          {{"name", name + "_2"}, {"symbol", "KLook"}, {"frames", {1, 1}}}};
    }
    ArtLoadResult r = parseArtLibrary(art.dump(), testLevelArtPath());
    EXPECT_TRUE(r.library) << r.error;
    return r.library;
  }();
  return lib;
}

// A level of every kind on the test level's tables. A puzzle here only counts its set-ups; the
// tests solve it as a puzzle would, by playing its clip on.
class KindsLevel : public SpotLevel {
 public:
  KindsLevel(const ClipRef& levelClip, LevelHost& host) : SpotLevel(levelClip, testLevelDefinition(), host) {
    using K = SpotKind;
    const PuzzleSetUp counted = [this](const ClipRef& c) {
      ++setUps;
      lastPuzzle = c;
    };
    setSpotTable({
        {.spot = 1, .scene = 1, .kind = K::UseThenPuzzle, .flag = kUsed, .solved = kUseSolved, .item = 1,
         .reward = 2, .releasesOnPuzzle = true, .setsSolved = true, .puzzle = counted},
        {.spot = 2, .scene = 1, .kind = K::AutoClose, .flag = kAutoUsed, .item = 2, .reward = 5,
         .rewardInPlace = true, .closedFlag = kAutoClosed},
        {.spot = 3, .scene = 1, .kind = K::Own, .flag = kCovered,
         .looks = {{kLatest, "a4"}, {kMiddle, "a3"}, {kCovered, "a2"}},
         .own = [this](Clip& c) {
           coverStage(c, "a1", 3, kCovered, "a2", "a2", false, kCovered);
           waitOrSkip(c, "a2", kMiddle, "a4");
         },
         .afterLook = [this](Clip&) { ++afterLooks; }},
        {.spot = 4, .scene = 1, .kind = K::SceneClip, .flag = kGearIn, .item = 10,
         .own = [this](Clip& c) { sceneClip = &c; }},
        {.spot = 5, .scene = 2, .kind = K::ExitDoor, .solved = kGridSolved, .subView = true, .setsSolved = true,
         .closedFlag = kDoorClosed, .openedFlag = kDoorOpened, .puzzle = counted},
        {.spot = 6, .scene = 2, .kind = K::Puzzle, .solved = kPanelSolved, .subView = true, .setsSolved = true,
         .puzzle = counted},
        {.spot = 7, .scene = 2, .kind = K::OpeningClue, .flag = kHatchSeen},
    });
  }

  using LevelEngine::icon;
  using LevelEngine::sceneContainer;

  int setUps = 0;
  ClipRef lastPuzzle;
  int afterLooks = 0;
  Clip* sceneClip = nullptr;
};

class SpotKinds : public ::testing::Test, public HeadlessDevice {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kindsArt());
    stage = std::make_unique<Stage>(kindsArt());
    ads = std::make_unique<SimulatedAdNetwork>(*stage, AdMode::None);
    services = std::make_unique<AppServices>(AppServices{log, sound, stores, browser, lifecycle, network, *ads});
    host = std::make_unique<FakeLevelHost>(*stage, *services);
    stage->root()->setController(host.get());
    const ClipRef holder = stage->root()->child("StartGameMc");
    const ClipRef levelClip = holder ? holder->child("MainGameMc") : nullptr;
    ASSERT_TRUE(levelClip);
    L = std::make_unique<KindsLevel>(levelClip, *host);
    frames(1);
    tap(L->GAME_LEVEL->child("Play_level"));
    frames(2);
  }
  void TearDown() override {
    L.reset();
    stage->root()->setController(nullptr);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) stage->stepFrame();
  }
  static Point centre(const ClipRef& c) { return centreOf(c); }
  void tap(const ClipRef& c) {
    ASSERT_TRUE(c);
    stage->pointerDown(centre(c));
    stage->pointerUp(centre(c));
  }
  ClipRef spot(int k, int n) const {
    const ClipRef s = L->sceneContainer(k);
    return s ? s->child("m" + std::to_string(n)) : nullptr;
  }
  ClipRef content(int k, int n) const {
    const ClipRef s = spot(k, n);
    return s ? s->child("m" + std::to_string(n) + "_1") : nullptr;
  }
  ClipRef look(int k, int n) const {
    const ClipRef s = spot(k, n);
    return s ? s->child("m" + std::to_string(n) + "_2") : nullptr;
  }
  void open(int k, int n) {
    tap(spot(k, n));
    frames(2);
    ASSERT_EQ(L->GME_TOPCOUNT, n);
  }
  void down() {
    tap(L->GME_VIS_BTNARR[kArrowDown]);
    frames(2);
  }
  void enterScene(int k) {
    L->GAME_LEVEL->gotoAndStop("a" + std::to_string(k));
    frames(2);
  }
  // An item the player holds, dropped on the open view's hit area.
  void use(int item, const ClipRef& target) {
    L->OBJECTTAKE_ARR[static_cast<std::size_t>(item)][1] = 1;
    L->GME_ARRAY.insert(L->GME_ARRAY.begin(), item);
    L->OBJ_ARRANGE_FUN();
    dragAlong(*stage, centre(L->icon(item)), centre(target->child("hitMc")));
  }
  bool flag(int n) const { return isFlagSet(*L, n); }
  bool inputOpen() const { return stage->root()->inputEnabled(); }
  static bool pressable(const ClipRef& c) { return c && c->hasAnyListener(PointerEventType::Click); }

  std::unique_ptr<Stage> stage;
  std::unique_ptr<SimulatedAdNetwork> ads;
  std::unique_ptr<AppServices> services;
  std::unique_ptr<FakeLevelHost> host;
  std::unique_ptr<KindsLevel> L;
};

TEST_F(SpotKinds, TheTableFitsTheTestLevel) { EXPECT_EQ(spotTableFault(L->spotTable(), testLevelDefinition()), ""); }

// A use, then a puzzle: each visit opens at the latest stage the flags record.
TEST_F(SpotKinds, UseThenPuzzleOpensAtItsLatestStage) {
  open(1, 1);
  EXPECT_EQ(content(1, 1)->currentLabel(), "a1");
  EXPECT_EQ(L->setUps, 0);
  use(1, content(1, 1));
  frames(3);
  EXPECT_TRUE(flag(kUsed));
  EXPECT_EQ(content(1, 1)->currentLabel(), "a3") << "the puzzle";
  EXPECT_EQ(L->setUps, 1);
  EXPECT_TRUE(inputOpen()) << "the puzzle's label releases input";

  L->lastPuzzle->gotoAndPlay("a4");  // solved, as a puzzle plays its clip on
  EXPECT_TRUE(flag(kUseSolved));
  EXPECT_FALSE(inputOpen());
  frames(2);
  EXPECT_EQ(content(1, 1)->currentLabel(), "a5");
  EXPECT_TRUE(inputOpen());
  EXPECT_TRUE(pressable(content(1, 1)->child("obj2_0"))) << "the reward is offered";

  down();
  EXPECT_EQ(look(1, 1)->currentLabel(), "a3") << "solved is the latest look";
  EXPECT_TRUE(look(1, 1)->child("obj2_0")->visible()) << "the reward is not taken yet";
  open(1, 1);
  EXPECT_EQ(content(1, 1)->currentLabel(), "a5");
  EXPECT_EQ(L->setUps, 1) << "no puzzle on a later visit";
}

// The view closes itself 120 ms after its first rest, once; its reward lies in the in-place clip.
TEST_F(SpotKinds, AutoCloseClosesOnceAndOffersItsRewardInPlace) {
  open(1, 2);
  use(2, content(1, 2));
  frames(3);
  EXPECT_TRUE(flag(kAutoUsed));
  EXPECT_EQ(content(1, 2)->currentLabel(), "a3");
  EXPECT_TRUE(inputOpen());
  EXPECT_EQ(L->GME_TOPCOUNT, 2);
  EXPECT_FALSE(pressable(content(1, 2)->child("obj2_0"))) << "no reward in the zoom view";
  stage->advance(150);
  frames(2);
  EXPECT_TRUE(flag(kAutoClosed));
  EXPECT_EQ(L->GME_TOPCOUNT, 0);
  EXPECT_EQ(look(1, 2)->currentLabel(), "a2");
  EXPECT_TRUE(pressable(look(1, 2)->child("obj5_0"))) << "the reward is a pickup of the in-place clip";

  open(1, 2);
  EXPECT_EQ(content(1, 2)->currentLabel(), "a3");
  stage->advance(300);
  EXPECT_EQ(L->GME_TOPCOUNT, 2) << "it closes itself only once";
}

// A view the player has closed before the delay ends is not closed again, nor is the view he
// opened since.
TEST_F(SpotKinds, AClosingDelayLeavesAnotherViewOpen) {
  open(1, 2);
  use(2, content(1, 2));
  frames(2);
  ASSERT_EQ(content(1, 2)->currentLabel(), "a3");
  tap(L->GME_VIS_BTNARR[kArrowDown]);
  frames(2);  // the scene's spots openable again (spot 1 is complete: item 2 is taken)
  tap(spot(1, 3));
  ASSERT_EQ(L->GME_TOPCOUNT, 3);
  ASSERT_FALSE(flag(kAutoClosed)) << "still within the 120 ms";
  stage->advance(150);
  EXPECT_TRUE(flag(kAutoClosed)) << "the delayed step still runs";
  EXPECT_EQ(L->GME_TOPCOUNT, 3) << "spot 3's view stays open";
}

// An exit door behind a puzzle: solved, the view closes itself and the door opens.
TEST_F(SpotKinds, ExitDoorBehindAPuzzle) {
  enterScene(2);
  open(2, 5);
  EXPECT_EQ(L->setUps, 1) << "the puzzle stands on a1";
  L->DOWN_CLIP = L->lastPuzzle;
  L->DOWN_PRESS = true;
  L->lastPuzzle->gotoAndPlay("a2");
  EXPECT_TRUE(flag(kGridSolved));
  EXPECT_FALSE(L->DOWN_CLIP) << "the solved label closes the sub-view";
  EXPECT_FALSE(L->DOWN_PRESS);
  frames(1);
  EXPECT_EQ(content(2, 5)->currentLabel(), "a3");
  EXPECT_FALSE(inputOpen()) << "locked until the view has closed";
  stage->advance(150);
  frames(3);
  EXPECT_TRUE(flag(kDoorClosed));
  EXPECT_EQ(L->GME_TOPCOUNT, 0);
  EXPECT_EQ(look(2, 5)->currentLabel(), "a2");
  EXPECT_TRUE(flag(kDoorOpened)) << "the door opened";
  EXPECT_TRUE(host->flags.LevelCompletbg);
}

// A puzzle without a cover sets its solved flag and closes a sub-view it opened.
TEST_F(SpotKinds, PuzzleSolvedClosesItsSubView) {
  enterScene(2);
  open(2, 6);
  EXPECT_EQ(content(2, 6)->currentLabel(), "a1");
  L->DOWN_CLIP = L->lastPuzzle;
  L->DOWN_PRESS = true;
  L->lastPuzzle->gotoAndPlay("a2");
  EXPECT_TRUE(flag(kPanelSolved));
  EXPECT_FALSE(L->DOWN_CLIP);
  frames(2);
  EXPECT_EQ(content(2, 6)->currentLabel(), "a3");
  EXPECT_TRUE(inputOpen());
}

// Own scripts from the blocks: the cover sets its flag; the in-place clip shows the latest of
// three looks; the extra in-place step runs after it.
TEST_F(SpotKinds, OwnSpotWithThreeLooks) {
  EXPECT_EQ(look(1, 3)->currentLabel(), "a1");
  const int before = L->afterLooks;
  EXPECT_GE(before, 1);
  open(1, 3);
  tap(content(1, 3)->child("clickmc"));
  EXPECT_TRUE(flag(kCovered));
  EXPECT_EQ(content(1, 3)->currentLabel(), "a2");
  EXPECT_FALSE(pressable(content(1, 3)->child("clickmc")));
  down();
  EXPECT_EQ(look(1, 3)->currentLabel(), "a2");
  EXPECT_GT(L->afterLooks, before);
  L->HIT_ID_ARR[kLatest] = 1;
  enterScene(2);
  enterScene(1);
  EXPECT_EQ(look(1, 3)->currentLabel(), "a4") << "the latest look wins over the others";
  open(1, 3);
  EXPECT_EQ(content(1, 3)->currentLabel(), "a2") << "the cover is skipped once pressed";
}

// A scene clip gets its own scripts on every scene entry and is kept in Z_CLIP.
TEST_F(SpotKinds, SceneClipIsScriptedOnItself) {
  EXPECT_EQ(L->sceneClip, spot(1, 4).get());
  EXPECT_EQ(L->Z_CLIP[4], spot(1, 4));
  EXPECT_EQ(L->Z_CLIP[1], spot(1, 1));
}

}  // namespace
}  // namespace morvane
