#include "levels/puzzles/blind_order_puzzle.h"

namespace morvane {

void BlindOrderPuzzle::setUp(const ClipRef& content) {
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

void BlindOrderPuzzle::press(Clip& button) {
  const ClipRef b = button.shared_from_this();
  last_ = b;
  host_->lockInput();
  host_->after(kPressMs, [this] { check(); });
  b->setGlow(puzzleGlow());
  try_.press(table_->sequence, b->num, host_->flagSet(table_->clueFlag));
  if (!try_.solved(table_->sequence)) return;
  const ClipRef content = content_.lock();
  for (int k = 1; k <= table_->buttons; ++k) host_->makeInert(puzzleControl(content, "c", k), table_->pressHandler);
  host_->lockInput();
  host_->raiseFlag(table_->solvedFlag);
  const std::weak_ptr<Clip> weak = content_;
  const std::string then = table_->thenLabel;
  host_->after(kPressMs, [weak, then] {
    if (const ClipRef c = weak.lock()) c->gotoAndPlay(then);
  });
}

void BlindOrderPuzzle::check() {
  host_->releaseInput();
  if (const ClipRef b = last_.lock()) b->setGlow(std::nullopt);
}

}  // namespace morvane
