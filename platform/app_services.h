// The device services the game is given at start-up (headless fakes in tests and the test driver,
// SDL2 and the operating system on the desktop). The game holds them by reference only.
#pragma once

#include "platform/services.h"

namespace morvane {

class AdExtension;

struct AppServices {
  Log& log;
  Sound& sound;
  StoreProvider& stores;
  Browser& browser;
  Lifecycle& lifecycle;
  NetworkInfo& network;
  AdExtension& ads;
};

}  // namespace morvane
