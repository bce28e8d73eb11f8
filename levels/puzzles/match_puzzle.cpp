/*
 * Turns cards up in pairs and removes those with equal faces. Each press passes through the
 * selection, whose answer decides whether the card turns; a second card locks input and schedules
 * judge, which compares the faces, resets the selection and ends the puzzle at the last pair.
 * setUp numbers the cards, and those numbers link clips, selection and face table.
 */
#include "levels/puzzles/match_puzzle.h"

namespace morvane {

// Pressing 3, 3, 7 gives First, Counted, Second: the repeat leaves temp at 3, and count ends at 3.
MatchStep MatchSelection::press(int card) {
  clip = card;
  count += 1;
  if (secondclip != 0) return MatchStep::Counted;
  if (temp == 0) {
    temp = card;
    return MatchStep::First;
  }
  if (card == temp) return MatchStep::Counted;
  secondclip = card;
  return MatchStep::Second;
}

void MatchSelection::judged(bool equal) {
  temp = 0;
  secondclip = 0;
  count = 0;
  if (equal) match += 1;
}

int MatchPuzzle::faceOf(int k) const {
  return k >= 1 && k <= entries(table_->faces) ? table_->faces[static_cast<std::size_t>(k)] : 0;
}

void MatchPuzzle::setUp(const ClipRef& content) {
  content_ = content;
  sel_.clear();
  ++visit_;
  for (int k = 1; k <= table_->cards; ++k) {
    const ClipRef c = card(k);
    if (!c) continue;
    c->num = k;
    c->gotoAndStop(1);
    c->setVisible(true);
    c->setGlow(std::nullopt);
    if (const ClipRef face = c->child("face")) face->gotoAndStop(faceOf(k));
    host_->makePressable(c, table_->pressHandler, [this](const PointerEvent& e) { press(*e.currentTarget); });
  }
}

void MatchPuzzle::press(Clip& pressed) {
  switch (sel_.press(pressed.num)) {
    case MatchStep::First:
      pressed.gotoAndStop(2);
      pressed.setGlow(table_->glow);
      return;
    case MatchStep::Second: {
      pressed.gotoAndStop(2);
      pressed.setGlow(table_->glow);
      host_->lockInput();
      const int visit = visit_;
      host_->after(kJudgeMs, [this, visit] { judge(visit); });
      return;
    }
    case MatchStep::Counted:
      return;
  }
}

void MatchPuzzle::judge(int visit) {
  // The cards of an earlier visit are gone; its judgement has nothing left to turn.
  if (visit != visit_) return;
  // Clips and faces are looked up before judged() below, which sets both card numbers back to 0.
  const ClipRef first = card(sel_.temp);
  const ClipRef second = card(sel_.secondclip);
  const bool equal = faceOf(sel_.temp) == faceOf(sel_.secondclip);
  host_->releaseInput();
  for (const ClipRef& c : {first, second}) {
    if (!c) continue;
    c->setGlow(std::nullopt);
    if (equal) c->setVisible(false);
    else c->gotoAndStop(1);
  }
  sel_.judged(equal);
  // pairs() rounds down, so 12 cards need 6 matches and 13 cards also need 6.
  if (sel_.match < pairs()) return;
  for (int k = 1; k <= table_->cards; ++k) host_->makeInert(card(k), table_->pressHandler);
  if (const ClipRef c = content_.lock()) c->gotoAndPlay(table_->thenLabel);
}

}  // namespace morvane
