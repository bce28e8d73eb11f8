/*
 * Builds the shared glow and finds controls by name, giving nullptr when the content clip is gone.
 */
#include "levels/puzzles/puzzle_host.h"

namespace morvane {

Glow puzzleGlow() { return Glow{.color = "#00ff00", .blur = 8, .strength = 5}; }

ClipRef puzzleControl(const ClipRef& content, const std::string& prefix, int k) {
  return content ? content->child(prefix + std::to_string(k)) : nullptr;
}

}  // namespace morvane
