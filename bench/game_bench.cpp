// The game's own art: loading it, and one frame step and one drawing of level 1's first room as
// a player sees it. The art is found in $MORVANE_ASSETS, else in the source tree's assets/.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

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

// Times `load` (which returns an ArtLoadResult) and counts the clips it read.
template <class Load>
void timeLoading(benchmark::State& state, const Load& load) {
  std::size_t symbols = 0;
  for (auto _ : state) {
    const ArtLoadResult r = load();
    if (!r.library) {
      state.SkipWithError(r.error.c_str());
      return;
    }
    symbols = r.library->symbols.size();
  }
  state.counters["symbols"] = static_cast<double>(symbols);
}

// The art read at start: the shell's (the levels come as parts).
void BM_LoadGameArt(benchmark::State& state) {
  timeLoading(state, [] { return loadArtLibrary(gameArtPath()); });
}
BENCHMARK(BM_LoadGameArt)->Unit(benchmark::kMillisecond);

// A level's part, read when the level is entered (arg: the level).
void BM_LoadLevelArt(benchmark::State& state) {
  const ArtLoadResult start = loadArtLibrary(gameArtPath());
  if (!start.library) {
    state.SkipWithError(start.error.c_str());
    return;
  }
  const std::string part = "level" + std::to_string(state.range(0));
  timeLoading(state, [&] { return loadArtPart(*start.library, part); });
}
BENCHMARK(BM_LoadLevelArt)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

// Everything at once, as the tests check it.
void BM_LoadWholeArt(benchmark::State& state) {
  timeLoading(state, [] { return loadWholeArt(gameArtPath()); });
}
BENCHMARK(BM_LoadWholeArt)->Unit(benchmark::kMillisecond);

std::unique_ptr<drive::Driver> levelRoom(int level, int rightTaps, std::string& error);

// The game driven from launch to scene "a1" of level 1, without adverts; null with a message
// when the art or the way there has changed.
std::unique_ptr<drive::Driver> levelOneRoom(std::string& error) { return levelRoom(1, 0, error); }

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

namespace {

// The game driven to the first room of level `level` (1 to 3; 2 and 3 through their unlock
// dialogs), then `rightTaps` taps on the right arrow; null with a message when the way changed.
std::unique_ptr<drive::Driver> levelRoom(int level, int rightTaps, std::string& error) {
  const ArtLoadResult art = loadArtLibrary(gameArtPath());
  if (!art.library) {
    error = art.error;
    return nullptr;
  }
  drive::DriverOptions options;
  options.ads = "none";
  auto driver = std::make_unique<drive::Driver>(options, art.library, std::make_unique<MemoryStoreProvider>());
  driver->start(drive::startDrivenGame);
  const std::string l = std::to_string(level), game = "StartGameMc.MainGameMc" + l;
  std::vector<std::string> lines;
  if (level == 1)
    lines = {"frames 2", "wait 6000", "tap play_btn", "wait 500", "tap next_btns", "wait 1000", "tap L1", "frames 1",
             "wait 1900", "tap " + game + ".Play_level", "wait 2000"};
  else
    lines = {"wait 4800", "tap play_btn", "tap next_btns", "tap L" + l, "tap level_ad.levelYes", "wait 1100",
             "tap L" + l, "wait 2500", "tap " + game + ".Play_level", "frames 2"};
  lines.push_back("expect get " + game + " label \"a1\"");
  for (int i = 0; i < rightTaps; ++i) {
    lines.push_back("tap " + game + ".RightBtn");
    lines.push_back("frames 2");
  }
  std::ostringstream out;
  for (const std::string& line : lines)
    if (!driver->execute(line, out, error)) {
      error = line + ": " + error;
      return nullptr;
    }
  return driver;
}

// Each level's four rooms (args: level, right taps), drawn frame after frame with the pictures
// kept of what the game cannot change, and (Plain) without them: the same pixels either way.
void drawRoom(benchmark::State& state, bool keep) {
  std::string error;
  const auto driver = levelRoom(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), error);
  if (!driver) {
    state.SkipWithError(error.c_str());
    return;
  }
  const Stage& stage = *driver->context().stage;
  Renderer renderer(stage.width(), stage.height());
  renderer.setKeepStatics(keep);
  for (auto _ : state) {
    renderer.draw(stage);
    benchmark::DoNotOptimize(renderer.pixels());
  }
  state.counters["kept"] = static_cast<double>(renderer.keptStatics());
}

void BM_DrawLevelRoom(benchmark::State& state) { drawRoom(state, true); }
void BM_DrawLevelRoomPlain(benchmark::State& state) { drawRoom(state, false); }
BENCHMARK(BM_DrawLevelRoom)->ArgsProduct({{1, 2, 3}, {0, 1, 2, 3}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawLevelRoomPlain)->ArgsProduct({{1, 2, 3}, {0, 1, 2, 3}})->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The game driven to the first room of level state.range(0); null, with the benchmark skipped and
// the reason given, when the way there has changed.
std::unique_ptr<drive::Driver> firstRoomOrSkip(benchmark::State& state) {
  std::string error;
  auto driver = levelRoom(static_cast<int>(state.range(0)), 0, error);
  if (!driver) state.SkipWithError(error.c_str());
  return driver;
}

// The first draw of each level's first room by a renderer that has kept nothing (every shadow,
// gradient and texture fill, picture and text made afresh), as on entering the level.
void BM_DrawLevelRoomFirstFrame(benchmark::State& state) {
  const auto driver = firstRoomOrSkip(state);
  if (!driver) return;
  const Stage& stage = *driver->context().stage;
  for (auto _ : state) {
    Renderer renderer(stage.width(), stage.height());
    renderer.drawChanges(stage);
    benchmark::DoNotOptimize(renderer.pixels());
  }
}
BENCHMARK(BM_DrawLevelRoomFirstFrame)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

// The second whole draw of each level's first room: the one that makes the kept pictures (the
// first made the shadows, fills and texts it reuses).
void BM_DrawLevelRoomKeepingFrame(benchmark::State& state) {
  const auto driver = firstRoomOrSkip(state);
  if (!driver) return;
  const Stage& stage = *driver->context().stage;
  for (auto _ : state) {
    state.PauseTiming();
    Renderer renderer(stage.width(), stage.height());
    renderer.draw(stage);
    state.ResumeTiming();
    renderer.draw(stage);
    benchmark::DoNotOptimize(renderer.pixels());
  }
}
BENCHMARK(BM_DrawLevelRoomKeepingFrame)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

}  // namespace
