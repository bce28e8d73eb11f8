// The spot table's check against the level's tables: a table that fits passes, and each kind of
// slip a level's author can make is named in one line with its spot. The fixture is the test
// level's tables (tests/test_level) with a spot table written for them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "levels/common/spot_table.h"
#include "tests/test_level/test_level.h"

namespace morvane {
namespace {

using namespace test_flags;

// A table that fits the test level: the chest is a use spot (item 1, flag 1, reward 2), the gear
// box outside scene 1's range a scene clip (item 10's scene target), the rest own scripts.
std::vector<SpotRow> fittingTable() {
  const OwnScripts own = [](Clip&) {};
  return {
      {.spot = 1, .scene = 1, .kind = SpotKind::Use, .flag = kChestOpened, .item = 1, .reward = 2},
      {.spot = 2, .scene = 1, .kind = SpotKind::Own, .own = own},
      {.spot = 3, .scene = 1, .kind = SpotKind::Own, .flag = kPiece1, .own = own},
      {.spot = 4, .scene = 1, .kind = SpotKind::SceneClip, .flag = kGearPlaced, .item = 10, .own = own},
      {.spot = 5, .scene = 2, .kind = SpotKind::CoveredPuzzle, .solved = kRodIn, .subView = true,
       .puzzle = [](const ClipRef&) {}},
      {.spot = 6, .scene = 2, .kind = SpotKind::AutoClose, .flag = kRedGem, .item = 12, .closedFlag = kStone},
      {.spot = 7, .scene = 2, .kind = SpotKind::OpeningClue, .flag = kHatch},
  };
}

TEST(SpotTable, AFittingTablePasses) { EXPECT_EQ(spotTableFault(fittingTable(), testLevelDefinition()), ""); }

struct SlipCase {
  const char* name;
  std::function<void(std::vector<SpotRow>&)> slip;
  std::string fault;
};

class SpotTableSlips : public ::testing::TestWithParam<SlipCase> {};

TEST_P(SpotTableSlips, AreNamedWithTheirSpot) {
  std::vector<SpotRow> rows = fittingTable();
  GetParam().slip(rows);
  EXPECT_EQ(spotTableFault(rows, testLevelDefinition()), GetParam().fault);
}

SpotRow& row(std::vector<SpotRow>& rows, int n) { return rows[static_cast<std::size_t>(n - 1)]; }

INSTANTIATE_TEST_SUITE_P(
    Slips, SpotTableSlips,
    ::testing::Values(
        SlipCase{"aMissingRow", [](auto& r) { r.pop_back(); }, "the table has 6 rows for 7 zoom spots"},
        SlipCase{"rowsOutOfOrder", [](auto& r) { std::swap(r[1], r[2]); }, "row 2 is spot 3, not spot 2"},
        SlipCase{"anUnknownScene", [](auto& r) { row(r, 2).scene = 3; }, "spot 2: scene 3 does not exist"},
        SlipCase{"theWrongScene", [](auto& r) { row(r, 5).scene = 1; }, "spot 5: outside the range of scene 1"},
        SlipCase{"aSceneClipInsideTheRange", [](auto& r) { row(r, 2).kind = SpotKind::SceneClip; },
                 "spot 2: a scene clip inside the range of scene 1"},
        SlipCase{"anUnknownFlag", [](auto& r) { row(r, 7).flag = 18; }, "spot 7: flag 18 does not exist"},
        SlipCase{"anUnknownReward", [](auto& r) { row(r, 1).reward = 15; }, "spot 1: an item that does not exist"},
        SlipCase{"aLookOfNoFlag", [](auto& r) { row(r, 2).looks = {{0, "a2"}}; }, "spot 2: a look of flag 0"},
        SlipCase{"aPuzzleWithoutItsPuzzle", [](auto& r) { row(r, 5).puzzle = nullptr; },
                 "spot 5: a puzzle spot without its puzzle"},
        SlipCase{"ownWithoutScripts", [](auto& r) { row(r, 3).own = nullptr; }, "spot 3: no own scripts"},
        SlipCase{"anAutoCloseWithoutItsFlag", [](auto& r) { row(r, 6).closedFlag = 0; },
                 "spot 6: a spot that closes itself without its closed flag"},
        SlipCase{"anExitDoorWithoutItsOpenedFlag",
                 [](auto& r) { row(r, 1) = {.spot = 1, .scene = 1, .kind = SpotKind::ExitDoor, .flag = kChestOpened,
                                             .item = 1, .closedFlag = kStone}; },
                 "spot 1: an exit door without its opened flag"},
        SlipCase{"aUseWithoutItsItem", [](auto& r) { row(r, 1).item = 0; }, "spot 1: waits for an item but names none"},
        SlipCase{"theWrongItem", [](auto& r) { row(r, 1).item = 7; },
                 "spot 1: item 7's use rule does not name spot 1 with flag 1 at \"a1\""},
        SlipCase{"theWrongFlag", [](auto& r) { row(r, 1).flag = kCoinIn; },
                 "spot 1: item 1's use rule does not name spot 1 with flag 2 at \"a1\""},
        // The use rule of item 10 names spot 4 with flag 10: its scene clip may not claim flag 11.
        SlipCase{"aSceneClipWithTheWrongFlag", [](auto& r) { row(r, 4).flag = kRodIn; },
                 "spot 4: item 10's use rule does not name spot 4 with flag 11"}),
    [](const auto& info) { return std::string(info.param.name); });

// The in-place looks a kind brings: latest state first, none for an opening clue.
TEST(SpotTable, InPlaceLooksOfTheKinds) {
  struct Case {
    SpotRow row;
    std::vector<std::pair<int, std::string>> looks;
  };
  const std::vector<Case> cases = {
      {{.kind = SpotKind::Use, .flag = 3}, {{3, "a2"}}},
      {{.kind = SpotKind::CoveredPuzzle, .solved = 4}, {{4, "a2"}}},
      {{.kind = SpotKind::UseThenPuzzle, .flag = 8, .solved = 9}, {{9, "a3"}, {8, "a2"}}},
      {{.kind = SpotKind::OpeningClue, .flag = 1}, {}},
      {{.kind = SpotKind::SceneClip, .flag = 19}, {}},
      {{.kind = SpotKind::Own, .flag = 19, .looks = {{21, "a4"}, {20, "a3"}, {19, "a2"}}},
       {{21, "a4"}, {20, "a3"}, {19, "a2"}}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<int, std::string>> got;
    for (const InPlaceLook& l : inPlaceLooks(c.row)) got.emplace_back(l.flag, l.label);
    EXPECT_EQ(got, c.looks) << "kind " << static_cast<int>(c.row.kind);
  }
}

}  // namespace
}  // namespace morvane
