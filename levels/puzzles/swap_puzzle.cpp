/*
 * Exchanges the pictures of neighbouring tiles until each position shows its frame of the
 * solution. A press is filtered by the table's options, then classified by the selection; a swap
 * starts two glides whose ends meet in endGlide, which exchanges the frames and runs check. Tiles
 * return to their home positions after a glide, so tile k keeps standing for position k and frames
 * can be compared by index.
 */
#include "levels/puzzles/swap_puzzle.h"

#include <algorithm>

namespace morvane {

// Only row a is searched, so the relation can be one-way: b in the row of a does not put a in the
// row of b.
bool areNeighbours(const NeighbourTable& next, int a, int b) {
  if (a < 1 || static_cast<std::size_t>(a) >= next.size()) return false;
  const auto& row = next[static_cast<std::size_t>(a)];
  return std::find(row.begin(), row.end(), b) != row.end();
}

// Clear leaves temp set, because the caller still needs it to take the glow off the first tile.
// With temp 2 and row 2 holding 1 and 3, tile 3 gives Swap and tile 5 gives Clear.
SwapStep SwapSelection::press(const NeighbourTable& next, int tile) {
  clip = tile;
  GlowCount += 1;
  if (temp == 0) {
    temp = tile;
    GlowCount = 1;
    return SwapStep::Selected;
  }
  if (secondclip == 0) {
    GlowCount = 2;
    if (areNeighbours(next, temp, tile)) {
      secondclip = tile;
      return SwapStep::Swap;
    }
    return SwapStep::Clear;
  }
  return SwapStep::Ignored;
}

int tilesMatching(const std::vector<int>& frames, const std::vector<int>& solution, bool clue) {
  if (!clue) return 0;
  int count = 0;
  for (int k = 1; k <= entries(solution) && k <= entries(frames); ++k)
    if (frames[static_cast<std::size_t>(k)] == solution[static_cast<std::size_t>(k)]) ++count;
  return count;
}

void SwapPuzzle::setUp(const ClipRef& content) {
  content_ = content;
  sel_.clear();
  correctCount_ = 0;
  for (int k = 1; k <= table_->tiles; ++k) {
    const ClipRef t = tile(k);
    if (!t) continue;
    // Tiles beyond the end of frmArr start on the frame of their own number: with 4 slots, tile 3
    // uses its entry and tile 4 starts on frame 4.
    const int start = k < static_cast<int>(table_->frmArr.size()) ? table_->frmArr[static_cast<std::size_t>(k)] : k;
    t->gotoAndStop(start);
    t->num = k;
    t->dx = t->x();
    t->dy = t->y();
    t->setGlow(std::nullopt);
    host_->makePressable(t, table_->pressHandler, [this](const PointerEvent& e) { press(*e.currentTarget); });
  }
}

std::vector<int> SwapPuzzle::frames() const {
  std::vector<int> out(static_cast<std::size_t>(table_->tiles) + 1, 0);
  for (int k = 1; k <= table_->tiles; ++k)
    if (const ClipRef t = tile(k)) out[static_cast<std::size_t>(k)] = t->currentFrame();
  return out;
}

void SwapPuzzle::press(Clip& pressed) {
  // Both filters return before the selection sees the press, so it stays unchanged. This one
  // applies only while nothing is selected; the barred picture can still be the second of a swap.
  if (sel_.temp == 0 && table_->notFirstPicture > 0 && pressed.currentFrame() == table_->notFirstPicture) return;
  if (table_->keepOnMiss && sel_.temp != 0 && sel_.secondclip == 0 &&
      !areNeighbours(table_->nextArr, sel_.temp, pressed.num))
    return;
  switch (sel_.press(table_->nextArr, pressed.num)) {
    case SwapStep::Selected:
      pressed.setGlow(table_->glow);
      return;
    case SwapStep::Swap: {
      const ClipRef first = tile(sel_.temp);
      const ClipRef second = tile(sel_.secondclip);
      if (!first || !second) return;
      first->fm = first->currentFrame();
      second->fm = second->currentFrame();
      second->setGlow(table_->glow);
      host_->lockInput();
      const double fx = first->x(), fy = first->y();
      host_->glide(first, second->x(), second->y(), kGlideMs, [this] { endGlide(); });
      host_->glide(second, fx, fy, kGlideMs, [this] { endGlide(); });
      return;
    }
    case SwapStep::Clear:
      // A miss moves nothing, but a board put in order before the clue flag was set can be solved
      // here.
      check();
      host_->lockInput();
      host_->after(kClearMs, [this] {
        if (const ClipRef first = tile(sel_.temp)) first->setGlow(std::nullopt);
        sel_.clear();
        host_->releaseInput();
      });
      return;
    case SwapStep::Ignored:
      return;
  }
}

void SwapPuzzle::endGlide() {
  // Both glides call this; the first end raises the count to 1 and returns, the second does the
  // exchange.
  if (++correctCount_ < 2) return;
  const ClipRef first = tile(sel_.temp);
  const ClipRef second = tile(sel_.secondclip);
  for (const ClipRef& t : {first, second}) {
    if (!t) continue;
    t->setPosition(t->dx, t->dy);
    t->setGlow(std::nullopt);
  }
  if (first && second) {
    const int firstFrame = first->fm;
    first->gotoAndStop(second->fm);
    second->gotoAndStop(firstFrame);
  }
  // The release must come before check, which locks input again when the board is solved.
  host_->releaseInput();
  sel_.clear();
  correctCount_ = 0;
  check();
}

void SwapPuzzle::check() {
  const bool clue = table_->clueFlag == 0 || host_->flagSet(table_->clueFlag);
  if (tilesMatching(frames(), table_->solution, clue) != table_->tiles) return;
  host_->lockInput();
  if (table_->clueItem > 0) host_->useUpItem(table_->clueItem);
  host_->raiseFlag(table_->solvedFlag);
  for (int k = 1; k <= table_->tiles; ++k) host_->makeInert(tile(k), table_->pressHandler);
  const ClipRef c = content_.lock();
  if (!c) return;
  if (table_->thenStops) c->gotoAndStop(table_->thenLabel);
  else c->gotoAndPlay(table_->thenLabel);
}

}  // namespace morvane
