/*
 * Carries a stage program from its command line to its exit code in a desktop window. runDesktop
 * reads the options, loads the art, builds the services and hands over to runApp, which makes the
 * stage and renderer, starts the caller's content and runs the window's loop. Each step needs the
 * result of the one before, and a failure ends the run with a message on stderr. Polling the
 * network, stopping after a set number of frames and taking measurements share one callback that
 * the window's loop is given. The closing figures and the screenshot come after the loop returns.
 */
#include "app/desktop_run.h"

#include <sys/resource.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>

#include "build_settings.h"
#include "platform/art_loader.h"
#include "platform/data_folder.h"
#include "platform/render/renderer.h"

namespace morvane::desktop {

namespace {

using Clock = std::chrono::steady_clock;

// A whole number in [lo, hi], or nothing.
std::optional<int> number(std::string_view s, int lo, int hi) {
  // Nine digits at most keep the sum below 1,000,000,000, which fits an int, so the loop needs no
  // overflow test. Longer text is refused even when it only has leading zeros, as in "0000000030".
  if (s.empty() || s.size() > 9) return std::nullopt;
  int v = 0;
  for (const char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (v < lo || v > hi) return std::nullopt;
  return v;
}

void fail(std::string_view program, const std::string& message) {
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(), message.c_str());
}

// Opens the window and builds the services; nullptr (and the reason on stderr) on failure.
std::unique_ptr<Services> buildServices(std::string_view program, const Options& o, const ArtLibrary& art) {
  auto s = std::make_unique<Services>();
  std::string error;
  s->log.setVerbose(o.verbose);
  // Failing to open the window is the one thing tested here that gives up. A missing icon further
  // down only goes to the debug log and the build carries on.
  s->window = DesktopWindow::open(o.width, o.height, art.stageWidth, art.stageHeight, error);
  if (!s->window) {
    fail(program, error);
    return nullptr;
  }
  const std::string data = findDataFolder();
  if (!s->window->setIcon(data + "/icons/hicolor/64x64/apps/morvane.png"))
    s->log.debug("no window icon in " + data + "/icons");
  s->lifecycle = std::make_unique<SdlLifecycle>();
  s->window->attach(*s->lifecycle);
  s->sound = std::make_unique<SdlSound>(art.sounds, art.baseDir, s->log);
  s->browser = std::make_unique<SdlBrowser>(s->log, data, settings::kInstalledDataDir);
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

// When start-up reached each of its stages (--timing).
struct StartMarks {
  Clock::time_point start, art, services, game;
};

// Runs the stage in the window until the app ends; returns the exit code.
int runApp(std::string_view program, const Options& o, Services& s, std::shared_ptr<const ArtLibrary> art,
           const Starter& start, StartMarks marks) {
  Stage stage(art);
  stage.setWarningSink([&s](const std::string& line) { s.log.debug(line); });
  Renderer renderer(stage.width(), stage.height());
  // What runs on the stage ends before it (declared after it).
  const std::shared_ptr<void> running = start(stage, s);
  marks.game = Clock::now();

  const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
  if (o.timing) {
    // The marks and the helper are captured by copy, since the window keeps this callback and
    // calls it later from its loop. The total splits into four parts: art, window and services,
    // game, and the rest up to the first present.
    s.window->onFirstPresent([marks, ms] {
      const auto now = Clock::now();
      std::fprintf(stderr,
                   "timing: first frame %.1f ms after start (art %.1f, window and services %.1f, game %.1f, "
                   "first frame step and draw %.1f)\n",
                   ms(now - marks.start), ms(marks.art - marks.start), ms(marks.services - marks.art),
                   ms(marks.game - marks.services), ms(now - marks.game));
    });
  }
  std::function<void()> perIteration = [&s] { s.network->poll(); };
  // Three cases: --frames 90 with a screenshot gives 90, a screenshot alone gives 30, and neither
  // leaves this empty, so that no exit is requested here.
  const std::optional<int> frames = o.frames ? o.frames : o.screenshot.empty() ? std::nullopt : std::optional<int>(30);
  if (frames) {
    s.window->wakeAtFrame(static_cast<std::uint64_t>(*frames));
    // This replaces the callback above instead of adding to it, hence the second poll. The test
    // uses >= so that a count that has already passed the target still ends the run.
    perIteration = [&s, &stage, frames = static_cast<std::uint64_t>(*frames)] {
      s.network->poll();
      if (stage.frameCount() >= frames) s.lifecycle->exitApp();
    };
  }

  s.window->setFullRedraw(o.fullRedraw);
  s.window->setShowRedraw(o.showRedraw);
  // With --timing: the processor time and real time at the last draw, for the cost of what
  // follows it (the still screen at the end of a run).
  struct LastDraw {
    std::uint64_t draws = 0;
    double cpu = 0;
    Clock::time_point at;
  } last{0, cpuMs(), Clock::now()};
  if (o.timing) {
    // The earlier callback is moved into inner before the new one is assigned, so the measuring
    // wraps the polling and the frame limit, whichever was chosen. last is held by reference,
    // which works because run returns before it goes out of scope.
    perIteration = [&s, &last, inner = std::move(perIteration)] {
      // Only a changed draw count moves the mark, so it stays at the latest draw noticed; still
      // turns leave it alone and their time adds up behind it.
      if (const std::uint64_t d = s.window->stats().draws; d != last.draws) last = {d, cpuMs(), Clock::now()};
      inner();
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
    // If the last draw was noticed 4000 ms ago and 20 ms of processor time went by since, the line
    // shows 100 * 20 / 4000 = 0.5% of a core. The divisor is held at 1 ms or more so that an
    // interval near zero cannot blow up the result.
    const double stillMs = ms(Clock::now() - last.at), stillCpu = cpuMs() - last.cpu;
    std::fprintf(stderr, "timing: after the last draw %.0f ms, processor %.1f ms: %.3f%% of one core\n", stillMs,
                 stillCpu, 100.0 * stillCpu / std::max(1.0, stillMs));
  }
  if (!o.screenshot.empty()) {
    // The loop may end with changes not drawn yet, so a dirty stage is drawn once more to bring
    // the image up to date before it is written.
    if (stage.dirty()) renderer.draw(stage);
    if (!renderer.writePng(o.screenshot)) {
      fail(program, "cannot write " + o.screenshot);
      return 1;
    }
  }
  return code;
}

}  // namespace

std::optional<Options> parseOptions(std::string_view program, std::string defaultArt, int argc,
                                    const char* const* argv) {
  Options o;
  o.art = std::move(defaultArt);
  const auto usage = [&](std::FILE* to) {
    std::fprintf(to,
                 "usage: %.*s [--art FILE] [--size WxH] [--screenshot FILE] [--frames N] [--timing] [--verbose]\n"
                 "       %.*s [--full-redraw] [--show-redraw]\n"
                 "       %.*s --help | --version\n",
                 static_cast<int>(program.size()), program.data(), static_cast<int>(program.size()), program.data(),
                 static_cast<int>(program.size()), program.data());
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // An option that needs a value but stands last fails this test and falls through to the final
    // branch, which prints the usage and gives nothing.
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      usage(stdout);
      std::printf(
          "\nMorvane, a room-escape game: tap (click) to look closer and pick things up, drag items from\n"
          "the bar onto what they fit. Escape is the back key, F11 or Alt+Enter switches full screen.\n"
          "Progress is saved per level when you leave a level, switch away or close the window.\n\n"
          "  --art FILE         play on another art file\n"
          "  --size WxH         open the window at this size (default: the largest whole multiple\n"
          "                     of 800x480 that fits the screen)\n"
          "  --frames N         run N frame steps and exit\n"
          "  --screenshot FILE  then write the stage as PNG (after 30 frame steps without --frames)\n"
          "  --timing           write start-up and loop measurements to stderr\n"
          "  --verbose          write the game's debug lines to stderr\n"
          "  --full-redraw      draw the whole stage each time (not only what changed)\n"
          "  --show-redraw      outline on the window the boxes drawn again\n"
          "  --version          print the version and exit\n");
      o.exitNow = 0;
      return o;
    } else if (arg == "--version") {
      std::printf("%.*s %s\n", static_cast<int>(program.size()), program.data(), settings::kVersion);
      o.exitNow = 0;
      return o;
    } else if (arg == "--verbose") {
      o.verbose = true;
    } else if (arg == "--full-redraw") {
      o.fullRedraw = true;
    } else if (arg == "--show-redraw") {
      o.showRedraw = true;
    } else if (arg == "--timing") {
      o.timing = true;
    } else if (arg == "--art" && hasValue) {
      o.art = argv[++i];
    } else if (arg == "--screenshot" && hasValue) {
      o.screenshot = argv[++i];
    } else if (arg == "--frames" && hasValue) {
      const auto n = number(argv[++i], 1, 100000);
      if (!n) {
        fail(program, "--frames takes a number from 1 to 100000");
        return std::nullopt;
      }
      o.frames = *n;
    } else if (arg == "--size" && hasValue) {
      const std::string_view v = argv[++i];
      const auto x = v.find('x');
      // "1200x720" splits at the first x into 1200 and 720. With "12x3x4" the second part is
      // "3x4", which number refuses, so more than one x is an error too.
      const auto w = x == std::string_view::npos ? std::nullopt : number(v.substr(0, x), 1, 8192);
      const auto h = x == std::string_view::npos ? std::nullopt : number(v.substr(x + 1), 1, 8192);
      if (!w || !h) {
        fail(program, "--size takes WxH, for example 1200x720");
        return std::nullopt;
      }
      o.width = *w;
      o.height = *h;
    } else {
      usage(stderr);
      return std::nullopt;
    }
  }
  return o;
}

int runDesktop(std::string_view program, std::string defaultArt, int argc, const char* const* argv,
               const Starter& start) {
  StartMarks marks;
  marks.start = Clock::now();
#if defined(__GLIBC__)
  // Whole-stage images (1.5 MiB each) come and go as the renderer keeps and drops pictures. With
  // the allocator's sliding threshold, blocks that size come from the heap once one was freed and
  // stay there after they are freed too; a fixed threshold maps each and gives it back. Smaller
  // blocks (a glow's layer, drawn every frame) stay in the heap, where they cost no page faults.
  mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
  const auto options = parseOptions(program, std::move(defaultArt), argc, argv);
  if (!options) return 2;
  // exitNow is an optional holding 0 for --help and --version, so the test asks whether it is set,
  // not whether it is non-zero.
  if (options->exitNow) return *options->exitNow;
  ArtLoadResult art = loadArtLibrary(options->art);
  if (!art.library) {
    std::fprintf(stderr, "%s\n", art.error.c_str());
    return 1;
  }
  marks.art = Clock::now();
  const auto services = buildServices(program, *options, *art.library);
  if (!services) return 1;
  marks.services = Clock::now();
  return runApp(program, *options, *services, art.library, start, marks);
}

}  // namespace morvane::desktop
