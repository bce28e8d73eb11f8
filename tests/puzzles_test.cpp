// The puzzle kinds the levels share, on small boards (tests/data/puzzles/puzzles.json) with a
// host that keeps flags, used-up items and the input lock on the stage's root, so that a tap
// while the lock is on really does nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "levels/level1/level1_tables.h"
#include "levels/puzzles/blind_order_puzzle.h"
#include "levels/puzzles/dial_puzzle.h"
#include "levels/puzzles/order_puzzle.h"
#include "levels/puzzles/swap_puzzle.h"
#include "levels/puzzles/toggle_grid.h"
#include "platform/art_loader.h"
#include "platform/stage.h"

namespace morvane {
namespace {

class BoardHost final : public PuzzleHost {
 public:
  explicit BoardHost(Stage& stage) : stage_(stage), timers_(stage) {}
  void lockInput() override { stage_.root()->setInputEnabled(false); }
  void releaseInput() override { stage_.root()->setInputEnabled(true); }
  bool flagSet(int n) const override { return flags.count(n) && flags.at(n) == 1; }
  void raiseFlag(int n) override { flags[n] = 1; }
  void useUpItem(int item) override { usedUp.push_back(item); }
  void after(std::int64_t ms, std::function<void()> fn) override { timers_.delay(ms, std::move(fn)); }
  void glide(const ClipRef& clip, double x, double y, std::int64_t ms, std::function<void()> done) override {
    timers_.tween(clip, x, y, ms, Ease::Linear, std::move(done));
  }
  void makePressable(const ClipRef& control, const std::string& key, PointerHandler onPress) override {
    if (control) control->addListener(PointerEventType::Click, key, std::move(onPress));
  }
  void makeInert(const ClipRef& control, const std::string& key) override {
    if (control) control->removeListener(PointerEventType::Click, key);
  }

  std::map<int, int> flags;
  std::vector<int> usedUp;

 private:
  Stage& stage_;
  TimerScope timers_;
};

class PuzzleBoards : public ::testing::Test {
 protected:
  static std::shared_ptr<const ArtLibrary> library() {
    static const std::shared_ptr<const ArtLibrary> lib = [] {
      ArtLoadResult r = loadArtLibrary(std::string(MORVANE_TEST_DATA) + "/puzzles/puzzles.json");
      EXPECT_TRUE(r.library) << r.error;
      return r.library;
    }();
    return lib;
  }
  void SetUp() override {
    ASSERT_TRUE(library());
    stage = std::make_unique<Stage>(library());
    host = std::make_unique<BoardHost>(*stage);
    stage->stepFrame();
  }
  ClipRef board(const std::string& name) const { return stage->root()->child(name); }
  ClipRef control(const std::string& boardName, const std::string& prefix, int k) const {
    return puzzleControl(board(boardName), prefix, k);
  }
  void tap(const ClipRef& c) {
    ASSERT_TRUE(c);
    const Rect b = c->stageBounds();
    const Point p{b.x + b.w / 2, b.y + b.h / 2};
    stage->pointerDown(p);
    stage->pointerUp(p);
  }
  bool locked() const { return !stage->root()->inputEnabled(); }

  std::unique_ptr<Stage> stage;
  std::unique_ptr<BoardHost> host;
};

const Level1PuzzleTables& L1 = level1Puzzles();

// --- order puzzles

// Presses a sequence of buttons, each after the 300 ms that releases the lock.
void pressAll(PuzzleBoards& t, Stage& stage, const std::string& boardName, const std::vector<int>& buttons,
              const std::function<void(const ClipRef&)>& tapFn) {
  (void)t;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    tapFn(puzzleControl(stage.root()->child(boardName), "c", buttons[i]));
    if (i + 1 < buttons.size()) stage.advance(OrderPuzzle::kPressMs);
  }
}

struct OrderCase {
  const char* name;
  const OrderPuzzleTable* table;
};

class OrderPuzzles : public PuzzleBoards, public ::testing::WithParamInterface<OrderCase> {};

// Each order puzzle of level 1, solved: the clue item leaves at the last press, the buttons
// turn inert and 300 ms later the clip plays from its label.
TEST_P(OrderPuzzles, RightSequenceWithClueSolvesAndPlaysOn) {
  const OrderPuzzleTable& table = *GetParam().table;
  OrderPuzzle puzzle(*host, table);
  host->raiseFlag(table.clueFlag);
  puzzle.setUp(board("order"));
  const std::vector<int> seq(table.sequence.begin() + 1, table.sequence.end());
  pressAll(*this, *stage, "order", seq, [this](const ClipRef& c) { tap(c); });
  EXPECT_TRUE(host->flagSet(table.solvedFlag));
  EXPECT_EQ(host->usedUp, table.clueItem ? std::vector<int>{table.clueItem} : std::vector<int>{});
  for (int k = 1; k <= table.buttons; ++k)
    EXPECT_FALSE(control("order", "c", k)->hasAnyListener(PointerEventType::Click)) << "button " << k;
  EXPECT_TRUE(locked());
  stage->advance(OrderPuzzle::kPressMs - 1);
  EXPECT_EQ(board("order")->currentLabel(), "a1");
  stage->advance(1);
  EXPECT_EQ(board("order")->currentLabel(), table.thenLabel);
}

// Without its clue flag every press is wrong: the first one resets the try 300 ms later.
TEST_P(OrderPuzzles, WithoutClueTheFirstPressResets) {
  const OrderPuzzleTable& table = *GetParam().table;
  OrderPuzzle puzzle(*host, table);
  puzzle.setUp(board("order"));
  const ClipRef first = control("order", "c", table.sequence[1]);
  tap(first);
  EXPECT_EQ(first->currentFrame(), 2);
  EXPECT_EQ(puzzle.state().orderCount, 0);
  stage->advance(OrderPuzzle::kPressMs);
  EXPECT_EQ(first->currentFrame(), 1);
  EXPECT_FALSE(first->glow());
  EXPECT_EQ(puzzle.state().clickCount, 0);
  EXPECT_FALSE(locked());
  EXPECT_FALSE(host->flagSet(table.solvedFlag));
}

INSTANTIATE_TEST_SUITE_P(Level1, OrderPuzzles,
                         ::testing::Values(OrderCase{"spot1", &L1.Z_1_CLIP}, OrderCase{"spot11", &L1.Z_11_CLIP},
                                           OrderCase{"spot13", &L1.Z_13_CLIP}, OrderCase{"spot19", &L1.Z_19_CLIP}),
                         [](const auto& info) { return std::string(info.param.name); });

// A wrong press mid-try: the button shows down and glowing, input stays locked (a tap then does
// nothing), and after 300 ms the glow comes off and every button goes up.
TEST_F(PuzzleBoards, OrderWrongPressShowsDownThenEverythingGoesUp) {
  const OrderPuzzleTable& table = L1.Z_19_CLIP;  // 2, 3, 4, 1
  OrderPuzzle puzzle(*host, table);
  host->raiseFlag(table.clueFlag);
  puzzle.setUp(board("order"));
  tap(control("order", "c", 2));
  stage->advance(OrderPuzzle::kPressMs);
  EXPECT_EQ(control("order", "c", 2)->currentFrame(), 2) << "a right press stays down";
  tap(control("order", "c", 1));  // wrong: 3 comes next
  const ClipRef wrong = control("order", "c", 1);
  EXPECT_EQ(wrong->currentFrame(), 2);
  EXPECT_TRUE(wrong->glow());
  EXPECT_TRUE(locked());
  tap(control("order", "c", 3));  // while locked: nothing
  EXPECT_EQ(puzzle.state().clickCount, 2);
  EXPECT_EQ(control("order", "c", 3)->currentFrame(), 1);
  stage->advance(OrderPuzzle::kPressMs - 1);
  EXPECT_EQ(wrong->currentFrame(), 2);
  stage->advance(1);
  for (int k = 1; k <= table.buttons; ++k) EXPECT_EQ(control("order", "c", k)->currentFrame(), 1) << k;
  EXPECT_FALSE(wrong->glow());
  EXPECT_EQ(puzzle.state().clickCount, 0);
  EXPECT_EQ(puzzle.state().orderCount, 0);
  EXPECT_FALSE(locked());
  // The try starts over and can still be won.
  pressAll(*this, *stage, "order", {2, 3, 4, 1}, [this](const ClipRef& c) { tap(c); });
  EXPECT_TRUE(host->flagSet(table.solvedFlag));
}

// Spot 13 uses seven of its twelve buttons: any of the other five is wrong at every place.
TEST_F(PuzzleBoards, OrderButtonsOutsideTheSequenceAreAlwaysWrong) {
  const OrderPuzzleTable& table = L1.Z_13_CLIP;
  for (const int outside : {2, 5, 8, 10, 11}) {
    SequenceTry t;
    EXPECT_FALSE(t.press(table.sequence, outside, true)) << outside;
    t.clear();
    for (int i = 1; i <= 3; ++i) ASSERT_TRUE(t.press(table.sequence, table.sequence[static_cast<std::size_t>(i)], true));
    EXPECT_FALSE(t.press(table.sequence, outside, true)) << outside;
  }
}

// --- blind order puzzles

struct BlindCase {
  const char* name;
  std::vector<std::vector<int>> visits;  // presses per set-up (the view opened anew between)
  bool clue;
  bool solved;
};

class BlindOrder : public PuzzleBoards, public ::testing::WithParamInterface<BlindCase> {};

TEST_P(BlindOrder, SolvedOnlyByARightTryOfOneVisit) {
  const BlindOrderPuzzleTable& table = L1.Z16;  // 1, 1, 2, 2, 2, 1
  BlindOrderPuzzle puzzle(*host, table);
  if (GetParam().clue) host->raiseFlag(table.clueFlag);
  for (const auto& visit : GetParam().visits) {
    puzzle.setUp(board("order"));
    for (const int b : visit) {
      const ClipRef button = control("order", "c", b);
      const bool solvedBefore = host->flagSet(table.solvedFlag);
      tap(button);
      EXPECT_EQ(bool(button->glow()), !solvedBefore) << "a press glows until the puzzle is solved";
      EXPECT_EQ(button->currentFrame(), 1) << "a blind press does not move its button";
      stage->advance(BlindOrderPuzzle::kPressMs);
      EXPECT_FALSE(button->glow());
    }
  }
  EXPECT_EQ(host->flagSet(table.solvedFlag), GetParam().solved);
  EXPECT_EQ(board("order")->currentLabel() != "a1", GetParam().solved) << "it plays on once solved";
}

INSTANTIATE_TEST_SUITE_P(
    Spot16, BlindOrder,
    ::testing::Values(BlindCase{"right", {{1, 1, 2, 2, 2, 1}}, true, true},
                      BlindCase{"noClue", {{1, 1, 2, 2, 2, 1}}, false, false},
                      // One wrong press, then the right six: the counts never catch up.
                      BlindCase{"wrongThenRight", {{1, 2, 1, 1, 2, 2, 2, 1}}, false, false},
                      BlindCase{"wrongThenRightWithClue", {{2, 1, 1, 2, 2, 2, 1}}, true, false},
                      BlindCase{"rightAfterReopening", {{1, 2}, {1, 1, 2, 2, 2, 1}}, true, true},
                      BlindCase{"tooManyPresses", {{1, 1, 2, 2, 2, 1, 1}}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Solved: the buttons turn inert at once, the clip plays from "a3" 300 ms later.
TEST_F(PuzzleBoards, BlindOrderSolvedTurnsButtonsInert) {
  const BlindOrderPuzzleTable& table = L1.Z12;
  BlindOrderPuzzle puzzle(*host, table);
  host->raiseFlag(table.clueFlag);
  puzzle.setUp(board("order"));
  const std::vector<int> seq(table.sequence.begin() + 1, table.sequence.end());
  pressAll(*this, *stage, "order", seq, [this](const ClipRef& c) { tap(c); });
  EXPECT_TRUE(host->flagSet(21));
  for (int k = 1; k <= 4; ++k) EXPECT_FALSE(control("order", "c", k)->hasAnyListener(PointerEventType::Click));
  EXPECT_EQ(board("order")->currentLabel(), "a1");
  stage->advance(BlindOrderPuzzle::kPressMs);
  EXPECT_EQ(board("order")->currentLabel(), "a3");
}

// --- dial puzzles

TEST(DialRules, EveryDialWrapsPastItsLastValue) {
  for (const DialPuzzleTable* t : {&L1.Z3, &L1.Z9, &L1.Z14, &L1.Z21}) {
    int frame = 1;
    for (int press = 1; press < t->values; ++press) {
      frame = dialFrameAfterPress(frame, t->values);
      EXPECT_EQ(frame, press + 1);
    }
    EXPECT_EQ(dialFrameAfterPress(frame, t->values), 1) << t->pressHandler;
  }
}

// Turns dial k of the board to value v (from value 1) by pressing it.
void turnTo(PuzzleBoards& t, const std::function<void(const ClipRef&)>& tapFn, const ClipRef& dial, int value) {
  (void)t;
  while (dial->currentFrame() != value) tapFn(dial);
}

struct DialCase {
  const char* name;
  const DialPuzzleTable* table;
  std::vector<int> flags;
  bool solved;
};

class DialPuzzles : public PuzzleBoards, public ::testing::WithParamInterface<DialCase> {};

TEST_P(DialPuzzles, SolvedOnlyWithEveryClueFlag) {
  const DialPuzzleTable& table = *GetParam().table;
  DialPuzzle puzzle(*host, table);
  for (const int f : GetParam().flags) host->raiseFlag(f);
  puzzle.setUp(board("dial"));
  for (int k = 1; k <= table.dials; ++k) {
    EXPECT_FALSE(locked()) << "dial presses do not lock";
    turnTo(*this, [this](const ClipRef& c) { tap(c); }, control("dial", "c", k), table.solution[static_cast<std::size_t>(k)]);
  }
  EXPECT_EQ(locked(), GetParam().solved);
  EXPECT_EQ(host->usedUp, GetParam().solved && table.clueItem ? std::vector<int>{table.clueItem} : std::vector<int>{});
  stage->advance(DialPuzzle::kSolvedMs - 1);
  EXPECT_EQ(board("dial")->currentLabel(), "a1");
  stage->advance(1);
  EXPECT_EQ(board("dial")->currentLabel(), GetParam().solved ? "a3" : "a1");
}

INSTANTIATE_TEST_SUITE_P(Level1, DialPuzzles,
                         ::testing::Values(DialCase{"spot3", &L1.Z3, {32}, true}, DialCase{"spot3NoClue", &L1.Z3, {}, false},
                                           DialCase{"spot9", &L1.Z9, {13}, true},
                                           DialCase{"spot14Both", &L1.Z14, {23, 24}, true},
                                           DialCase{"spot14Only23", &L1.Z14, {23}, false},
                                           DialCase{"spot14Only24", &L1.Z14, {24}, false},
                                           DialCase{"spot21", &L1.Z21, {16}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The test runs after a press only: a reading that is right before the clue comes stays
// unsolved until a dial is pressed round to the same reading.
TEST_F(PuzzleBoards, DialCheckedOnlyAfterAPress) {
  const DialPuzzleTable& table = L1.Z9;  // 3, 1, 2
  DialPuzzle puzzle(*host, table);
  puzzle.setUp(board("dial"));
  for (int k = 1; k <= 3; ++k)
    turnTo(*this, [this](const ClipRef& c) { tap(c); }, control("dial", "c", k), table.solution[static_cast<std::size_t>(k)]);
  host->raiseFlag(13);
  stage->advance(1000);
  EXPECT_EQ(board("dial")->currentLabel(), "a1");
  for (int i = 0; i < table.values; ++i) tap(control("dial", "c", 2));  // once round
  stage->advance(DialPuzzle::kSolvedMs);
  EXPECT_EQ(board("dial")->currentLabel(), "a3");
}

// --- swap puzzles

TEST(SwapRules, NeighbourTablesAreSymmetricAndConnected) {
  for (const SwapPuzzleTable* t : {&L1.Z_7_CLIP, &L1.Z_18_CLIP}) {
    for (int a = 1; a <= t->tiles; ++a)
      for (const int b : t->nextArr[static_cast<std::size_t>(a)]) EXPECT_TRUE(areNeighbours(t->nextArr, b, a)) << a << "-" << b;
    std::vector<bool> seen(static_cast<std::size_t>(t->tiles) + 1, false);
    std::deque<int> todo{1};
    seen[1] = true;
    while (!todo.empty()) {
      const int a = todo.front();
      todo.pop_front();
      for (const int b : t->nextArr[static_cast<std::size_t>(a)])
        if (!seen[static_cast<std::size_t>(b)]) seen[static_cast<std::size_t>(b)] = true, todo.push_back(b);
    }
    EXPECT_EQ(std::count(seen.begin() + 1, seen.end(), true), t->tiles) << t->pressHandler;
  }
}

struct SwapCase {
  const char* name;
  int first, second;
  bool swaps;
};

class SwapPresses : public PuzzleBoards, public ::testing::WithParamInterface<SwapCase> {};

// Spot 7's tiles: a neighbour swaps after a 0.4 s glide; a non-neighbour or the same tile again
// clears the selection 50 ms later and swaps nothing.
TEST_P(SwapPresses, SecondPressSwapsOnlyANeighbour) {
  const SwapPuzzleTable& table = L1.Z_7_CLIP;
  SwapPuzzle puzzle(*host, table);
  host->raiseFlag(table.clueFlag);
  puzzle.setUp(board("swap"));
  const ClipRef a = control("swap", "m", GetParam().first);
  const ClipRef b = control("swap", "m", GetParam().second);
  const double ax = a->x(), ay = a->y();
  tap(a);
  EXPECT_TRUE(a->glow());
  EXPECT_EQ(puzzle.selection().temp, GetParam().first);
  tap(b);
  EXPECT_TRUE(locked());
  if (GetParam().swaps) {
    EXPECT_TRUE(b->glow());
    stage->advance(SwapPuzzle::kGlideMs / 2);
    EXPECT_NE(a->x() == ax && a->y() == ay, true) << "the first tile is on its way";
    stage->advance(SwapPuzzle::kGlideMs);
    EXPECT_EQ(a->currentFrame(), GetParam().second);
    EXPECT_EQ(b->currentFrame(), GetParam().first);
    EXPECT_FALSE(b->glow());
  } else {
    stage->advance(SwapPuzzle::kClearMs - 1);
    EXPECT_TRUE(a->glow());
    stage->advance(1);
    EXPECT_EQ(a->currentFrame(), GetParam().first);
    EXPECT_EQ(b->currentFrame(), GetParam().second);
  }
  EXPECT_EQ(a->x(), ax);
  EXPECT_EQ(a->y(), ay);
  EXPECT_FALSE(a->glow());
  EXPECT_EQ(puzzle.selection().temp, 0);
  EXPECT_EQ(puzzle.selection().GlowCount, 0);
  EXPECT_FALSE(locked());
}

INSTANTIATE_TEST_SUITE_P(Spot7, SwapPresses,
                         ::testing::Values(SwapCase{"neighbours", 1, 2, true}, SwapCase{"neighboursBack", 2, 1, true},
                                           SwapCase{"farApart", 1, 3, false}, SwapCase{"sameTile", 1, 1, false},
                                           SwapCase{"notInList", 4, 6, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Neighbour swaps that arrange the pictures as the solution asks: positions are finished in
// reverse breadth-first order from tile 1 (so the unfinished ones stay connected), each by
// moving its picture along a shortest path through the unfinished positions.
std::vector<std::pair<int, int>> planSwaps(const SwapPuzzleTable& t) {
  const auto at = [](auto& v, int i) -> decltype(auto) { return v[static_cast<std::size_t>(i)]; };
  std::vector<int> order{1};
  std::vector<bool> seen(static_cast<std::size_t>(t.tiles) + 1, false);
  seen[1] = true;
  for (std::size_t i = 0; i < order.size(); ++i)
    for (const int b : at(t.nextArr, order[i]))
      if (!at(seen, b)) at(seen, b) = true, order.push_back(b);
  std::reverse(order.begin(), order.end());
  std::vector<int> frames(t.frmArr);
  std::vector<bool> done(frames.size(), false);
  std::vector<std::pair<int, int>> swaps;
  for (const int target : order) {
    const int want = at(t.solution, target);
    const int from = static_cast<int>(std::find(frames.begin() + 1, frames.end(), want) - frames.begin());
    std::vector<int> prev(frames.size(), 0);
    std::deque<int> todo{from};
    at(prev, from) = from;
    while (!todo.empty()) {
      const int a = todo.front();
      todo.pop_front();
      for (const int b : at(t.nextArr, a))
        if (!at(prev, b) && !at(done, b)) at(prev, b) = a, todo.push_back(b);
    }
    if (!at(prev, target)) return {};  // no way: the plan fails the test
    std::vector<int> path{target};
    while (path.back() != from) path.push_back(at(prev, path.back()));
    std::reverse(path.begin(), path.end());
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
      swaps.emplace_back(path[i], path[i + 1]);
      std::swap(at(frames, path[i]), at(frames, path[i + 1]));
    }
    at(done, target) = true;
  }
  return swaps;
}

struct SwapSolveCase {
  const char* name;
  const SwapPuzzleTable* table;
  bool clue;
};

class SwapSolve : public PuzzleBoards, public ::testing::WithParamInterface<SwapSolveCase> {};

// Solved at the end of the glide that completes the picture: the clue item leaves, the flag is
// set, the tiles turn inert and the clip plays from "a3" at once; without the clue, never.
TEST_P(SwapSolve, SolvedByNeighbourSwaps) {
  const SwapPuzzleTable& table = *GetParam().table;
  SwapPuzzle puzzle(*host, table);
  if (GetParam().clue) host->raiseFlag(table.clueFlag);
  puzzle.setUp(board("swap"));
  const auto swaps = planSwaps(table);
  ASSERT_FALSE(swaps.empty());
  for (std::size_t i = 0; i < swaps.size(); ++i) {
    EXPECT_FALSE(host->flagSet(table.solvedFlag)) << "before swap " << i;
    tap(control("swap", "m", swaps[i].first));
    tap(control("swap", "m", swaps[i].second));
    stage->advance(SwapPuzzle::kGlideMs + 40);
  }
  for (int k = 1; k <= table.tiles; ++k)
    EXPECT_EQ(control("swap", "m", k)->currentFrame(), table.solution[static_cast<std::size_t>(k)]) << k;
  EXPECT_EQ(host->flagSet(table.solvedFlag), GetParam().clue);
  EXPECT_EQ(host->usedUp, GetParam().clue && table.clueItem ? std::vector<int>{table.clueItem} : std::vector<int>{});
  EXPECT_EQ(board("swap")->currentLabel() != "a1", GetParam().clue);
  EXPECT_EQ(control("swap", "m", 1)->hasAnyListener(PointerEventType::Click), !GetParam().clue);
}

INSTANTIATE_TEST_SUITE_P(Level1, SwapSolve,
                         ::testing::Values(SwapSolveCase{"spot7", &L1.Z_7_CLIP, true},
                                           SwapSolveCase{"spot18", &L1.Z_18_CLIP, true},
                                           SwapSolveCase{"spot18NoClue", &L1.Z_18_CLIP, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the toggle grid

TEST(ToggleRules, CellsWrapAndAreNumberedByName) {
  EXPECT_EQ(cellFrameAfterPress(1, 2), 2);
  EXPECT_EQ(cellFrameAfterPress(2, 2), 1);
  EXPECT_EQ(cellNumber("c17"), 17);
  EXPECT_EQ(cellNumber("c"), 0);
  EXPECT_EQ(cellNumber("m3"), 0);
  EXPECT_EQ(cellNumber("c1x"), 0);
}

// Spot 28: the right pattern does nothing while flag 37 is 0; once it is set, a press away from
// the pattern and back plays the clip from "a3" 100 ms later.
TEST_F(PuzzleBoards, ToggleGridNeedsTheClueAndAPressAwayAndBack) {
  const ToggleGridTable& table = L1.Z_28_CLIP;
  ToggleGrid grid(*host, table);
  grid.setUp(board("grid"));
  for (int k = 1; k <= table.cells; ++k)
    while (control("grid", "c", k)->currentFrame() != table.pattern[static_cast<std::size_t>(k)]) tap(control("grid", "c", k));
  stage->advance(1000);
  EXPECT_EQ(board("grid")->currentLabel(), "a1");
  EXPECT_FALSE(locked());
  host->raiseFlag(37);
  tap(control("grid", "c", 1));  // away
  EXPECT_FALSE(locked());
  tap(control("grid", "c", 1));  // and back
  EXPECT_TRUE(locked());
  stage->advance(ToggleGrid::kSolvedMs - 1);
  EXPECT_EQ(board("grid")->currentLabel(), "a1");
  stage->advance(1);
  EXPECT_EQ(board("grid")->currentLabel(), "a3");
  EXPECT_TRUE(control("grid", "c", 1)->hasAnyListener(PointerEventType::Click)) << "cells stay pressable";
}

}  // namespace
}  // namespace morvane
