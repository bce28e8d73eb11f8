// Cost of one frame step while an item is dragged over a full room: level 1's first scene on the
// game's own art, six items in the bar and item 1 under the finger, the finger moving each step so
// that the per-frame drag handler always has distance to cover. The second benchmark draws the
// frame after each step as the desktop window does; the idle step is the same room with no drag.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "levels/level1/level1.h"
#include "platform/app_services.h"
#include "platform/art_loader.h"
#include "platform/headless/fake_network.h"
#include "platform/headless/fakes.h"
#include "platform/headless/memory_store.h"
#include "platform/render/renderer.h"
#include "platform/sim_ads.h"

namespace {

using namespace morvane;

// The shell as a level sees it, doing nothing: the room is all that is measured.
class QuietHost final : public LevelHost {
 public:
  QuietHost(Stage& stage, AppServices& services) : stage_(stage), services_(services) {}
  ShellFlags& shellFlags() override { return flags_; }
  Stage& hostStage() override { return stage_; }
  AppServices& hostServices() override { return services_; }
  void playSound(std::string_view) override {}
  void stopAllSounds() override {}
  void rateBtnFun(const PointerEvent&) override {}
  void preloadInterstitialAd() override {}
  void destroyAd() override {}
  void banner_new() override {}
  void HINT_CHECK_FUN() override {}
  void Level_next() override {}
  void soundFun_new() override {}
  ClipRef levelEndClip() override { return nullptr; }
  void dropLevel() override {}
  void exitApp() override {}

 private:
  ShellFlags flags_;
  Stage& stage_;
  AppServices& services_;
};

std::shared_ptr<const ArtLibrary> gameArt() {
  static const std::shared_ptr<const ArtLibrary> lib =
      loadWholeArt(std::string(MORVANE_ASSETS) + "/art/game.json").library;
  return lib;
}

Point centre(const Clip& c) {
  const Rect b = c.stageBounds();
  return {b.x + b.w / 2, b.y + b.h / 2};
}

// Level 1 in play on scene 1 with items in the bar; dragging() presses item 1's icon.
struct Room {
  MemoryLog log;
  FakeSound sound;
  FakeBrowser browser;
  FakeLifecycle lifecycle;
  FakeNetworkInfo network;
  MemoryStoreProvider stores;
  std::unique_ptr<Stage> stage;
  std::unique_ptr<SimulatedAdNetwork> ads;
  std::unique_ptr<AppServices> services;
  std::unique_ptr<QuietHost> host;
  ClipRef levelClip;
  std::unique_ptr<Level1> level;

  // Empty on success, else what went wrong.
  std::string start() {
    if (!gameArt()) return "the game's art does not load";
    stage = std::make_unique<Stage>(gameArt());
    ads = std::make_unique<SimulatedAdNetwork>(*stage, AdMode::None);
    services = std::make_unique<AppServices>(AppServices{log, sound, stores, browser, lifecycle, network, *ads});
    host = std::make_unique<QuietHost>(*stage, *services);
    levelClip = stage->create("MainGameMc1");
    if (!levelClip) return "no MainGameMc1 in the art";
    stage->root()->addChild(levelClip);
    level = std::make_unique<Level1>(levelClip, *host);
    stage->stepFrame();
    const ClipRef play = levelClip->find("Play_level");
    if (!play) return "no Play_level button";
    tap(centre(*play));
    stage->stepFrame();
    stage->stepFrame();
    if (levelClip->currentLabel() != "a1") return "new game did not enter scene 1";
    // Six items in the bar, item 1 on the top slot.
    for (const int item : {13, 8, 7, 6, 5, 1}) {
      level->OBJECTTAKE_ARR[static_cast<std::size_t>(item)][1] = 1;
      level->GME_ARRAY.insert(level->GME_ARRAY.begin(), item);
    }
    level->OBJ_ARRANGE_FUN();
    stage->stepFrame();
    return {};
  }

  std::string drag() {
    const ClipRef icon = levelClip->find("PAN_MC.CONT_MC.md1");
    if (!icon) return "no icon md1";
    stage->pointerDown(centre(*icon));
    if (!level->PAN_PRESSED) return "pressing md1 did not start a drag";
    return {};
  }

  void tap(Point p) {
    stage->pointerDown(p);
    stage->pointerUp(p);
  }

  // The finger's next position: round the middle of the room, well inside the stage.
  void moveFinger(std::int64_t i) {
    const double a = static_cast<double>(i) * 0.3;
    stage->pointerMove({340 + 200 * std::cos(a), 230 + 140 * std::sin(a)});
  }

  ~Room() {
    level.reset();
    host.reset();
    levelClip.reset();
    ads.reset();
    stage.reset();
  }
};

void BM_DragFrameStep(benchmark::State& state) {
  Room room;
  if (std::string e = room.start(); !e.empty()) return state.SkipWithError(e.c_str());
  if (std::string e = room.drag(); !e.empty()) return state.SkipWithError(e.c_str());
  std::int64_t i = 0;
  for (auto _ : state) {
    room.moveFinger(++i);
    room.stage->stepFrame();
  }
  if (!room.level->PAN_PRESSED) state.SkipWithError("the drag ended during the run");
}
BENCHMARK(BM_DragFrameStep);

void BM_DragFrameStepAndDraw(benchmark::State& state) {
  Room room;
  if (std::string e = room.start(); !e.empty()) return state.SkipWithError(e.c_str());
  if (std::string e = room.drag(); !e.empty()) return state.SkipWithError(e.c_str());
  Renderer renderer(room.stage->width(), room.stage->height());
  std::int64_t i = 0, draws = 0;
  for (auto _ : state) {
    room.moveFinger(++i);
    room.stage->stepFrame();
    // The window draws only a changed stage; during a drag that is every step.
    if (room.stage->dirty()) {
      renderer.draw(*room.stage);
      room.stage->clearDirty();
      ++draws;
    }
  }
  if (!room.level->PAN_PRESSED) state.SkipWithError("the drag ended during the run");
  state.counters["drawn"] = benchmark::Counter(static_cast<double>(draws) / static_cast<double>(i));
}
BENCHMARK(BM_DragFrameStepAndDraw);

// The same room with nothing under the finger, for comparison.
void BM_IdleFrameStep(benchmark::State& state) {
  Room room;
  if (std::string e = room.start(); !e.empty()) return state.SkipWithError(e.c_str());
  for (auto _ : state) room.stage->stepFrame();
}
BENCHMARK(BM_IdleFrameStep);

}  // namespace
