#include "levels/puzzles/order_puzzle.h"

namespace morvane {

bool SequenceTry::press(const std::vector<int>& sequence, int num, bool clue) {
  clickCount += 1;
  const bool right = clue && clickCount <= entries(sequence) &&
                     sequence[static_cast<std::size_t>(clickCount)] == num;
  if (right) orderCount += 1;
  return right;
}

bool SequenceTry::solved(const std::vector<int>& sequence) const {
  const int length = entries(sequence);
  return length > 0 && orderCount == length && clickCount == length;
}

void OrderPuzzle::setUp(const ClipRef& content) {
  content_ = content;
  try_.clear();
  for (int k = 1; k <= table_->buttons; ++k) {
    const ClipRef b = puzzleControl(content, "c", k);
    if (!b) continue;
    b->gotoAndStop(1);
    b->num = k;
    host_->makePressable(b, table_->pressHandler, [this](const PointerEvent& e) { press(*e.currentTarget); });
  }
}

void OrderPuzzle::press(Clip& button) {
  const ClipRef b = button.shared_from_this();
  last_ = b;
  host_->lockInput();
  b->gotoAndStop(2);
  b->setGlow(puzzleGlow());
  host_->after(kPressMs, [this] { check(); });
  const bool right = try_.press(table_->sequence, b->num, host_->flagSet(table_->clueFlag));
  if (!right) {
    host_->lockInput();
    host_->after(kPressMs, [this] { reset(); });
  }
  if (!try_.solved(table_->sequence)) return;
  const ClipRef content = content_.lock();
  for (int k = 1; k <= table_->buttons; ++k) host_->makeInert(puzzleControl(content, "c", k), table_->pressHandler);
  host_->lockInput();
  if (table_->clueItem > 0) host_->useUpItem(table_->clueItem);
  host_->raiseFlag(table_->solvedFlag);
  const std::weak_ptr<Clip> weak = content_;
  const std::string then = table_->thenLabel;
  host_->after(kPressMs, [weak, then] {
    if (const ClipRef c = weak.lock()) c->gotoAndPlay(then);
  });
}

void OrderPuzzle::check() {
  host_->releaseInput();
  if (const ClipRef b = last_.lock()) b->setGlow(std::nullopt);
}

void OrderPuzzle::reset() {
  host_->releaseInput();
  if (const ClipRef content = content_.lock()) setUp(content);
}

}  // namespace morvane
