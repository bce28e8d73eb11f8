/*
 * Counts presses against a sequence and turns the result into glows, resets and the solved ending.
 * SequenceTry holds the counts, while the two free functions set up and retire the buttons for any
 * puzzle that uses them. OrderPuzzle::press starts check first and, after a wrong press, reset,
 * which runs setUp again.
 */
#include "levels/puzzles/order_puzzle.h"

namespace morvane {

bool SequenceTry::press(const std::vector<int>& sequence, int num, bool clue) {
  // Counted before the lookup because slot 0 is a placeholder: the first press reads entry 1. The
  // length test keeps extra presses from reading past the end.
  clickCount += 1;
  const bool right = clue && clickCount <= entries(sequence) &&
                     sequence[static_cast<std::size_t>(clickCount)] == num;
  if (right) orderCount += 1;
  return right;
}

bool SequenceTry::solved(const std::vector<int>& sequence) const {
  const int length = entries(sequence);
  // With sequence {0, 3, 1, 2}, pressing 3, 1, 2 gives 3 and 3. Pressing 3, 2, 1 gives 3 presses
  // but 1 match, and since presses past the end never match, that try stays unsolved until
  // cleared.
  return length > 0 && orderCount == length && clickCount == length;
}

void setUpSequenceButtons(PuzzleHost& host, const ClipRef& content, int buttons,
                          const std::string& pressHandler, std::function<void(Clip&)> press) {
  for (int k = 1; k <= buttons; ++k) {
    const ClipRef b = puzzleControl(content, "c", k);
    if (!b) continue;
    b->gotoAndStop(1);
    b->num = k;
    host.makePressable(b, pressHandler, [press](const PointerEvent& e) { press(*e.currentTarget); });
  }
}

void finishSequence(PuzzleHost& host, const std::weak_ptr<Clip>& content, int buttons,
                    const std::string& pressHandler, int clueItem, int solvedFlag,
                    const std::string& thenLabel, std::int64_t delayMs) {
  const ClipRef shown = content.lock();
  for (int k = 1; k <= buttons; ++k) host.makeInert(puzzleControl(shown, "c", k), pressHandler);
  host.lockInput();
  if (clueItem > 0) host.useUpItem(clueItem);
  host.raiseFlag(solvedFlag);
  // Captures copies of the weak reference and the label, so a clip destroyed during the delay is
  // simply skipped.
  host.after(delayMs, [content, thenLabel] {
    if (const ClipRef c = content.lock()) c->gotoAndPlay(thenLabel);
  });
}

void OrderPuzzle::setUp(const ClipRef& content) {
  content_ = content;
  try_.clear();
  setUpSequenceButtons(*host_, content, table_->buttons, table_->pressHandler,
                       [this](Clip& b) { press(b); });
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
    // Queued after check with the same delay, so the glow is gone before the buttons go up. Each
    // of the two locks has its own release.
    host_->after(kPressMs, [this] { reset(); });
  }
  if (!try_.solved(table_->sequence)) return;
  finishSequence(*host_, content_, table_->buttons, table_->pressHandler, table_->clueItem,
                 table_->solvedFlag, table_->thenLabel, kPressMs);
}

void OrderPuzzle::check() {
  host_->releaseInput();
  if (const ClipRef b = last_.lock()) b->setGlow(std::nullopt);
}

void OrderPuzzle::reset() {
  host_->releaseInput();
  // Running the set-up again adds no second handler, because the listener key is the same.
  if (const ClipRef content = content_.lock()) setUp(content);
}

}  // namespace morvane
