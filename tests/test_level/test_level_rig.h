// A fixture for the engine's tests: the test level on a headless stage whose clock the test
// advances, with a finger that taps, presses, moves and lets go as a player's would.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/art_loader.h"
#include "platform/headless/device.h"
#include "tests/test_level/test_level.h"

namespace morvane {

class TestLevelRig : public ::testing::Test, public HeadlessDevice {
 public:
  // The art is read once for all tests.
  static std::shared_ptr<const ArtLibrary> library() {
    static const std::shared_ptr<const ArtLibrary> lib = [] {
      ArtLoadResult r = loadArtLibrary(testLevelArtPath());
      EXPECT_TRUE(r.library) << r.error;
      return r.library;
    }();
    return lib;
  }

  void SetUp() override {
    ASSERT_TRUE(library());
    stage = std::make_unique<Stage>(library());
    game = std::make_unique<TestLevelGame>(*stage, log, sound, stores, browser, lifecycle, network);
    ASSERT_TRUE(game->level);
    L = game->level.get();
  }

  void TearDown() override {
    game.reset();
    stage.reset();
  }

  // --- the clock
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) stage->stepFrame();
  }

  // --- clips, by a dotted path from the level clip ("PAN_MC.CONT_MC.md3")
  ClipRef at(std::string_view path) const { return L->GAME_LEVEL->find(path); }
  ClipRef scene(int k) const { return L->sceneContainer(k); }
  ClipRef spot(int k, int n) const {
    const ClipRef c = scene(k);
    return c ? c->child("m" + std::to_string(n)) : nullptr;
  }
  ClipRef content(int k, int n) const {
    const ClipRef s = spot(k, n);
    return s ? s->child("m" + std::to_string(n) + "_1") : nullptr;
  }
  ClipRef icon(int item) const { return L->icon(item); }
  ClipRef cursor() const { return L->GME_CAL_CLIP; }
  ClipRef window() const { return L->GME_IW_CLIP; }
  ClipRef inWindow(int i) const { return window() ? window()->child("in_" + std::to_string(i)) : nullptr; }

  static Point centre(const ClipRef& c) {
    const Rect b = c->stageBounds();
    return {b.x + b.w / 2, b.y + b.h / 2};
  }

  // --- the finger
  void tap(const ClipRef& c) {
    ASSERT_TRUE(c);
    tapAt(centre(c));
  }
  void tapAt(Point p) {
    stage->pointerDown(p);
    stage->pointerUp(p);
  }
  void tap(std::string_view path) { tap(at(path)); }

  // Presses the item's icon, moves the finger to `to` over `steps` frame steps and lets go.
  void drag(int item, Point to, int steps = 8) {
    const ClipRef ic = icon(item);
    ASSERT_TRUE(ic);
    const Point from = centre(ic);
    stage->pointerDown(from);
    for (int i = 1; i <= steps; ++i) {
      const double f = static_cast<double>(i) / steps;
      stage->pointerMove({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
      stage->stepFrame();
    }
    stage->stepFrame();
    stage->pointerUp(to);
  }
  void drag(int item, const ClipRef& target) {
    ASSERT_TRUE(target);
    drag(item, centre(target));
  }

  // --- the way into play
  // The play page comes up at the first frame step; new game enters scene 1 and its spots'
  // scripts run at the next step.
  void newGame() {
    frames(1);
    tap("Play_level");
    frames(1);
  }
  void goRight() {
    tap(L->GME_VIS_BTNARR[kArrowRight]);
    frames(1);
  }
  void goLeft() {
    tap(L->GME_VIS_BTNARR[kArrowLeft]);
    frames(1);
  }
  void down() {
    tap(L->GME_VIS_BTNARR[kArrowDown]);
    frames(1);
  }
  // Opens zoom spot n of scene k; its content's first script runs at the next step.
  void open(int k, int n) {
    tap(spot(k, n));
    frames(1);
  }
  // Takes a pickup lying in a holder and lets its fly-in end.
  void take(const ClipRef& holder, const std::string& pickup) {
    ASSERT_TRUE(holder);
    tap(holder->child(pickup));
    frames(20);
  }
  void take(int k, int item) { take(scene(k), "obj" + std::to_string(item) + "_0"); }
  // An icon stands on slot p of the bar.
  bool onSlot(int item, int p) const {
    const ClipRef ic = icon(item);
    const ClipRef slot = at("PAN_MC.CONT_MC.nn" + std::to_string(p));
    return ic && slot && ic->x() == slot->x() && ic->y() == slot->y();
  }
  bool inputOpen() const { return stage->root()->inputEnabled(); }
  bool flag(int n) const { return isFlagSet(*L, n); }

  std::unique_ptr<Stage> stage;
  std::unique_ptr<TestLevelGame> game;
  TestLevel* L = nullptr;
};

}  // namespace morvane
