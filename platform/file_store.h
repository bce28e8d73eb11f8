// The device's key-value stores: one JSON file per store, `<folder>/<name>.json`, holding one
// object of key -> value in the order the keys were first written.
//
// Opening a store removes a `<name>.json.tmp` left by a write that was cut off.
// Writing to the device is crash-safe: the whole store goes to `<name>.json.tmp`, is synced and
// then renamed over `<name>.json`, so a crash at any moment leaves either the old or the new
// store on the device, never a mix. A file that cannot be read as a store counts as an empty
// store and is kept beside it as `<name>.json.damaged-<unix time>[-N]`, never deleted.
// Clearing a store removes its file.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services.h"

namespace morvane {

// Deepest nesting of lists a store value may have; deeper values are refused (and a file holding
// them is damaged), which keeps reading and writing a store free of unbounded recursion.
inline constexpr int kMaxStoreValueDepth = 64;
// Largest store file that is read; a bigger file is not a save of this game and counts as damaged
// (a real store is a few KB).
inline constexpr std::size_t kMaxStoreFileBytes = 1024u * 1024u;
// Most keys a store file may hold; more is not a save of this game and counts as damaged.
inline constexpr std::size_t kMaxStoreKeys = 4096;

// True for a value a store can hold: a finite number, true/false, a valid UTF-8 text, or a list
// of such values nested at most kMaxStoreValueDepth deep. Objects and null are not store values.
bool isStoreValue(const StoreValue& value);
// Reads the text of a store file: one object of key -> store value, at most kMaxStoreKeys keys,
// nested at most kMaxStoreValueDepth deep. Parsing stops at the first fault, before any deeper
// nesting is followed, so no text can exhaust the stack. nullopt for anything that is no store.
std::optional<nlohmann::ordered_json> parseStoreText(std::string_view text);

// True for a store name that stays a plain file name: 1 to 64 of [A-Za-z0-9_-].
bool isStoreName(std::string_view name);

// The folder of the game's stores: $XDG_DATA_HOME/morvane when XDG_DATA_HOME is set and
// absolute, else $HOME/.local/share/morvane (the home folder from the user database when HOME is
// unset or relative); empty when no home folder is known.
std::string defaultStoreFolder();

// Stores kept as files in one folder, created (with its parents) on the first write.
class FileStoreProvider final : public StoreProvider {
 public:
  // Keeps stores in `folder` (an empty folder keeps nothing: every flush fails); `log` gets one
  // debug line per damaged file, refused name and failed device write, and must outlive this.
  FileStoreProvider(std::string folder, Log& log);
  FileStoreProvider(const FileStoreProvider&) = delete;
  FileStoreProvider& operator=(const FileStoreProvider&) = delete;
  ~FileStoreProvider() override;

  // Opens the store of that name, loading its file the first time; a name that is not a store
  // name gives a store that holds nothing and refuses every write.
  KeyValueStore& open(std::string_view name) override;
  // The folder the stores are kept in.
  const std::string& folder() const { return folder_; }

 private:
  class FileStore;

  std::string folder_;
  Log& log_;
  std::map<std::string, std::unique_ptr<FileStore>, std::less<>> stores_;
};

}  // namespace morvane
