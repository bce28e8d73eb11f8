// The loader screen as the window draws it: its first draw on a renderer that has kept nothing
// yet (every shadow blurred, every gradient, texture and picture made afresh, every text
// measured), and each redraw while its bar fills. The game's own art, started as the window
// starts it; found in $MORVANE_ASSETS, else in the source tree's assets/.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/driver/driver.h"
#include "app/driven_game.h"
#include "platform/art_loader.h"
#include "platform/headless/memory_store.h"
#include "platform/render/renderer.h"

namespace {

using namespace morvane;

std::shared_ptr<const ArtLibrary> gameArt(benchmark::State& state) {
  const char* dir = std::getenv("MORVANE_ASSETS");
  const ArtLoadResult r = loadArtLibrary(std::string(dir && *dir ? dir : MORVANE_ASSETS) + "/art/game.json");
  if (!r.library) state.SkipWithError(r.error.c_str());
  return r.library;
}

// The game just started on `art`, its stage as the window's first draw finds it.
std::unique_ptr<drive::Driver> startedGame(const std::shared_ptr<const ArtLibrary>& art) {
  drive::DriverOptions options;
  options.ads = "none";
  auto driver = std::make_unique<drive::Driver>(options, art, std::make_unique<MemoryStoreProvider>());
  driver->start(drive::startDrivenGame);
  return driver;
}

// One draw on a new renderer, as the window's first: the stage's boxes noted and the whole
// image drawn. Run it alone (--benchmark_filter) for the process's very first text too.
void BM_DrawLoaderFirstFrame(benchmark::State& state) {
  const auto art = gameArt(state);
  if (!art) return;
  const auto driver = startedGame(art);
  const Stage& stage = *driver->context().stage;
  for (auto _ : state) {
    Renderer renderer(stage.width(), stage.height());
    renderer.drawChanges(stage);
    benchmark::DoNotOptimize(renderer.pixels());
  }
}
BENCHMARK(BM_DrawLoaderFirstFrame)->Unit(benchmark::kMillisecond);

// The window's draws while the loader's bar fills: a frame step, then what changed redrawn, the
// draw alone timed. The game starts again after 60 steps, so every draw is one of the bar's.
void BM_DrawLoaderBar(benchmark::State& state) {
  const auto art = gameArt(state);
  if (!art) return;
  std::unique_ptr<drive::Driver> driver;
  std::unique_ptr<Renderer> renderer;
  std::uint64_t draws = 0;
  for (auto _ : state) {
    if (!driver || driver->context().stage->frameCount() >= 60) {
      driver = startedGame(art);
      Stage& stage = *driver->context().stage;
      renderer = std::make_unique<Renderer>(stage.width(), stage.height());
      renderer->drawChanges(stage);
      stage.clearDirty();
    }
    Stage& stage = *driver->context().stage;
    do stage.advance(1000 / stage.fps());
    while (!stage.dirty() && stage.frameCount() < 60);
    const auto start = std::chrono::steady_clock::now();
    renderer->drawChanges(stage);
    benchmark::DoNotOptimize(renderer->pixels());
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    stage.clearDirty();
    ++draws;
  }
  state.counters["draws"] = static_cast<double>(draws);
}
BENCHMARK(BM_DrawLoaderBar)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
