/*
 * Joins nodes in pairs: a press waits out a delay, then judge feeds it to the selection and looks
 * a finished pair up in the table. A listed pair goes through a tween to linkShown and finalCheck,
 * another through a delay to restart. Progress is kept only in the links' visibility. setUp must
 * come first, as nodes and links are found through its content clip.
 */
#include "levels/puzzles/link_puzzle.h"

#include <algorithm>

namespace morvane {

// With the pair 1, 2 listed for link 4, pressing 1 then 2 gives 4, and 2 then 1 gives 0.
int linkOfPair(const std::vector<LinkPair>& pairs, int first, int second) {
  const auto it = std::find_if(pairs.begin(), pairs.end(),
                               [&](const LinkPair& p) { return p.first == first && p.second == second; });
  return it == pairs.end() ? 0 : it->link;
}

// Zero marks an empty slot, so nodes must be numbered from 1. Both numbers stay set after a pair
// for the caller to read and clear.
LinkStep LinkSelection::press(int node) {
  if (temp == 0) {
    temp = node;
    return LinkStep::First;
  }
  secondclip = node;
  return LinkStep::Pair;
}

// Takes the highest link number, not the number of pairs: links 1, 2 and 2 give 2.
int LinkPuzzle::links() const {
  int n = 0;
  for (const LinkPair& p : table_->pairs) n = std::max(n, p.link);
  return n;
}

void LinkPuzzle::restControls() {
  const ClipRef content = content_.lock();
  if (!content) return;
  if (const ClipRef sign = content->child("try_mc")) sign->gotoAndStop(1);
  for (int k = 1; k <= table_->nodes; ++k) {
    const ClipRef n = node(k);
    if (!n) continue;
    n->stop();
    n->num = k;
    n->tabEnabled = false;
    n->gotoAndStop(1);
    host_->makePressable(n, table_->pressHandler, [this](const PointerEvent& e) { press(*e.currentTarget); });
  }
  for (int k = 1; k <= links(); ++k)
    if (const ClipRef l = link(k)) l->gotoAndStop(2);
}

void LinkPuzzle::setUp(const ClipRef& content) {
  content_ = content;
  last_.reset();
  sel_.clear();
  pendingLink_ = 0;
  solved_ = false;
  restControls();
}

std::vector<bool> LinkPuzzle::linksShown() const {
  std::vector<bool> shown(static_cast<std::size_t>(links()) + 1, false);
  for (int k = 1; k <= links(); ++k)
    if (const ClipRef l = link(k)) shown[static_cast<std::size_t>(k)] = l->visible();
  return shown;
}

void LinkPuzzle::press(Clip& pressed) {
  last_ = pressed.shared_from_this();
  pressed.gotoAndStop(2);
  host_->lockInput();
  host_->after(kPressMs, [this] { judge(); });
}

void LinkPuzzle::judge() {
  host_->releaseInput();
  const ClipRef pressed = last_.lock();
  if (!pressed) return;
  pressed->gotoAndStop(1);
  // A rope whose tween has not ended by now (tweens end on frame steps, delays on the clock)
  // lands first, so that this press starts a pair of its own.
  if (pendingLink_ > 0) {
    linkShown(pendingLink_);
    if (solved_) return;
  }
  if (sel_.press(pressed->num) == LinkStep::First) return;
  const int shown = linkOfPair(table_->pairs, sel_.temp, sel_.secondclip);
  if (shown > 0) {
    const ClipRef l = link(shown);
    if (!l) return;
    // The tween belongs to this showing of the puzzle: a view closed and opened again meanwhile
    // has a new content clip and a new set-up, which the old tween must not touch.
    const std::weak_ptr<Clip> owner = content_;
    // The count tells two tweens of one link apart: if tween 1 was landed early and tween 2 now
    // runs, the end of tween 1 finds 2 here and does nothing.
    const int tween = ++tweenCount_;
    pendingLink_ = shown;
    // The target is the link's own position, so the tween only serves as a wait. Two expired clips
    // would compare equal, hence the test that owner is alive.
    host_->glide(l, l->x(), l->y(), kLinkMs, [this, owner, shown, tween] {
      if (tween == tweenCount_ && pendingLink_ == shown && owner.lock() && owner.lock() == content_.lock())
        linkShown(shown);
    });
    return;
  }
  if (const ClipRef content = content_.lock())
    if (const ClipRef sign = content->child("try_mc")) sign->gotoAndStop(2);
  host_->lockInput();
  sel_.clear();
  host_->after(kRestartMs, [this] {
    host_->releaseInput();
    restart();
  });
}

void LinkPuzzle::linkShown(int shown) {
  pendingLink_ = 0;
  if (const ClipRef l = link(shown)) l->setVisible(true);
  sel_.clear();
  finalCheck();
}

void LinkPuzzle::finalCheck() {
  const std::vector<bool> shown = linksShown();
  // all_of is true for an empty range, so without the size test a table with no links would count
  // as solved.
  if (shown.size() < 2 || !std::all_of(shown.begin() + 1, shown.end(), [](bool s) { return s; })) return;
  solved_ = true;
  for (int k = 1; k <= table_->nodes; ++k) host_->makeInert(node(k), table_->pressHandler);
  host_->lockInput();
  const std::weak_ptr<Clip> weak = content_;
  const std::string then = table_->thenLabel;
  host_->after(kSolvedMs, [weak, then] {
    if (const ClipRef c = weak.lock()) c->gotoAndPlay(then);
  });
}

void LinkPuzzle::restart() {
  sel_.clear();
  for (int k = 1; k <= links(); ++k)
    if (const ClipRef l = link(k)) l->setVisible(false);
  restControls();
}

}  // namespace morvane
