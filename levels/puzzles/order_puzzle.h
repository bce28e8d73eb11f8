// Order puzzles: buttons to press in a given order. A wrong press shows the button down for
// 300 ms, then every button goes up and the try starts over; without the clue flag every press
// is wrong. The sequence rules are shared with the blind order puzzle.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "levels/puzzles/puzzle_host.h"

namespace morvane {

// One try at a sequence of presses: what the order and blind order puzzles count.
struct SequenceTry {
  int clickCount = 0;  // presses of this try
  int orderCount = 0;  // presses that matched the sequence at their place

  // Counts a press of button `num` against the 1-based sequence; true when it was right (it is
  // the sequence's entry at this press and the clue is there).
  bool press(const std::vector<int>& sequence, int num, bool clue);
  // Every press so far was right and the whole sequence has been pressed.
  bool solved(const std::vector<int>& sequence) const;
  void clear() { *this = {}; }
};

// What the order and blind order puzzles share: buttons "c1".."cK" set up on frame 1, tagged
// with their numbers and pressable under one listener key; and the end of a solved try.
void setUpSequenceButtons(PuzzleHost& host, const ClipRef& content, int buttons,
                          const std::string& pressHandler, std::function<void(Clip&)> press);
// The buttons go inert, the input stays locked, the clue item (0: none) is used up, the solved
// flag is raised, and the content clip plays from `thenLabel` one press delay later.
void finishSequence(PuzzleHost& host, const std::weak_ptr<Clip>& content, int buttons,
                    const std::string& pressHandler, int clueItem, int solvedFlag,
                    const std::string& thenLabel, std::int64_t delayMs);

// One order puzzle's table.
struct OrderPuzzleTable {
  std::string pressHandler;   // the press handler's name, the key of its listener
  int buttons = 0;            // buttons "c1" .. "cK"
  std::vector<int> sequence;  // 1-based: the button numbers in pressing order
  int clueFlag = 0;
  int solvedFlag = 0;
  int clueItem = 0;           // used up when solved; 0 for none
  std::string thenLabel;      // the zoom content clip plays from here once solved
};

class OrderPuzzle {
 public:
  // Delay after every press, after which the glow comes off (and a wrong try starts over).
  static constexpr std::int64_t kPressMs = 300;

  OrderPuzzle(PuzzleHost& host, const OrderPuzzleTable& table) : host_(&host), table_(&table) {}

  // The set-up: both counts to 0, every button up, tagged with its number and pressable.
  void setUp(const ClipRef& content);
  // A press on a button.
  void press(Clip& button);

  const OrderPuzzleTable& table() const { return *table_; }
  const SequenceTry& state() const { return try_; }
  // The last pressed button, or nullptr.
  ClipRef lastPressed() const { return last_.lock(); }

 private:
  // End of a press: the lock comes off with the glow.
  void check();
  // A wrong try: every button goes up and the counts start over.
  void reset();

  PuzzleHost* host_;
  const OrderPuzzleTable* table_;
  std::weak_ptr<Clip> content_;
  std::weak_ptr<Clip> last_;
  SequenceTry try_;
};

}  // namespace morvane
