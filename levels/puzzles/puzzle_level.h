// A level controller that hosts puzzles: the level engine with the puzzle host's operations on
// the engine's input lock, flags, inventory, delays, tweens and pressable clips.
#pragma once

#include "engine/level_engine.h"
#include "levels/puzzles/puzzle_host.h"

namespace morvane {

class PuzzleLevel : public LevelEngine, public PuzzleHost {
 public:
  using LevelEngine::LevelEngine;

  void lockInput() override { DisabledFunc(); }
  void releaseInput() override { EnabledFunc(); }
  bool flagSet(int n) const override { return isFlagSet(*this, n); }
  void raiseFlag(int n) override { setFlag(n); }
  void useUpItem(int item) override { OBJECT_SPLICE_FUN(item); }
  void after(std::int64_t ms, std::function<void()> fn) override { timers().delay(ms, guarded(std::move(fn))); }
  void glide(const ClipRef& clip, double x, double y, std::int64_t ms, std::function<void()> done) override {
    timers().tween(clip, x, y, ms, Ease::Linear, guarded(std::move(done)));
  }
  void makePressable(const ClipRef& control, const std::string& key, PointerHandler onPress) override {
    clickable(control, key, std::move(onPress));
  }
  void makeInert(const ClipRef& control, const std::string& key) override { unclickable(control, key); }
};

}  // namespace morvane
