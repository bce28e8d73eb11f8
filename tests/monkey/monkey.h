// The monkey: seeded random play of the headless game on the test clock, started from the saved
// game of every step of each level's walkthrough so that it reaches deep states. Events are taps,
// drags mostly from the inventory bar, the back key, waits, lifecycle, network changes and
// adverts, in all five ad modes. Invariants are checked as it plays; a failure names the seed and
// the event, and its event list is shrunk to a short driver script. After each run the solver
// plays on from the last state to the level's final page: a state it cannot finish is a dead end.
// docs/reliability.md has the commands and the figures.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace morvane::monkey {

// A level's walkthrough script (tests/scenarios/levelN_walkthrough.drive).
struct Walkthrough {
  int level = 0;
  std::string path;
  std::string ads = "sim";               // its `#! options: --ads MODE`
  std::vector<std::string> lines;        // every line, as in the file
  std::vector<std::size_t> actions;      // indexes of the lines that act (not comments or expects)
};

// Reads a walkthrough; nullopt with a message when it cannot be read or names no level.
std::optional<Walkthrough> readWalkthrough(const std::string& path, std::string& error);

// Every store of a run, key by key: what a saved game is made of.
using Stores = std::map<std::string, nlohmann::json>;

// The saved game at one step of a walkthrough.
struct StartPoint {
  const Walkthrough* walk = nullptr;
  std::size_t line = 0;  // the walkthrough line after which it was saved (0-based)
  Stores stores;
};

// Plays a walkthrough once and keeps the saved game after each of its steps in play.
std::vector<StartPoint> startPoints(const Walkthrough& walk, const std::string& art, std::string& error);

struct Settings {
  std::uint64_t seed = 1;
  int runs = 10;
  int firstRun = 0;        // the index of the first run (a run is seeded by the seed and its index)
  int events = 300;        // events per run
  int checkEvery = 5;      // invariants are checked every N events (the flags after every one)
  std::string art;         // the game's art file
  bool verbose = false;
};

struct Figures {
  long long events = 0;
  int runs = 0;
  int unreached = 0;   // runs whose level could not be entered in their ad mode
  int solved = 0;      // runs the solver finished
  int failures = 0;    // invariant breaks and dead ends
};

// Runs `settings.runs` runs from the start points (seeded by seed and run index). Writes one
// line per failure (and per run when verbose) to `report`.
Figures runMonkey(const Settings& settings, const std::vector<StartPoint>& points, std::ostream& report);

}  // namespace morvane::monkey
