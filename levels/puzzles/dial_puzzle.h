// Dial puzzles: dials that step through their values 1 to V (value v on frame v) and wrap back
// to 1. The puzzle is solved on the press that makes every dial read its solution while every
// clue flag is 1. A press neither locks input nor glows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "levels/puzzles/puzzle_host.h"

namespace morvane {

// The frame a dial shows after a press: the next value, and 1 after the last.
int dialFrameAfterPress(int frame, int values);
// Number of dials k whose frame (1-based list) equals solution entry k; none while a clue is missing.
int dialsMatching(const std::vector<int>& frames, const std::vector<int>& solution, bool cluesSet);

struct DialPuzzleTable {
  std::string pressHandler;
  int dials = 0;               // dials "c1" .. "cK"
  int values = 0;              // V: values 1 to V
  std::vector<int> solution;   // 1-based: the value of each dial
  std::vector<int> clueFlags;  // every one must be 1
  int clueItem = 0;            // used up when solved; 0 for none
  std::string thenLabel = "a3";
  std::int64_t solvedMs = 140;  // from the solving press to playing from thenLabel
};

class DialPuzzle {
 public:
  static constexpr std::int64_t kSolvedMs = 140;

  DialPuzzle(PuzzleHost& host, const DialPuzzleTable& table) : host_(&host), table_(&table) {}

  // The set-up: every dial on value 1, tagged and pressable.
  void setUp(const ClipRef& content);
  // A press on a dial.
  void press(Clip& dial);

  const DialPuzzleTable& table() const { return *table_; }
  // The dials' current frames, 1-based (slot 0 unused); 0 where a dial is missing.
  std::vector<int> readings() const;

 private:
  bool cluesSet() const;

  PuzzleHost* host_;
  const DialPuzzleTable* table_;
  std::weak_ptr<Clip> content_;
};

}  // namespace morvane
