// morvane: the game in a desktop window, on the desktop's services (SDL2 window, sound and
// lifecycle, the system browser, stores in the user's data folder, the machine's network). The
// ad service is the build's (MORVANE_ADS); --art runs the game on another art file.
//
//   morvane [--art FILE] [--size WxH] [--screenshot FILE] [--frames N] [--timing]
//
// The frame rate is fixed (30 per second). --frames N runs N frame steps and exits; --screenshot
// then writes the stage image as PNG (after 30 steps without --frames). --timing writes to stderr the time from the
// start to the first image in the window and, at exit, the loop's counts and processor time.
#include <memory>
#include <optional>
#include <string>

#include "app/desktop_run.h"
#include "app/game_setup.h"
#include "build_settings.h"

int main(int argc, char** argv) {
  using namespace morvane;
  return desktop::runDesktop("morvane", defaultArtPath(), argc, argv,
                             [](Stage& stage, desktop::Services& s) -> std::shared_ptr<void> {
    // The build names its ad service; a name the game does not know means no service at all.
    const std::optional<AdMode> adMode = parseAdMode(settings::kAdService);
    if (!adMode) s.log.debug(std::string("unknown ad service \"") + settings::kAdService + "\": running without ads");
    // The game sets the lifecycle's handlers before the loop starts.
    return startGame(stage, s.log, *s.sound, *s.stores, *s.browser, *s.lifecycle, *s.network,
                     adMode.value_or(AdMode::None));
  });
}
