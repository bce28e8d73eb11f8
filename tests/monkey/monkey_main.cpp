// morvane-monkey: the monkey and the solver over the walkthroughs (docs/reliability.md).
//     morvane-monkey [--seed N] [--runs N] [--first-run N] [--events N] [--check-every N] [--art FILE]
//                    [--walkthrough FILE]... [--verbose]
// Without --walkthrough it takes every tests/scenarios/levelN_walkthrough.drive there is, so a
// level joins the monkey when its walkthrough lands. Exit status 1 on any failure.
#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "tests/monkey/monkey.h"

// Turns the command line into Settings, then works in stages: find the walkthrough files, read
// them all, play each into start points, and hand the joined list to runMonkey. The first
// walkthrough that cannot be read or played ends the program before any monkey run. The vector of
// walkthroughs must outlive the start points, which carry pointers to a Walkthrough.
int main(int argc, char** argv) {
  using namespace morvane::monkey;
  Settings s;
  s.art = morvane::defaultArtPath();
  std::vector<std::string> walks;
  const std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An option that needs a value but comes last matches no branch and ends in the usage message.
    const bool value = i + 1 < args.size();
    // The increment consumes the value: with "--seed 7" at index 0, args[1] is read and the loop
    // goes on at 2.
    if (a == "--seed" && value) s.seed = std::stoull(args[++i]);
    else if (a == "--runs" && value) s.runs = std::stoi(args[++i]);
    else if (a == "--first-run" && value) s.firstRun = std::stoi(args[++i]);
    else if (a == "--events" && value) s.events = std::stoi(args[++i]);
    else if (a == "--check-every" && value) s.checkEvery = std::stoi(args[++i]);
    else if (a == "--art" && value) s.art = args[++i];
    else if (a == "--walkthrough" && value) walks.push_back(args[++i]);
    else if (a == "--verbose") s.verbose = true;
    else {
      std::cerr << "usage: morvane-monkey [--seed N] [--runs N] [--first-run N] [--events N] [--check-every N] [--art FILE]\n"
                   "                      [--walkthrough FILE]... [--verbose]\n";
      return 2;
    }
  }
  if (walks.empty()) {
    for (const auto& e : std::filesystem::directory_iterator(MORVANE_SCENARIOS)) {
      const std::string name = e.path().filename().string();
      if (name.starts_with("level") && name.ends_with("_walkthrough.drive")) walks.push_back(e.path().string());
    }
    // Directory order is unspecified, so sorting keeps the order of start points repeatable. It
    // compares text: level10 comes before level2.
    std::sort(walks.begin(), walks.end());
  }
  const auto started = std::chrono::steady_clock::now();
  std::vector<Walkthrough> read;
  read.reserve(walks.size());
  for (const std::string& path : walks) {
    std::string error;
    auto w = readWalkthrough(path, error);
    if (!w) {
      std::cerr << "morvane-monkey: " << error << "\n";
      return 1;
    }
    read.push_back(std::move(*w));
  }
  std::vector<StartPoint> points;
  // Bind by reference, after the vector has stopped growing: a copy or a reallocation would leave
  // start points with dangling walk pointers.
  for (const Walkthrough& w : read) {
    std::string error;
    std::vector<StartPoint> some = startPoints(w, s.art, error);
    // Failure is told by the message, not by an empty list.
    if (!error.empty()) {
      std::cerr << "morvane-monkey: " << error << "\n";
      return 1;
    }
    std::cout << "level " << w.level << ": " << some.size() << " start points from " << w.path << "\n";
    points.insert(points.end(), some.begin(), some.end());
  }
  const Figures f = runMonkey(s, points, std::cout);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << "monkey seed " << s.seed << ": " << f.runs << " runs, " << f.events << " events, " << f.unreached
            << " not entered, " << f.solved << " finished by the solver, " << f.failures << " failures, "
            << static_cast<int>(seconds) << " s\n";
  // Runs not entered do not by themselves change the exit status.
  return f.failures == 0 ? 0 : 1;
}
