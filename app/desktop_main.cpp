// morvane: the game in a desktop window, on the desktop's services (SDL2 window, sound and
// lifecycle, the system browser, stores in the user's data folder, the machine's network). The
// ad service is the build's (MORVANE_ADS); --art runs the game on another art file.
//
//   morvane [--art FILE] [--size WxH] [--screenshot FILE [--frames N]] [--timing]
//
// The frame rate is fixed (30 per second). --screenshot runs N frame steps (default 30) in the
// window, writes the stage image as PNG and exits. --timing writes to stderr the time from the
// start to the first image in the window and, at exit, the loop's counts and processor time.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/game_setup.h"
#include "build_settings.h"
#include "platform/art_loader.h"
#include "platform/desktop/desktop_window.h"
#include "platform/desktop/sdl_browser.h"
#include "platform/desktop/sdl_lifecycle.h"
#include "platform/desktop/sdl_sound.h"
#include "platform/desktop/stderr_log.h"
#include "platform/file_store.h"
#include "platform/linux_network.h"
#include "platform/render/renderer.h"
#include "platform/stage.h"

namespace {

using namespace morvane;
using Clock = std::chrono::steady_clock;

struct Options {
  std::string art = defaultArtPath();
  int width = 800, height = 480;
  std::string screenshot;  // empty: run until the window closes
  int frames = 30;
  bool timing = false;
};

constexpr const char* kUsage =
    "usage: morvane [--art FILE] [--size WxH] [--screenshot FILE [--frames N]] [--timing]\n";

// A whole number in [lo, hi], or nothing.
std::optional<int> number(std::string_view s, int lo, int hi) {
  if (s.empty() || s.size() > 9) return std::nullopt;
  int v = 0;
  for (const char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (v < lo || v > hi) return std::nullopt;
  return v;
}

// The command line as options; nothing (and a message on stderr) when it cannot be read.
std::optional<Options> parseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--timing") {
      o.timing = true;
    } else if (arg == "--art" && hasValue) {
      o.art = argv[++i];
    } else if (arg == "--screenshot" && hasValue) {
      o.screenshot = argv[++i];
    } else if (arg == "--frames" && hasValue) {
      const auto n = number(argv[++i], 1, 100000);
      if (!n) {
        std::fprintf(stderr, "morvane: --frames takes a number from 1 to 100000\n");
        return std::nullopt;
      }
      o.frames = *n;
    } else if (arg == "--size" && hasValue) {
      const std::string_view v = argv[++i];
      const auto x = v.find('x');
      const auto w = x == std::string_view::npos ? std::nullopt : number(v.substr(0, x), 1, 8192);
      const auto h = x == std::string_view::npos ? std::nullopt : number(v.substr(x + 1), 1, 8192);
      if (!w || !h) {
        std::fprintf(stderr, "morvane: --size takes WxH, for example 1200x720\n");
        return std::nullopt;
      }
      o.width = *w;
      o.height = *h;
    } else {
      std::fputs(kUsage, stderr);
      return std::nullopt;
    }
  }
  return o;
}

// Everything the desktop gives the game. Members are made in this order and end in reverse:
// the window (SDL video) outlives the services that use it.
struct DesktopServices {
  StderrLog log;
  std::unique_ptr<DesktopWindow> window;
  std::unique_ptr<SdlLifecycle> lifecycle;
  std::unique_ptr<SdlSound> sound;
  std::unique_ptr<SdlBrowser> browser;
  std::unique_ptr<LinuxNetworkInfo> network;
  std::unique_ptr<FileStoreProvider> stores;
};

// Opens the window and builds the services; nullptr (and the reason on stderr) on failure.
std::unique_ptr<DesktopServices> buildServices(const Options& o, const ArtLibrary& art) {
  auto s = std::make_unique<DesktopServices>();
  std::string error;
  s->window = DesktopWindow::open(o.width, o.height, error);
  if (!s->window) {
    std::fprintf(stderr, "morvane: %s\n", error.c_str());
    return nullptr;
  }
  s->lifecycle = std::make_unique<SdlLifecycle>();
  s->window->attach(*s->lifecycle);
  s->sound = std::make_unique<SdlSound>(art.sounds, art.baseDir, s->log);
  s->browser = std::make_unique<SdlBrowser>(s->log);
  s->network = std::make_unique<LinuxNetworkInfo>();
  s->stores = std::make_unique<FileStoreProvider>(defaultStoreFolder(), s->log);
  return s;
}

// Processor time of the whole process so far, user plus system, in milliseconds.
double cpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
  return ms(u.ru_utime) + ms(u.ru_stime);
}

// Runs the stage in the window until the app ends; returns the exit code.
int runApp(const Options& o, DesktopServices& s, std::shared_ptr<const ArtLibrary> art, Clock::time_point start) {
  Stage stage(art);
  stage.setWarningSink([&s](const std::string& line) { s.log.debug(line); });
  Renderer renderer(stage.width(), stage.height());
  // The build names its ad service; a name the game does not know means no service at all.
  const std::optional<AdMode> adMode = parseAdMode(settings::kAdService);
  if (!adMode) s.log.debug(std::string("unknown ad service \"") + settings::kAdService + "\": running without ads");
  // The game sets the lifecycle's handlers before the loop starts; it ends before the stage.
  const std::unique_ptr<RunningGame> game = startGame(stage, s.log, *s.sound, *s.stores, *s.browser, *s.lifecycle,
                                                      *s.network, adMode.value_or(AdMode::None));

  const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
  if (o.timing) {
    s.window->onFirstPresent([start, ms] {
      std::fprintf(stderr, "timing: first frame %.1f ms after start\n", ms(Clock::now() - start));
    });
  }
  std::function<void()> perIteration = [&s] { s.network->poll(); };
  if (!o.screenshot.empty()) {
    perIteration = [&s, &stage, frames = static_cast<std::uint64_t>(o.frames)] {
      s.network->poll();
      if (stage.frameCount() >= frames) s.lifecycle->exitApp();
    };
  }

  const double cpuBefore = cpuMs();
  const auto loopStart = Clock::now();
  const int code = s.window->run(stage, renderer, perIteration);
  const double loopCpu = cpuMs() - cpuBefore;

  if (o.timing) {
    const auto& st = s.window->stats();
    std::fprintf(stderr,
                 "timing: %.0f ms in the loop, %llu frame steps, %llu wake-ups, %llu draws, %llu presents\n"
                 "timing: processor %.1f ms in the loop (%.1f ms in all), %.2f ms per draw, %.2f%% of one core\n",
                 ms(Clock::now() - loopStart), static_cast<unsigned long long>(stage.frameCount()),
                 static_cast<unsigned long long>(st.iterations), static_cast<unsigned long long>(st.draws),
                 static_cast<unsigned long long>(st.presents), loopCpu, cpuMs(),
                 st.draws ? loopCpu / static_cast<double>(st.draws) : 0.0,
                 100.0 * loopCpu / std::max(1.0, ms(Clock::now() - loopStart)));
  }
  if (!o.screenshot.empty()) {
    if (stage.dirty()) renderer.draw(stage);
    if (!renderer.writePng(o.screenshot)) {
      std::fprintf(stderr, "morvane: cannot write %s\n", o.screenshot.c_str());
      return 1;
    }
  }
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  const auto start = Clock::now();
  const auto options = parseOptions(argc, argv);
  if (!options) return 2;
  ArtLoadResult art = loadArtLibrary(options->art);
  if (!art.library) {
    std::fprintf(stderr, "%s\n", art.error.c_str());
    return 1;
  }
  const auto services = buildServices(*options, *art.library);
  if (!services) return 1;
  return runApp(*options, *services, art.library, start);
}
