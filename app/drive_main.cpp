// morvane-drive: runs the game headless on a hand-advanced clock and follows a command script.
// See docs/driver.md for the commands.
#include <iostream>
#include <string>
#include <vector>

#include "app/driven_game.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return morvane::drive::driveMain(args, std::cin, std::cout, std::cerr, morvane::drive::gameHooks());
}
