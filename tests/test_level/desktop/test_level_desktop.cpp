// morvane-test-level: the engine's test level in the desktop window, for a person to play with the
// mouse what the engine's tests do: scenes, zoom views, pickups, the inspection window and drags.
// It runs on the desktop's services like the game (its progress is kept in its own store), and
// takes the game program's options:
//
//   morvane-test-level [--art FILE] [--size WxH] [--screenshot FILE [--frames N]] [--timing]
#include <memory>

#include "app/desktop_run.h"
#include "tests/test_level/test_level.h"

int main(int argc, char** argv) {
  using namespace morvane;
  return desktop::runDesktop("morvane-test-level", testLevelArtPath(), argc, argv,
                             [](Stage& stage, desktop::Services& s) -> std::shared_ptr<void> {
    return std::make_shared<TestLevelGame>(stage, s.log, *s.sound, *s.stores, *s.browser, *s.lifecycle,
                                           *s.network);
  });
}
