// Toggle stages: cells "c1".. that step through their frames like a toggle grid, in groups that
// take presses one after another. Only the current group responds; once its cells show their
// pattern it is fixed and the next group starts to respond. When the last group shows its
// pattern the zoom content clip plays on after a short delay. No clue flag.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "levels/puzzles/puzzle_host.h"

namespace morvane {

// One group of a stage: cells first..last, and the frame each must show (1-based by cell
// within the group).
struct ToggleGroup {
  int first = 0;
  int last = 0;
  std::vector<int> pattern;
};

// The cells first..last of a group (frames by cell number, 1-based) show its pattern.
bool groupMatches(const ToggleGroup& group, const std::vector<int>& frames);

struct ToggleStageTable {
  std::string pressHandler;
  std::vector<ToggleGroup> groups;  // in the order they respond
  std::string thenLabel;            // the zoom content clip plays from here once solved
  std::int64_t solvedMs = 140;
};

class ToggleStage {
 public:
  ToggleStage(PuzzleHost& host, const ToggleStageTable& table) : host_(&host), table_(&table) {}

  // The set-up: every cell of every group on frame 1 and shown as a button; only the first
  // group takes presses.
  void setUp(const ClipRef& content);
  // A press on a cell of the group that responds.
  void press(Clip& cell);

  const ToggleStageTable& table() const { return *table_; }
  // The group that takes presses (0-based); the number of groups once solved.
  int group() const { return group_; }
  // Cell frames by cell number, 1-based, up to the last cell of the last group.
  std::vector<int> frames() const;

 private:
  int lastCell() const { return table_->groups.empty() ? 0 : table_->groups.back().last; }
  void respond(int g, bool on);

  PuzzleHost* host_;
  const ToggleStageTable* table_;
  std::weak_ptr<Clip> content_;
  int group_ = 0;
};

}  // namespace morvane
