// The game in the test driver: the start hook and the driver program's hooks. Only morvane-drive,
// the tests and the benchmarks link this (and the driver); the shipped game does not.
#pragma once

#include "app/driver/driver.h"
#include "app/game_setup.h"

namespace morvane::drive {

// The driver's start hook: the game on the driver's stage and fakes, with `field` answered by
// the shell and `ad` by the simulated network.
void startDrivenGame(DriverContext& ctx);
// Everything the driver program adds for the game (default art, start hook, --store-dir).
GameHooks gameHooks();

}  // namespace morvane::drive
