// Match puzzles: cards lying face down (frame 1) that turn face up (frame 2) when pressed. Card
// k shows face entry k of its table on its child `face`. A second card turns up beside the
// first and, input locked, the pair is judged 800 ms later: equal faces leave the board, others
// turn face down again. When every pair is found the zoom content clip plays on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "levels/puzzles/puzzle_host.h"

namespace morvane {

// What a press does to the selection of a match puzzle.
enum class MatchStep {
  First,    // the card turns up as the first of a pair
  Second,   // the card turns up beside the first: the pair is judged
  Counted,  // the first card again, or a press while a pair waits: only the click count grows
};

// The selection of a match puzzle, apart from its clips (the level's names in the comments).
struct MatchSelection {
  int temp = 0;        // first card (`temp`), 0 when none
  int secondclip = 0;  // second card (`secondclip`), 0 when none
  int clip = 0;        // last pressed card (`clip`)
  int count = 0;       // clicks since the last judged pair (`count`)
  int match = 0;       // pairs found (`match`)

  MatchStep press(int card);
  // The pair is judged: selections and click count cleared, a found pair counted.
  void judged(bool equal);
  void clear() { *this = {}; }
};

struct MatchPuzzleTable {
  std::string pressHandler;
  int cards = 0;               // cards "m1" .. "mK"
  std::vector<int> faces;      // 1-based: the face of each card (`propArr`)
  std::string thenLabel;       // the zoom content clip plays from here once every pair is found
  Glow glow = puzzleGlow();    // the highlight of a turned card
};

class MatchPuzzle {
 public:
  static constexpr std::int64_t kJudgeMs = 800;

  MatchPuzzle(PuzzleHost& host, const MatchPuzzleTable& table) : host_(&host), table_(&table) {}

  // The set-up (`match_fun`): no selection, no pairs; every card face down with its number,
  // its face (`props`) and pressable.
  void setUp(const ClipRef& content);
  // A press on a card (`on_clk`).
  void press(Clip& card);

  const MatchPuzzleTable& table() const { return *table_; }
  const MatchSelection& selection() const { return sel_; }
  // Number of pairs on the board: cards / 2.
  int pairs() const { return table_->cards / 2; }

 private:
  ClipRef card(int k) const { return puzzleControl(content_.lock(), "m", k); }
  int faceOf(int k) const;
  // The pair judged 800 ms after its second card (`checks`, then `delay1` or `delay2`).
  void judge(int visit);

  PuzzleHost* host_;
  const MatchPuzzleTable* table_;
  std::weak_ptr<Clip> content_;
  MatchSelection sel_;
  int visit_ = 0;  // set-ups so far: a judgement left from an earlier visit is dropped
};

}  // namespace morvane
