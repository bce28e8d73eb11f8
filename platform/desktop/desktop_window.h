// The desktop window: shows the stage's image stretched over the whole window, turns the mouse
// and touch into stage pointer input and runs the event loop from real time.
//
// The loop sleeps in SDL_WaitEventTimeout until the next frame step or timer is due (or an
// event comes). While the stage is still (nothing plays, no tween, no frame script due, no
// per-frame listener) it sleeps until the next timer, at most a second, and the stage counts the
// frame steps it slept through on waking, so a still scene costs next to nothing. The stage is
// drawn and the window updated only when the stage is dirty, and the window is updated without
// drawing when it was exposed. Presenting uses the window's own surface (no OpenGL): when its
// pixels are 32-bit words of the stage's size, the renderer draws straight into them and only
// the redrawn rows are sent to the screen; otherwise (a stretched window, another format, the
// redraw outlines) the renderer's own image is blitted, scaled when the window is not 800x480.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/sdl_handles.h"
#include "platform/geometry.h"
#include "platform/render/renderer.h"
#include "platform/stage.h"

namespace morvane {

class SdlLifecycle;

class DesktopWindow {
 public:
  // Counts kept by the loop, for measurements.
  struct Stats {
    std::uint64_t iterations = 0;  // times the loop woke up
    std::uint64_t draws = 0;       // stage images drawn (the stage was dirty)
    std::uint64_t presents = 0;    // window updates (draws plus exposures)
  };

  // Longest wait between two calls of the loop's per-iteration function while the stage moves,
  // and while it is still.
  static constexpr int kMaxWaitMs = 100;
  static constexpr int kStillWaitMs = 1000;

  // Opens a resizable window titled "Morvane" of that size; nullptr and `error` on failure.
  // Without a size (width or height 0) it opens at the largest whole multiple of the stage
  // (stageWidth x stageHeight) that fits the screen.
  static std::unique_ptr<DesktopWindow> open(int width, int height, int stageWidth, int stageHeight,
                                             std::string& error);
  // Shows the PNG at `path` as the window's icon; false when it cannot be read.
  bool setIcon(const std::string& path);
  // Switches between the window and the whole screen (F11 and Alt+Enter do it too). The stage
  // stays stretched over whatever the window covers.
  void toggleFullscreen();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;
  // Closes the window.
  ~DesktopWindow();

  // Routes keys, focus and closing to the lifecycle, which then decides when the loop ends.
  // Without one, closing the window ends the loop. The lifecycle must outlive run().
  void attach(SdlLifecycle& lifecycle) { lifecycle_ = &lifecycle; }
  // Called once, right after the first image reached the window.
  void onFirstPresent(std::function<void()> fn) { firstPresent_ = std::move(fn); }

  // Runs the event loop until the app ends and returns its exit code. The stage's clock counts
  // real milliseconds from the call; perIteration runs once per wake-up, at least every 100 ms
  // while the stage moves and every second while it is still.
  int run(Stage& stage, Renderer& renderer, std::function<void()> perIteration);
  // Whole draws every time instead of the changed boxes; outlines of the boxes drawn.
  void setFullRedraw(bool on) { fullRedraw_ = on; }
  void setShowRedraw(bool on) { showRedraw_ = on; }
  // Serves one event: pointer input here, keys and focus through the lifecycle (the loop's; for
  // the tests too).
  void dispatch(const SDL_Event& event, Stage& stage);
  // One pass of the loop's drawing: draws the stage if it changed (everything when the renderer
  // has new pixels to draw into) and updates the window; nothing while minimised. For the tests.
  void showFrame(Stage& stage, Renderer& renderer);
  // Gives the renderer an image of its own again, a copy of what it drew into the window, so it
  // may outlive the window's pixels; run() does it when it ends.
  void releaseRenderer(const Stage& stage, Renderer& renderer);
  // Makes the loop wake when that frame step is due, even on a still stage (for --frames).
  void wakeAtFrame(std::uint64_t frame) { wakeFrame_ = frame; }

  // The loop's counts so far.
  const Stats& stats() const { return stats_; }
  // The SDL window (for the few things the app does with it itself).
  SDL_Window* sdlWindow() const { return window_.get(); }

 private:
  // Starts SDL's video; open() checks that it worked and makes the window.
  DesktopWindow();
  // Sends a mouse motion held back while events were drained.
  void flushMove(Stage& stage);
  // The window surface's pixels if the renderer can draw straight into them, else nullptr.
  unsigned char* drawablePixels(const SDL_Surface* target, const Renderer& renderer) const;
  // Has the renderer draw into the window's pixels when they suit it, else into its own image;
  // true when it was given new memory, so that everything must be drawn again.
  bool aim(Renderer& renderer);
  // Shows the renderer's image on the window (the boxes it drew last, or all of it when
  // `whole`), copying it unless it was drawn into the window; false if the window has no surface.
  bool present(const Renderer& renderer, bool whole);
  // Stretches the image over those boxes of the window's pixels; false when their format does not allow it.
  bool stretch(const Renderer& renderer, SDL_Surface* target, const std::vector<SDL_Rect>& rects);
  // Counts a present; the first one calls onFirstPresent's function.
  void presented();
  // Shows the hand or the arrow as the stage asks.
  void updateCursor(const Stage& stage);
  // A window position in stage coordinates.
  Point toStage(double wx, double wy, const Stage& stage) const;
  // Milliseconds of real time since run() started.
  std::int64_t elapsed() const;
  // The exit code once the app has ended.
  std::optional<int> ended() const;

  SdlSubsystem video_;
  WindowHandle window_;
  CursorHandle arrow_, hand_;
  bool handShown_ = false;
  SurfaceHandle source_;                    // wraps the renderer's pixels, no copy
  const unsigned char* sourcePixels_ = nullptr;
  std::vector<int> columns_;            // the image column each window column takes, stretched
  unsigned char* drawnInto_ = nullptr;  // the window's pixels while the renderer draws into them
  bool surfaceLost_ = true;             // SDL may have made the window's surface again
  SdlLifecycle* lifecycle_ = nullptr;
  std::function<void()> firstPresent_;
  std::uint64_t startTicks_ = 0;
  bool exposed_ = true;
  bool minimized_ = false;
  bool closed_ = false;
  bool fullscreen_ = false;
  bool pointerMoved_ = false;
  bool fullRedraw_ = false;
  bool showRedraw_ = false;
  std::optional<Point> pendingMove_;
  std::optional<std::uint64_t> wakeFrame_;
  std::optional<SDL_FingerID> finger_;  // the one finger that drives the pointer
  Stats stats_;
};

}  // namespace morvane
