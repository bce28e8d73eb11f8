// Toggle grids: cells that step through their frames and wrap back to frame 1. Once every cell
// shows its frame of the pattern while the clue flag is 1, the zoom content clip plays on after
// 100 ms. The check runs only after a press, and success leaves the cells pressable.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "levels/puzzles/puzzle_host.h"

namespace morvane {

// The frame a cell shows after a press: the next one, and frame 1 after its last.
int cellFrameAfterPress(int frame, int totalFrames);
// The number after "c" in a cell's instance name ("c12" -> 12), 0 when there is none.
int cellNumber(const std::string& name);
// Every cell k (1-based list) shows entry k of the pattern.
bool gridMatches(const std::vector<int>& frames, const std::vector<int>& pattern);

struct ToggleGridTable {
  std::string pressHandler;
  int cells = 0;             // cells "c1" .. "cK"
  std::vector<int> pattern;  // 1-based: the frame of each cell
  int clueFlag = 0;
  std::string thenLabel = "a3";
};

class ToggleGrid {
 public:
  static constexpr std::int64_t kSolvedMs = 100;

  ToggleGrid(PuzzleHost& host, const ToggleGridTable& table) : host_(&host), table_(&table) {}

  // The set-up: every cell on frame 1 and pressable.
  void setUp(const ClipRef& content);
  // A press on a cell.
  void press(Clip& cell);

  const ToggleGridTable& table() const { return *table_; }
  std::vector<int> frames() const;

 private:
  PuzzleHost* host_;
  const ToggleGridTable* table_;
  std::weak_ptr<Clip> content_;
};

}  // namespace morvane
