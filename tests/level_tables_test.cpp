// The level tables: the reset values of the three levels, the reading of use rules, the zoom
// completion test, the consumption rules and the stored layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/level_tables.h"
#include "levels/level1/level1_tables.h"
#include "levels/level2/level2_tables.h"
#include "levels/level3/level3_tables.h"

namespace morvane {
namespace {

// ---------------------------------------------------------------------------------------------
// Expected values per level, written from the level descriptions in forms of their own.

// One target entry: the flag it sets, the zoom spot (or inspection frame for 'I'), the label, and
// for a scene target the level clip frame.
struct Entry {
  int flag;
  int where;
  std::string label;
  // Keeps its default of 0 for zoom-view and inspection entries, so a row such as {3, 4, "a1"}
  // also demands a decoded sceneFrame of 0. Only item 11 of level 1 gives a fourth value.
  int frame = 0;
};

// The use of an item: '-' no rule, 'Z' zoom-view target, 'S' scene target, 'I' inspection target.
struct Use {
  int item;
  char form;
  // Defaulted so that a '-' row needs no entry list. The number of entries also decides the
  // expected AfterHit: one entry means UseUp, more than one means KeepHidden.
  std::vector<Entry> entries = {};
};

// The inclusive spot range of a scene and the items its openPickups must hold. Label, frame and
// container are not listed because the test derives them from the scene's position.
struct Scene {
  int first, last;
  std::vector<int> pickups;
};

// Filled with designated initialisers, which C++ accepts only in declaration order, so moving a
// member here means moving it in expectations() as well.
struct LevelExpect {
  std::string name;
  // A function pointer rather than a reference: building the parameter list calls nothing, and the
  // definition is fetched when a test asks for it through def().
  const LevelDefinition& (*definition)();
  std::string store;
  // Counts without the unused slot 0. The tables are therefore compared with count + 1, for
  // example 42 cells for the 41 flags of level 1.
  int items, flags, spots;
  // Arrows per scene frame from frame 2 on, e.g. "R:a3 L:a1"; an arrow not named is hidden.
  std::vector<std::string> arrows;
  std::vector<Scene> scenes;
  // One row per item, in item order. The number of rows must equal the item count, so an item
  // without a rule still needs its '-' row.
  std::vector<Use> uses;
  // Completion condition of spots 1, 2 ...: "I5" item 5 taken, "F23" event flag 23 set.
  std::string conditions;
  // Order matters: the position plus one is the item's inspection frame. In level 1 item 9 stands
  // third, so it must be shown on frame 3.
  std::vector<int> inspectionItems;
  std::set<int> shutAtStart;
  // Where each item is found, when a zoom spot yields it: (item, spot).
  std::vector<std::pair<int, int>> foundIn;
  // Flags whose setting completes a spot: (flag, spot).
  std::vector<std::pair<int, int>> flagCompletes;
};

// The last character of a name is read as the level number. The condition texts are adjacent
// literals joined by the compiler, so the blank at the end of each line is needed: without it
// "F21" and "I6" would become "F21I6", which std::stoi reads as 21, and one spot would be lost.
std::vector<LevelExpect> expectations() {
  return {
      {
          .name = "Level1",
          .definition = &level1Definition,
          .store = "Morvane_01",
          .items = 19,
          .flags = 41,
          .spots = 29,
          .arrows = {"R:a2", "R:a3 L:a1", "L:a2"},
          .scenes = {{1, 9, {4}}, {11, 19, {}}, {20, 29, {}}},
          .uses =
              {
                  {1, 'Z', {{3, 4, "a1"}}},
                  {2, '-'},
                  {3, '-'},
                  {4, 'I', {{6, 2, "a1"}}},
                  {5, 'Z', {{8, 29, "a1"}}},
                  {6, 'Z', {{11, 6, "a1"}}},
                  {7, 'Z', {{13, 17, "a1"}}},
                  {8, 'Z', {{15, 15, "a1"}}},
                  {9, '-'},
                  {10, 'Z', {{18, 27, "a1"}}},
                  {11, 'S', {{19, 10, "a1", 2}}},
                  {12, 'Z', {{23, 22, "a1"}, {24, 26, "a1"}}},
                  {13, 'Z', {{28, 5, "a1"}}},
                  {14, '-'},
                  {15, 'Z', {{31, 23, "a1"}}},
                  {16, 'Z', {{34, 25, "a1"}}},
                  {17, '-'},
                  {18, 'Z', {{37, 2, "a1"}}},
                  {19, 'Z', {{39, 24, "a1"}}},
              },
          .conditions = "I18 F38 I16 I2 I14 F12 I1 F2 I8 F21 "
                        "I6 I12 I5 I13 I9 F33 F14 I15 I3 I7 "
                        "I10 F27 F32 F39 I17 F27 I11 I19 F9",
          .inspectionItems = {2, 3, 9, 14, 17},
          .shutAtStart = {},
          .foundIn = {{1, 7},   {2, 4},   {3, 19},  {5, 13},  {6, 11},  {7, 20},
                      {8, 9},   {9, 15},  {10, 21}, {11, 27}, {12, 12}, {13, 14},
                      {14, 5},  {15, 18}, {16, 3},  {17, 25}, {18, 1},  {19, 28}},
          .flagCompletes = {{2, 8},   {9, 29},  {12, 6},  {14, 17}, {21, 10}, {27, 22},
                            {27, 26}, {32, 23}, {33, 16}, {38, 2},  {39, 24}},
      },
      {
          .name = "Level2",
          .definition = &level2Definition,
          .store = "Morvane_02",
          .items = 22,
          .flags = 35,
          .spots = 27,
          .arrows = {"R:a2", "R:a3 L:a1", "R:a4 L:a2", "L:a3"},
          .scenes = {{1, 8, {}}, {9, 15, {}}, {16, 21, {1}}, {22, 27, {}}},
          .uses =
              {
                  {1, 'Z', {{1, 12, "a1"}}},   {2, '-'},
                  {3, 'Z', {{4, 22, "a1"}}},   {4, 'Z', {{6, 2, "a1"}}},
                  {5, 'Z', {{7, 26, "a1"}}},   {6, 'Z', {{8, 5, "a1"}}},
                  {7, 'Z', {{9, 14, "a1"}}},   {8, 'Z', {{10, 20, "a1"}}},
                  {9, 'Z', {{11, 23, "a1"}}},  {10, 'Z', {{13, 11, "a1"}}},
                  {11, '-'},                   {12, 'Z', {{16, 17, "a1"}}},
                  {13, 'Z', {{17, 8, "a1"}}},  {14, 'Z', {{19, 18, "a1"}}},
                  {15, '-'},                   {16, 'Z', {{22, 1, "a1"}}},
                  {17, 'Z', {{24, 25, "a1"}}}, {18, 'Z', {{26, 21, "a1"}}},
                  {19, '-'},                   {20, 'Z', {{30, 24, "a1"}}},
                  {21, 'Z', {{32, 19, "a2"}}}, {22, 'Z', {{33, 4, "a1"}}},
              },
          .conditions = "F23 I5 I3 F33 I7 I16 I10 F18 I14 "
                        "I20 I11 I2 I17 I8 I4 I18 I13 I15 "
                        "I22 I9 F26 F5 F12 I21 F25 I6 I12",
          .inspectionItems = {2, 11, 15, 19},
          .shutAtStart = {},
          // Item 19 lies in spot 21's in-place clip; spot 21 completes on flag 26 instead.
          .foundIn = {{2, 12},  {3, 3},   {4, 15},  {5, 2},   {6, 26},  {7, 5},   {8, 14},
                      {9, 20},  {10, 7},  {11, 11}, {12, 27}, {13, 17}, {14, 9},  {15, 18},
                      {16, 6},  {17, 13}, {18, 16}, {20, 10}, {21, 24}, {22, 19}},
          .flagCompletes = {{5, 22}, {12, 23}, {18, 8}, {23, 1}, {25, 25}, {26, 21}, {33, 4}},
      },
      {
          .name = "Level3",
          .definition = &level3Definition,
          .store = "Morvane_03",
          .items = 13,
          .flags = 33,
          .spots = 24,
          .arrows = {"R:a2", "R:a3 L:a1", "L:a2"},
          .scenes = {{1, 8, {}}, {9, 17, {}}, {18, 24, {}}},
          .uses =
              {
                  {1, 'Z', {{3, 12, "a1"}}},   {2, 'Z', {{5, 23, "a1"}}},  {3, 'Z', {{6, 16, "a1"}}},
                  {4, 'Z', {{8, 7, "a1"}}},    {5, 'Z', {{10, 15, "a1"}}}, {6, 'Z', {{12, 5, "a1"}}},
                  {7, 'Z', {{14, 1, "a1"}}},   {8, 'Z', {{16, 21, "a1"}}}, {9, 'Z', {{19, 3, "a2"}}},
                  {10, 'Z', {{22, 19, "a1"}}}, {11, 'Z', {{24, 2, "a1"}}}, {12, 'Z', {{26, 4, "a1"}}},
                  {13, 'Z', {{27, 17, "a1"}}},
              },
          .conditions = "F15 I12 I10 I13 F13 F2 I5 I2 "
                        "F31 I9 F31 F4 I11 I8 F11 F7 "
                        "F27 I4 F23 I6 F17 I7 I3 I1",
          .inspectionItems = {},
          .shutAtStart = {11},
          .foundIn = {{1, 24}, {2, 8},  {3, 23}, {4, 18},  {5, 7},   {6, 20}, {7, 22},
                      {8, 14}, {9, 10}, {10, 3}, {11, 13}, {12, 2},  {13, 4}},
          .flagCompletes = {{2, 6},   {4, 12},  {7, 16},  {11, 15}, {13, 5}, {15, 1},
                            {17, 21}, {23, 19}, {27, 17}, {31, 9},  {31, 11}},
      },
  };
}

// The expected condition of each spot (index 0 unused) from the condition text.
std::vector<ZoomCondition> parseConditions(const std::string& text) {
  // An empty condition goes in first so that the index equals the spot number, as in
  // ZOOM_CONDITION_ARR.
  std::vector<ZoomCondition> out{ZoomCondition{}};
  std::istringstream in(text);
  std::string word;
  while (in >> word) {
    const int n = std::stoi(word.substr(1));
    // "I5" becomes itemTaken(5) and "F23" becomes eventFlag(23). A first letter other than 'I' is
    // taken as a flag without complaint.
    out.push_back(word[0] == 'I' ? itemTaken(n) : eventFlag(n));
  }
  return out;
}

// Shown arrows (1-4) and right/left labels of one scene frame from its arrow text.
struct ArrowExpect {
  // Five cells laid out like a row of GME_BTNARR: slot 0 unused, then right, left, up, down. The
  // parser writes only right and left, so up and down are expected to stay 0.
  std::vector<int> shown{0, 0, 0, 0, 0};
  Label right, left;
};

// "R:a3 L:a1" gives shown {0, 1, 1, 0, 0} with right "a3" and left "a1"; "L:a2" gives {0, 0, 1, 0,
// 0} and leaves the right label as constructed.
ArrowExpect parseArrows(const std::string& text) {
  ArrowExpect a;
  std::istringstream in(text);
  std::string word;
  while (in >> word) {
    // Skips the direction letter and the colon. A word shorter than two characters would make
    // substr throw.
    const std::string label = word.substr(2);
    if (word[0] == 'R') {
      a.shown[kArrowRight] = 1;
      a.right = label;
    } else {
      a.shown[kArrowLeft] = 1;
      a.left = label;
    }
  }
  return a;
}

// Takes the state by value and returns the changed copy, so one fresh state can serve many checks.
// It sets the first piece, the one isItemTaken reads. The item must exist, because the index is
// not checked.
LevelState withItem(LevelState s, int item) {
  s.OBJECTTAKE_ARR[static_cast<std::size_t>(item)][1] = 1;
  return s;
}

// The flag counterpart of withItem: it works on a copy and needs a flag number that the table has.
LevelState withFlag(LevelState s, int flag) {
  s.HIT_ID_ARR[static_cast<std::size_t>(flag)] = 1;
  return s;
}

// Failure messages name the level rather than dumping the parameter's bytes.
void PrintTo(const LevelExpect& e, std::ostream* os) { *os << e.name; }

// Runs each TEST_P below once per level. The level under test comes from the parameter, so the
// test bodies hold no level names, and exceptions for one level are keyed on its data.
class LevelTablesTest : public ::testing::TestWithParam<LevelExpect> {
 protected:
  const LevelDefinition& def() const { return GetParam().definition(); }
};

// ---------------------------------------------------------------------------------------------
// Reset values

TEST_P(LevelTablesTest, ScalarsAtResetAndConstruction) {
  const LevelExpect& e = GetParam();
  const LevelState s = initialState(def());
  // "Level3" ends in '3', and '3' - '0' is 3. This works for one-digit level numbers only.
  EXPECT_EQ(def().level, e.name.back() - '0');
  EXPECT_EQ(def().storeName, e.store);
  EXPECT_EQ(def().GME_TOTAL, e.items);
  // The item count is held twice, in the definition and in the state. stateFitsDefinition refuses
  // a state whose copy differs, so the reset has to carry it over.
  EXPECT_EQ(s.GME_TOTAL, e.items);
  // Scene k sits on frame k + 1, so a game starts in scene 1.
  EXPECT_EQ(s.GME_FRAME, 2);
  EXPECT_EQ(s.GME_TOPCOUNT, 0);
  EXPECT_EQ(s.GME_ID, 0);
  EXPECT_EQ(s.GME_IN_WIN_NUM, 0);
  EXPECT_EQ(s.SameCount, 0);
  EXPECT_FALSE(s.SAME_HIT_ARR);
  EXPECT_FALSE(s.GME_STARTED);
  EXPECT_FALSE(s.GME_FINKEY);
  EXPECT_FALSE(s.GameComplete);
  EXPECT_EQ(s.Score, 0);
  // This value and the score of 0 come from building a state. resetState leaves both alone, as the
  // reset test further down shows.
  EXPECT_EQ(s.TIMECNT, 480);
  EXPECT_TRUE(s.GME_ARRAY.empty());
}

TEST_P(LevelTablesTest, FlagAndPieceTablesAtReset) {
  const LevelExpect& e = GetParam();
  const LevelState s = initialState(def());

  // An ASSERT, because the loop indexes without a bounds check and must not run on a short table.
  ASSERT_EQ(s.HIT_ID_ARR.size(), static_cast<std::size_t>(e.flags) + 1);
  for (int n = 1; n <= e.flags; ++n) EXPECT_EQ(s.HIT_ID_ARR[n], 0) << "flag " << n;

  ASSERT_EQ(s.COMPLETE_ARR.size(), static_cast<std::size_t>(e.spots) + 1);
  for (int n = 1; n <= e.spots; ++n)
    EXPECT_EQ(s.COMPLETE_ARR[n], e.shutAtStart.count(n) ? 1 : 0) << "spot " << n;

  // Every item of the three levels has one piece: rows ["", 0].
  ASSERT_EQ(s.OBJECTTAKE_ARR.size(), static_cast<std::size_t>(e.items) + 1);
  // Row 0 has no cells at all, while the row of a real item starts with a placeholder. The stored
  // layout keeps the two apart.
  EXPECT_TRUE(s.OBJECTTAKE_ARR[0].empty());
  for (int i = 1; i <= e.items; ++i) {
    EXPECT_EQ(s.OBJECTTAKE_ARR[i].size(), 2u) << "item " << i;
    // Uses at(), which throws on a row that is too short instead of reading past its end; the size
    // check before it does not stop the test.
    EXPECT_EQ(s.OBJECTTAKE_ARR[i].at(1), 0) << "item " << i;
    EXPECT_EQ(pieceCount(def(), i), 1);
  }

  // One condition per spot, so every row is ["", 0].
  ASSERT_EQ(s.ZOOM_COMPLETE_ARR.size(), static_cast<std::size_t>(e.spots) + 1);
  for (int n = 1; n <= e.spots; ++n) EXPECT_EQ(s.ZOOM_COMPLETE_ARR[n], (FlagList{kPlaceholder, 0})) << n;
}

TEST_P(LevelTablesTest, StoredLayoutOfTheResetTables) {
  const LevelExpect& e = GetParam();
  const LevelState s = initialState(def());

  // The expected cells are put together by hand rather than with toCell, so a change in the writer
  // shows up here even if the reader changes with it.
  CellList flags{""};
  for (int n = 1; n <= e.flags; ++n) flags.emplace_back(0);
  EXPECT_EQ(toCell(s.HIT_ID_ARR), Cell(flags));

  // Row 0 is empty in memory and is stored as a bare "", not as an empty list. The reader turns
  // that "" back into an empty row, which the round trip below depends on.
  CellList pieces{""};
  CellList conditions{""};
  for (int i = 1; i <= e.items; ++i) pieces.push_back(list("", 0));
  for (int n = 1; n <= e.spots; ++n) conditions.push_back(list("", 0));
  EXPECT_EQ(toCell(s.OBJECTTAKE_ARR), Cell(pieces));
  EXPECT_EQ(toCell(s.ZOOM_COMPLETE_ARR), Cell(conditions));
  // The inventory list is the exception among the stored lists: it has no placeholder in front, so
  // an empty inventory is an empty list.
  EXPECT_EQ(plainListToCell(s.GME_ARRAY), Cell(CellList{}));

  // Arrow table: rows 0 and 1 are "", then ["", right, left, up, down] per scene frame.
  CellList arrows{"", ""};
  for (const std::string& text : e.arrows) {
    const ArrowExpect a = parseArrows(text);
    // "R:a3 L:a1" becomes ["", 1, 1, 0, 0]. Only the shown state is in this table; the targets
    // live in the definition's GME_LBLARR.
    arrows.push_back(list("", a.shown[1], a.shown[2], 0, 0));
  }
  EXPECT_EQ(toCell(s.GME_BTNARR), Cell(arrows));

  // Each stored table reads back into the same table.
  EXPECT_EQ(flagListFromCell(toCell(s.HIT_ID_ARR)), s.HIT_ID_ARR);
  EXPECT_EQ(flagListFromCell(toCell(s.COMPLETE_ARR)), s.COMPLETE_ARR);
  // The readers return an optional. One without a value equals no table, so a refused value fails
  // these lines just as a wrong value does.
  EXPECT_EQ(flagTableFromCell(toCell(s.OBJECTTAKE_ARR)), s.OBJECTTAKE_ARR);
  EXPECT_EQ(flagTableFromCell(toCell(s.ZOOM_COMPLETE_ARR)), s.ZOOM_COMPLETE_ARR);
  EXPECT_EQ(flagTableFromCell(toCell(s.GME_BTNARR)), s.GME_BTNARR);
}

TEST_P(LevelTablesTest, ArrowTables) {
  const LevelExpect& e = GetParam();
  const LevelState s = initialState(def());
  // Two more than the arrow texts, because the row index is the frame number and scenes begin on
  // frame 2.
  const std::size_t rows = e.arrows.size() + 2;
  ASSERT_EQ(s.GME_BTNARR.size(), rows);
  ASSERT_EQ(def().GME_LBLARR.size(), rows);
  for (std::size_t r : {0u, 1u}) {
    EXPECT_TRUE(s.GME_BTNARR[r].empty());
    EXPECT_TRUE(def().GME_LBLARR[r].empty());
  }
  for (std::size_t k = 0; k < e.arrows.size(); ++k) {
    // The first text belongs to frame 2, the second to frame 3, and so on.
    const std::size_t frame = k + 2;
    const ArrowExpect a = parseArrows(e.arrows[k]);
    const FlagList& shown = s.GME_BTNARR[frame];
    const LabelRow& labels = def().GME_LBLARR[frame];
    ASSERT_EQ(shown.size(), 5u) << "frame " << frame;
    ASSERT_EQ(labels.size(), 5u) << "frame " << frame;
    // Slot 0 is a label that holds the empty text, whereas an arrow without a target holds
    // kNoTarget. The two must not be mixed up.
    EXPECT_EQ(labels[0], Label(""));
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(shown[c], a.shown[c]) << "frame " << frame << " arrow " << c;
    EXPECT_EQ(labels[kArrowRight], a.right) << "frame " << frame;
    EXPECT_EQ(labels[kArrowLeft], a.left) << "frame " << frame;
    EXPECT_EQ(labels[kArrowUp], kNoTarget);
    EXPECT_EQ(labels[kArrowDown], kNoTarget);
  }
}

TEST_P(LevelTablesTest, ScenesAndTheirRanges) {
  const LevelExpect& e = GetParam();
  ASSERT_EQ(def().sceneCount(), static_cast<int>(e.scenes.size()));
  // Counts how many ranges cover a spot: 0 is a gap, 2 an overlap. Reading a spot that was never
  // counted yields 0, because operator[] of the map creates it so.
  std::map<int, int> sceneOfSpot;
  for (int k = 1; k <= def().sceneCount(); ++k) {
    const SceneInfo& scene = def().scenes[k - 1];
    const Scene& x = e.scenes[k - 1];
    // Everything but the range and the pickups follows from the position: scene 2 must be "a2", on
    // frame 3, in "Clip2".
    EXPECT_EQ(scene.label, "a" + std::to_string(k));
    EXPECT_EQ(scene.frame, k + 1);
    EXPECT_EQ(scene.container, "Clip" + std::to_string(k));
    EXPECT_EQ(scene.firstSpot, x.first);
    EXPECT_EQ(scene.lastSpot, x.last);
    EXPECT_EQ(scene.openPickups, x.pickups);
    for (int n = scene.firstSpot; n <= scene.lastSpot; ++n) ++sceneOfSpot[n];
  }
  // Every spot lies in exactly one range, except level 1's m10, a scene target only.
  for (int n = 1; n <= e.spots; ++n) {
    // The ranges of level 1 run from 1 to 9 and then from 11 to 19, so spot 10 is covered by none.
    // Item 11 reaches it through its scene target.
    const int expected = (def().level == 1 && n == 10) ? 0 : 1;
    EXPECT_EQ(sceneOfSpot[n], expected) << "spot " << n;
  }
}

TEST_P(LevelTablesTest, UseRulesOfEveryItem) {
  const LevelExpect& e = GetParam();
  ASSERT_EQ(def().OBJECT_PROC_ARR.size(), static_cast<std::size_t>(e.items) + 1);
  // Slot 0 holds no cells, while an item without a rule holds exactly one placeholder. Neither
  // counts as a rule, but the raw rows differ.
  EXPECT_TRUE(def().OBJECT_PROC_ARR[0].cells.empty());
  ASSERT_EQ(e.uses.size(), static_cast<std::size_t>(e.items));
  for (const Use& u : e.uses) {
    SCOPED_TRACE("item " + std::to_string(u.item));
    const UseRule& rule = def().OBJECT_PROC_ARR[u.item];
    const DecodedUseRule d = decodeUseRule(rule);
    if (u.form == '-') {
      EXPECT_EQ(rule.cells, CellList{""});
      EXPECT_FALSE(hasUseRule(def(), u.item));
      EXPECT_EQ(d.form, UseForm::None);
      // The checks below read kind, targets and outcome, which only make sense for a row with a
      // rule.
      continue;
    }
    EXPECT_TRUE(hasUseRule(def(), u.item));
    // Any letter other than 'Z' and 'S' ends up as Inspection, since '-' has already been dealt
    // with.
    const UseForm form = u.form == 'Z' ? UseForm::ZoomView : u.form == 'S' ? UseForm::Scene : UseForm::Inspection;
    // Zoom-view and scene targets share kind 1 and are told apart by a later marker cell: 1 for
    // the zoom view, 2 for the scene.
    EXPECT_EQ(d.kind, u.form == 'I' ? 2 : 1);
    EXPECT_EQ(d.form, form);
    // The second target list belongs to kind 3 rules, which none of the three levels is expected
    // to have.
    EXPECT_TRUE(d.windowTargets.empty());
    ASSERT_EQ(d.targets.size(), u.entries.size());
    for (std::size_t j = 0; j < u.entries.size(); ++j) {
      const UseTarget& t = d.targets[j];
      const Entry& x = u.entries[j];
      EXPECT_EQ(t.flag, x.flag);
      // The one number in the expected entry means a spot or an inspection frame, depending on the
      // form. For item 4 of level 1, {6, 2, "a1"} demands inspectionFrame 2, and the next line
      // demands spot 0.
      EXPECT_EQ(u.form == 'I' ? t.inspectionFrame : t.spot, x.where);
      EXPECT_EQ(u.form == 'I' ? t.spot : t.inspectionFrame, 0);
      EXPECT_EQ(t.label, x.label);
      EXPECT_EQ(t.sceneFrame, x.frame);
    }
    // Item 12 of level 1, with flags 23 and 24, is the only row with two entries and so the only
    // one kept after a hit; the others are used up at once.
    EXPECT_EQ(afterHit(d), u.entries.size() == 1 ? AfterHit::UseUp : AfterHit::KeepHidden);
  }
}

TEST_P(LevelTablesTest, UseRulesFitTheLevel) {
  // Every target lies within the level's counts, and no two entries set the same flag.
  const LevelExpect& e = GetParam();
  // Lives outside the item loop so that a flag shared by two different items is found, not just
  // one repeated within a rule.
  std::set<int> flags;
  for (int item = 1; item <= e.items; ++item) {
    const DecodedUseRule d = decodeUseRule(def().OBJECT_PROC_ARR[item]);
    for (const UseTarget& t : d.targets) {
      // insert reports false in its second member when the flag was already present.
      EXPECT_TRUE(flags.insert(t.flag).second) << "flag " << t.flag << " twice";
      EXPECT_GE(t.flag, 1);
      EXPECT_LE(t.flag, e.flags);
      if (d.form == UseForm::Inspection) {
        EXPECT_GE(t.inspectionFrame, 1);
        // The array counts its slot 0, so the last valid frame is size - 1. Level 1 has five
        // inspection items, a size of 6, and frames 1 to 5.
        EXPECT_LT(t.inspectionFrame, static_cast<int>(def().GME_IN_WIN_ARR.size()));
      } else {
        EXPECT_GE(t.spot, 1);
        EXPECT_LE(t.spot, e.spots);
      }
    }
  }
}

TEST_P(LevelTablesTest, CompletionConditionOfEverySpot) {
  const LevelExpect& e = GetParam();
  const std::vector<ZoomCondition> expected = parseConditions(e.conditions);
  // Checks the length of the parsed text before it is indexed. A missing or extra word in the
  // condition string stops the test here instead of shifting every later spot by one.
  ASSERT_EQ(expected.size(), static_cast<std::size_t>(e.spots) + 1);
  ASSERT_EQ(def().ZOOM_CONDITION_ARR.size(), static_cast<std::size_t>(e.spots) + 1);
  EXPECT_TRUE(def().ZOOM_CONDITION_ARR[0].empty());
  // The expected value is a list with a single condition, so a spot with the right condition plus
  // a second one fails too.
  for (int n = 1; n <= e.spots; ++n)
    EXPECT_EQ(def().ZOOM_CONDITION_ARR[n], ZoomConditions{expected[n]}) << "spot " << n;
}

TEST_P(LevelTablesTest, InspectionTables) {
  const LevelExpect& e = GetParam();
  // The placeholder takes slot 0, which makes the index of an item equal to its inspection frame.
  std::vector<int> items{kPlaceholder};
  items.insert(items.end(), e.inspectionItems.begin(), e.inspectionItems.end());
  EXPECT_EQ(def().GME_IN_WIN_ARR, items);

  // Slot 0 empty, then the never-satisfied rule ([1], [0]) on every frame.
  ASSERT_EQ(def().GME_IN_WIN_OBJ_ARR.size(), items.size());
  EXPECT_EQ(def().GME_IN_WIN_OBJ_ARR[0], ConsumptionRule{});
  for (std::size_t i = 1; i < items.size(); ++i)
    EXPECT_EQ(def().GME_IN_WIN_OBJ_ARR[i], (ConsumptionRule{{1}, {Cell(0)}})) << "frame " << i;

  for (int item = 1; item <= e.items; ++item) {
    const auto at = std::find(e.inspectionItems.begin(), e.inspectionItems.end(), item);
    // Turns the position into a frame number: item 14 of level 1 is the fourth entry, so the frame
    // is 4. An item not in the list must give 0, the answer for "no inspection frame".
    const int frame = at == e.inspectionItems.end() ? 0 : static_cast<int>(at - e.inspectionItems.begin()) + 1;
    EXPECT_EQ(inspectionFrameOf(def(), item), frame) << "item " << item;
    // Inspection items have no use rule; every other item has one.
    EXPECT_EQ(hasUseRule(def(), item), frame == 0) << "item " << item;
  }
}

TEST_P(LevelTablesTest, ResetSetsEverythingBackButScoreAndCountdown) {
  const LevelExpect& e = GetParam();
  LevelState s = initialState(def());
  // A game in progress, with every field moved.
  s.GME_TOPCOUNT = 3;
  s.GME_FRAME = 3;
  s.GME_ID = 4;
  s.GME_IN_WIN_NUM = 1;
  s.GME_STARTED = s.GME_FINKEY = s.GameComplete = s.SAME_HIT_ARR = true;
  s.SameCount = 2;
  s.Score = 700;
  s.TIMECNT = 12;
  // The loops over whole tables overwrite slot 0 as well, so the comparison at the end also proves
  // that the placeholders come back.
  for (int& f : s.HIT_ID_ARR) f = 1;
  for (FlagList& row : s.OBJECTTAKE_ARR)
    for (int& f : row) f = 1;
  for (int& c : s.COMPLETE_ARR) c = 1;
  s.COMPLETE_ARR[1] = 0;
  for (FlagList& row : s.ZOOM_COMPLETE_ARR)
    for (int& f : row) f = 1;
  // All three levels show the right arrow on frame 2 at the start, so writing 0 is a real change
  // that the reset has to undo.
  s.GME_BTNARR[2][kArrowRight] = 0;
  s.GME_ARRAY = {5, 2, 1};

  resetState(def(), s);

  // The expected state is a newly built one with only the two surviving fields copied in.
  // Comparing whole states means a new field that resetState forgets can fail here, provided it is
  // part of the comparison and is moved above.
  LevelState expected = initialState(def());
  expected.Score = 700;
  expected.TIMECNT = 12;
  EXPECT_EQ(s, expected);
  // Level 3's spot 11 is shut again by a new game.
  for (int spot : e.shutAtStart) EXPECT_EQ(s.COMPLETE_ARR[spot], 1);
  EXPECT_TRUE(stateFitsDefinition(def(), s));
}

// ---------------------------------------------------------------------------------------------
// Completion test on the real tables

TEST_P(LevelTablesTest, SpotThatYieldsAnItemCompletesWhenItIsTaken) {
  const LevelExpect& e = GetParam();
  const LevelState fresh = initialState(def());
  for (const auto& [item, spot] : e.foundIn) {
    SCOPED_TRACE("item " + std::to_string(item) + " in spot " + std::to_string(spot));
    // The spot has to be open first; otherwise the 1 after taking the item would prove nothing.
    EXPECT_EQ(zoomCheck(def(), fresh, spot)[spot], 0);
    const LevelState taken = withItem(fresh, item);
    const FlagList complete = zoomCheck(def(), taken, spot);
    EXPECT_EQ(complete[spot], 1);
    // Only that cell moves.
    FlagList expected = fresh.COMPLETE_ARR;
    // Starts from the fresh table instead of from zeros, because spot 11 of level 3 is already 1
    // there and has to stay so.
    expected[spot] = 1;
    EXPECT_EQ(complete, expected);
  }
}

TEST_P(LevelTablesTest, SpotCompletedByAFlagCompletesWhenItIsSet) {
  const LevelExpect& e = GetParam();
  const LevelState fresh = initialState(def());
  // One flag may complete two spots, as flag 27 does for spots 22 and 26 in level 1. Each pair
  // starts from its own copy of the fresh state, so the first does not influence the second.
  for (const auto& [flag, spot] : e.flagCompletes) {
    SCOPED_TRACE("flag " + std::to_string(flag) + " spot " + std::to_string(spot));
    LevelState s = fresh;
    s.COMPLETE_ARR[spot] = 0;  // also the spot that starts shut
    // Running the test before the flag is set shows that the spot stays open without it, so the
    // later 1 is due to this flag.
    applyZoomCheck(def(), s, spot);
    EXPECT_EQ(s.COMPLETE_ARR[spot], 0);
    s = withFlag(s, flag);
    applyZoomCheck(def(), s, spot);
    EXPECT_EQ(s.COMPLETE_ARR[spot], 1);
  }
}

TEST_P(LevelTablesTest, NoSpotCompletesOnAFreshGameAndEveryItemAndFlagCompletesAll) {
  const LevelExpect& e = GetParam();
  LevelState s = initialState(def());
  // Runs the test on all the spots and then compares the whole state, which shows that no other
  // field moves either. Spot 11 of level 3 keeps the 1 it started with.
  for (int n = 1; n <= e.spots; ++n) applyZoomCheck(def(), s, n);
  EXPECT_EQ(s, initialState(def()));

  // Setting the first piece is enough, since an item condition looks at that piece alone.
  for (int i = 1; i <= e.items; ++i) s.OBJECTTAKE_ARR[i][1] = 1;
  for (int f = 1; f <= e.flags; ++f) s.HIT_ID_ARR[f] = 1;
  for (int n = 1; n <= e.spots; ++n) applyZoomCheck(def(), s, n);
  for (int n = 1; n <= e.spots; ++n) EXPECT_EQ(s.COMPLETE_ARR[n], 1) << "spot " << n;
}

// Checks that need no expected values: every number a table holds names something the level has.
// They catch a row typed into the wrong level or a count that disagrees with its tables.
TEST_P(LevelTablesTest, TablesReferOnlyToWhatTheLevelHas) {
  const LevelDefinition& d = def();
  EXPECT_EQ(d.storeName, "Morvane_0" + std::to_string(d.level));
  EXPECT_EQ(d.OBJECT_PROC_ARR.size(), static_cast<std::size_t>(d.GME_TOTAL) + 1);
  EXPECT_EQ(d.ZOOM_CONDITION_ARR.size(), static_cast<std::size_t>(d.zoomSpotCount) + 1);
  // The three range checks start at 1, so a reference to the unused slot 0 is rejected along with
  // one past the count.
  const auto isItem = [&](int n) { return n >= 1 && n <= d.GME_TOTAL; };
  const auto isFlag = [&](int n) { return n >= 1 && n <= d.flagCount; };
  const auto isSpot = [&](int n) { return n >= 1 && n <= d.zoomSpotCount; };

  for (int n = 1; n <= d.zoomSpotCount; ++n)
    for (const ZoomCondition& c : d.ZOOM_CONDITION_ARR[n])
      EXPECT_TRUE(c.source == ZoomCondition::Source::EventFlag ? isFlag(c.number) : isItem(c.number))
          << "spot " << n << " refers to " << c.number;

  std::set<std::string> sceneLabels;
  for (const SceneInfo& scene : d.scenes) {
    sceneLabels.insert(scene.label);
    // The order check matters because a range with first after last would cover no spot, and a
    // loop over it would silently do nothing.
    EXPECT_TRUE(isSpot(scene.firstSpot) && isSpot(scene.lastSpot) && scene.firstSpot <= scene.lastSpot)
        << scene.label;
    for (int item : scene.openPickups) EXPECT_TRUE(isItem(item)) << scene.label;
  }
  // An arrow is shown exactly where it has a target, and the target is a scene of this level.
  const FlagTable& shown = d.GME_BTNARR;
  // Starts at frame 2, since rows 0 and 1 have no cells to index.
  for (std::size_t frame = 2; frame < d.GME_LBLARR.size(); ++frame)
    for (int arrow : {kArrowRight, kArrowLeft, kArrowUp}) {
      const Label& target = d.GME_LBLARR[frame][arrow];
      EXPECT_EQ(shown[frame][arrow] == 1, target.has_value()) << "frame " << frame << " arrow " << arrow;
      // The target may only be dereferenced when it holds a value; a hidden arrow holds none.
      if (target) {
        EXPECT_TRUE(sceneLabels.contains(*target)) << *target;
      }
    }

  for (int item = 1; item <= d.GME_TOTAL; ++item) {
    const DecodedUseRule r = decodeUseRule(d.OBJECT_PROC_ARR[item]);
    // Unmatched differs from None: such a row has more than a placeholder and so counts as
    // draggable, yet decodes to no target.
    EXPECT_NE(r.form, UseForm::Unmatched) << "item " << item << ": a row that fits no form is never satisfied";
    // An item without a rule can only be an inspection item; otherwise it could never be used.
    if (r.form == UseForm::None) {
      EXPECT_NE(inspectionFrameOf(d, item), 0) << "item " << item;
    }
    for (const UseTarget& t : r.targets) {
      EXPECT_TRUE(isFlag(t.flag)) << "item " << item;
      EXPECT_TRUE(r.form == UseForm::Inspection ? t.inspectionFrame >= 1 : isSpot(t.spot)) << "item " << item;
      EXPECT_FALSE(t.label.empty()) << "item " << item;
    }
  }
  std::set<int> inspected;
  for (std::size_t i = 1; i < d.GME_IN_WIN_ARR.size(); ++i) {
    EXPECT_TRUE(isItem(d.GME_IN_WIN_ARR[i])) << "frame " << i;
    // Two frames for one item would leave its frame ambiguous, because inspectionFrameOf returns a
    // single number.
    EXPECT_TRUE(inspected.insert(d.GME_IN_WIN_ARR[i]).second) << "item shown on two frames";
    EXPECT_FALSE(hasUseRule(d, d.GME_IN_WIN_ARR[i])) << "an inspection item cannot be dragged";
  }
  for (int spot : d.initiallyComplete) EXPECT_TRUE(isSpot(spot));
}

TEST(LevelTableRows, StoreNamesAreExact) {
  EXPECT_EQ(level1Definition().storeName, "Morvane_01");
  EXPECT_EQ(level2Definition().storeName, "Morvane_02");
  EXPECT_EQ(level3Definition().storeName, "Morvane_03");
}

// The one order of progress of a level, step by step, run on the tables alone. Each step needs
// the spot it happens in to be open (not complete after the completion test of a scene entry):
//   U<item>@<spot>  the item's rule has an entry for the spot (its zoom view, or the spot in its
//                   scene); using it sets that entry's flag. U<item>@w<frame>: an inspection frame.
//   T<item>@<spot>  the item is taken in the spot (T<item> alone: taken outside any spot)
//   F<flag>@<spot>  a script or puzzle of the spot sets the flag (F<flag> alone: outside a spot)
//   R<spot>         a script writes 0 into the spot's cell, opening it again
// At the end every spot is complete. A condition or rule that points at the wrong item, flag or
// spot breaks the chain: a spot shuts before its step, or stays open at the end.
struct PlayThrough {
  const char* name;
  const LevelDefinition& (*definition)();
  // Steps separated by blanks, in order of play. As with the condition texts, the lines are joined
  // literals and need the blank at their ends.
  const char* steps;
};

void PrintTo(const PlayThrough& p, std::ostream* os) { *os << p.name; }

class LevelPlayThrough : public ::testing::TestWithParam<PlayThrough> {};

TEST_P(LevelPlayThrough, EveryStepFindsItsSpotOpenAndTheEndCompletesAll) {
  const LevelDefinition& d = GetParam().definition();
  LevelState s = initialState(d);
  // Asking is not free of effects: it runs the completion test first, which may set the cell, and
  // then reads it. This mirrors a scene entry. at() throws for a spot number the table does not
  // have.
  const auto open = [&](int spot) {
    applyZoomCheck(d, s, spot);
    return s.COMPLETE_ARR.at(static_cast<std::size_t>(spot)) == 0;
  };
  std::istringstream in(GetParam().steps);
  for (std::string step; in >> step;) {
    SCOPED_TRACE(step);
    const std::size_t at = step.find('@');
    // Passes the position of '@' as a length, so the piece may run one character too far: "U12@22"
    // gives "12@", and std::stoi stops at the '@' with 12. Without an '@' the length is npos and
    // the rest of the word is taken.
    const int n = std::stoi(step.substr(1, at));
    const bool window = at != std::string::npos && step[at + 1] == 'w';
    // Skips "@" or "@w": "U4@w2" gives 2 with window true, "U12@22" gives 22. A step without '@'
    // gets 0, which is no spot.
    const int where = at == std::string::npos ? 0 : std::stoi(step.substr(at + (window ? 2 : 1)));
    // An inspection frame is not a spot, so its number must not reach the open check: "U4@w2" says
    // nothing about spot 2.
    const int spot = window ? 0 : where;
    if (spot) {
      // An ASSERT ends the play-through here, since the later steps build on this one and would
      // only add follow-on failures.
      ASSERT_TRUE(open(spot)) << "spot " << spot << " is already complete";
    }
    switch (step[0]) {
      case 'U': {
        // Ties the U steps to the T steps: an item can be used only if an earlier step took it.
        ASSERT_TRUE(isItemTaken(s, n)) << "item used before it was taken";
        const DecodedUseRule r = decodeUseRule(d.OBJECT_PROC_ARR.at(static_cast<std::size_t>(n)));
        // Holds in both directions: an inspection rule must be written with 'w', and a rule of
        // another form must not be.
        ASSERT_EQ(r.form == UseForm::Inspection, window) << "form " << static_cast<int>(r.form);
        // Finds the entry by place, not by order. Item 12 of level 1 has entries for spots 22 and
        // 26, so "U12@26" selects the second and sets flag 24.
        const auto target = std::find_if(r.targets.begin(), r.targets.end(), [&](const UseTarget& t) {
          return window ? t.inspectionFrame == where : t.spot == where;
        });
        ASSERT_NE(target, r.targets.end()) << "the rule has no entry for " << where;
        // Only the flag is written. The spot's own cell changes when the spot is next asked about,
        // so a spot can still appear open in the table although its condition now holds.
        s.HIT_ID_ARR.at(static_cast<std::size_t>(target->flag)) = 1;
        break;
      }
      case 'T':
        // An item may be taken once in the whole sequence; a second T step for it is an error in
        // the steps or the tables.
        ASSERT_FALSE(isItemTaken(s, n));
        s.OBJECTTAKE_ARR.at(static_cast<std::size_t>(n)).at(1) = 1;
        break;
      case 'F':
        s.HIT_ID_ARR.at(static_cast<std::size_t>(n)) = 1;
        break;
      case 'R':
        // Needed for spot 11 of level 3, which starts shut and which the completion test cannot
        // open. Without "R11" the step "F30@11" would stop the test. It works there because flag
        // 31, the spot's condition, is set only afterwards.
        s.COMPLETE_ARR.at(static_cast<std::size_t>(n)) = 0;
        break;
      default:
        FAIL() << "unknown step";
    }
  }
  // Asks through open() again so that the last steps count. In level 1 "U19@24" sets flag 39, and
  // spot 24 becomes complete only in this loop.
  for (int spot = 1; spot <= d.zoomSpotCount; ++spot) EXPECT_FALSE(open(spot)) << "spot " << spot << " stays open";
  for (int item = 1; item <= d.GME_TOTAL; ++item) EXPECT_TRUE(isItemTaken(s, item)) << "item " << item;
}

// The order within a level is tight. In level 1, spot 8 completes on flag 2 and spot 7 on item 1,
// so "F1@8" must precede "F2@7", and "T1@7" may still follow because flag 2 does not shut spot 7.
// The lambda supplies the test name suffix, which must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelPlayThrough,
    ::testing::Values(
        PlayThrough{"Level1", &level1Definition,
                    "T4 F1@8 F2@7 T1@7 U1@4 T2@4 F4 F5@19 T3@19 "
                    "U4@w2 F7@13 T5@13 U5@29 F9@11 T6@11 "
                    "U6@6 F12@20 T7@20 U7@17 F14@9 T8@9 U8@15 T9@15 "
                    "F16 F17@21 T10@21 U10@27 T11@27 U11@10 F22@10 F21@12 F20@12 T12@12 "
                    "U12@22 U12@26 F25 F26 F27@14 T13@14 U13@5 T14@5 F29 F30@18 T15@18 "
                    "U15@23 F32@16 F33@3 T16@3 U16@25 T17@25 F35 F36@1 T18@1 "
                    "U18@2 F38@28 T19@28 U19@24 F40 F41"},
        PlayThrough{"Level2", &level2Definition,
                    "T1 U1@12 T2@12 F2 F3@3 T3@3 U3@22 F5@15 T4@15 "
                    "U4@2 T5@2 U5@26 T6@26 U6@5 T7@5 U7@14 T8@14 U8@20 T9@20 "
                    "U9@23 F12@7 T10@7 U10@11 T11@11 F14 F15@27 T12@27 U12@17 T13@17 "
                    "U13@8 F18@9 T14@9 U14@18 T15@18 F20 F21@6 T16@6 U16@1 F23@13 T17@13 "
                    "U17@25 F25@16 T18@16 U18@21 F27 T19 F28 F29@10 T20@10 U20@24 T21@24 "
                    "U21@19 F31@19 T22@19 U22@4 F34 F35"},
        PlayThrough{"Level3", &level3Definition,
                    "F1@6 F2@24 T1@24 U1@12 F4@8 T2@8 U2@23 T3@23 U3@16 F7@18 T4@18 "
                    "U4@7 F9@7 T5@7 U5@15 F11@20 T6@20 U6@5 F13@22 T7@22 U7@1 F15@14 T8@14 "
                    "U8@21 F17@10 T9@10 F18@3 U9@3 F20@3 F21@3 T10@3 U10@19 F23@13 T11@13 "
                    "U11@2 F25@2 T12@2 U12@4 T13@4 U13@17 F28 F29 R11 F30@11 F31@9 F32 F33"}),
    [](const ::testing::TestParamInfo<PlayThrough>& info) { return std::string(info.param.name); });

// ValuesIn copies the three expected levels, so the temporary vector may go away. The level name
// becomes the test name suffix.
INSTANTIATE_TEST_SUITE_P(AllLevels, LevelTablesTest, ::testing::ValuesIn(expectations()),
                         [](const ::testing::TestParamInfo<LevelExpect>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// Particular rows and spots

TEST(LevelTableRows, DesignExampleRowsAreHeldRaw) {
  // The raw rows, placeholders included, as the engine reads them by position.
  EXPECT_EQ(level2Definition().OBJECT_PROC_ARR[1].cells,
            (CellList{"", 1, 1, 1, 1, list("", 1), list("", 12), list("", "a1")}));
  // The lists are columns and an entry is read across them by index: index 1 gives flag 23, spot
  // 22, "a1", and index 2 gives flag 24, spot 26, "a1". Index 0 of each column is the placeholder.
  EXPECT_EQ(level1Definition().OBJECT_PROC_ARR[12].cells,
            (CellList{"", 1, 1, 1, 1, list("", 23, 24), list("", 22, 26), list("", "a1", "a1")}));
  // The last marker is 2 here, and a fourth column follows with the scene frame of the entry.
  EXPECT_EQ(level1Definition().OBJECT_PROC_ARR[11].cells,
            (CellList{"", 1, 1, 1, 2, list("", 19), list("", 10), list("", "a1"), list("", 2)}));
  // Kind 2 has one marker fewer than kind 1, so its columns begin at cell 4 instead of cell 5.
  EXPECT_EQ(level1Definition().OBJECT_PROC_ARR[4].cells,
            (CellList{"", 2, 1, 1, list("", 6), list("", 2), list("", "a1")}));
}

TEST(LevelTableRows, LevelOneDropTargetsAreTheSpotsWithAHitArea) {
  // The zoom content clips that hold a hitMc are exactly the spots of the zoom-view rules.
  std::set<int> spots;
  const LevelDefinition& d = level1Definition();
  for (int item = 1; item <= d.GME_TOTAL; ++item) {
    const DecodedUseRule r = decodeUseRule(d.OBJECT_PROC_ARR[item]);
    // Leaves out item 4, whose target is an inspection frame, and item 11, which is dropped in the
    // scene; that is why 10 is missing from the expected set.
    if (r.form == UseForm::ZoomView)
      for (const UseTarget& t : r.targets) spots.insert(t.spot);
  }
  EXPECT_EQ(spots, (std::set<int>{2, 4, 5, 6, 15, 17, 22, 23, 24, 25, 26, 27, 29}));
}

TEST(LevelTableRows, LevelThreeSpotElevenStaysShutUntilAScriptOpensIt) {
  const LevelDefinition& d = level3Definition();
  LevelState s = initialState(d);
  ASSERT_EQ(s.COMPLETE_ARR[11], 1);
  EXPECT_EQ(s.ZOOM_COMPLETE_ARR[11], (FlagList{kPlaceholder, 0}));  // its condition is still 0
  applyZoomCheck(d, s, 11);
  EXPECT_EQ(s.COMPLETE_ARR[11], 1);  // the test never sets a cell back to 0

  s.COMPLETE_ARR[11] = 0;  // spot 17's script opens it
  // The condition is still unmet, so the opened spot survives the test. Had flag 31 been set
  // already, this call would have shut it again.
  applyZoomCheck(d, s, 11);
  EXPECT_EQ(s.COMPLETE_ARR[11], 0);
  s.HIT_ID_ARR[31] = 1;  // toggle grid of spot 9 solved
  applyZoomCheck(d, s, 11);
  EXPECT_EQ(s.COMPLETE_ARR[11], 1);
}

// ---------------------------------------------------------------------------------------------
// Completion test on a small level of its own

// Two items (item 2 with two pieces), four flags, four spots: spot 1 needs item 1, spot 2 flags 1
// and 2, spot 3 nothing, spot 4 a flag and an item that do not exist.
LevelDefinition smallLevel() {
  LevelDefinition d;
  d.level = 9;
  d.storeName = "small";
  d.GME_TOTAL = 2;
  d.flagCount = 4;
  d.zoomSpotCount = 4;
  // A single scene on frame 2 that covers all four spots.
  d.scenes = {{"a1", 2, "Clip1", 1, 4, {}}};
  // Gives item 2 two pieces, so its row in OBJECTTAKE_ARR has three cells, counting the
  // placeholder.
  d.multiPieceItems = {{2, 2}};
  d.GME_BTNARR = {{}, {}, {kPlaceholder, 0, 0, 0, 0}};
  d.GME_LBLARR = {{}, {}, {"", kNoTarget, kNoTarget, kNoTarget, kNoTarget}};
  // Item 1 has only the placeholder and so no rule. Item 2 has a repeatable zoom-view rule that
  // sets flag 3 in spot 1.
  d.OBJECT_PROC_ARR = {{}, {{""}}, {{"", 4, 1, 1, list("", 3), list("", 1), list("", "a1")}}};
  // The four spots cover one condition, two conditions, none, and two references beyond the
  // counts. The last row breaks the range rule of real levels on purpose.
  d.ZOOM_CONDITION_ARR = {{}, {itemTaken(1)}, {eventFlag(1), eventFlag(2)}, {}, {eventFlag(9), itemTaken(7)}};
  // Only slot 0, so this level has no inspection items and inspectionFrameOf has nothing to find.
  d.GME_IN_WIN_ARR = {kPlaceholder};
  d.GME_IN_WIN_OBJ_ARR = {{}};
  return d;
}

TEST(ZoomCheck, CompletesOnlyWhenEveryConditionHolds) {
  const LevelDefinition d = smallLevel();
  LevelState s = initialState(d);
  // A row has one cell per condition after its placeholder, so the rows for spots 1 to 4 have
  // lengths 2, 3, 1 and 3. The spot without conditions keeps just the placeholder.
  EXPECT_EQ(s.ZOOM_COMPLETE_ARR, (FlagTable{{}, {kPlaceholder, 0}, {kPlaceholder, 0, 0}, {kPlaceholder},
                                            {kPlaceholder, 0, 0}}));
  s.HIT_ID_ARR[1] = 1;
  // The values are worked out from the flags and items at the time of the call: flag 1 already
  // shows as 1, although nothing has updated the stored ZOOM_COMPLETE_ARR.
  EXPECT_EQ(zoomConditionValues(d, s, 2), (FlagList{kPlaceholder, 1, 0}));
  EXPECT_FALSE(zoomConditionsHold(d, s, 2));
  EXPECT_EQ(zoomCheck(d, s, 2)[2], 0);
  s.HIT_ID_ARR[2] = 1;
  EXPECT_TRUE(zoomConditionsHold(d, s, 2));
  EXPECT_EQ(zoomCheck(d, s, 2)[2], 1);
}

TEST(ZoomCheck, IsEvaluatedOnlyWhenCalledAndLeavesTheStateAlone) {
  const LevelDefinition d = smallLevel();
  LevelState s = withItem(initialState(d), 1);
  // The condition holds, but the spot stays openable until the test runs on scene entry.
  EXPECT_EQ(s.COMPLETE_ARR[1], 0);
  const FlagList after = zoomCheck(d, s, 1);
  EXPECT_EQ(after[1], 1);
  EXPECT_EQ(s.COMPLETE_ARR[1], 0);  // the pure form changes nothing
  applyZoomCheck(d, s, 1);
  EXPECT_EQ(s.COMPLETE_ARR, after);
}

TEST(ZoomCheck, EmptyListAndUnknownReferencesNeverComplete) {
  const LevelDefinition d = smallLevel();
  LevelState s = initialState(d);
  // Sets everything that exists, so a condition that still fails can only do so because it is
  // missing or refers to something unknown.
  for (int& f : s.HIT_ID_ARR) f = 1;
  for (FlagList& row : s.OBJECTTAKE_ARR)
    for (int& f : row) f = 1;
  // An empty list would satisfy a plain "all of them hold" test, so the code has to treat it as a
  // case of its own: a spot without conditions does not complete by itself.
  EXPECT_FALSE(zoomConditionsHold(d, s, 3));  // no conditions
  EXPECT_FALSE(zoomConditionsHold(d, s, 4));  // flag 9 and item 7 do not exist
  EXPECT_EQ(zoomConditionValues(d, s, 3), FlagList{kPlaceholder});
  // An unknown reference reads as 0 but keeps its cell, so the row length still matches the number
  // of conditions.
  EXPECT_EQ(zoomConditionValues(d, s, 4), (FlagList{kPlaceholder, 0, 0}));
  // Spot numbers outside the table change nothing.
  for (int n : {0, 5, -1, 100}) {
    EXPECT_EQ(zoomCheck(d, s, n), s.COMPLETE_ARR) << n;
    EXPECT_EQ(zoomConditionValues(d, s, n), FlagList{kPlaceholder}) << n;
  }
}

TEST(ZoomCheck, FlagBackToZeroDoesNotReopenOnlyWritingZeroDoes) {
  const LevelDefinition d = smallLevel();
  LevelState s = withItem(initialState(d), 1);
  applyZoomCheck(d, s, 1);
  ASSERT_EQ(s.COMPLETE_ARR[1], 1);
  // The condition no longer holds, yet the next run leaves the cell at 1, because the test can
  // only raise a cell and does not recompute it.
  s.OBJECTTAKE_ARR[1][1] = 0;
  applyZoomCheck(d, s, 1);
  EXPECT_EQ(s.COMPLETE_ARR[1], 1);
  s.COMPLETE_ARR[1] = 0;
  applyZoomCheck(d, s, 1);
  EXPECT_EQ(s.COMPLETE_ARR[1], 0);
}

TEST(ZoomCheck, ItemTakenMeansItsFirstPiece) {
  const LevelDefinition d = smallLevel();
  LevelState s = initialState(d);
  EXPECT_EQ(s.OBJECTTAKE_ARR[2], (FlagList{kPlaceholder, 0, 0}));  // two pieces
  EXPECT_EQ(pieceCount(d, 2), 2);
  EXPECT_EQ(pieceCount(d, 3), 0);
  // The second piece alone does not make the item taken, even though its row is no longer all
  // zeros.
  s.OBJECTTAKE_ARR[2][2] = 1;
  EXPECT_FALSE(isItemTaken(s, 2));
  s.OBJECTTAKE_ARR[2][1] = 1;
  EXPECT_TRUE(isItemTaken(s, 2));
  // Slot 0 and the first number past the count answer false instead of reading outside the tables;
  // the same goes for the flags below.
  EXPECT_FALSE(isItemTaken(s, 0));
  EXPECT_FALSE(isItemTaken(s, 3));
  EXPECT_FALSE(isFlagSet(s, 0));
  EXPECT_FALSE(isFlagSet(s, 5));
}

TEST(ItemQueries, ItemWithoutRuleThatIsNoInspectionItemCanNeitherBeDraggedNorInspected) {
  const LevelDefinition d = smallLevel();
  EXPECT_FALSE(hasUseRule(d, 1));
  EXPECT_EQ(inspectionFrameOf(d, 1), 0);
  EXPECT_TRUE(hasUseRule(d, 2));
  // Slot 0 is an empty row and item 3 lies past the end of the table; both are answered with "no
  // rule".
  EXPECT_FALSE(hasUseRule(d, 0));
  EXPECT_FALSE(hasUseRule(d, 3));
}

// ---------------------------------------------------------------------------------------------
// Reading use rules

struct RuleCase {
  std::string name;
  CellList cells;
  // Compared as a whole, so a field that should keep its default fails the test when the decoder
  // fills it.
  DecodedUseRule expected;
  AfterHit after;
};

// Sets only the fields of a spot target and leaves the rest at their defaults; the cases below add
// sceneFrame, stem, subLabel or finalFlag where the form has them.
UseTarget zoom(int flag, int spot, std::string label) {
  UseTarget t;
  t.flag = flag;
  t.spot = spot;
  t.label = std::move(label);
  return t;
}

// The same for an inspection frame: spot keeps its default, so a decoder that put the number in
// the wrong field would be noticed.
UseTarget window(int flag, int frame, std::string label) {
  UseTarget t;
  t.flag = flag;
  t.inspectionFrame = frame;
  t.label = std::move(label);
  return t;
}

DecodedUseRule decoded(int kind, UseForm form, std::vector<UseTarget> targets = {}) {
  DecodedUseRule r;
  r.kind = kind;
  r.form = form;
  r.targets = std::move(targets);
  return r;
}

// A row is a placeholder, the kind, some marker cells that select the form, and then the columns.
// The cases walk through the forms kind by kind and end with rows that look almost right. The name
// of a case becomes a test name, hence the underscores.
std::vector<RuleCase> ruleCases() {
  std::vector<RuleCase> cases;
  cases.push_back({"no_rule", {""}, {}, AfterHit::NoHit});
  cases.push_back({"table_slot_zero", {}, {}, AfterHit::NoHit});
  cases.push_back({"zoom_view_one_entry",
                   {"", 1, 1, 1, 1, list("", 1), list("", 12), list("", "a1")},
                   decoded(1, UseForm::ZoomView, {zoom(1, 12, "a1")}),
                   AfterHit::UseUp});
  cases.push_back({"zoom_view_two_entries",
                   {"", 1, 1, 1, 1, list("", 23, 24), list("", 22, 26), list("", "a1", "a1")},
                   decoded(1, UseForm::ZoomView, {zoom(23, 22, "a1"), zoom(24, 26, "a1")}),
                   AfterHit::KeepHidden});
  {
    UseTarget t = zoom(19, 10, "a1");
    t.sceneFrame = 2;
    cases.push_back({"scene_target",
                     {"", 1, 1, 1, 2, list("", 19), list("", 10), list("", "a1"), list("", 2)},
                     decoded(1, UseForm::Scene, {t}),
                     AfterHit::UseUp});
  }
  {
    // Two pieces for the same spot 3: flags 5 and 6, stem "p" for both, and 7 as the flag of the
    // whole. In this form the stem column comes between the flags and the spots.
    UseTarget a = zoom(5, 3, "a1"), b = zoom(6, 3, "a1");
    a.stem = "p";
    b.stem = "p";
    DecodedUseRule r = decoded(1, UseForm::Piece, {a, b});
    r.finalFlag = 7;
    const CellList head{"", 1, 2, 1, 1, 1, list("", 5, 6), list("", "p", "p"), list("", 3, 3), list("", "a1", "a1")};
    // Both variants share the same head and differ only in how the final flag is written, as a
    // bare 7 or as the list ["", 7]. They must decode to the same rule.
    CellList withNumber = head, withList = head;
    withNumber.emplace_back(7);
    withList.push_back(list("", 7));
    cases.push_back({"piece_target", withNumber, r, AfterHit::UseUpOnLastPiece});
    cases.push_back({"piece_target_final_flag_in_a_list", withList, r, AfterHit::UseUpOnLastPiece});
    // Without the final flag the row fits no form at all. It does not fall back to a rule with two
    // plain targets.
    cases.push_back({"piece_target_without_final_flag", head, decoded(1, UseForm::Unmatched), AfterHit::NoHit});
  }
  // The last marker may be 1 or 2 and the decoded rule is the same, so both values run through the
  // same expectation.
  for (int last : {1, 2}) {
    UseTarget t = zoom(4, 8, "a1");
    t.subLabel = "b1";
    cases.push_back({"sub_clip_" + std::to_string(last),
                     {"", 1, 1, 2, 1, 1, last, list("", 4), list("", 8), list("", "a1"), list("", "b1"), 1},
                     decoded(1, UseForm::SubClip, {t}),
                     AfterHit::UseUp});
  }
  {
    // Here each entry has its own final flag, 9 and 10, while the flags 4 and 5 appear a second
    // time as the group list.
    UseTarget a = zoom(4, 8, "a1"), b = zoom(5, 8, "a1");
    a.finalFlag = 9;
    b.finalFlag = 10;
    DecodedUseRule r = decoded(1, UseForm::SubClipGroup, {a, b});
    r.groupFlags = {4, 5};
    cases.push_back({"sub_clip_group",
                     {"", 1, 1, 2, 1, 2, 2, list("", 4, 5), list("", 8, 8), list("", "a1", "a1"), list("", 9, 10),
                      list("", 4, 5), 1},
                     r,
                     AfterHit::KeepHidden});
  }
  cases.push_back({"inspection_target",
                   {"", 2, 1, 1, list("", 6), list("", 2), list("", "a1")},
                   decoded(2, UseForm::Inspection, {window(6, 2, "a1")}),
                   AfterHit::UseUp});
  {
    // The first three columns describe the inspection window and the next three the zoom view. The
    // zoom entry goes into targets and the window entry into windowTargets, the reverse of their
    // order in the row.
    DecodedUseRule both = decoded(3, UseForm::KeptZoomOrInspection, {zoom(4, 6, "a2")});
    both.windowTargets = {window(3, 1, "a1")};
    cases.push_back({"kept_zoom_and_window",
                     {"", 3, 1, 1, 1, list("", 3), list("", 1), list("", "a1"), list("", 4), list("", 6), list("", "a2")},
                     both,
                     AfterHit::KeepHidden});
    // A last marker of 0 says that no zoom columns follow, so targets stays empty. With a marker
    // of 1 and the same missing columns the row is unmatched, as the last case of the list shows.
    DecodedUseRule windowOnly = decoded(3, UseForm::KeptZoomOrInspection);
    windowOnly.windowTargets = {window(3, 1, "a1")};
    cases.push_back({"kept_window_only",
                     {"", 3, 1, 1, 0, list("", 3), list("", 1), list("", "a1")},
                     windowOnly,
                     AfterHit::KeepHidden});
  }
  // The columns equal those of a kind 1 zoom view. The kind alone changes the outcome: one entry,
  // yet the item is kept.
  cases.push_back({"repeatable_zoom_view",
                   {"", 4, 1, 1, 1, list("", 3), list("", 1), list("", "a1")},
                   decoded(4, UseForm::RepeatableZoomView, {zoom(3, 1, "a1")}),
                   AfterHit::KeepHidden});
  cases.push_back({"repeatable_inspection",
                   {"", 5, 1, 1, list("", 3), list("", 1), list("", "a1")},
                   decoded(5, UseForm::RepeatableInspection, {window(3, 1, "a1")}),
                   AfterHit::KeepHidden});

  // Rules that match no form are never satisfied.
  const auto never = [&](std::string name, CellList cells, int kind) {
    // The kind is still reported when no form fits, so each caller passes the number it expects to
    // see.
    cases.push_back({std::move(name), std::move(cells), decoded(kind, UseForm::Unmatched), AfterHit::NoHit});
  };
  never("kind_1_markers_of_no_form", {"", 1, 1, 1, 3, list("", 1), list("", 12), list("", "a1")}, 1);
  never("kind_2_markers_of_no_form", {"", 2, 1, 2, list("", 6), list("", 2), list("", "a1")}, 2);
  never("kind_3_markers_of_no_form", {"", 3, 2, 1, 1, list("", 3), list("", 1), list("", "a1")}, 3);
  never("unknown_kind", {"", 6, 1, 1, 1, list("", 1), list("", 12), list("", "a1")}, 6);
  // The text "1" is not the number 1. The kind therefore reads as 0 and the rest of the row is not
  // considered.
  never("kind_is_text", {"", "1", 1, 1, 1, list("", 1), list("", 12), list("", "a1")}, 0);
  // Two flags but one spot: the entries are built by index across the columns, so unequal lengths
  // reject the whole row rather than just the entry without a partner.
  never("lists_of_unequal_length", {"", 1, 1, 1, 1, list("", 1, 2), list("", 12), list("", "a1")}, 1);
  never("label_is_a_number", {"", 1, 1, 1, 1, list("", 1), list("", 12), list("", 1)}, 1);
  never("spot_is_a_text", {"", 1, 1, 1, 1, list("", 1), list("", "12"), list("", "a1")}, 1);
  never("column_is_not_a_list", {"", 1, 1, 1, 1, 1, list("", 12), list("", "a1")}, 1);
  never("column_missing", {"", 1, 1, 1, 1, list("", 1), list("", 12)}, 1);
  // The columns are present and of equal length, but hold only their placeholders, so there is no
  // entry to hit.
  never("no_target_entry", {"", 1, 1, 1, 1, list(""), list(""), list("")}, 1);
  never("markers_cut_short", {"", 1, 1}, 1);
  never("kept_zoom_entries_missing", {"", 3, 1, 1, 1, list("", 3), list("", 1), list("", "a1")}, 3);
  return cases;
}

class UseRuleReading : public ::testing::TestWithParam<RuleCase> {};

TEST_P(UseRuleReading, FormEntriesAndOutcome) {
  const RuleCase& c = GetParam();
  const UseRule rule{c.cells};
  const DecodedUseRule d = decodeUseRule(rule);
  EXPECT_EQ(d, c.expected);
  EXPECT_EQ(afterHit(d), c.after);
  // The raw row stays as written; a row of more than the placeholder can be dragged.
  EXPECT_EQ(rule.hasRule(), c.cells.size() > 1);
}

INSTANTIATE_TEST_SUITE_P(Rules, UseRuleReading, ::testing::ValuesIn(ruleCases()),
                         [](const ::testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

TEST(UseRuleColumns, ReadByPosition) {
  // Nine cells, so the positions run from 0 to 8 and at(9) below is the first one outside.
  const UseRule rule{{"", 1, 1, 1, 2, list("", 19), list("", 10), list("", "a1"), list("", 2)}};
  ASSERT_NE(rule.at(1), nullptr);
  EXPECT_EQ(rule.at(1)->number(), 1);
  EXPECT_EQ(rule.at(4)->number(), 2);
  // at() returns a pointer that is null past the end, so it is checked before the lines that
  // follow dereference it.
  ASSERT_NE(rule.at(8), nullptr);
  ASSERT_NE(rule.at(8)->list(), nullptr);
  EXPECT_TRUE((*rule.at(8)->list())[0].isPlaceholder());
  EXPECT_EQ((*rule.at(8)->list())[1].number(), 2);
  EXPECT_EQ(rule.at(9), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Consumption rules

TEST(ConsumptionRule, EntriesByKind) {
  const LevelDefinition d = smallLevel();
  const LevelState none = initialState(d);
  // Everything is taken in this state, so a rule that fails against it fails because of the rule,
  // not for lack of an item.
  LevelState all = none;
  for (FlagList& row : all.OBJECTTAKE_ARR)
    for (int& f : row) f = 1;
  LevelState item1 = withItem(none, 1);
  // Only the second piece is taken, which tells "2_2" from "2_1".
  LevelState piece2of2 = none;
  piece2of2.OBJECTTAKE_ARR[2][2] = 1;

  struct Case {
    const char* name;
    ConsumptionRule rule;
    // A reference, so the states above must outlive the list of cases. They are named locals of
    // the same test for that reason.
    const LevelState& state;
    bool holds;
  };
  // A rule is two parallel lists, kinds and references. Kind 0 takes an item number, kind 2 a text
  // "item_piece", so "2_3" asks for a third piece that item 2 lacks. All entries must hold, and a
  // malformed, unknown or unpaired entry makes the whole rule false, as does an empty rule.
  const std::vector<Case> cases{
      {"levels' rule never holds", {{1}, {Cell(0)}}, all, false},
      {"item taken", {{0}, {Cell(1)}}, item1, true},
      {"item not taken", {{0}, {Cell(1)}}, none, false},
      {"piece 2 of item 2", {{2}, {Cell("2_2")}}, piece2of2, true},
      {"piece 1 of item 2 not taken", {{2}, {Cell("2_1")}}, piece2of2, false},
      {"all entries needed", {{0, 2}, {Cell(1), Cell("2_2")}}, item1, false},
      {"all entries held", {{0, 2}, {Cell(1), Cell("2_2")}}, all, true},
      {"empty rule", {}, all, false},
      {"reference missing", {{0, 0}, {Cell(1)}}, all, false},
      {"kind 0 with a text", {{0}, {Cell("1")}}, all, false},
      {"kind 2 with a number", {{2}, {Cell(2)}}, all, false},
      {"malformed piece text", {{2}, {Cell("2_")}}, all, false},
      {"malformed piece text 2", {{2}, {Cell("_2")}}, all, false},
      {"malformed piece text 3", {{2}, {Cell("2_2x")}}, all, false},
      {"unknown piece", {{2}, {Cell("2_3")}}, all, false},
      {"unknown item", {{0}, {Cell(5)}}, all, false},
  };
  for (const Case& c : cases) EXPECT_EQ(consumptionRuleHolds(c.rule, c.state), c.holds) << c.name;
}

// ---------------------------------------------------------------------------------------------
// Cells and the stored layout

TEST(Cells, KindsAndPlaceholder) {
  const Cell placeholder;
  EXPECT_TRUE(placeholder.isPlaceholder());
  EXPECT_EQ(placeholder, Cell(""));
  EXPECT_FALSE(Cell("a1").isPlaceholder());
  // The number 0 and the empty list are real values. Only the empty text is the placeholder.
  EXPECT_FALSE(Cell(0).isPlaceholder());
  EXPECT_FALSE(Cell(CellList{}).isPlaceholder());
  EXPECT_EQ(Cell(7).number(), 7);
  // There is no conversion between text and number in either direction, which is why a rule with
  // "1" as its kind is not read as kind 1.
  EXPECT_EQ(Cell("7").number(), std::nullopt);
  ASSERT_NE(Cell("a1").text(), nullptr);
  EXPECT_EQ(*Cell("a1").text(), "a1");
  EXPECT_EQ(Cell(1).text(), nullptr);
  EXPECT_EQ(Cell(1).list(), nullptr);
  EXPECT_NE(Cell(1), Cell("1"));
  EXPECT_EQ(list("", 1, list("", "a1")), Cell(CellList{"", 1, Cell(CellList{"", "a1"})}));
  EXPECT_NE(list("", 1), list("", 1, 1));
}

TEST(StoredLayout, DamagedValuesAreRefused) {
  EXPECT_EQ(flagListFromCell(Cell(3)), std::nullopt);
  EXPECT_EQ(flagListFromCell(Cell("a1")), std::nullopt);
  // An empty list is refused because a stored flag list has at least its placeholder, whereas the
  // bare "" below is accepted as a row without cells.
  EXPECT_EQ(flagListFromCell(Cell(CellList{})), std::nullopt);
  EXPECT_EQ(flagListFromCell(list("", 1, "x")), std::nullopt);
  EXPECT_EQ(flagListFromCell(list("", 1, list("", 1))), std::nullopt);
  EXPECT_EQ(flagListFromCell(Cell("")), FlagList{});  // a placeholder row
  EXPECT_EQ(flagListFromCell(list("")), FlagList{kPlaceholder});
  // The bare "" is accepted for a row but not for a whole table, which has to be a list.
  EXPECT_EQ(flagTableFromCell(Cell("")), std::nullopt);
  // One bad row is enough to refuse the table; no partly read table comes back.
  EXPECT_EQ(flagTableFromCell(list("", 1)), std::nullopt);
  EXPECT_EQ(flagTableFromCell(list("", list("", 0), "x")), std::nullopt);
  EXPECT_EQ(plainListFromCell(list(3, 1)), (std::vector<int>{3, 1}));
  EXPECT_EQ(plainListFromCell(list("", 1)), std::nullopt);  // the inventory list has no placeholder
  EXPECT_EQ(plainListFromCell(Cell(1)), std::nullopt);
}

TEST(StoredLayout, StateThatDoesNotFitTheLevelIsDetected) {
  const LevelDefinition& d = level1Definition();
  const LevelState good = initialState(d);
  ASSERT_TRUE(stateFitsDefinition(d, good));
  struct Case {
    const char* name;
    // A plain function pointer is enough, since the lambdas below capture nothing.
    void (*spoil)(LevelState&);
  };
  // Each case changes one thing in a state that fits. Level 1 has three scenes, 29 spots and 19
  // items, so frame 5, spot 30 and item 20 are each the first value too high, and frame 1 is the
  // first too low.
  const std::vector<Case> cases{
      {"flag table short", [](LevelState& s) { s.HIT_ID_ARR.pop_back(); }},
      {"complete table long", [](LevelState& s) { s.COMPLETE_ARR.push_back(0); }},
      {"piece row too long", [](LevelState& s) { s.OBJECTTAKE_ARR[3].push_back(0); }},
      {"item rows short", [](LevelState& s) { s.OBJECTTAKE_ARR.pop_back(); }},
      {"condition row short", [](LevelState& s) { s.ZOOM_COMPLETE_ARR[5] = {kPlaceholder}; }},
      {"arrow row short", [](LevelState& s) { s.GME_BTNARR[2].pop_back(); }},
      {"arrow rows short", [](LevelState& s) { s.GME_BTNARR.pop_back(); }},
      {"item count", [](LevelState& s) { s.GME_TOTAL = 22; }},
      {"frame past the scenes", [](LevelState& s) { s.GME_FRAME = 5; }},
      {"frame of the play page", [](LevelState& s) { s.GME_FRAME = 1; }},
      {"open spot unknown", [](LevelState& s) { s.GME_TOPCOUNT = 30; }},
      {"inventory item unknown", [](LevelState& s) { s.GME_ARRAY = {3, 20}; }},
      {"inventory item zero", [](LevelState& s) { s.GME_ARRAY = {0}; }},
  };
  for (const Case& c : cases) {
    // A new copy for each case, so that one damage cannot hide whether the next is detected.
    LevelState s = good;
    c.spoil(s);
    EXPECT_FALSE(stateFitsDefinition(d, s)) << c.name;
  }
  LevelState playing = good;
  // The other side of the limits: frame 4, spot 29 and item 19 are the highest valid values and
  // must be accepted together.
  playing.GME_FRAME = 4;
  playing.GME_TOPCOUNT = 29;
  playing.GME_ARRAY = {19, 1};
  EXPECT_TRUE(stateFitsDefinition(d, playing));
}

}  // namespace
}  // namespace morvane
