/*
 * Builds and checks a level's state, decodes the item use rules and converts flag lists to and
 * from cells. initialState and resetState size the flag lists from the definition, with slot 0 as
 * a placeholder so that items, spots and flags count from 1. decodeUseRule turns a rule's loosely
 * typed cells into typed targets, and afterHit derives from the decoded form what becomes of the
 * dragged item. The zoom and consumption tests read the taken and event flags, and applyZoomCheck
 * writes a met zoom test into COMPLETE_ARR. stateFitsDefinition compares a state's shape with the
 * definition, which matters for state rebuilt from cells.
 */
#include "engine/level_tables.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <utility>

namespace morvane {

// ---------------------------------------------------------------------------------------------
// Cell

Cell::Cell() : value_(std::string{}) {}
Cell::Cell(int number) : value_(number) {}
// A null pointer becomes the empty text, and so a placeholder, because std::string must not be
// built from null.
Cell::Cell(const char* text) : value_(std::string(text ? text : "")) {}
Cell::Cell(std::string text) : value_(std::move(text)) {}
Cell::Cell(CellList list) : value_(std::move(list)) {}

// Only empty text counts as a placeholder; the number 0 and an empty list do not.
bool Cell::isPlaceholder() const {
  const std::string* t = text();
  return t != nullptr && t->empty();
}

std::optional<int> Cell::number() const {
  if (const int* n = std::get_if<int>(&value_)) return *n;
  return std::nullopt;
}

const std::string* Cell::text() const { return std::get_if<std::string>(&value_); }
const CellList* Cell::list() const { return std::get_if<CellList>(&value_); }

bool Cell::operator==(const Cell& other) const { return value_ == other.value_; }

// One slot more than the count, for the placeholder: zeroFlags(3) has four zeros and flags 1 to 3.
// A negative count is raised to 0 before the cast, which would otherwise wrap it to a huge size.
FlagList zeroFlags(int count) { return FlagList(static_cast<std::size_t>(std::max(count, 0)) + 1, 0); }

// ---------------------------------------------------------------------------------------------
// Use rules

namespace {

// True when the columns from `first` on hold exactly these numbers.
bool markersAre(const CellList& cells, std::size_t first, std::initializer_list<int> markers) {
  std::size_t column = first;
  for (int marker : markers) {
    // A text or list cell yields no number, which differs from every marker, so a cell of the
    // wrong type simply fails the match.
    if (column >= cells.size() || cells[column].number() != marker) return false;
    ++column;
  }
  return true;
}

// The entries (slots 1 on) of the list in a column, or null when the column is not a list.
const CellList* listAt(const CellList& cells, std::size_t column) {
  if (column >= cells.size()) return nullptr;
  const CellList* l = cells[column].list();
  return (l != nullptr && !l->empty()) ? l : nullptr;
}

// Reads the parallel lists of a rule into target entries; each column names the field it fills.
// Fails when a column is missing, not a list, of another length, or holds a cell of the wrong type.
enum class Field { Flag, Spot, InspectionFrame, Label, SceneFrame, Stem, SubLabel, FinalFlag };

// Works in two passes: the first checks that the columns are lists of equal length, the second
// turns them sideways into one target per slot. With flags ["", 4, 5], spots ["", 2, 3] and labels
// ["", "a", "b"], the length is 3 and the targets are {4, 2, "a"} and {5, 3, "b"}. Slot 0 is
// skipped unread.
bool readEntries(const CellList& cells, std::initializer_list<std::pair<std::size_t, Field>> columns,
                 std::vector<UseTarget>& out) {
  std::size_t length = 0;
  bool first = true;
  for (const auto& [column, field] : columns) {
    const CellList* l = listAt(cells, column);
    if (l == nullptr) return false;
    if (first) {
      length = l->size();
      first = false;
    } else if (l->size() != length) {
      return false;  // the lists of one rule have equal lengths
    }
  }
  // A length of 1 means that the lists hold just their placeholder.
  if (length < 2) return false;  // no target entry
  // A wrong cell type found further down returns false with the output half filled, so callers
  // must discard it on failure. The decoders here do so by returning unmatched().
  out.assign(length - 1, UseTarget{});
  for (const auto& [column, field] : columns) {
    // The first pass has proved that this column exists and is a list, so the pointer is used
    // without a test.
    const CellList& l = *cells[column].list();
    for (std::size_t j = 1; j < length; ++j) {
      UseTarget& t = out[j - 1];
      const Cell& c = l[j];
      const bool wantsText = field == Field::Label || field == Field::Stem || field == Field::SubLabel;
      if (wantsText) {
        const std::string* s = c.text();
        if (s == nullptr) return false;
        (field == Field::Label ? t.label : field == Field::Stem ? t.stem : t.subLabel) = *s;
      } else {
        const std::optional<int> n = c.number();
        if (!n) return false;
        switch (field) {
          case Field::Flag: t.flag = *n; break;
          case Field::Spot: t.spot = *n; break;
          case Field::InspectionFrame: t.inspectionFrame = *n; break;
          case Field::SceneFrame: t.sceneFrame = *n; break;
          case Field::FinalFlag: t.finalFlag = *n; break;
          default: return false;
        }
      }
    }
  }
  return true;
}

// Keeps the kind but drops all targets, so a rule that fails halfway through decoding never leaves
// a partial target list behind.
DecodedUseRule unmatched(int kind) {
  DecodedUseRule r;
  r.kind = kind;
  r.form = UseForm::Unmatched;
  return r;
}

// Zoom-view entries: flags, spots, labels of the zoom content clip.
bool readZoomEntries(const CellList& c, std::size_t flags, std::vector<UseTarget>& out) {
  return readEntries(c, {{flags, Field::Flag}, {flags + 1, Field::Spot}, {flags + 2, Field::Label}}, out);
}

// Window entries: flags, inspection frames, labels of in_i.
bool readWindowEntries(const CellList& c, std::size_t flags, std::vector<UseTarget>& out) {
  return readEntries(
      c, {{flags, Field::Flag}, {flags + 1, Field::InspectionFrame}, {flags + 2, Field::Label}}, out);
}

DecodedUseRule decodeKind1(const CellList& c) {
  DecodedUseRule r;
  r.kind = 1;
  // The markers from column 2 on choose the form, and the parallel lists start right after them:
  // three markers put the first list in column 5, four in column 6, five in column 7. No marker
  // pattern is the beginning of another, so at most one form fits and the order of the tests does
  // not matter.
  if (markersAre(c, 2, {1, 1, 1})) {
    r.form = UseForm::ZoomView;
    if (!readZoomEntries(c, 5, r.targets)) return unmatched(1);
  } else if (markersAre(c, 2, {1, 1, 2})) {
    r.form = UseForm::Scene;
    if (!readEntries(c, {{5, Field::Flag}, {6, Field::Spot}, {7, Field::Label}, {8, Field::SceneFrame}},
                     r.targets))
      return unmatched(1);
  } else if (markersAre(c, 2, {2, 1, 1, 1})) {
    r.form = UseForm::Piece;
    if (!readEntries(c, {{6, Field::Flag}, {7, Field::Stem}, {8, Field::Spot}, {9, Field::Label}},
                     r.targets))
      return unmatched(1);
    // The final flag is one number; a one-entry list ["", n] is read the same way.
    if (c.size() <= 10) return unmatched(1);
    // The bare number 7 and the list ["", 7] both give the final flag 7.
    if (const std::optional<int> n = c[10].number()) {
      r.finalFlag = *n;
    } else if (const CellList* l = c[10].list(); l != nullptr && l->size() == 2 && (*l)[1].number()) {
      r.finalFlag = *(*l)[1].number();
    } else {
      return unmatched(1);
    }
  } else if (markersAre(c, 2, {1, 2, 1, 1, 1}) || markersAre(c, 2, {1, 2, 1, 1, 2})) {
    // The last marker may be 1 or 2. Both decode alike, and the result does not record which it
    // was.
    r.form = UseForm::SubClip;
    if (!readEntries(c, {{7, Field::Flag}, {8, Field::Spot}, {9, Field::Label}, {10, Field::SubLabel}},
                     r.targets))
      return unmatched(1);
  } else if (markersAre(c, 2, {1, 2, 1, 2, 2})) {
    r.form = UseForm::SubClipGroup;
    if (!readEntries(c, {{7, Field::Flag}, {8, Field::Spot}, {9, Field::Label}, {10, Field::FinalFlag}},
                     r.targets))
      return unmatched(1);
    // The group flags are one list of their own, not parallel to the entries.
    const CellList* g = listAt(c, 11);
    // At least one group flag is required after the placeholder, and one that is not a number
    // makes the whole rule unmatched.
    if (g == nullptr || g->size() < 2) return unmatched(1);
    for (std::size_t k = 1; k < g->size(); ++k) {
      const std::optional<int> n = (*g)[k].number();
      if (!n) return unmatched(1);
      r.groupFlags.push_back(*n);
    }
  } else {
    return unmatched(1);
  }
  return r;
}

}  // namespace

// Column 1 holds the kind, which selects the marker test and the columns to read. It is read
// without a bounds test, so hasRule() has to be true only for rules that have that column. A kind
// that is not a number is reported as unmatched kind 0.
DecodedUseRule decodeUseRule(const UseRule& rule) {
  const CellList& c = rule.cells;
  if (!rule.hasRule()) return {};
  const std::optional<int> kind = c[1].number();
  if (!kind) return unmatched(0);
  DecodedUseRule r;
  r.kind = *kind;
  switch (*kind) {
    case 1:
      return decodeKind1(c);
    case 2:
      if (!markersAre(c, 2, {1, 1})) return unmatched(2);
      r.form = UseForm::Inspection;
      if (!readWindowEntries(c, 4, r.targets)) return unmatched(2);
      return r;
    case 3:
      if (!markersAre(c, 2, {1, 1})) return unmatched(3);
      r.form = UseForm::KeptZoomOrInspection;
      // The window lists are in columns 5 to 7 and the zoom lists in columns 8 to 10, and they go
      // to separate target lists. If column 4 is not 1, the rule is still valid but its zoom
      // targets stay empty.
      if (!readWindowEntries(c, 5, r.windowTargets)) return unmatched(3);
      // The zoom entries serve only when column 4 also holds the marker 1.
      if (markersAre(c, 4, {1}) && !readZoomEntries(c, 8, r.targets)) return unmatched(3);
      return r;
    case 4:
      if (!markersAre(c, 2, {1, 1, 1})) return unmatched(4);
      // The columns are the same as for kind 1's zoom view; only the form differs, and through it
      // afterHit keeps the item.
      r.form = UseForm::RepeatableZoomView;
      if (!readZoomEntries(c, 5, r.targets)) return unmatched(4);
      return r;
    case 5:
      if (!markersAre(c, 2, {1, 1})) return unmatched(5);
      r.form = UseForm::RepeatableInspection;
      if (!readWindowEntries(c, 4, r.targets)) return unmatched(5);
      return r;
    default:
      return unmatched(*kind);
  }
}

AfterHit afterHit(const DecodedUseRule& rule) {
  switch (rule.form) {
    case UseForm::None:
    case UseForm::Unmatched:
      return AfterHit::NoHit;
    case UseForm::Piece:
      return AfterHit::UseUpOnLastPiece;
    case UseForm::ZoomView:
    case UseForm::Scene:
    case UseForm::SubClip:
    case UseForm::SubClipGroup:
    case UseForm::Inspection:
      // An item with one target is used up by its hit. With two or more it is kept hidden, since
      // other targets may still need it.
      return rule.targets.size() == 1 ? AfterHit::UseUp : AfterHit::KeepHidden;
    case UseForm::KeptZoomOrInspection:
    case UseForm::RepeatableZoomView:
    case UseForm::RepeatableInspection:
      return AfterHit::KeepHidden;
  }
  return AfterHit::NoHit;
}

// ---------------------------------------------------------------------------------------------
// Reset

namespace {

// Cell index of a 1-based number in a list, when it names a data slot of that list.
bool inRange(std::size_t size, int n) { return n >= 1 && static_cast<std::size_t>(n) < size; }

}  // namespace

// Gives 0 for a number outside the level's items and 1 for an item not listed as multi-piece. If
// an item is listed twice, the first entry counts.
int pieceCount(const LevelDefinition& definition, int item) {
  if (item < 1 || item > definition.GME_TOTAL) return 0;
  for (const MultiPieceItem& m : definition.multiPieceItems)
    if (m.item == item) return m.pieces;
  return 1;
}

LevelState initialState(const LevelDefinition& definition) {
  LevelState state;
  // resetState leaves Score and TIMECNT alone, so their starting values are set here. A later
  // reset on a running level therefore does not change either.
  state.Score = 0;
  state.TIMECNT = definition.TIMECNT;
  resetState(definition, state);
  return state;
}

void resetState(const LevelDefinition& definition, LevelState& state) {
  state.GameComplete = false;
  state.SAME_HIT_ARR = false;
  state.SameCount = 0;
  state.GME_TOPCOUNT = 0;
  state.GME_TOTAL = definition.GME_TOTAL;
  state.GME_FRAME = definition.GME_FRAME;
  state.GME_ID = 0;
  state.GME_ARRAY.clear();
  state.GME_STARTED = false;
  state.GME_FINKEY = false;

  state.GME_BTNARR = definition.GME_BTNARR;
  state.GME_IN_WIN_NUM = 0;
  state.COMPLETE_ARR = zeroFlags(definition.zoomSpotCount);
  // Some spots start out complete. A listed number outside the spot range is skipped, so it cannot
  // write past the list or into slot 0.
  for (int spot : definition.initiallyComplete)
    if (inRange(state.COMPLETE_ARR.size(), spot)) state.COMPLETE_ARR[static_cast<std::size_t>(spot)] = 1;
  state.HIT_ID_ARR = zeroFlags(definition.flagCount);
  // Row 0 is empty and each item's row has a placeholder plus one slot per piece. Two items with
  // one and three pieces give {{}, {0, 0}, {0, 0, 0, 0}}.
  state.OBJECTTAKE_ARR.assign(1, FlagList{});
  for (int item = 1; item <= definition.GME_TOTAL; ++item)
    state.OBJECTTAKE_ARR.push_back(zeroFlags(pieceCount(definition, item)));

  // Last, from the flags just zeroed.
  state.ZOOM_COMPLETE_ARR.assign(1, FlagList{});
  // The condition values are worked out from the event and taken flags, so both tables must be
  // rebuilt before this loop. Run earlier, it would copy values of the previous game.
  for (int spot = 1; spot <= definition.zoomSpotCount; ++spot)
    state.ZOOM_COMPLETE_ARR.push_back(zoomConditionValues(definition, state, spot));
}

// Tests sizes and a few ranges, not the values of the flags. Each outer size is compared before
// its rows are indexed, so the order of the tests keeps the loops within bounds.
bool stateFitsDefinition(const LevelDefinition& definition, const LevelState& state) {
  const auto size = [](int count) { return static_cast<std::size_t>(count) + 1; };
  if (state.GME_TOTAL != definition.GME_TOTAL) return false;
  if (state.HIT_ID_ARR.size() != size(definition.flagCount)) return false;
  if (state.COMPLETE_ARR.size() != size(definition.zoomSpotCount)) return false;
  if (state.OBJECTTAKE_ARR.size() != size(definition.GME_TOTAL)) return false;
  for (int item = 1; item <= definition.GME_TOTAL; ++item)
    if (state.OBJECTTAKE_ARR[static_cast<std::size_t>(item)].size() != size(pieceCount(definition, item)))
      return false;
  if (state.ZOOM_COMPLETE_ARR.size() != size(definition.zoomSpotCount)) return false;
  for (int spot = 1; spot <= definition.zoomSpotCount; ++spot) {
    // A spot beyond the end of the condition table has no conditions. Its row must then be just
    // the placeholder, which is what zoomConditionValues returns for it.
    const std::size_t conditions = static_cast<std::size_t>(spot) < definition.ZOOM_CONDITION_ARR.size()
                                       ? definition.ZOOM_CONDITION_ARR[static_cast<std::size_t>(spot)].size()
                                       : 0;
    if (state.ZOOM_COMPLETE_ARR[static_cast<std::size_t>(spot)].size() != conditions + 1) return false;
  }
  if (state.GME_BTNARR.size() != definition.GME_BTNARR.size()) return false;
  for (std::size_t f = 0; f < state.GME_BTNARR.size(); ++f)
    if (state.GME_BTNARR[f].size() != definition.GME_BTNARR[f].size()) return false;
  // The frame must be at least 2 and a valid row of the arrow table: with six rows, frames 2 to 5
  // pass.
  if (state.GME_FRAME < 2 || state.GME_FRAME >= static_cast<int>(definition.GME_BTNARR.size())) return false;
  if (state.GME_TOPCOUNT < 0 || state.GME_TOPCOUNT > definition.zoomSpotCount) return false;
  for (int item : state.GME_ARRAY)
    if (item < 1 || item > definition.GME_TOTAL) return false;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Queries and the completion test

bool isItemTaken(const LevelState& state, int item) {
  if (!inRange(state.OBJECTTAKE_ARR.size(), item)) return false;
  const FlagList& row = state.OBJECTTAKE_ARR[static_cast<std::size_t>(item)];
  // Slot 1 alone decides, so an item whose row is {0, 0, 1} does not count as taken here. Other
  // pieces are reached through "N_k" references.
  return row.size() > 1 && row[1] == 1;
}

bool isFlagSet(const LevelState& state, int n) {
  return inRange(state.HIT_ID_ARR.size(), n) && state.HIT_ID_ARR[static_cast<std::size_t>(n)] == 1;
}

bool hasUseRule(const LevelDefinition& definition, int item) {
  return inRange(definition.OBJECT_PROC_ARR.size(), item) &&
         definition.OBJECT_PROC_ARR[static_cast<std::size_t>(item)].hasRule();
}

// Searches the frame table backwards, from item to frame. Slots start at 1, so 0 can mean that the
// item has no inspection frame; the lowest frame wins if an item appears twice.
int inspectionFrameOf(const LevelDefinition& definition, int item) {
  for (std::size_t i = 1; i < definition.GME_IN_WIN_ARR.size(); ++i)
    if (definition.GME_IN_WIN_ARR[i] == item) return static_cast<int>(i);
  return 0;
}

int conditionValue(const LevelState& state, const ZoomCondition& condition) {
  switch (condition.source) {
    case ZoomCondition::Source::EventFlag: return isFlagSet(state, condition.number) ? 1 : 0;
    case ZoomCondition::Source::ItemTaken: return isItemTaken(state, condition.number) ? 1 : 0;
  }
  return 0;
}

// The result begins with the placeholder even for an unknown spot, which lets zoomConditionsHold
// skip one element without testing for an empty list.
FlagList zoomConditionValues(const LevelDefinition& definition, const LevelState& state, int n) {
  FlagList values{kPlaceholder};
  if (!inRange(definition.ZOOM_CONDITION_ARR.size(), n)) return values;
  for (const ZoomCondition& c : definition.ZOOM_CONDITION_ARR[static_cast<std::size_t>(n)])
    values.push_back(conditionValue(state, c));
  return values;
}

bool zoomConditionsHold(const LevelDefinition& definition, const LevelState& state, int n) {
  const FlagList values = zoomConditionValues(definition, state, n);
  // The placeholder is left out of both the count and the size. Condition values 1, 0 give one 1
  // against two conditions and fail; 1, 1 give two against two and hold.
  const auto ones = std::count(values.begin() + 1, values.end(), 1);
  // An empty list never completes its spot.
  return ones != 0 && static_cast<std::size_t>(ones) == values.size() - 1;
}

// Works on a copy and leaves the state as it was. A spot is only ever set to 1, so one that is
// already complete stays so even if its conditions do not hold.
FlagList zoomCheck(const LevelDefinition& definition, const LevelState& state, int n) {
  FlagList complete = state.COMPLETE_ARR;
  if (inRange(complete.size(), n) && zoomConditionsHold(definition, state, n))
    complete[static_cast<std::size_t>(n)] = 1;
  return complete;
}

// The same test as zoomCheck, but written into the state itself.
void applyZoomCheck(const LevelDefinition& definition, LevelState& state, int n) {
  if (inRange(state.COMPLETE_ARR.size(), n) && zoomConditionsHold(definition, state, n))
    state.COMPLETE_ARR[static_cast<std::size_t>(n)] = 1;
}

namespace {

// Piece k of item N taken, for a reference text "N_k"; false for any other text.
bool pieceReferenceTaken(const std::string& reference, const LevelState& state) {
  const std::size_t bar = reference.find('_');
  // Both sides of the underscore need at least one character, so "_2" and "3_" are refused before
  // any parsing.
  if (bar == std::string::npos || bar == 0 || bar + 1 >= reference.size()) return false;
  int item = 0, piece = 0;
  const char* begin = reference.data();
  const char* end = begin + reference.size();
  // Each number must fill its whole side. "3_2" gives item 3 and piece 2, while "3x_2" stops short
  // of the underscore and "3_2_1" stops short of the end, so both are refused.
  auto [p1, e1] = std::from_chars(begin, begin + bar, item);
  if (e1 != std::errc{} || p1 != begin + bar) return false;
  auto [p2, e2] = std::from_chars(begin + bar + 1, end, piece);
  if (e2 != std::errc{} || p2 != end) return false;
  // Parsing accepts a minus sign and any size that fits an int, so the range tests here and below
  // are what keep the indexing in bounds.
  if (!inRange(state.OBJECTTAKE_ARR.size(), item)) return false;
  const FlagList& row = state.OBJECTTAKE_ARR[static_cast<std::size_t>(item)];
  return inRange(row.size(), piece) && row[static_cast<std::size_t>(piece)] == 1;
}

}  // namespace

// Every entry must be met. Kinds {0, 2} with references {4, "5_2"} need item 4 taken and also
// piece 2 of item 5. A kind other than 0 or 2 is never counted, so it makes the rule fail, and so
// does an empty rule.
bool consumptionRuleHolds(const ConsumptionRule& rule, const LevelState& state) {
  std::size_t satisfied = 0;
  for (std::size_t j = 0; j < rule.kinds.size(); ++j) {
    if (j >= rule.references.size()) continue;  // a missing reference is never satisfied
    const Cell& ref = rule.references[j];
    if (rule.kinds[j] == 0) {
      if (const std::optional<int> item = ref.number(); item && isItemTaken(state, *item)) ++satisfied;
    } else if (rule.kinds[j] == 2) {
      if (const std::string* text = ref.text(); text && pieceReferenceTaken(*text, state)) ++satisfied;
    }
  }
  return satisfied != 0 && satisfied == rule.kinds.size();
}

// ---------------------------------------------------------------------------------------------
// Stored layout

Cell toCell(const FlagList& flags) {
  // An empty list becomes the placeholder text, while a list with only slot 0 becomes [""].
  // flagListFromCell relies on this difference to restore each in its own form.
  if (flags.empty()) return Cell("");
  CellList cells{Cell("")};
  for (std::size_t k = 1; k < flags.size(); ++k) cells.emplace_back(flags[k]);
  return Cell(std::move(cells));
}

Cell toCell(const FlagTable& table) {
  // Row 0 is always written as "", whatever it holds; the rows from 1 on go through the list
  // version above.
  CellList cells{Cell("")};
  for (std::size_t k = 1; k < table.size(); ++k) cells.push_back(toCell(table[k]));
  return Cell(std::move(cells));
}

// Has no placeholder, so index 0 is data. An empty vector becomes an empty list, which
// plainListFromCell accepts but flagListFromCell refuses.
Cell plainListToCell(const std::vector<int>& values) {
  CellList cells;
  for (int v : values) cells.emplace_back(v);
  return Cell(std::move(cells));
}

std::optional<FlagList> flagListFromCell(const Cell& cell) {
  if (cell.isPlaceholder()) return FlagList{};
  const CellList* l = cell.list();
  if (l == nullptr || l->empty()) return std::nullopt;
  // Slot 0 is replaced by kPlaceholder without a look at what the cell holds there. From slot 1
  // on, anything but a number rejects the whole list.
  FlagList flags{kPlaceholder};
  for (std::size_t k = 1; k < l->size(); ++k) {
    const std::optional<int> n = (*l)[k].number();
    if (!n) return std::nullopt;
    flags.push_back(*n);
  }
  return flags;
}

std::optional<FlagTable> flagTableFromCell(const Cell& cell) {
  const CellList* l = cell.list();
  if (l == nullptr || l->empty()) return std::nullopt;
  FlagTable table{FlagList{}};
  for (std::size_t k = 1; k < l->size(); ++k) {
    std::optional<FlagList> row = flagListFromCell((*l)[k]);
    // One unreadable row rejects the table, so a caller never receives a table with rows missing
    // or shifted.
    if (!row) return std::nullopt;
    table.push_back(std::move(*row));
  }
  return table;
}

// Reads from index 0, unlike the flag readers, so a list that begins with a "" placeholder is
// refused. An empty list is valid and gives an empty vector.
std::optional<std::vector<int>> plainListFromCell(const Cell& cell) {
  const CellList* l = cell.list();
  if (l == nullptr) return std::nullopt;
  std::vector<int> values;
  for (const Cell& c : *l) {
    const std::optional<int> n = c.number();
    if (!n) return std::nullopt;
    values.push_back(*n);
  }
  return values;
}

}  // namespace morvane
