// The stage: the display tree's root, the clock, the one-thread event loop (timers, tweens, frame
// steps) and pointer input. The headless backend advances the clock by hand; the desktop backend
// advances it from real time. Both call the same advance(), so a game behaves the same in both.
//
// Order of work (also in docs/runtime.md):
//   advance(ms) serves, in time order, every timer and frame step due up to now + ms; a timer and a
//   frame step due at the same moment run timer first. Timers due at the same moment run in the
//   order they were started.
//   One frame step:
//     1. playheads  - every playing clip on the stage moves one frame (wrapping to frame 1);
//                     children leave or enter with their spans; art stops take effect;
//     2. per-frame  - the per-frame event reaches every clip on the stage that listens to it;
//     3. tweens     - running tweens move; a finished one lands on its target and calls back;
//     4. scripts    - every clip whose script is due runs it once, in one pass in display order
//                     (a parent before its children, children bottom to top), whether its frame
//                     was entered by playing or the script was attached to the frame it already
//                     showed. A child's script has the last word over its parent's: an exit
//                     door's script hides the arrows its scene's script shows. A script attached
//                     during this phase to a shown frame waits for the next step;
//     5. drawing    - any change to the picture marked the stage for drawing when it was made
//                     (dirty()); a window draws after the step only when marked.
//   Pointer events are served when they arrive, between frame steps.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/art.h"
#include "platform/clip.h"

namespace morvane {

using TimerId = std::uint64_t;
using TweenId = std::uint64_t;

enum class Ease { Linear, SineIn };

class Stage {
 public:
  static constexpr int kDefaultFps = 30;

  explicit Stage(std::shared_ptr<const ArtLibrary> library, int fps = kDefaultFps);
  ~Stage();
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  // The art the stage started on (for a game, the shell's: levels come as parts).
  const ArtLibrary& library() const { return *library_; }
  // A symbol of the start's art or of a loaded part, with the library that holds it.
  struct FoundSymbol {
    const Symbol* symbol = nullptr;
    std::shared_ptr<const ArtLibrary> library;
  };
  FoundSymbol findSymbol(const std::string& name) const;

  // --- art parts (a level's art, read when the level is entered)
  // Reads a part of the start's art and adds its clips; true at once when it is loaded already
  // (or when the start's art is the whole art). On a fault nothing changes and `error` holds the
  // loader's line naming the file, the clip and the fault.
  bool loadArtPart(const std::string& name, std::string& error);
  // Lets a part go: no new clip is made from it; clips already made keep its art until they end.
  void dropArtPart(const std::string& name);
  bool hasArtPart(const std::string& name) const;
  // Changes whenever a part is let go, so that whatever keeps things by a symbol's address (the
  // renderer's pictures) forgets them.
  std::uint64_t artGeneration() const { return artGeneration_; }
  const ClipRef& root() const { return root_; }
  // A layer above the root, outside the game's input lock: the device's own surfaces (a sample
  // advert of the simulated ad network) live here. Drawn after the root and hit first.
  const ClipRef& overlay() const { return overlay_; }
  // Adds a symbol to the stage's own library of device surfaces (used for the overlay's art).
  void addOverlaySymbol(Symbol symbol);
  // A fresh clip of a symbol, not on the stage (nullptr if the symbol is unknown).
  ClipRef create(const std::string& symbol);
  int width() const { return library_->stageWidth; }
  int height() const { return library_->stageHeight; }

  // --- clock
  std::int64_t now() const { return now_; }
  int fps() const { return fps_; }
  std::uint64_t frameCount() const { return frames_; }
  // Time at which the next frame step is due.
  std::int64_t nextFrameTime() const;
  // Time of the next timer, or -1 when none is set.
  std::int64_t nextTimerTime() const;
  // Serve everything due up to now + ms, in time order.
  void advance(std::int64_t ms);
  // Advance to and through the next frame step.
  void stepFrame();
  // True when a frame step would do nothing but count: no clip on the stage plays, no tween runs,
  // no frame script is due and no clip on the stage listens to the per-frame event. Then only a
  // timer or input can change anything, and advance() counts the frame steps before the next
  // timer instead of running them (the same frame numbers and times as running them).
  bool still() const;

  // --- timers (one-shot delays and repeating timers)
  TimerId setTimeout(std::int64_t ms, std::function<void()> fn);
  TimerId setInterval(std::int64_t ms, std::function<void()> fn);
  void cancel(TimerId id);
  bool active(TimerId id) const;
  // Called with the timer's id just before each timer's callback (traces in tests).
  void setTimerObserver(std::function<void(TimerId)> fn) { timerObserver_ = std::move(fn); }

  // --- tweens of x and y (or one of them) to a target over a time
  TweenId tween(const ClipRef& clip, std::optional<double> toX, std::optional<double> toY,
                std::int64_t ms, Ease ease, std::function<void()> done = {});
  void cancelTween(TweenId id);
  bool tweening(TweenId id) const;

  // --- pointer input, in stage coordinates
  void pointerDown(Point p);
  void pointerMove(Point p);
  void pointerUp(Point p);
  Point pointer() const { return pointer_; }
  bool pointerIsDown() const { return pointerDown_; }
  // Topmost clip under a stage point that takes pointer input, or nullptr.
  Clip* hitTest(Point p) const;
  // True when the pointer is over a clip that shows the hand cursor.
  bool handCursor() const;

  // --- drawing
  bool dirty() const { return dirty_; }
  // Something changed that no one clip stands for: the next draw is a whole one.
  void markDirty() { dirty_ = wholeDirty_ = true; }
  void clearDirty();
  // The damage since the last draw: the clips whose look, frame, position, visibility or
  // children changed (by address, as they were when they changed: some may be gone since; the
  // renderer compares them with the boxes it drew), and whether the whole stage must be drawn.
  void noteChange(const Clip& clip);
  const std::unordered_set<const Clip*>& changedClips() const { return changed_; }
  bool wholeDirty() const { return wholeDirty_; }

  // Debug lines from the runtime (bad jumps and the like); the app routes them to its log.
  void setWarningSink(std::function<void(const std::string&)> sink) { warn_ = std::move(sink); }
  void warn(const std::string& line) const;

 private:
  struct Timer {
    TimerId id;
    std::int64_t period;  // 0 for a one-shot delay
    std::function<void()> fn;
  };
  struct Tween {
    TweenId id;
    ClipRef clip;
    double fromX, fromY;
    std::optional<double> toX, toY;
    std::int64_t start, duration;
    Ease ease;
    std::function<void()> done;
  };

  void frameStep();
  void phasePlayheads(const std::vector<ClipRef>& clips);
  void phaseFrameEvent(const std::vector<ClipRef>& clips);
  void phaseTweens();
  void phaseScripts();
  std::vector<ClipRef> snapshot() const;  // every clip on the stage, in display order
  void fireNextTimer();
  bool skipStillFrames(std::int64_t target);
  static bool stillTree(const Clip& c);
  void dispatch(Clip* target, PointerEventType type, Point p);

  std::shared_ptr<const ArtLibrary> library_;
  std::map<std::string, std::shared_ptr<const ArtLibrary>> parts_;
  std::uint64_t artGeneration_ = 0;
  int fps_;
  std::int64_t now_ = 0;
  std::uint64_t frames_ = 0;
  ClipRef root_;
  ClipRef overlay_;
  std::map<std::string, std::unique_ptr<Symbol>> overlaySymbols_;
  std::uint64_t seq_ = 0;
  std::map<std::pair<std::int64_t, std::uint64_t>, Timer> timers_;  // (due, start order)
  std::map<TimerId, std::pair<std::int64_t, std::uint64_t>> timerKeys_;
  TimerId nextTimerId_ = 1;
  std::vector<Tween> tweens_;
  TweenId nextTweenId_ = 1;
  Point pointer_;
  bool pointerDown_ = false;
  std::weak_ptr<Clip> pressTarget_;
  mutable std::size_t snapshotSize_ = 0;  // size of the last snapshot, to reserve the next
  bool dirty_ = true;
  bool wholeDirty_ = true;
  std::unordered_set<const Clip*> changed_;
  std::function<void(const std::string&)> warn_;
  std::function<void(TimerId)> timerObserver_;
};

// Owns delays and repeating timers on behalf of an object: all of them are cancelled when the
// scope ends, so a callback can never reach an object that is gone.
class TimerScope {
 public:
  explicit TimerScope(Stage& stage) : stage_(&stage) {}
  ~TimerScope() { cancelAll(); }
  TimerScope(const TimerScope&) = delete;
  TimerScope& operator=(const TimerScope&) = delete;

  TimerId delay(std::int64_t ms, std::function<void()> fn);
  TimerId repeat(std::int64_t ms, std::function<void()> fn);
  TweenId tween(const ClipRef& clip, std::optional<double> toX, std::optional<double> toY,
                std::int64_t ms, Ease ease, std::function<void()> done = {});
  void cancel(TimerId id);
  void cancelAll();
  Stage& stage() const { return *stage_; }

 private:
  Stage* stage_;
  std::vector<TimerId> timers_;
  std::vector<TweenId> tweens_;
};

// A token whose copies report whether their owner still lives; handlers and frame scripts that
// an object attaches to clips outliving it are wrapped with guard(), which then does nothing.
class LifeToken {
 public:
  LifeToken() : alive_(std::make_shared<int>(0)) {}
  std::function<void()> guard(std::function<void()> fn) const {
    return [w = std::weak_ptr<int>(alive_), fn = std::move(fn)] {
      if (!w.expired()) fn();
    };
  }
  PointerHandler guard(PointerHandler fn) const {
    return [w = std::weak_ptr<int>(alive_), fn = std::move(fn)](const PointerEvent& e) {
      if (!w.expired()) fn(e);
    };
  }

 private:
  std::shared_ptr<int> alive_;
};

}  // namespace morvane
