// Stores that live in memory only, for tests of the game: they hold values by the same rules as
// the device's stores and count how often each was written to the "device", so a test can check
// that a save really was flushed (and a finished level really was cleared).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services.h"

namespace morvane {

class MemoryStoreProvider final : public StoreProvider {
 public:
  MemoryStoreProvider();
  MemoryStoreProvider(const MemoryStoreProvider&) = delete;
  MemoryStoreProvider& operator=(const MemoryStoreProvider&) = delete;
  ~MemoryStoreProvider() override;

  // Opens the store of that name (empty the first time); a name that is not a store name gives a
  // store that refuses every write, as on the device.
  KeyValueStore& open(std::string_view name) override;

  // How many times the store of that name was flushed successfully (0 for one never opened).
  int flushCount(std::string_view name) const;
  // How many times the store of that name was cleared (0 for one never opened).
  int clearCount(std::string_view name) const;
  // How many times the store of that name was set aside as unusable.
  int setAsideCount(std::string_view name) const;
  // True once a store of that name was opened.
  bool isOpen(std::string_view name) const;

 private:
  class MemoryStore;

  std::map<std::string, std::unique_ptr<MemoryStore>, std::less<>> stores_;
};

}  // namespace morvane
