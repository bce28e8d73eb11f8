/*
 * Feeds each press into a running try and, once the whole sequence has been entered, hands over to
 * the shared finish.
 */
#include "levels/puzzles/blind_order_puzzle.h"

namespace morvane {

void BlindOrderPuzzle::setUp(const ClipRef& content) {
  content_ = content;
  try_.clear();
  setUpSequenceButtons(*host_, content, table_->buttons, table_->pressHandler,
                       [this](Clip& b) { press(b); });
}

void BlindOrderPuzzle::press(Clip& button) {
  const ClipRef b = button.shared_from_this();
  last_ = b;
  // Input stays locked until check() runs, so no second press can replace last_ while its button
  // still glows.
  host_->lockInput();
  host_->after(kPressMs, [this] { check(); });
  b->setGlow(table_->glow);
  try_.press(table_->sequence, b->num, host_->flagSet(table_->clueFlag));
  if (!try_.solved(table_->sequence)) return;
  finishSequence(*host_, content_, table_->buttons, table_->pressHandler, /*clueItem=*/0,
                 table_->solvedFlag, table_->thenLabel, kPressMs);
}

void BlindOrderPuzzle::check() {
  host_->releaseInput();
  if (const ClipRef b = last_.lock()) b->setGlow(std::nullopt);
}

}  // namespace morvane
