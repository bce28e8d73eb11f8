// Building the game on a stage: the ad network, the services and the shell. The test driver, the
// tests and the desktop window all start the game through here, so they run the same game. The
// driver's hooks are in app/driven_game.h: the shipped program does not link the driver.
#pragma once

#include <memory>
#include <string>

#include "platform/sim_ads.h"
#include "platform/app_services.h"
#include "shell/main_class.h"

namespace morvane {

// The game's own art: the root clip and everything it includes.
std::string defaultArtPath();

// A running game and what it was built with. Members end in reverse order: the shell first.
struct RunningGame {
  // Virtual: startGame hands out a derived object through this type.
  virtual ~RunningGame() = default;
  std::unique_ptr<SimulatedAdNetwork> ads;
  std::unique_ptr<AppServices> services;
  std::unique_ptr<MainClass> shell;
};

// Builds the game on the stage with the given device services; `adMode` picks how the
// simulated ad network answers. While a full-screen advert covers the app, `lifecycle`'s
// deactivate handler runs, and its activate handler when the advert closes, as on a phone.
std::unique_ptr<RunningGame> startGame(Stage& stage, Log& log, Sound& sound, StoreProvider& stores,
                                       Browser& browser, Lifecycle& lifecycle, NetworkInfo& network,
                                       AdMode adMode);

}  // namespace morvane
