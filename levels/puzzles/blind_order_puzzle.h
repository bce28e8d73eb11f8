// Blind order puzzles: buttons to press in a given order with no sign of a wrong press. Once a
// press is wrong (or the clue flag is 0) the try cannot be won any more; only a new set-up,
// when the view is opened again, starts a fresh one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "levels/puzzles/order_puzzle.h"

namespace morvane {

struct BlindOrderPuzzleTable {
  std::string pressHandler;   // the press handler's name, the key of its listener
  int buttons = 0;            // buttons "c1" .. "cK"
  std::vector<int> sequence;  // 1-based: the button numbers in pressing order
  int clueFlag = 0;
  int solvedFlag = 0;
  std::string thenLabel = "a3";
  Glow glow = puzzleGlow();  // the highlight of a pressed button
};

class BlindOrderPuzzle {
 public:
  static constexpr std::int64_t kPressMs = 300;

  BlindOrderPuzzle(PuzzleHost& host, const BlindOrderPuzzleTable& table) : host_(&host), table_(&table) {}

  // The set-up: both counts to 0, every button on frame 1, tagged and pressable.
  void setUp(const ClipRef& content);
  // A press on a button: it glows for 300 ms; its frame does not change.
  void press(Clip& button);

  const BlindOrderPuzzleTable& table() const { return *table_; }
  const SequenceTry& state() const { return try_; }
  ClipRef lastPressed() const { return last_.lock(); }

 private:
  // End of a press: the lock and the glow come off.
  void check();

  PuzzleHost* host_;
  const BlindOrderPuzzleTable* table_;
  std::weak_ptr<Clip> content_;
  std::weak_ptr<Clip> last_;
  SequenceTry try_;
};

}  // namespace morvane
