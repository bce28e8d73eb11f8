// What a puzzle asks of the level it stands in, and what every puzzle kind shares.
//
// A puzzle lives in a zoom content clip: its controls are that clip's children found by built
// names ("c" + k for buttons, dials and cells, "m" + k for tiles), tagged with `num` = k at
// set-up. A puzzle keeps only its counters and selections; whatever must outlast a visit is an
// event flag of the level. Each kind splits into a small rule type (pure, no clips) and a class
// that wires the rule to the clips through this host.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/clip.h"

namespace morvane {

class PuzzleHost {
 public:
  virtual ~PuzzleHost() = default;
  // The app-wide input lock on and off.
  virtual void lockInput() = 0;
  virtual void releaseInput() = 0;
  // An event flag of the level is 1.
  virtual bool flagSet(int n) const = 0;
  // Sets an event flag of the level to 1.
  virtual void raiseFlag(int n) = 0;
  // Takes an item out of the inventory list (nothing if it is not there).
  virtual void useUpItem(int item) = 0;
  // A one-shot delay that ends with the level; delays started together end in start order.
  virtual void after(std::int64_t ms, std::function<void()> fn) = 0;
  // Moves a clip to (x, y) over ms, then calls done; ends with the level.
  virtual void glide(const ClipRef& clip, double x, double y, std::int64_t ms, std::function<void()> done) = 0;
  // Makes a control take taps under a handler name (again under the same name: no effect).
  virtual void makePressable(const ClipRef& control, const std::string& key, PointerHandler onPress) = 0;
  // Takes the handler of that name off a control.
  virtual void makeInert(const ClipRef& control, const std::string& key) = 0;
};

// The highlight of a pressed button or a selected tile: a green outer glow, blur 8, strength 5.
Glow puzzleGlow();

// Control k of a puzzle: the child prefix + k of its zoom content clip, or nullptr.
ClipRef puzzleControl(const ClipRef& content, const std::string& prefix, int k);

// Number of entries of a 1-based table (slot 0 is the placeholder).
inline int entries(const std::vector<int>& oneBased) {
  return oneBased.empty() ? 0 : static_cast<int>(oneBased.size()) - 1;
}

}  // namespace morvane
