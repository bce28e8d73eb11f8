// Level 2's puzzles on the shared kinds with level 2's tables (level2_tables.cpp), the
// controller that holds them, and the driver's view of their state.
#include "levels/level2/level2.h"

#include "levels/common/puzzle_fields.h"

namespace morvane {

// The base is built first from the static level 2 definition; each puzzle then takes this
// controller and its own entry of the static puzzle tables.
Level2::Level2(const ClipRef& levelClip, LevelHost& host)
    : SpotLevel(levelClip, level2Definition(), host),
      Z3_DIAL(*this, level2Puzzles().Z3),
      Z6_DIAL(*this, level2Puzzles().Z6),
      Z7_DIAL(*this, level2Puzzles().Z7),
      Z9_DIAL(*this, level2Puzzles().Z9),
      Z10_DIAL(*this, level2Puzzles().Z10),
      Z15_DIAL(*this, level2Puzzles().Z15),
      Z16_DIAL(*this, level2Puzzles().Z16),
      Z_13_CLIP_ORDER(*this, level2Puzzles().Z_13_CLIP),
      Z_27_CLIP_SWAP(*this, level2Puzzles().Z_27_CLIP),
      Z19_LINK(*this, level2Puzzles().Z19) {
  // Runs in the body because the rows bind the puzzle members, for example setUpOf(Z3_DIAL), which
  // must already be constructed.
  setSpotTable(spotRows());
}

// Reached through the lambda in spot 13's row of the spot table.
void Level2::StartFun1(const ClipRef& content) { Z_13_CLIP_ORDER.setUp(content); }

// The first match wins: the order puzzle, the swap puzzle, the link puzzle's three exact names,
// then the engine.
std::optional<nlohmann::json> Level2::field(std::string_view name) const {
  using nlohmann::json;
  // An empty result means the name was not answered here, so the lookup moves on.
  if (auto v = sequenceField(name, "Z_13_CLIP_", Z_13_CLIP_ORDER.state(), Z_13_CLIP_ORDER.lastPressed())) return v;
  if (auto v = swapField(name, "Z_27_CLIP_", Z_27_CLIP_SWAP)) return v;
  const LinkSelection& link = Z19_LINK.selection();
  if (name == "Z_19_CLIP3_temp") return json(link.temp);
  if (name == "Z_19_CLIP3_secondclip") return json(link.secondclip);
  if (name == "Z19_ORDER_CLIP") return clipNameField(Z19_LINK.lastPressed());
  return LevelEngine::field(name);
}

}  // namespace morvane
