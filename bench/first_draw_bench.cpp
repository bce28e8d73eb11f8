// The loader screen as the window draws it: its first draw on a renderer that has kept nothing
// yet (every shadow blurred, every gradient, texture and picture made afresh, every text
// measured), and each redraw while its bar fills. The game's own art, started as the window
// starts it; found in $MORVANE_ASSETS, else in the source tree's assets/.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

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

// The loader's two shadow masks as its first draw blurs them: a panel (a rounded box, blur 10)
// and a title (large letters, blur 6), each with the blur's reach around it.
void BM_BlurLoaderShadows(benchmark::State& state) {
  struct Mask {
    std::vector<unsigned char> bytes;
    int w, h, stride;
    double sigma;
  };
  const auto made = [](int w, int h, double sigma, auto&& draw) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* cr = cairo_create(s);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* px = cairo_image_surface_get_data(s);
    Mask m{std::vector<unsigned char>(px, px + static_cast<std::ptrdiff_t>(stride) * h), w, h, stride, sigma};
    cairo_surface_destroy(s);
    return m;
  };
  const Mask panel = made(458, 338, 5, [](cairo_t* cr) {
    const double l = 17, t = 17, r = 441, b = 321, k = 18;
    cairo_new_sub_path(cr);
    cairo_arc(cr, r - k, t + k, k, -M_PI / 2, 0);
    cairo_arc(cr, r - k, b - k, k, 0, M_PI / 2);
    cairo_arc(cr, l + k, b - k, k, M_PI / 2, M_PI);
    cairo_arc(cr, l + k, t + k, k, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    cairo_fill(cr);
  });
  const Mask title = made(398, 206, 3, [](cairo_t* cr) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 64);
    cairo_move_to(cr, 40, 130);
    cairo_show_text(cr, "MORVANE");
  });
  std::vector<unsigned char> work;
  for (auto _ : state) {
    for (const Mask* m : {&panel, &title}) {
      work = m->bytes;
      blurAlpha(work.data(), m->w, m->h, m->stride, m->sigma);
      benchmark::DoNotOptimize(work.data());
    }
  }
}
BENCHMARK(BM_BlurLoaderShadows)->Unit(benchmark::kMicrosecond);

}  // namespace
