// The level tables: the constant definition of one level (counts, arrow tables, use rules,
// completion conditions, inspection tables, store name) and the mutable state that the level
// reset sets back and the save store keeps, with the pure logic that reads them.
//
// Every level table is 1-based: slot 0 of a table, and slot 0 of every list inside a row, stands
// for the empty text "" and is never read as data. How each type holds that slot is stated at
// the type. Two lists are plain from position 0: the inventory list `GME_ARRAY` and the two lists
// of a consumption rule.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace morvane {

// ---------------------------------------------------------------------------------------------
// Cells: the raw values of the tables (a number, a text, or a list of cells), the shape in which
// use rules are written and in which the save store holds nested lists.

class Cell;
using CellList = std::vector<Cell>;

class Cell {
 public:
  // The empty text "", the placeholder of slot 0.
  Cell();
  // A number cell.
  Cell(int number);
  // A text cell.
  Cell(const char* text);
  // A text cell.
  Cell(std::string text);
  // A list cell.
  Cell(CellList list);

  // True for the empty text "".
  bool isPlaceholder() const;
  // The number, or nothing when the cell is not a number.
  std::optional<int> number() const;
  // The text, or null when the cell is not a text.
  const std::string* text() const;
  // The list, or null when the cell is not a list.
  const CellList* list() const;

  // Same kind and same value, lists compared element by element.
  bool operator==(const Cell& other) const;

 private:
  std::variant<int, std::string, CellList> value_;
};

// A list cell built from its items, e.g. list("", 23, 24) for ["", 23, 24].
template <class... Items>
Cell list(Items&&... items) {
  return Cell(CellList{Cell(static_cast<Items&&>(items))...});
}

// ---------------------------------------------------------------------------------------------
// Numeric tables.

// What slot 0 of a numeric list holds in memory; it stands for "" and is never read.
inline constexpr int kPlaceholder = 0;

// A 1-based list of 0/1 flags (or numbers): slot 0 is kPlaceholder, data from slot 1. An empty
// FlagList is not a list at all but the placeholder text "" (row 0 of a table, rows 0 and 1 of
// the arrow table).
using FlagList = std::vector<int>;
// A 1-based table of rows: row 0 is an empty FlagList.
using FlagTable = std::vector<FlagList>;

// A 1-based list of 0s of the given data length: [kPlaceholder, 0 x count].
FlagList zeroFlags(int count);

// One cell of the label table: the label an arrow leads to, or nothing where the table holds 0
// (no target). Slot 0 of a row holds the text "".
using Label = std::optional<std::string>;
// A 1-based row of labels; an empty row is the placeholder text "" (rows 0 and 1).
using LabelRow = std::vector<Label>;
// The 0 of a label table: no target.
inline constexpr std::nullopt_t kNoTarget = std::nullopt;

// Arrow columns of `GME_BTNARR` and `GME_LBLARR` rows.
inline constexpr int kArrowRight = 1;
inline constexpr int kArrowLeft = 2;
inline constexpr int kArrowUp = 3;
inline constexpr int kArrowDown = 4;

// ---------------------------------------------------------------------------------------------
// Use rules (`OBJECT_PROC_ARR` rows).

// Row N of `OBJECT_PROC_ARR`, kept raw: cells[0] is "", cells[1] the use kind, then the markers
// and the parallel lists, read by position. [""] (cells == {""}) means the item has no use rule;
// slot 0 of the table is a UseRule with no cells at all.
struct UseRule {
  CellList cells;

  // True when the row holds more than the placeholder, i.e. the icon can be dragged.
  bool hasRule() const { return cells.size() > 1; }
  // The cell at a column, or null beyond the end of the row.
  const Cell* at(std::size_t column) const { return column < cells.size() ? &cells[column] : nullptr; }
  bool operator==(const UseRule&) const = default;
};

// The form of a use rule, chosen by its kind (column 1) and its markers.
enum class UseForm {
  None,                  // [""]: no use rule
  Unmatched,             // kind or markers fit no form, or its lists are malformed: never satisfied
  ZoomView,              // kind 1, markers 1, 1, 1
  Scene,                 // kind 1, markers 1, 1, 2
  Piece,                 // kind 1, markers 2, 1, 1, 1
  SubClip,               // kind 1, markers 1, 2, 1, 1, 1 or 1, 2, 1, 1, 2
  SubClipGroup,          // kind 1, markers 1, 2, 1, 2, 2
  Inspection,            // kind 2, markers 1, 1
  KeptZoomOrInspection,  // kind 3, markers 1, 1 (and 1 in column 4 for its zoom entries)
  RepeatableZoomView,    // kind 4, markers 1, 1, 1
  RepeatableInspection,  // kind 5, markers 1, 1
};

// One target entry of a use rule, gathered from entry j of each parallel list. Fields that the
// form does not have stay 0 or empty.
struct UseTarget {
  int flag = 0;             // event flag set by a hit
  int spot = 0;             // zoom spot (zoom-view, scene, piece, sub-clip forms)
  int inspectionFrame = 0;  // inspection frame (window forms)
  std::string label;        // label the target clip (zoom content clip, spot or in_i) rests on
  int sceneFrame = 0;       // scene target: level clip frame of the scene holding the spot
  std::string stem;         // piece target: child-name stem, the child is stem + j
  std::string subLabel;     // sub-clip target: label the sub-clip s_I rests on
  int finalFlag = 0;        // sub-clip group target: final flag of this entry
  bool operator==(const UseTarget&) const = default;
};

// A use rule read into its form. The target lists are plain from 0: entry j of the rule is
// targets[j - 1].
struct DecodedUseRule {
  int kind = 0;
  UseForm form = UseForm::None;
  std::vector<UseTarget> targets;        // the zoom/scene/piece/sub-clip/window entries
  std::vector<UseTarget> windowTargets;  // kind 3 only: entries used while the window shows a frame
  int finalFlag = 0;                     // piece target: the one final flag (column 10)
  std::vector<int> groupFlags;           // sub-clip group target: the group flags (column 11)
  bool operator==(const DecodedUseRule&) const = default;
};

// Reads a rule's kind, markers and lists; a rule that fits no form comes back as Unmatched.
DecodedUseRule decodeUseRule(const UseRule& rule);

// What a successful hit does with the item's icon.
enum class AfterHit {
  NoHit,             // no rule, or a rule that never hits
  UseUp,             // kinds 1 and 2 with one target entry
  KeepHidden,        // kinds 1 and 2 with several entries; kinds 3, 4, 5 always
  UseUpOnLastPiece,  // piece target: used up when its last piece is placed
};

// The icon's fate after a hit under this rule.
AfterHit afterHit(const DecodedUseRule& rule);

// ---------------------------------------------------------------------------------------------
// Zoom completion conditions.

// One completion condition of a zoom spot: an event flag, or the first piece flag of an item.
struct ZoomCondition {
  enum class Source { EventFlag, ItemTaken };
  Source source = Source::EventFlag;
  int number = 0;  // event flag number or item number
  bool operator==(const ZoomCondition&) const = default;
};

// The condition "event flag n is 1".
constexpr ZoomCondition eventFlag(int n) { return {ZoomCondition::Source::EventFlag, n}; }
// The condition "item n is taken" (piece flag 1 of item n is 1).
constexpr ZoomCondition itemTaken(int n) { return {ZoomCondition::Source::ItemTaken, n}; }

// The conditions of one zoom spot, a plain list from 0; the spot is complete when all hold and
// the list is not empty.
using ZoomConditions = std::vector<ZoomCondition>;

// ---------------------------------------------------------------------------------------------
// Inspection consumption rules (`GME_IN_WIN_OBJ_ARR` rows).

// The consumption rule of an inspection frame: two plain lists from 0. Entry j has kind
// kinds[j]: 0 (references[j] is an item number, satisfied once its piece 1 is taken) or 2
// (references[j] is the text "N_k", satisfied once piece k of item N is taken); any other kind
// is never satisfied. Slot 0 of the table is a rule with both lists empty.
struct ConsumptionRule {
  std::vector<int> kinds;
  CellList references;
  bool operator==(const ConsumptionRule&) const = default;
};

// ---------------------------------------------------------------------------------------------
// Scenes.

// One scene of a level: its label, level clip frame, scene container and the range of zoom spots
// that its entry makes openable, with the pickups lying openly in the scene.
struct SceneInfo {
  std::string label;             // "a1", "a2" ...
  int frame = 0;                 // level clip frame: scene k stands on frame k + 1
  std::string container;         // "Clip1", "Clip2" ...
  int firstSpot = 0;             // scene range, inclusive
  int lastSpot = 0;
  std::vector<int> openPickups;  // items whose objN_0 lies in the container itself
  bool operator==(const SceneInfo&) const = default;
};

// An item with more than one piece and its number of pieces; every other item has one piece.
struct MultiPieceItem {
  int item = 0;
  int pieces = 0;
  bool operator==(const MultiPieceItem&) const = default;
};

// ---------------------------------------------------------------------------------------------
// The definition of a level: constant for the life of the app.

struct LevelDefinition {
  int level = 0;                                // 1, 2 or 3
  std::string storeName;                        // the level's save store
  int GME_TOTAL = 0;                            // number of items
  int flagCount = 0;                            // event flags 1 to flagCount (`HIT_ID_ARR`)
  int zoomSpotCount = 0;                        // zoom spots 1 to zoomSpotCount
  int GME_FRAME = 2;                            // level clip frame of the first scene
  int TIMECNT = 480;                            // countdown start, set by construction only
  std::vector<SceneInfo> scenes;                // plain from 0: scene k is scenes[k - 1]
  std::vector<MultiPieceItem> multiPieceItems;  // empty in a level of single-piece items
  std::vector<int> initiallyComplete;           // spots whose `COMPLETE_ARR` cell starts at 1
  FlagTable GME_BTNARR;                         // row per level clip frame: ["", right, left, up, down]
  std::vector<LabelRow> GME_LBLARR;             // row per level clip frame: labels or 0
  std::vector<UseRule> OBJECT_PROC_ARR;         // row per item
  std::vector<ZoomConditions> ZOOM_CONDITION_ARR;  // conditions per zoom spot; slot 0 empty
  std::vector<int> GME_IN_WIN_ARR;              // item shown on inspection frame i; slot 0 kPlaceholder
  std::vector<ConsumptionRule> GME_IN_WIN_OBJ_ARR;  // consumption rule of inspection frame i

  // Number of scenes.
  int sceneCount() const { return static_cast<int>(scenes.size()); }
};

// ---------------------------------------------------------------------------------------------
// The mutable state of a level controller: the fields and tables that the level reset sets back
// or the save store keeps. `Score` and `TIMECNT` are stored but not reset.

struct LevelState {
  int GME_TOPCOUNT = 0;   // zoom spot whose zoom view is open; 0 when none
  int GME_TOTAL = 0;      // number of items
  int GME_FRAME = 2;      // level clip frame of the current scene
  int GME_ID = 0;         // child index of the open zoom spot before it was raised
  int GME_IN_WIN_NUM = 0;  // inspection frame of the last icon press; 0 when none (not stored)
  bool GME_STARTED = false;
  bool GME_FINKEY = false;    // reset and stored; play never sets it true
  bool GameComplete = false;  // the same; a stored true makes the play page discard the store
  int SameCount = 0;          // pieces of the multi-piece item in hand not yet placed
  bool SAME_HIT_ARR = false;  // a piece of that item has been placed
  int Score = 0;
  int TIMECNT = 480;
  FlagList HIT_ID_ARR;         // event flags
  FlagTable OBJECTTAKE_ARR;    // row per item: slot k = 1 once piece k was picked up
  FlagList COMPLETE_ARR;       // 1: the zoom spot is complete and no longer opens
  FlagTable ZOOM_COMPLETE_ARR;  // per zoom spot: condition values at the last reset
  FlagTable GME_BTNARR;        // arrows shown per scene frame
  std::vector<int> GME_ARRAY;  // inventory list, plain from 0, newest first

  bool operator==(const LevelState&) const = default;
};

// The state of a freshly built controller: every table at its reset value, score 0, the
// level's countdown start.
LevelState initialState(const LevelDefinition& definition);

// The level reset's table part: sets back every field that the reset rebuilds, in its order
// (`ZOOM_COMPLETE_ARR` last, from the zeroed flags); leaves `Score` and `TIMECNT` as they are.
void resetState(const LevelDefinition& definition, LevelState& state);

// True when the state's tables have the sizes of the definition (e.g. after loading a store).
bool stateFitsDefinition(const LevelDefinition& definition, const LevelState& state);

// ---------------------------------------------------------------------------------------------
// Queries and the completion test.

// True when piece 1 of the item has been picked up; false for an unknown item.
bool isItemTaken(const LevelState& state, int item);

// True when event flag n is 1; false for an unknown flag.
bool isFlagSet(const LevelState& state, int n);

// Number of pieces of an item in this level (1 unless listed as multi-piece; 0 if unknown).
int pieceCount(const LevelDefinition& definition, int item);

// True when the item's use-rule row holds more than the placeholder (its icon can be dragged).
bool hasUseRule(const LevelDefinition& definition, int item);

// The first inspection frame showing the item, or 0 when it is not an inspection item.
int inspectionFrameOf(const LevelDefinition& definition, int item);

// Value 0 or 1 of one completion condition from the current flags; 0 for unknown references.
int conditionValue(const LevelState& state, const ZoomCondition& condition);

// Condition values of spot n as a row ["", v1 ...]; [""] for a spot without conditions or an
// unknown spot. This is the shape of a `ZOOM_COMPLETE_ARR` row.
FlagList zoomConditionValues(const LevelDefinition& definition, const LevelState& state, int n);

// True when spot n has at least one condition and every condition is 1.
bool zoomConditionsHold(const LevelDefinition& definition, const LevelState& state, int n);

// The completion test: `COMPLETE_ARR` after testing spot n, with cell n set to 1 when its
// conditions hold and every other cell (and cell n otherwise) as it was. Never sets a cell to 0.
FlagList zoomCheck(const LevelDefinition& definition, const LevelState& state, int n);

// The completion test applied to the state's `COMPLETE_ARR`.
void applyZoomCheck(const LevelDefinition& definition, LevelState& state, int n);

// True when every entry of the rule is satisfied and it has at least one (the inspected item is
// then used up).
bool consumptionRuleHolds(const ConsumptionRule& rule, const LevelState& state);

// ---------------------------------------------------------------------------------------------
// Stored layout: the tables as nested cells for the save store, and back.

// ["", v1, v2 ...]; an empty FlagList gives the placeholder text "".
Cell toCell(const FlagList& flags);
// ["", row1, row2 ...]; slot 0 and empty rows give "".
Cell toCell(const FlagTable& table);
// A plain list [v0, v1 ...] (the inventory list).
Cell plainListToCell(const std::vector<int>& values);

// A 1-based list from ["", numbers ...] (slot 0 not read); "" gives an empty FlagList; nothing
// for any other shape.
std::optional<FlagList> flagListFromCell(const Cell& cell);
// A 1-based table from ["", rows ...]; row 0 comes back empty; nothing for any other shape.
std::optional<FlagTable> flagTableFromCell(const Cell& cell);
// A plain list of numbers; nothing for any other shape.
std::optional<std::vector<int>> plainListFromCell(const Cell& cell);

}  // namespace morvane
