// The rig shared by the levels' play tests: a real level started on the real art (game.json) on
// a headless device, with a finger that taps, drags and reads the level's tables as a player's
// moves would leave them. The state before each rule is written into the tables directly.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/art_loader.h"
#include "platform/headless/device.h"
#include "tests/rig_names.h"
#include "tests/test_level/test_level.h"

namespace morvane {

// The middle of a clip's box on the stage.
inline Point centreOf(const ClipRef& c) {
  const Rect b = c->stageBounds();
  return {b.x + b.w / 2, b.y + b.h / 2};
}

// A finger pressed at `from`, moved there to `to` over eight frames, and let go.
inline void dragAlong(Stage& stage, const Point& from, const Point& to) {
  stage.pointerDown(from);
  for (int i = 1; i <= 8; ++i) {
    stage.pointerMove({from.x + (to.x - from.x) * i / 8, from.y + (to.y - from.y) * i / 8});
    stage.stepFrame();
  }
  stage.stepFrame();
  stage.pointerUp(to);
}

// Level N (its controller LevelT, its clip "MainGameMcN") from its play page; SceneOf gives the
// scene that holds zoom spot n.
template <class LevelT, int Number, int (*SceneOf)(int)>
class LevelRig : public ::testing::Test, public HeadlessDevice {
 protected:
  static std::shared_ptr<const ArtLibrary> library() {
    static const std::shared_ptr<const ArtLibrary> lib = [] {
      ArtLoadResult r = loadWholeArt(std::string(MORVANE_ASSETS) + "/art/game.json");
      EXPECT_TRUE(r.library) << r.error;
      return r.library;
    }();
    return lib;
  }

  void SetUp() override {
    ASSERT_TRUE(library());
    stage = std::make_unique<Stage>(library());
    ads = std::make_unique<SimulatedAdNetwork>(*stage, AdMode::None);
    services = std::make_unique<AppServices>(AppServices{log, sound, stores, browser, lifecycle, network, *ads});
    host = std::make_unique<FakeLevelHost>(*stage, *services);
    build();
    tap(at("Play_level"));
    frames(2);
    ASSERT_EQ(levelClip->currentLabel(), "a1");
  }

  void TearDown() override {
    L.reset();
    host.reset();
    levelClip.reset();
    ads.reset();
    stage.reset();
  }

  // A fresh level clip and controller on the same device (and so the same save store).
  void build() {
    L.reset();
    if (levelClip) stage->root()->removeChild(*levelClip);
    levelClip = stage->create(named("MainGameMc", Number));
    ASSERT_TRUE(levelClip);
    stage->root()->addChild(levelClip);
    L = std::make_unique<LevelT>(levelClip, *host);
    frames(1);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) stage->stepFrame();
  }
  ClipRef at(std::string_view path) const { return levelClip->find(path); }
  static int sceneOf(int n) { return SceneOf(n); }
  ClipRef spot(int n) const { return at(named("Clip", sceneOf(n)) + ".m" + std::to_string(n)); }
  ClipRef content(int n) const {
    const ClipRef s = spot(n);
    return s ? s->child(named("m", n, "_1")) : nullptr;
  }
  ClipRef control(int n, const std::string& name) const {
    const ClipRef c = content(n);
    return c ? c->child(name) : nullptr;
  }
  ClipRef icon(int item) const { return at("PAN_MC.CONT_MC.md" + std::to_string(item)); }
  static Point centre(const ClipRef& c) { return centreOf(c); }
  void tap(const ClipRef& c) {
    ASSERT_TRUE(c);
    const Point p = centre(c);
    stage->pointerDown(p);
    stage->pointerUp(p);
  }
  // Taps a point where the clip itself (or one of its children) draws: the centre of its box
  // may fall between two of its shapes.
  void tapInside(const ClipRef& c) {
    ASSERT_TRUE(c);
    const Rect b = c->stageBounds();
    for (int i = 0; i <= 64; ++i) {
      const Point p{b.x + b.w * ((i % 8) + 0.5) / 8, b.y + b.h * ((i / 8) + 0.5) / 8};
      for (Clip* h = stage->hitTest(p); h; h = h->parent()) {
        if (h != c.get()) continue;
        stage->pointerDown(p);
        stage->pointerUp(p);
        return;
      }
    }
    ADD_FAILURE() << "no point of " << c->name() << " takes a tap";
  }
  // Drags an item's icon to a point (the hit area of a drop target), as a finger would.
  void dragTo(int item, const Point& to) { dragAlong(*stage, centre(icon(item)), to); }
  // Drags an item's icon onto a target's hit area (or its middle, where it has none).
  void drag(int item, const ClipRef& target) {
    ASSERT_TRUE(target);
    const ClipRef hit = target->child("hitMc");
    dragTo(item, centre(hit ? hit : target));
  }
  // Scene k, entered as an arrow would (its entry script sets its spots up).
  void enterScene(int k) {
    levelClip->gotoAndStop(named("a", k));
    frames(2);
  }
  void down() {
    tap(L->GME_VIS_BTNARR[kArrowDown]);
    frames(2);
  }
  // An item the player holds: taken and in the bar, newest first.
  void give(int item) {
    L->OBJECTTAKE_ARR[static_cast<std::size_t>(item)][1] = 1;
    L->GME_ARRAY.insert(L->GME_ARRAY.begin(), item);
    L->OBJ_ARRANGE_FUN();
  }
  void raise(const std::vector<int>& flags) {
    for (const int f : flags) L->HIT_ID_ARR[static_cast<std::size_t>(f)] = 1;
  }
  bool inBar(int item) const { return std::count(L->GME_ARRAY.begin(), L->GME_ARRAY.end(), item) == 1; }
  bool flag(int n) const { return isFlagSet(*L, n); }
  bool locked() const { return !stage->root()->inputEnabled(); }

  std::unique_ptr<Stage> stage;
  std::unique_ptr<SimulatedAdNetwork> ads;
  std::unique_ptr<AppServices> services;
  std::unique_ptr<FakeLevelHost> host;
  ClipRef levelClip;
  std::unique_ptr<LevelT> L;
};

}  // namespace morvane
