// The rules of the match puzzle and the toggle stage apart from their clips, and level 3's
// puzzle tables against the solutions a player is meant to find.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "levels/level3/level3_tables.h"

namespace morvane {
namespace {

const Level3PuzzleTables& T = level3Puzzles();

// --- the match puzzle's selection

struct MatchPress {
  int card;
  MatchStep step;
  int temp, secondclip, count;  // after the press
};

struct MatchCase {
  const char* name;
  std::vector<MatchPress> presses;
};

class MatchSelections : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchSelections, PressesMoveTheSelection) {
  MatchSelection sel;
  for (const MatchPress& p : GetParam().presses) {
    EXPECT_EQ(sel.press(p.card), p.step) << "card " << p.card;
    EXPECT_EQ(sel.temp, p.temp);
    EXPECT_EQ(sel.secondclip, p.secondclip);
    EXPECT_EQ(sel.count, p.count);
    EXPECT_EQ(sel.clip, p.card);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Level3, MatchSelections,
    ::testing::Values(
        MatchCase{"pair", {{1, MatchStep::First, 1, 0, 1}, {6, MatchStep::Second, 1, 6, 2}}},
        // The first card again only counts; a press while a pair waits only counts too.
        MatchCase{"firstAgain", {{3, MatchStep::First, 3, 0, 1}, {3, MatchStep::Counted, 3, 0, 2},
                                 {8, MatchStep::Second, 3, 8, 3}, {5, MatchStep::Counted, 3, 8, 4}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MatchRules, AJudgedPairClearsTheSelectionAndCountsOnlyWhenEqual) {
  MatchSelection sel;
  sel.press(1);
  sel.press(2);
  sel.judged(false);
  EXPECT_EQ(sel.temp, 0);
  EXPECT_EQ(sel.secondclip, 0);
  EXPECT_EQ(sel.count, 0);
  EXPECT_EQ(sel.match, 0);
  sel.press(1);
  sel.press(6);
  sel.judged(true);
  EXPECT_EQ(sel.match, 1);
  EXPECT_EQ(sel.press(2), MatchStep::First) << "a new pair starts after a judgement";
}

// Every face lies on exactly two cards, and the pairs are 1-6, 2-7, 3-8, 4-9, 5-10.
TEST(MatchRules, LevelThreeCardsMakeFivePairs) {
  const std::vector<int>& faces = T.Z_2_CLIP.faces;
  ASSERT_EQ(entries(faces), T.Z_2_CLIP.cards);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(std::count(faces.begin() + 1, faces.end(), faces[static_cast<std::size_t>(k)]), 2);
    EXPECT_EQ(faces[static_cast<std::size_t>(k)], faces[static_cast<std::size_t>(k + 5)]) << "cards " << k << ", " << k + 5;
  }
}

// --- the toggle stage's groups

struct GroupCase {
  const char* name;
  std::vector<int> frames;  // by cell, 1-based
  bool first, second;       // the groups of spot 3's stage match
};

class StageGroups : public ::testing::TestWithParam<GroupCase> {};

TEST_P(StageGroups, MatchOnlyTheirOwnPattern) {
  const auto& groups = T.Z_3_CLIP_STAGE.groups;
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groupMatches(groups[0], GetParam().frames), GetParam().first);
  EXPECT_EQ(groupMatches(groups[1], GetParam().frames), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Level3, StageGroups,
                         ::testing::Values(GroupCase{"start", {0, 1, 1, 1, 1, 1, 1, 1, 1}, false, false},
                                           GroupCase{"firstSet", {0, 6, 6, 6, 5, 1, 1, 1, 1}, true, false},
                                           GroupCase{"lastCellShort", {0, 6, 6, 6, 4, 2, 2, 2, 2}, false, true},
                                           GroupCase{"solved", {0, 6, 6, 6, 5, 2, 2, 2, 2}, true, true},
                                           GroupCase{"tooFewCells", {0, 6, 6, 6}, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- level 3's swap tables against their shortest solutions

struct SwapSolution {
  const char* name;
  const SwapPuzzleTable* table;
  std::vector<std::pair<int, int>> swaps;  // first tile first
};

class SwapSolutions : public ::testing::TestWithParam<SwapSolution> {};

// Each swap of the solution joins neighbours, never starts on a tile the rules keep from being
// chosen first, and the last one leaves every tile on its target picture.
TEST_P(SwapSolutions, ShortestSolutionReachesTheTarget) {
  const SwapPuzzleTable& t = *GetParam().table;
  std::vector<int> frames = t.frmArr;
  for (const auto& [a, b] : GetParam().swaps) {
    EXPECT_TRUE(areNeighbours(t.nextArr, a, b)) << a << " and " << b;
    EXPECT_TRUE(areNeighbours(t.nextArr, b, a)) << "neighbours both ways: " << b << " and " << a;
    if (t.notFirstPicture > 0) {
      EXPECT_NE(frames[static_cast<std::size_t>(a)], t.notFirstPicture) << "tile " << a;
    }
    EXPECT_NE(tilesMatching(frames, t.solution, true), t.tiles) << "solved before the last swap";
    std::swap(frames[static_cast<std::size_t>(a)], frames[static_cast<std::size_t>(b)]);
  }
  EXPECT_EQ(tilesMatching(frames, t.solution, true), t.tiles);
}

INSTANTIATE_TEST_SUITE_P(Level3, SwapSolutions,
                         ::testing::Values(SwapSolution{"spot7", &T.Z_7_CLIP, {{2, 3}, {3, 4}, {2, 3}, {4, 5}}},
                                           SwapSolution{"spot3", &T.Z_3_CLIP, {{1, 3}, {3, 5}, {2, 3}, {3, 4}, {3, 1}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Level 1's swaps keep their old rules; level 3's spot 3 has its two.
TEST(SwapOptions, OnlySpotThreeOfLevelThreeChangesTheRules) {
  EXPECT_EQ(T.Z_3_CLIP.notFirstPicture, 5);
  EXPECT_TRUE(T.Z_3_CLIP.keepOnMiss);
  EXPECT_TRUE(T.Z_3_CLIP.thenStops);
  EXPECT_EQ(T.Z_7_CLIP.notFirstPicture, 0);
  EXPECT_FALSE(T.Z_7_CLIP.keepOnMiss);
  EXPECT_FALSE(T.Z_7_CLIP.thenStops);
  for (const SwapPuzzleTable* t : {&T.Z_3_CLIP, &T.Z_7_CLIP}) {
    EXPECT_EQ(t->clueFlag, 0) << "no clue flag: reached only after an item";
    EXPECT_EQ(t->glow.strength, 6);
  }
}

// --- dials

// Every solution value can be shown by its dial, and the delays and labels are the level's.
TEST(DialTables, SolutionsWithinTheirDials) {
  for (const DialPuzzleTable* d : {&T.Z8, &T.Z10, &T.Z13, &T.Z14, &T.Z18, &T.Z22, &T.Z24}) {
    SCOPED_TRACE(d->pressHandler);
    ASSERT_EQ(entries(d->solution), d->dials);
    for (int k = 1; k <= d->dials; ++k) {
      EXPECT_GE(d->solution[static_cast<std::size_t>(k)], 1);
      EXPECT_LE(d->solution[static_cast<std::size_t>(k)], d->values);
    }
    EXPECT_EQ(d->clueFlags.size(), 1u);
    EXPECT_EQ(d->clueItem, 0) << "no level 3 puzzle uses an item up";
    const bool spot10 = d == &T.Z10;
    EXPECT_EQ(d->solvedMs, spot10 ? 300 : 140);
    EXPECT_EQ(d->thenLabel, spot10 ? "a2" : "a3");
  }
}

}  // namespace
}  // namespace morvane
