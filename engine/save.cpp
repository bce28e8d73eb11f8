// Saved progress: the 17 keys of a level's store, written and read by one key list so that the
// two cannot drift apart.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "art_layout.h"  // the scene's width, shared with the art generators
#include "engine/level_engine.h"
#include "engine/notice.h"
#include "platform/app_services.h"

namespace morvane {

namespace {

using nlohmann::json;

constexpr const char* kSaveNoticeSymbol = "sv_SaveNotice";
constexpr const char* kSaveNoticeName = "saveNotice";

json cellToJson(const Cell& c) {
  if (const auto n = c.number()) return json(*n);
  if (const std::string* t = c.text()) return json(*t);
  json out = json::array();
  if (const CellList* l = c.list())
    for (const Cell& item : *l) out.push_back(cellToJson(item));
  return out;
}

// A whole number that fits an int, whether the device kept it as an integer or as 3.0; nothing
// for anything else (a huge number must not wrap round into a small one).
std::optional<int> integerOf(const json& j) {
  constexpr auto lo = std::numeric_limits<int>::min();
  constexpr auto hi = std::numeric_limits<int>::max();
  if (j.is_number_unsigned()) {
    const auto v = j.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(hi)) return std::nullopt;
    return static_cast<int>(v);
  }
  if (j.is_number_integer()) {
    const auto v = j.get<std::int64_t>();
    if (v < lo || v > hi) return std::nullopt;
    return static_cast<int>(v);
  }
  if (j.is_number_float()) {
    const double d = j.get<double>();
    // Compared as doubles first: casting a double outside int's range is undefined.
    if (!(d >= static_cast<double>(lo) && d <= static_cast<double>(hi)) || d != std::trunc(d))
      return std::nullopt;
    return static_cast<int>(d);
  }
  return std::nullopt;
}

std::optional<Cell> jsonToCell(const json& j) {
  if (j.is_number()) {
    const auto n = integerOf(j);
    if (!n) return std::nullopt;
    return Cell(*n);
  }
  if (j.is_string()) return Cell(j.get<std::string>());
  if (!j.is_array()) return std::nullopt;
  CellList list;
  for (const json& item : j) {
    auto c = jsonToCell(item);
    if (!c) return std::nullopt;
    list.push_back(std::move(*c));
  }
  return Cell(std::move(list));
}

// One key of the saved game and the field it holds, both ways.
struct SavedKey {
  const char* name;
  std::function<json(const LevelState&)> write;
  std::function<bool(const json&, LevelState&)> read;  // false: wrong shape
};

SavedKey number(const char* name, int LevelState::*field) {
  return {name, [field](const LevelState& s) { return json(s.*field); },
          [field](const json& j, LevelState& s) {
            const auto v = integerOf(j);
            if (!v) return false;
            s.*field = *v;
            return true;
          }};
}

// The score: any whole number of at least 0, a larger one than an int holds taken as the largest
// (the score saturates there in play too), so no stored score makes the saved game unloadable.
SavedKey score(const char* name, int LevelState::*field) {
  return {name, [field](const LevelState& s) { return json(s.*field); },
          [field](const json& j, LevelState& s) {
            constexpr int hi = std::numeric_limits<int>::max();
            if (const auto v = integerOf(j)) {
              s.*field = *v;
              return true;
            }
            // integerOf refused it: too big for an int, negative, fractional or no number.
            bool wholeAbove = false;
            if (j.is_number_unsigned()) {
              wholeAbove = true;
            } else if (j.is_number_integer()) {
              wholeAbove = j.get<std::int64_t>() > hi;
            } else if (j.is_number_float()) {
              const double d = j.get<double>();
              wholeAbove = std::isfinite(d) && d > hi && d == std::trunc(d);
            }
            if (!wholeAbove) return false;
            s.*field = hi;
            return true;
          }};
}

SavedKey boolean(const char* name, bool LevelState::*field) {
  return {name, [field](const LevelState& s) { return json(s.*field); },
          [field](const json& j, LevelState& s) {
            if (!j.is_boolean()) return false;
            s.*field = j.get<bool>();
            return true;
          }};
}

SavedKey flags(const char* name, FlagList LevelState::*field) {
  return {name, [field](const LevelState& s) { return cellToJson(toCell(s.*field)); },
          [field](const json& j, LevelState& s) {
            const auto c = jsonToCell(j);
            const auto v = c ? flagListFromCell(*c) : std::nullopt;
            if (!v) return false;
            s.*field = *v;
            return true;
          }};
}

SavedKey table(const char* name, FlagTable LevelState::*field) {
  return {name, [field](const LevelState& s) { return cellToJson(toCell(s.*field)); },
          [field](const json& j, LevelState& s) {
            const auto c = jsonToCell(j);
            const auto v = c ? flagTableFromCell(*c) : std::nullopt;
            if (!v) return false;
            s.*field = *v;
            return true;
          }};
}

// The 17 keys, in the order they are written.
const std::vector<SavedKey>& savedKeys() {
  static const std::vector<SavedKey> keys = {
      number("SameCount", &LevelState::SameCount),
      boolean("SAME_HIT_ARR", &LevelState::SAME_HIT_ARR),
      number("GME_TOPCOUNT", &LevelState::GME_TOPCOUNT),
      number("GME_TOTAL", &LevelState::GME_TOTAL),
      number("GME_FRAME", &LevelState::GME_FRAME),
      number("GME_ID", &LevelState::GME_ID),
      table("GME_BTNARR", &LevelState::GME_BTNARR),
      {"GME_ARRAY", [](const LevelState& s) { return json(s.GME_ARRAY); },
       [](const json& j, LevelState& s) {
         const auto c = jsonToCell(j);
         const auto v = c ? plainListFromCell(*c) : std::nullopt;
         if (!v) return false;
         s.GME_ARRAY = *v;
         return true;
       }},
      flags("COMPLETE_ARR", &LevelState::COMPLETE_ARR),
      table("OBJECTTAKE_ARR", &LevelState::OBJECTTAKE_ARR),
      flags("HIT_ID_ARR", &LevelState::HIT_ID_ARR),
      table("ZOOM_COMPLETE_ARR", &LevelState::ZOOM_COMPLETE_ARR),
      boolean("GME_STARTED", &LevelState::GME_STARTED),
      boolean("GME_FINKEY", &LevelState::GME_FINKEY),
      score("Score", &LevelState::Score),
      number("TIMECNT", &LevelState::TIMECNT),
      boolean("GameComplete", &LevelState::GameComplete),
  };
  return keys;
}

bool allFlags(const FlagList& list) {
  return std::all_of(list.begin(), list.end(), [](int v) { return v == 0 || v == 1; });
}

bool allFlags(const FlagTable& table) {
  return std::all_of(table.begin(), table.end(), [](const FlagList& row) { return allFlags(row); });
}

int mostPieces(const LevelDefinition& def) {
  int most = 0;
  for (const MultiPieceItem& m : def.multiPieceItems) most = std::max(most, m.pieces);
  return most;
}

// A loaded state that the level can run from: tables of the level's sizes holding only 0 and 1,
// numbers in the ranges play can reach, and an inventory list of distinct items.
bool usable(const LevelDefinition& def, const LevelState& s) {
  if (!stateFitsDefinition(def, s)) return false;
  if (s.GME_TOTAL != def.GME_TOTAL) return false;
  if (s.GME_FRAME < 2 || s.GME_FRAME > def.sceneCount() + 1) return false;
  if (s.GME_TOPCOUNT < 0 || s.GME_TOPCOUNT > def.zoomSpotCount || s.GME_ID < 0) return false;
  if (s.SameCount < 0 || s.SameCount > mostPieces(def)) return false;
  if (s.Score < 0 || s.TIMECNT < 0 || s.TIMECNT > def.TIMECNT) return false;
  if (!allFlags(s.HIT_ID_ARR) || !allFlags(s.COMPLETE_ARR) || !allFlags(s.OBJECTTAKE_ARR) ||
      !allFlags(s.ZOOM_COMPLETE_ARR) || !allFlags(s.GME_BTNARR))
    return false;
  std::vector<bool> listed(static_cast<std::size_t>(def.GME_TOTAL) + 1, false);
  for (const int item : s.GME_ARRAY) {
    if (item < 1 || item > def.GME_TOTAL || listed[static_cast<std::size_t>(item)]) return false;
    listed[static_cast<std::size_t>(item)] = true;
  }
  return true;
}

}  // namespace

void LevelEngine::SAVE_FUN() {
  for (const SavedKey& key : savedKeys()) GAME_SO->write(key.name, key.write(*this));
  // A failed write keeps the game running on what it holds; the next save tries the device again.
  if (!GAME_SO->flush()) {
    host_->hostServices().log.debug("save: store " + def_.storeName + " could not be written");
    showNotice(stage(), kSaveNoticeSymbol, kSaveNoticeName, layout::kSceneW);
  }
}

bool LevelEngine::LOAD_FUN() {
  // Read into a copy first: a store that lacks a key or holds a value of the wrong shape is no
  // saved game and must not half-load into the controller.
  LevelState loaded = *this;
  for (const SavedKey& key : savedKeys()) {
    const auto value = GAME_SO->read(key.name);
    if (!value || !key.read(*value, loaded)) {
      GAME_SO->setAside("key \"" + std::string(key.name) + "\" is missing or of the wrong shape");
      return false;
    }
  }
  if (!usable(def_, loaded)) {
    GAME_SO->setAside("the saved tables do not fit level " + std::to_string(def_.level));
    return false;
  }
  static_cast<LevelState&>(*this) = loaded;
  return true;
}

}  // namespace morvane
