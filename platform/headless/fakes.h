// Headless stand-ins for the device services: they keep what the game asked of them so tests
// and the test driver can inspect it, and they let a test fire what the device would send.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services.h"

namespace morvane {

// A debug log that keeps its lines in memory (and may echo them to stderr while debugging).
class MemoryLog : public Log {
 public:
  // With echo on, every line is also written to stderr as it arrives.
  explicit MemoryLog(bool echo = false) : echo_(echo) {}

  // Keeps the line (and echoes it when asked to).
  void debug(const std::string& line) override;

  // Every line written so far.
  const std::vector<std::string>& lines() const { return lines_; }
  // The lines written since the previous call (all of them on the first call).
  std::vector<std::string> takeNew();
  // Turns the echo to stderr on or off.
  void setEcho(bool on) { echo_ = on; }

 private:
  std::vector<std::string> lines_;
  std::size_t taken_ = 0;
  bool echo_;
};

// One request made of the sound service.
struct SoundCall {
  enum class Kind { Play, StopAll };
  Kind kind = Kind::Play;
  std::string linkage;  // empty for StopAll
  bool operator==(const SoundCall&) const = default;
};

// A silent sound service that records every request in order.
class FakeSound : public Sound {
 public:
  // Records a play of the sound under that linkage name.
  void play(std::string_view linkage) override;
  // Records a stop of every sound.
  void stopAll() override;

  // Every request so far, in order.
  const std::vector<SoundCall>& calls() const { return calls_; }
  // The linkage names played so far, in order (stops left out).
  std::vector<std::string> played() const;
  // Forgets the recorded requests.
  void clear() { calls_.clear(); }

 private:
  std::vector<SoundCall> calls_;
};

// A web page the game asked the system browser to open.
struct OpenedPage {
  std::string url;
  std::string window;
  bool operator==(const OpenedPage&) const = default;
};

// A browser that opens nothing and records what it was asked to open.
class FakeBrowser : public Browser {
 public:
  // Records the address and target window.
  void open(std::string_view url, std::string_view window) override;

  // Every page asked for so far, in order.
  const std::vector<OpenedPage>& opened() const { return opened_; }
  // Forgets the recorded pages.
  void clear() { opened_.clear(); }

 private:
  std::vector<OpenedPage> opened_;
};

// A key the test pressed and whether the game suppressed its default action.
struct KeyPress {
  Key key = Key::Back;
  bool defaultPrevented = false;
  bool operator==(const KeyPress&) const = default;
};

// The app lifecycle under a test's control: the test fires the events the system would send,
// and reads back whether the game asked to exit or to keep the device awake.
class FakeLifecycle : public Lifecycle {
 public:
  // Takes the game's handlers (replacing any earlier set).
  void setHandlers(LifecycleHandlers handlers) override { handlers_ = std::move(handlers); }
  // Records the request; the app does not actually end.
  void exitApp() override { ++exitRequests_; }
  // Records the requested state.
  void keepAwake(bool on) override { keepAwake_ = on; }

  // Fires the app's activate handler (if one is set).
  void activate();
  // Fires the app's deactivate handler.
  void deactivate();
  // Fires the app's invoke handler.
  void invoke();
  // Fires the stage's activate handler.
  void stageActivate();
  // Sends a key to the game's key handler; returns whether the handler prevented the default.
  bool pressKey(Key key);

  // True once the game asked the app to end.
  bool exitRequested() const { return exitRequests_ > 0; }
  // How many times the game asked the app to end.
  int exitRequests() const { return exitRequests_; }
  // The keep-awake state the game asked for last (off at start).
  bool keepingAwake() const { return keepAwake_; }
  // Every key pressed so far, with its outcome.
  const std::vector<KeyPress>& keys() const { return keys_; }
  // True when the game has set a key handler.
  bool hasKeyHandler() const { return static_cast<bool>(handlers_.key); }

 private:
  LifecycleHandlers handlers_;
  int exitRequests_ = 0;
  bool keepAwake_ = false;
  std::vector<KeyPress> keys_;
};

// The lower-case name of a key ("back", "menu", "search").
std::string_view keyName(Key key);

}  // namespace morvane
