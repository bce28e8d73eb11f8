// Every device service as a headless stand-in, in one bundle: what a test or a benchmark builds a
// game on. A fixture derives from it so that the services are made before, and outlive, the
// stage and the game built on them.
#pragma once

#include "platform/headless/fake_network.h"
#include "platform/headless/fakes.h"
#include "platform/headless/memory_store.h"

namespace morvane {

struct HeadlessDevice {
  MemoryLog log;
  FakeSound sound;
  FakeBrowser browser;
  FakeLifecycle lifecycle;
  FakeNetworkInfo network;
  MemoryStoreProvider stores;
};

}  // namespace morvane
