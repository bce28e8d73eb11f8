// The app lifecycle on SDL: keys, focus and the system's background/foreground notices become
// the game's lifecycle handlers; closing the window or exitApp() ends the event loop.
//
// Keys: Escape and the device's back key are Back; the menu key is Menu; the search key is
// Search, with F3 standing in for it on a desktop keyboard.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/services.h"

namespace morvane {

class SdlLifecycle final : public Lifecycle {
 public:
  // Installs the SDL event filter that serves the background notices; the screen may sleep
  // until keepAwake(true).
  SdlLifecycle();
  SdlLifecycle(const SdlLifecycle&) = delete;
  SdlLifecycle& operator=(const SdlLifecycle&) = delete;
  // Removes the event filter.
  ~SdlLifecycle() override;

  // Takes the game's handlers (replacing any earlier set).
  void setHandlers(LifecycleHandlers handlers) override { handlers_ = std::move(handlers); }
  // Ends the event loop; run() then returns 0.
  void exitApp() override;
  // Turns the screen saver off (true) or back on (false).
  void keepAwake(bool on) override;

  // --- used by the window's event loop
  // Fires invoke, then activate and stageActivate, once: the app has started and is in front.
  void start();
  // Serves one event from the queue (keys, focus, minimise, close); false if not ours.
  bool handle(const SDL_Event& event);
  // The exit code once the app has ended, else nothing.
  std::optional<int> ended() const { return exitCode_; }
  // True while the app is in front (after start, before a deactivation).
  bool active() const { return active_; }

 private:
  // SDL calls this as each event is queued (see the .cpp for the thread).
  static int filter(void* self, SDL_Event* event);
  // Moves to the front or the background, calling the handlers only on a real change.
  void setActive(bool on);
  // Sends a key to the game's key handler.
  void sendKey(Key key);
  // Deactivates and ends the app (closing the window, the system ending it).
  void close();

  LifecycleHandlers handlers_;
  bool started_ = false;
  bool active_ = false;
  std::optional<int> exitCode_;
};

}  // namespace morvane
