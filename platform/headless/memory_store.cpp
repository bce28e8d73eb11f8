/*
 * Keeps each named store as a vector of key/value pairs and counts the flushes, clears and
 * set-asides made on it. The provider creates a store at the first open of its name and returns
 * the same one afterwards, so values and counts last as long as the provider. The count getters
 * look a name up without creating a store.
 */
#include "platform/headless/memory_store.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/file_store.h"

namespace morvane {

// Keys in their first-write order, like a store on the device.
class MemoryStoreProvider::MemoryStore final : public KeyValueStore {
 public:
  MemoryStore(std::string name, bool usable) : name_(std::move(name)), usable_(usable) {}

  const std::string& name() const override { return name_; }
  std::size_t size() const override { return entries_.size(); }
  bool has(std::string_view key) const override { return find(key) != entries_.end(); }

  std::optional<StoreValue> read(std::string_view key) const override {
    const auto found = find(key);
    if (found == entries_.end()) return std::nullopt;
    return found->second;
  }

  bool write(std::string_view key, StoreValue value) override {
    // A key must be text the device's JSON file can hold; a plain JSON string checks that.
    if (!usable_ || !isStoreValue(StoreValue(std::string(key))) || !isStoreValue(value))
      return false;
    // Overwriting keeps the entry's place: writing a, b and then a again leaves the order a, b.
    // The search is written out because find() gives a const iterator, through which the value
    // could not be replaced.
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const auto& entry) { return entry.first == key; });
    if (found != entries_.end())
      found->second = std::move(value);
    else
      entries_.emplace_back(std::string(key), std::move(value));
    return true;
  }

  bool flush() override {
    // A refused flush is not counted. The values stay where they are, so a successful one only
    // raises the count.
    if (!usable_) return false;
    ++flushes_;
    return true;
  }

  void clear() override {
    entries_.clear();
    ++clears_;
  }

  std::vector<std::string> keys() const override {
    std::vector<std::string> all;
    all.reserve(entries_.size());
    for (const auto& entry : entries_) all.push_back(entry.first);
    return all;
  }

  // Memory has no file to keep: the values go and the count says it happened.
  void setAside(const std::string&) override {
    entries_.clear();
    ++setAsides_;
  }

  int flushes() const { return flushes_; }
  int setAsides() const { return setAsides_; }
  int clears() const { return clears_; }

 private:
  using Entries = std::vector<std::pair<std::string, StoreValue>>;

  Entries::const_iterator find(std::string_view key) const {
    return std::find_if(entries_.begin(), entries_.end(),
                        [&](const auto& entry) { return entry.first == key; });
  }

  std::string name_;
  bool usable_;
  Entries entries_;
  int flushes_ = 0;
  int clears_ = 0;
  int setAsides_ = 0;
};

// Defined here, where MemoryStore is complete: the header only declares it, and destroying the
// map's unique_ptrs needs the full class.
MemoryStoreProvider::MemoryStoreProvider() = default;
MemoryStoreProvider::~MemoryStoreProvider() = default;

KeyValueStore& MemoryStoreProvider::open(std::string_view name) {
  if (const auto found = stores_.find(name); found != stores_.end()) return *found->second;
  auto store = std::make_unique<MemoryStore>(std::string(name), isStoreName(name));
  // Taken before the move leaves the local pointer null. The reference stays valid while the
  // provider lives, because the map owns the store through a pointer and no entry is ever removed.
  KeyValueStore& opened = *store;
  stores_.emplace(std::string(name), std::move(store));
  return opened;
}

int MemoryStoreProvider::flushCount(std::string_view name) const {
  const auto found = stores_.find(name);
  return found == stores_.end() ? 0 : found->second->flushes();
}

int MemoryStoreProvider::clearCount(std::string_view name) const {
  const auto found = stores_.find(name);
  return found == stores_.end() ? 0 : found->second->clears();
}

int MemoryStoreProvider::setAsideCount(std::string_view name) const {
  const auto found = stores_.find(name);
  return found == stores_.end() ? 0 : found->second->setAsides();
}

bool MemoryStoreProvider::isOpen(std::string_view name) const { return stores_.contains(name); }

}  // namespace morvane
