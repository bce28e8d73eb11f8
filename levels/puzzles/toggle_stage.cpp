/*
 * Leads through groups of toggle cells one at a time. setUp puts all cells on frame 1 and opens
 * group 0; each press steps a cell and compares its group with the pattern. A match closes the
 * group and opens the next, and after the last one the content clip plays on. group_ holds the
 * position in this sequence and equals the number of groups once solved.
 */
#include "levels/puzzles/toggle_stage.h"

#include "levels/puzzles/toggle_grid.h"

namespace morvane {

// The pattern is numbered from 1 within its group: for cells 4 to 6, cell 5 is compared with entry
// 5 - 4 + 1 = 2. An empty group or a pattern of another length does not match.
bool groupMatches(const ToggleGroup& group, const std::vector<int>& frames) {
  if (group.last < group.first || entries(group.pattern) != group.last - group.first + 1) return false;
  if (entries(frames) < group.last) return false;
  for (int k = group.first; k <= group.last; ++k)
    if (frames[static_cast<std::size_t>(k)] != group.pattern[static_cast<std::size_t>(k - group.first + 1)])
      return false;
  return true;
}

void ToggleStage::setUp(const ClipRef& content) {
  content_ = content;
  group_ = 0;
  for (int k = 1; k <= lastCell(); ++k) {
    const ClipRef c = puzzleControl(content, "c", k);
    if (!c) continue;
    c->num = k;
    c->gotoAndStop(1);
    c->buttonMode = true;
    // Handlers come off every cell first, so that only group 0 responds even if these clips were
    // set up before.
    host_->makeInert(c, table_->pressHandler);
  }
  respond(0, true);
}

void ToggleStage::respond(int g, bool on) {
  if (g < 0 || g >= static_cast<int>(table_->groups.size())) return;
  const ClipRef content = content_.lock();
  const ToggleGroup& group = table_->groups[static_cast<std::size_t>(g)];
  for (int k = group.first; k <= group.last; ++k) {
    const ClipRef c = puzzleControl(content, "c", k);
    if (!c) continue;
    if (on) host_->makePressable(c, table_->pressHandler, [this](const PointerEvent& e) { press(*e.currentTarget); });
    else host_->makeInert(c, table_->pressHandler);
    c->buttonMode = true;  // every cell keeps its button look; only the group's cells respond
  }
}

std::vector<int> ToggleStage::frames() const {
  std::vector<int> out(static_cast<std::size_t>(lastCell()) + 1, 0);
  const ClipRef content = content_.lock();
  for (int k = 1; k <= lastCell(); ++k)
    if (const ClipRef c = puzzleControl(content, "c", k)) out[static_cast<std::size_t>(k)] = c->currentFrame();
  return out;
}

void ToggleStage::press(Clip& cell) {
  const int groups = static_cast<int>(table_->groups.size());
  if (group_ >= groups) return;
  const ToggleGroup& current = table_->groups[static_cast<std::size_t>(group_)];
  if (cell.num < current.first || cell.num > current.last) return;
  cell.gotoAndStop(cellFrameAfterPress(cell.currentFrame(), cell.totalFrames()));
  if (!groupMatches(current, frames())) return;
  // This must precede the increment, as it closes the group that group_ still names; its cells
  // then stay on their pattern.
  respond(group_, false);
  ++group_;
  if (group_ < groups) {
    // The new group is first compared after a press in it, even if its cells already match on
    // frame 1.
    respond(group_, true);
    return;
  }
  host_->lockInput();
  const std::weak_ptr<Clip> weak = content_;
  const std::string then = table_->thenLabel;
  host_->after(table_->solvedMs, [weak, then] {
    if (const ClipRef c = weak.lock()) c->gotoAndPlay(then);
  });
}

}  // namespace morvane
