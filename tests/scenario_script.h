// A driver scenario (tests/scenarios/*.drive) read for a test that plays it its own way: its
// lines and the driver options of its "#! options:" line; and the game's art it plays on.
#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/driver/driver.h"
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

}  // namespace morvane
