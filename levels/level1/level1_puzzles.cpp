// Level 1's construction and its puzzles: the set-ups the spots call, on the shared puzzle kinds
// with level 1's tables (level1_tables.cpp), and the driver's view of their state.
#include "levels/level1/level1.h"

#include "levels/common/puzzle_fields.h"

namespace morvane {

// Builds the level on level1Definition(), gives each puzzle member its table from level1Puzzles(),
// then hands the spot rows to SpotLevel. The set-ups below run later, through the rows' `puzzle`
// callbacks, which pass a zoom content clip to the matching member. Play state stays in those
// members, where field() looks it up by name.
Level1::Level1(const ClipRef& levelClip, LevelHost& host)
    : SpotLevel(levelClip, level1Definition(), host),
      Z_1_CLIP_ORDER(*this, level1Puzzles().Z_1_CLIP),
      Z_11_CLIP_ORDER(*this, level1Puzzles().Z_11_CLIP),
      Z_13_CLIP_ORDER(*this, level1Puzzles().Z_13_CLIP),
      Z_19_CLIP_ORDER(*this, level1Puzzles().Z_19_CLIP),
      Z12_ORDER(*this, level1Puzzles().Z12),
      Z16_ORDER(*this, level1Puzzles().Z16),
      Z20_ORDER(*this, level1Puzzles().Z20),
      Z3_DIAL(*this, level1Puzzles().Z3),
      Z9_DIAL(*this, level1Puzzles().Z9),
      Z14_DIAL(*this, level1Puzzles().Z14),
      Z21_DIAL(*this, level1Puzzles().Z21),
      Z_7_CLIP_SWAP(*this, level1Puzzles().Z_7_CLIP),
      Z_18_CLIP_SWAP(*this, level1Puzzles().Z_18_CLIP),
      Z_28_CLIP_GRID(*this, level1Puzzles().Z_28_CLIP) {
  // Done in the body, once the puzzles exist: the rows capture `this` and references to puzzle
  // members, so a copied table would still act on this level.
  setSpotTable(spotRows());
}

void Level1::StartFun7(const ClipRef& content) { Z_1_CLIP_ORDER.setUp(content); }
void Level1::StartFun3(const ClipRef& content) { Z_11_CLIP_ORDER.setUp(content); }
void Level1::StartFun2(const ClipRef& content) { Z_13_CLIP_ORDER.setUp(content); }
void Level1::StartFun1(const ClipRef& content) { Z_19_CLIP_ORDER.setUp(content); }
void Level1::Z_7_CLIP_MoveFun1(const ClipRef& content) { Z_7_CLIP_SWAP.setUp(content); }
void Level1::Z_18_CLIP_MoveFun1(const ClipRef& content) { Z_18_CLIP_SWAP.setUp(content); }

// The first helper to return a value answers; a name that none of them takes goes on to
// LevelEngine.
std::optional<nlohmann::json> Level1::field(std::string_view name) const {
  // The underscore closing each prefix matters: without it "Z_1" would also match the names of
  // spots 11, 13 and 19.
  for (const auto& [prefix, puzzle] : {std::pair<std::string_view, const OrderPuzzle*>{"Z_1_CLIP_", &Z_1_CLIP_ORDER},
                                       {"Z_11_CLIP_", &Z_11_CLIP_ORDER},
                                       {"Z_13_CLIP_", &Z_13_CLIP_ORDER},
                                       {"Z_19_CLIP_", &Z_19_CLIP_ORDER}})
    if (auto v = sequenceField(name, prefix, puzzle->state(), puzzle->lastPressed())) return v;
  // Blind order puzzles are another type, so they need a list of their own.
  for (const auto& [prefix, puzzle] : {std::pair<std::string_view, const BlindOrderPuzzle*>{"Z12_", &Z12_ORDER},
                                       {"Z16_", &Z16_ORDER},
                                       {"Z20_", &Z20_ORDER}})
    if (auto v = sequenceField(name, prefix, puzzle->state(), puzzle->lastPressed())) return v;
  if (auto v = swapField(name, "Z_7_CLIP_", Z_7_CLIP_SWAP)) return v;
  if (auto v = swapField(name, "Z_18_CLIP_", Z_18_CLIP_SWAP)) return v;
  return LevelEngine::field(name);
}

}  // namespace morvane
