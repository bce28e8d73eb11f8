// Link puzzles: nodes to join in pairs. A press shows the node down for 300 ms with input locked;
// then the node is the first or the second of a pair. A pair that the table lists, lower node
// first, shows its link at the end of a 0.3 s tween; any other pair (the reverse order, a node
// with itself, two nodes without a link) shows the try-again sign, and 500 ms later the puzzle
// starts over with every link hidden. Once every link shows, the zoom content clip plays on.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "levels/puzzles/puzzle_host.h"

namespace morvane {

// One pair that can be joined: nodes `first` then `second` show link `link`.
struct LinkPair {
  int first = 0;
  int second = 0;
  int link = 0;
};

// The link a pair shows, or 0 when the pair is wrong. Only the listed order counts.
int linkOfPair(const std::vector<LinkPair>& pairs, int first, int second);

// What a judged press does to the selection.
enum class LinkStep {
  First,  // the node starts a pair
  Pair,   // the node completes a pair
};

// The selection of a link puzzle, apart from its clips.
struct LinkSelection {
  int temp = 0;        // the first node of the pair, 0 when none
  int secondclip = 0;  // the second node, 0 when none

  LinkStep press(int node);
  void clear() { *this = {}; }
};

struct LinkPuzzleTable {
  std::string pressHandler;     // the press handler's name, the key of its listener
  int nodes = 0;                // nodes "c1" .. "cK": frame 1 at rest, frame 2 pressed
  std::vector<LinkPair> pairs;  // links "l1" .. by the pairs' `link`
  std::string thenLabel;        // the zoom content clip plays from here once every link shows
};

class LinkPuzzle {
 public:
  static constexpr std::int64_t kPressMs = 300;    // a press is judged after this
  static constexpr std::int64_t kLinkMs = 300;     // the tween at whose end a link shows
  static constexpr std::int64_t kRestartMs = 500;  // a wrong pair starts over after this
  static constexpr std::int64_t kSolvedMs = 300;   // all links shown: the clip plays on after this

  LinkPuzzle(PuzzleHost& host, const LinkPuzzleTable& table) : host_(&host), table_(&table) {}

  // The set-up: no selection, the sign at rest, every node up and pressable, every link on its
  // frame 2. The links' visibility is left alone: a fresh content clip has them hidden.
  void setUp(const ClipRef& content);
  // A press on a node (`Z19_ORDER_CLICK`).
  void press(Clip& node);

  const LinkPuzzleTable& table() const { return *table_; }
  const LinkSelection& selection() const { return sel_; }
  // The last pressed node, or nullptr.
  ClipRef lastPressed() const { return last_.lock(); }
  // Links 1.. that show, 1-based (slot 0 unused).
  std::vector<bool> linksShown() const;

 private:
  ClipRef node(int k) const { return puzzleControl(content_.lock(), "c", k); }
  ClipRef link(int k) const { return puzzleControl(content_.lock(), "l", k); }
  int links() const;
  // The press judged (`Z19_checkFun3`).
  void judge();
  // A listed pair's tween ended (`Z_19_CLIP3_endFun`).
  void linkShown(int link);
  // Every link shows: the puzzle is solved (`final_check_fun`).
  void finalCheck();
  // The start over after a wrong pair (`reset_func`).
  void restart();
  // Every node up and pressable, every link on frame 2, the sign at rest.
  void restControls();

  PuzzleHost* host_;
  const LinkPuzzleTable* table_;
  std::weak_ptr<Clip> content_;
  std::weak_ptr<Clip> last_;
  LinkSelection sel_;
  int pendingLink_ = 0;  // the link whose tween runs, 0 when none
  int tweenCount_ = 0;   // tweens started; an older tween's end finds itself outrun
  bool solved_ = false;
};

}  // namespace morvane
