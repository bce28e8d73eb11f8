/*
 * Steps the pressed cell, then reads every cell's frame from the clips and compares the list with
 * the pattern. No state is kept besides the content clip, so setUp must run before presses can
 * match. A match with the clue flag set locks input and plays the clip on after a delay.
 */
#include "levels/puzzles/toggle_grid.h"

#include <cctype>

namespace morvane {

// A cell with 4 frames goes from 3 to 4, then from 4 to 1.
int cellFrameAfterPress(int frame, int totalFrames) { return frame < totalFrames ? frame + 1 : 1; }

int cellNumber(const std::string& name) {
  if (name.size() < 2 || name[0] != 'c') return 0;
  int n = 0;
  for (std::size_t i = 1; i < name.size(); ++i) {
    // One non-digit rejects the whole name, so "c1a" gives 0. The cast is needed because isdigit
    // is undefined for negative char values.
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
    n = n * 10 + (name[i] - '0');
  }
  return n;
}

bool gridMatches(const std::vector<int>& frames, const std::vector<int>& pattern) {
  // An empty pattern never matches. Cells beyond the pattern are ignored: frames {0, 1, 3, 2}
  // match pattern {0, 1, 3}.
  if (entries(pattern) == 0 || entries(frames) < entries(pattern)) return false;
  for (int k = 1; k <= entries(pattern); ++k)
    if (frames[static_cast<std::size_t>(k)] != pattern[static_cast<std::size_t>(k)]) return false;
  return true;
}

void ToggleGrid::setUp(const ClipRef& content) {
  content_ = content;
  for (int k = 1; k <= table_->cells; ++k) {
    const ClipRef c = puzzleControl(content, "c", k);
    if (!c) continue;
    c->gotoAndStop(1);
    host_->makePressable(c, table_->pressHandler, [this](const PointerEvent& e) { press(*e.currentTarget); });
  }
}

std::vector<int> ToggleGrid::frames() const {
  // Missing cells keep 0, which no frame number equals.
  std::vector<int> out(static_cast<std::size_t>(table_->cells) + 1, 0);
  const ClipRef content = content_.lock();
  for (int k = 1; k <= table_->cells; ++k)
    if (const ClipRef c = puzzleControl(content, "c", k)) out[static_cast<std::size_t>(k)] = c->currentFrame();
  return out;
}

void ToggleGrid::press(Clip& cell) {
  if (cellNumber(cell.name()) == 0) return;
  cell.gotoAndStop(cellFrameAfterPress(cell.currentFrame(), cell.totalFrames()));
  if (!gridMatches(frames(), table_->pattern) || !host_->flagSet(table_->clueFlag)) return;
  host_->lockInput();
  const std::weak_ptr<Clip> weak = content_;
  const std::string then = table_->thenLabel;
  host_->after(kSolvedMs, [weak, then] {
    if (const ClipRef c = weak.lock()) c->gotoAndPlay(then);
  });
}

}  // namespace morvane
