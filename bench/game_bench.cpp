// The game's own art: loading it, and one frame step and one drawing of level 1's first room as
// a player sees it. The art is found in $MORVANE_ASSETS, else in the source tree's assets/.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "app/driver/driver.h"
#include "app/driven_game.h"
#include "platform/art_loader.h"
#include "platform/headless/memory_store.h"
#include "platform/render/renderer.h"

namespace {

using namespace morvane;

std::string gameArtPath() {
  const char* dir = std::getenv("MORVANE_ASSETS");
  return std::string(dir && *dir ? dir : MORVANE_ASSETS) + "/art/game.json";
}

void BM_LoadGameArt(benchmark::State& state) {
  std::size_t symbols = 0;
  for (auto _ : state) {
    const ArtLoadResult r = loadArtLibrary(gameArtPath());
    if (!r.library) {
      state.SkipWithError(r.error.c_str());
      return;
    }
    symbols = r.library->symbols.size();
  }
  state.counters["symbols"] = static_cast<double>(symbols);
}
BENCHMARK(BM_LoadGameArt)->Unit(benchmark::kMillisecond);

// The game driven from launch to scene "a1" of level 1, without adverts; null with a message
// when the art or the way there has changed.
std::unique_ptr<drive::Driver> levelOneRoom(std::string& error) {
  const ArtLoadResult art = loadArtLibrary(gameArtPath());
  if (!art.library) {
    error = art.error;
    return nullptr;
  }
  drive::DriverOptions options;
  options.ads = "none";
  auto driver = std::make_unique<drive::Driver>(options, art.library, std::make_unique<MemoryStoreProvider>());
  driver->start(drive::startDrivenGame);
  std::ostringstream out;
  for (const char* line : {"frames 2", "wait 6000", "tap play_btn", "wait 500", "tap next_btns", "wait 1000",
                           "tap L1", "frames 1", "wait 1900", "tap StartGameMc.MainGameMc1.Play_level",
                           "wait 2000", "expect get StartGameMc.MainGameMc1 label \"a1\""})
    if (!driver->execute(line, out, error)) {
      error = std::string(line) + ": " + error;
      return nullptr;
    }
  return driver;
}

void BM_GameFrameStep(benchmark::State& state) {
  std::string error;
  const auto driver = levelOneRoom(error);
  if (!driver) {
    state.SkipWithError(error.c_str());
    return;
  }
  Stage& stage = *driver->context().stage;
  for (auto _ : state) stage.stepFrame();
}
// 3000 steps are 100 s of play: the level's countdown (480 s) does not run out meanwhile.
BENCHMARK(BM_GameFrameStep)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// Draws level 1's room after `rightTaps` taps on the right arrow, frame after frame.
void drawLevelOneRoom(benchmark::State& state, int rightTaps) {
  std::string error;
  const auto driver = levelOneRoom(error);
  if (!driver) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::ostringstream out;
  for (int i = 0; i < rightTaps; ++i)
    for (const char* line : {"tap StartGameMc.MainGameMc1.RightBtn", "frames 2"})
      if (!driver->execute(line, out, error)) {
        state.SkipWithError(error.c_str());
        return;
      }
  const Stage& stage = *driver->context().stage;
  Renderer renderer(stage.width(), stage.height());
  for (auto _ : state) {
    renderer.draw(stage);
    benchmark::DoNotOptimize(renderer.pixels());
  }
  state.counters["pixels"] = static_cast<double>(stage.width()) * stage.height();
}

void BM_DrawGameStage(benchmark::State& state) { drawLevelOneRoom(state, 0); }
BENCHMARK(BM_DrawGameStage)->Unit(benchmark::kMillisecond);

// Each of level 1's four rooms (the first, then one, two and three taps on the right arrow), to
// find the busiest: its frame has to stay under 4 ms.
void BM_DrawLevelOneRoom(benchmark::State& state) { drawLevelOneRoom(state, static_cast<int>(state.range(0))); }
BENCHMARK(BM_DrawLevelOneRoom)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
