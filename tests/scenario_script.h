// A driver scenario (tests/scenarios/*.drive) read for a test that plays it its own way: its
// lines and the driver options of its "#! options:" line; and the game's art it plays on.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/driven_game.h"
#include "app/driver/driver.h"
#include "platform/headless/memory_store.h"
#include "platform/art_loader.h"

namespace morvane {

// The game's art, loaded once for the test program.
inline std::shared_ptr<const ArtLibrary> gameArt() {
  static const std::shared_ptr<const ArtLibrary> lib = [] {
    ArtLoadResult r = loadArtLibrary(std::string(MORVANE_ASSETS) + "/art/game.json");
    return r.library;
  }();
  return lib;
}

struct ScenarioScript {
  std::vector<std::string> lines;
  drive::DriverOptions options;
  std::string error;  // set when the file or its options cannot be read

  static ScenarioScript read(const std::string& name) {
    ScenarioScript s;
    std::ifstream in(std::string(MORVANE_SCENARIOS) + "/" + name + ".drive");
    if (!in) s.error = "cannot read " + name;
    for (std::string line; std::getline(in, line);) s.lines.push_back(line);
    if (!s.lines.empty() && s.lines[0].rfind("#! options:", 0) == 0) {
      std::istringstream words(s.lines[0].substr(11));
      std::vector<std::string> args;
      for (std::string w; words >> w;) args.push_back(w);
      drive::parseOptions(args, s.options, s.error);
    }
    return s;
  }
  // Lines the test plays (comments, blank lines and shots left out).
  static bool played(const std::string& line) {
    return !line.empty() && line[0] != '#' && line.rfind("shot", 0) != 0;
  }
  // The milliseconds of a "wait N" line, or -1.
  static long long waitOf(const std::string& line) {
    return line.rfind("wait ", 0) == 0 ? std::stoll(line.substr(5)) : -1;
  }
};

// A scenario's game: its script, and the game started on the game's art with the script's
// options and fresh stores, as the driver starts it.
struct ScenarioGame {
  ScenarioScript script;
  std::unique_ptr<drive::Driver> driver;
  Stage& stage() const { return *driver->context().stage; }
};

// Reads scenario `name` and starts its game into `game`; a fault fails the test.
inline void startScenario(const std::string& name, ScenarioGame& game) {
  ASSERT_TRUE(gameArt());
  game.script = ScenarioScript::read(name);
  ASSERT_EQ(game.script.error, "");
  game.driver = std::make_unique<drive::Driver>(game.script.options, gameArt(), std::make_unique<MemoryStoreProvider>());
  game.driver->start(drive::gameHooks().startGame);
}

// Plays `script` on `driver` one frame step at a time: a "wait" is stepped through frame by
// frame, any other line runs as the driver runs it. `after` runs after every frame step (with
// false) and after every line (with true); `before`, when given, before each line played, with
// its number counted from 1. A line the driver refuses fails the test, naming `name` and the line.
inline void playStepByStep(drive::Driver& driver, const ScenarioScript& script, const std::string& name,
                           const std::function<void(bool afterLine)>& after,
                           const std::function<void(std::size_t)>& before = {}) {
  Stage& stage = *driver.context().stage;
  std::ostringstream out;
  for (std::size_t n = 0; n < script.lines.size(); ++n) {
    const std::string& line = script.lines[n];
    if (!ScenarioScript::played(line)) continue;
    if (before) before(n + 1);
    if (const long long ms = ScenarioScript::waitOf(line); ms >= 0) {
      const std::int64_t until = stage.now() + ms;
      while (stage.nextFrameTime() <= until) {
        stage.stepFrame();
        after(false);
      }
      stage.advance(until - stage.now());
    } else {
      std::string error;
      ASSERT_TRUE(driver.execute(line, out, error)) << name << " line " << n + 1 << ": " << error;
    }
    after(true);
  }
}

}  // namespace morvane
