// The window size a desktop game opens at: the largest whole multiple of the stage that fits
// the screen's usable area, so pixels stay square and sharp; at least one stage.
#pragma once

#include <algorithm>

namespace morvane {

struct WindowSize {
  int width;
  int height;
};

// The largest k >= 1 with k * stage inside `usable` (k = 1 when even one stage does not fit).
inline WindowSize wholeMultipleThatFits(int usableWidth, int usableHeight, int stageWidth, int stageHeight) {
  if (stageWidth <= 0 || stageHeight <= 0) return {std::max(stageWidth, 1), std::max(stageHeight, 1)};
  const int k = std::max(1, std::min(usableWidth / stageWidth, usableHeight / stageHeight));
  return {k * stageWidth, k * stageHeight};
}

}  // namespace morvane
