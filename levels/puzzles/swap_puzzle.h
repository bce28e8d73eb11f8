// Swap puzzles: tiles on fixed positions whose pictures (frames) are exchanged two at a time.
// A first press selects a tile; a press on one of its neighbours glides the two tiles onto each
// other's place over 0.4 s and exchanges their pictures; a press on any other tile, or on the
// same tile again, clears the selection 50 ms later without a swap. Two options of the table
// change that: a picture that cannot be selected first, and a selection that stays through
// presses on tiles that are not its neighbours.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "levels/puzzles/puzzle_host.h"

namespace morvane {

// Neighbour lists per tile, 1-based (row 0 empty), each in its stored order.
using NeighbourTable = std::vector<std::vector<int>>;

// Tile b is in tile a's neighbour list.
bool areNeighbours(const NeighbourTable& next, int a, int b);

// What a press does to the selection.
enum class SwapStep {
  Selected,  // the first tile is chosen and glows
  Swap,      // a neighbour: the two tiles glide and exchange pictures
  Clear,     // not a neighbour, or the first tile again: the selection ends without a swap
  Ignored,   // a press while two tiles are already chosen (a glide runs)
};

// The selection of a swap puzzle, apart from its clips.
struct SwapSelection {
  int temp = 0;        // the first selected tile, 0 when none
  int clip = 0;        // the tile just pressed
  int secondclip = 0;  // the second selected tile, 0 when none
  int GlowCount = 0;   // 1 after a first selection, 2 after a second press

  SwapStep press(const NeighbourTable& next, int tile);
  void clear() { *this = {}; }
};

// Number of tiles k whose frame (1-based list) equals entry k of the solution; none without the clue.
int tilesMatching(const std::vector<int>& frames, const std::vector<int>& solution, bool clue);

struct SwapPuzzleTable {
  std::string pressHandler;
  int tiles = 0;               // tiles "m1" .. "mK"
  std::vector<int> solution;   // 1-based: the frame each position must show
  std::vector<int> frmArr;     // 1-based: the frame each tile starts on
  NeighbourTable nextArr;      // who may swap with whom
  int clueFlag = 0;            // 0: no clue needed
  int solvedFlag = 0;
  int clueItem = 0;            // used up when solved; 0 for none
  std::string thenLabel = "a3";
  bool thenStops = false;      // solved: jump to thenLabel and stop there instead of playing from it
  int notFirstPicture = 0;     // a tile showing this picture cannot be selected first; 0: any can
  bool keepOnMiss = false;     // a press on a non-neighbour (or the first tile) does nothing at all
  Glow glow = puzzleGlow();    // the highlight of a selected tile
};

class SwapPuzzle {
 public:
  static constexpr std::int64_t kGlideMs = 400;
  static constexpr std::int64_t kClearMs = 50;

  SwapPuzzle(PuzzleHost& host, const SwapPuzzleTable& table) : host_(&host), table_(&table) {}

  // The set-up (`MoveFun1`): no selection, every tile on its start frame at its home position, pressable.
  void setUp(const ClipRef& content);
  // A press on a tile (`fun1`).
  void press(Clip& tile);

  const SwapPuzzleTable& table() const { return *table_; }
  const SwapSelection& selection() const { return sel_; }
  int correctCount() const { return correctCount_; }
  // The tiles' current frames, 1-based; 0 where a tile is missing.
  std::vector<int> frames() const;

 private:
  ClipRef tile(int k) const { return puzzleControl(content_.lock(), "m", k); }
  // End of one glide (`endFun`): after both, the pictures are exchanged.
  void endGlide();
  // The solution check (`checkFun`).
  void check();

  PuzzleHost* host_;
  const SwapPuzzleTable* table_;
  std::weak_ptr<Clip> content_;
  SwapSelection sel_;
  int correctCount_ = 0;  // finished glides
};

}  // namespace morvane
