/*
 * Steps one dial per press, then reads all dials back from their clips and compares them with the
 * solution. No reading is stored, so the clips' frames are the puzzle's only state.
 */
#include "levels/puzzles/dial_puzzle.h"

namespace morvane {

// With 4 values, frame 3 goes to 4 and frame 4 back to 1.
int dialFrameAfterPress(int frame, int values) { return frame >= values ? 1 : frame + 1; }

int dialsMatching(const std::vector<int>& frames, const std::vector<int>& solution, bool cluesSet) {
  // A right setting reached before the clue does not count, and only a later press tests it again.
  if (!cluesSet) return 0;
  int count = 0;
  for (int k = 1; k <= entries(solution) && k <= entries(frames); ++k)
    if (frames[static_cast<std::size_t>(k)] == solution[static_cast<std::size_t>(k)]) ++count;
  return count;
}

void DialPuzzle::setUp(const ClipRef& content) {
  content_ = content;
  for (int k = 1; k <= table_->dials; ++k) {
    const ClipRef d = puzzleControl(content, "c", k);
    if (!d) continue;
    d->num = k;
    d->gotoAndStop(1);
    host_->makePressable(d, table_->pressHandler, [this](const PointerEvent& e) { press(*e.currentTarget); });
  }
}

std::vector<int> DialPuzzle::readings() const {
  // A missing dial stays at 0, which matches no value from 1 up, so the puzzle stays unsolved.
  std::vector<int> frames(static_cast<std::size_t>(table_->dials) + 1, 0);
  const ClipRef content = content_.lock();
  for (int k = 1; k <= table_->dials; ++k)
    if (const ClipRef d = puzzleControl(content, "c", k)) frames[static_cast<std::size_t>(k)] = d->currentFrame();
  return frames;
}

bool DialPuzzle::cluesSet() const {
  for (const int f : table_->clueFlags)
    if (!host_->flagSet(f)) return false;
  return true;
}

void DialPuzzle::press(Clip& dial) {
  dial.gotoAndStop(dialFrameAfterPress(dial.currentFrame(), table_->values));
  if (dialsMatching(readings(), table_->solution, cluesSet()) != table_->dials) return;
  const ClipRef content = content_.lock();
  for (int k = 1; k <= table_->dials; ++k) host_->makeInert(puzzleControl(content, "c", k), table_->pressHandler);
  host_->lockInput();
  if (table_->clueItem > 0) host_->useUpItem(table_->clueItem);
  // The delayed step holds the content weakly and its own copy of the label, so it does nothing if
  // the clip is gone by then.
  const std::weak_ptr<Clip> weak = content_;
  const std::string then = table_->thenLabel;
  host_->after(table_->solvedMs, [weak, then] {
    if (const ClipRef c = weak.lock()) c->gotoAndPlay(then);
  });
}

}  // namespace morvane
