// morvane-floor: the least a program can do to show the game's opening scene, the floor the
// game is measured against (docs/performance.md). A bare SDL2 window surface (no OpenGL) and
// Cairo drawing straight into its pixels: a shaded backdrop, a door, a title and a loader bar
// that fills over 60 frame steps at 30 a second, then a still screen. Only the bar is drawn again
// and presented while it fills; then the program sleeps in SDL_WaitEventTimeout until the end.
//
//   morvane-floor [--frames N] [--timing]    (N frame steps of time, default 600)
#include <SDL.h>
#include <cairo.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kWidth = 800, kHeight = 480, kFps = 30, kBarFrames = 60;
constexpr int kBarX = 200, kBarY = 380, kBarW = 400, kBarH = 24;

double cpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec * 1000.0 + u.ru_utime.tv_usec / 1000.0 + u.ru_stime.tv_sec * 1000.0 +
         u.ru_stime.tv_usec / 1000.0;
}

void drawScene(cairo_t* cr) {
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kHeight);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.16, 0.13, 0.22);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.05, 0.04, 0.08);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  cairo_rectangle(cr, 340, 170, 120, 190);  // the door
  cairo_set_source_rgb(cr, 0.35, 0.22, 0.12);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.75, 0.6, 0.3);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 56);
  cairo_move_to(cr, 250, 110);
  cairo_set_source_rgb(cr, 0.95, 0.85, 0.55);
  cairo_show_text(cr, "MORVANE");
}

void drawBar(cairo_t* cr, int frame) {
  cairo_rectangle(cr, kBarX - 2, kBarY - 2, kBarW + 4, kBarH + 4);
  cairo_set_source_rgb(cr, 0.1, 0.08, 0.12);
  cairo_fill(cr);
  const double done = frame >= kBarFrames ? 1.0 : static_cast<double>(frame) / kBarFrames;
  cairo_rectangle(cr, kBarX, kBarY, kBarW * done, kBarH);
  cairo_set_source_rgb(cr, 0.9, 0.7, 0.25);
  cairo_fill(cr);
}

}  // namespace

int main(int argc, char** argv) {
  const auto start = std::chrono::steady_clock::now();
  long frames = 600;
  bool timing = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atol(argv[++i]);
    else if (!std::strcmp(argv[i], "--timing")) timing = true;
    else {
      std::fprintf(stderr, "usage: morvane-floor [--frames N] [--timing]\n");
      return 2;
    }
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "morvane-floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0);
  SDL_Surface* target = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!target || target->format->format != SDL_PIXELFORMAT_RGB888) {
    std::fprintf(stderr, "morvane-floor: no 32-bit window surface\n");
    return 1;
  }
  // Cairo draws into the window surface's own pixels: nothing is copied.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(static_cast<unsigned char*>(target->pixels),
                                                                 CAIRO_FORMAT_RGB24, target->w, target->h, target->pitch);
  cairo_t* cr = cairo_create(surface);
  drawScene(cr);
  drawBar(cr, 0);
  cairo_surface_flush(surface);
  SDL_UpdateWindowSurface(window);
  if (timing)
    std::fprintf(stderr, "timing: first frame %.1f ms after start\n",
                 std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());

  const double cpuBefore = cpuMs();
  const Uint64 t0 = SDL_GetTicks64();
  long frame = 0, wakeups = 0, draws = 0;
  double lastDrawCpu = cpuBefore;
  Uint64 lastDrawAt = t0;
  bool quit = false;
  while (!quit && frame < frames) {
    // The bar moves each frame step while it fills; after that only the end is due.
    const long next = frame < kBarFrames ? frame + 1 : frames;
    const Sint64 due = static_cast<Sint64>(next * 1000 / kFps) - static_cast<Sint64>(SDL_GetTicks64() - t0);
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, static_cast<int>(due > 0 ? due : 0)) && e.type == SDL_QUIT) quit = true;
    ++wakeups;
    // Frame steps due by now: step k is due at floor(k * 1000 / fps) ms, as in the game.
    const long now = static_cast<long>(((SDL_GetTicks64() - t0 + 1) * kFps - 1) / 1000);
    if (now <= frame) continue;
    const bool barMoves = frame < kBarFrames;
    frame = now < frames ? now : frames;
    if (barMoves) {
      drawBar(cr, static_cast<int>(frame));
      cairo_surface_flush(surface);
      SDL_Rect bar{kBarX - 2, kBarY - 2, kBarW + 4, kBarH + 4};
      SDL_UpdateWindowSurfaceRects(window, &bar, 1);
      ++draws;
      lastDrawCpu = cpuMs();
      lastDrawAt = SDL_GetTicks64();
    }
  }
  const double loopMs = static_cast<double>(SDL_GetTicks64() - t0), loopCpu = cpuMs() - cpuBefore;
  if (timing)
    std::fprintf(stderr,
                 "timing: %.0f ms in the loop, %ld frame steps, %ld wake-ups, %ld draws\n"
                 "timing: processor %.1f ms in the loop (%.1f ms in all), %.2f ms per draw, %.2f%% of one core\n",
                 loopMs, frame, wakeups, draws, loopCpu, cpuMs(), draws ? loopCpu / draws : 0.0,
                 100.0 * loopCpu / (loopMs > 1 ? loopMs : 1));
  if (timing) {
    const double stillMs = static_cast<double>(SDL_GetTicks64() - lastDrawAt), stillCpu = cpuMs() - lastDrawCpu;
    std::fprintf(stderr, "timing: after the last draw %.0f ms, processor %.1f ms: %.3f%% of one core\n", stillMs,
                 stillCpu, 100.0 * stillCpu / (stillMs > 1 ? stillMs : 1));
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
