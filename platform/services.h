// The services a game asks of the device, each behind an interface so that the shell, the ads,
// the engine and the levels run headless in tests. Backends: platform/headless (fakes that tests
// drive and inspect) and platform/desktop (SDL2 and the operating system).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace morvane {

// --- debug log: lines the player never sees; the test driver's `log` reads them.
class Log {
 public:
  virtual ~Log() = default;
  virtual void debug(const std::string& line) = 0;
};

// --- sound
class Sound {
 public:
  virtual ~Sound() = default;
  // Plays the sound registered under a linkage name once, from its start; sounds overlap.
  virtual void play(std::string_view linkage) = 0;
  virtual void stopAll() = 0;
};

// --- local persistent key-value stores by name
// A value is a number, true/false, a text, or a list of values (nested to any depth). Objects
// and null are not store values.
using StoreValue = nlohmann::json;

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual const std::string& name() const = 0;
  // Number of keys; 0 exactly when the store holds no key.
  virtual std::size_t size() const = 0;
  virtual bool has(std::string_view key) const = 0;
  virtual std::optional<StoreValue> read(std::string_view key) const = 0;
  // Writes in memory; flush() puts the store on the device. Returns false for a value of a
  // shape a store cannot hold.
  virtual bool write(std::string_view key, StoreValue value) = 0;
  // Writes the store to the device; false if the device refused (the old copy stays whole).
  virtual bool flush() = 0;
  // Empties the store, in memory and on the device.
  virtual void clear() = 0;
  virtual std::vector<std::string> keys() const = 0;
  // Keeps what the device holds for this store beside it under a new name (never deleted) and
  // empties the store: for a store the game cannot use. The reason goes to the debug log.
  virtual void setAside(const std::string& reason) = 0;
};

class StoreProvider {
 public:
  virtual ~StoreProvider() = default;
  // Opens (or returns the already open) store of that name; the provider keeps it.
  virtual KeyValueStore& open(std::string_view name) = 0;
};

// --- system browser
class Browser {
 public:
  virtual ~Browser() = default;
  // Opens a web address; `window` is the target ("_blank" for a new window). No result awaited.
  virtual void open(std::string_view url, std::string_view window) = 0;
};

// --- app lifecycle and keys
enum class Key { Back, Menu, Search };

struct KeyEvent {
  Key key;
  bool defaultPrevented = false;  // set by a handler to suppress the key's default action
};

struct LifecycleHandlers {
  std::function<void()> activate;        // the app came to the front
  std::function<void()> deactivate;      // the app went to the background
  std::function<void()> invoke;          // the app was invoked (started or brought up by the system)
  std::function<void()> stageActivate;   // the stage (display) was activated
  std::function<void(KeyEvent&)> key;
};

class Lifecycle {
 public:
  virtual ~Lifecycle() = default;
  virtual void setHandlers(LifecycleHandlers handlers) = 0;
  virtual void exitApp() = 0;              // end the app
  virtual void keepAwake(bool on) = 0;     // keep the device awake (no screen saver)
};

// --- network information
struct NetworkInterfaceInfo {
  std::string name;
  bool active = false;  // up and running; a loopback interface is never active
};

class NetworkInfo {
 public:
  virtual ~NetworkInfo() = default;
  virtual std::vector<NetworkInterfaceInfo> interfaces() const = 0;
  // Called on the app's thread when the set of interfaces or their state changes.
  virtual void setChangeHandler(std::function<void()> handler) = 0;
};

}  // namespace morvane
