// Running something on a stage in the desktop window: the command line, the desktop's services
// (SDL2 window, sound and lifecycle, the system browser, stores in the user's data folder, the
// machine's network), the event loop and the --screenshot and --timing measurements. The game's
// program and the test level's program differ only in their name, art and what they start.
//
//   PROGRAM [--art FILE] [--size WxH] [--screenshot FILE] [--frames N] [--timing] [--verbose]
//           [--full-redraw] [--show-redraw]
//   PROGRAM --help | --version
//
// The frame rate is fixed (30 per second). --frames N runs N frame steps in the window and exits;
// --screenshot then writes the stage image as PNG (after 30 steps when --frames is not given). --timing writes to stderr the time from the
// start to the first image in the window and, at exit, the loop's counts and processor time.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/desktop/desktop_window.h"
#include "platform/desktop/sdl_browser.h"
#include "platform/desktop/sdl_lifecycle.h"
#include "platform/desktop/sdl_sound.h"
#include "platform/desktop/stderr_log.h"
#include "platform/file_store.h"
#include "platform/linux_network.h"
#include "platform/stage.h"

namespace morvane::desktop {

struct Options {
  std::string art;
  int width = 0, height = 0;  // 0: the largest whole multiple of the stage that fits the screen
  std::string screenshot;  // empty: run until the window closes
  std::optional<int> frames;  // frame steps to run before exiting (30 with --screenshot)
  bool timing = false;
  bool verbose = false;       // debug lines to the terminal
  bool fullRedraw = false;    // --full-redraw: draw and present the whole stage every time
  bool showRedraw = false;    // --show-redraw: outline the boxes drawn again
  std::optional<int> exitNow; // --help or --version answered: exit with this code
};

// The command line as options (`art` starts as defaultArt); nothing, and a message on stderr
// naming `program`, when it cannot be read.
std::optional<Options> parseOptions(std::string_view program, std::string defaultArt, int argc,
                                    const char* const* argv);

// Everything the desktop gives the program. Members are made in this order and end in reverse:
// the window (SDL video) outlives the services that use it.
struct Services {
  StderrLog log;
  std::unique_ptr<DesktopWindow> window;
  std::unique_ptr<SdlLifecycle> lifecycle;
  std::unique_ptr<SdlSound> sound;
  std::unique_ptr<SdlBrowser> browser;
  std::unique_ptr<LinuxNetworkInfo> network;
  std::unique_ptr<FileStoreProvider> stores;
};

// Builds what runs on the stage and hands back its owner, which ends before the stage and the
// services. It may set the lifecycle's handlers: the loop starts after it returns.
using Starter = std::function<std::shared_ptr<void>(Stage& stage, Services& services)>;

// Loads the art, opens the window, starts what `start` builds and runs the loop until the app
// ends; returns the program's exit code (2 for a bad command line, 1 for a failed start).
int runDesktop(std::string_view program, std::string defaultArt, int argc, const char* const* argv,
               const Starter& start);

}  // namespace morvane::desktop
