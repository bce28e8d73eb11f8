// Level 3's construction and its puzzles on the shared puzzle kinds with level 3's tables
// (level3_puzzle_tables.cpp), and the driver's view of their state.
#include "levels/level3/level3.h"

#include "levels/common/puzzle_fields.h"

namespace morvane {

// The base comes first because each puzzle is handed *this as its host. The puzzles are bound to
// entries of level3Puzzles(), a function-local static that outlives the level.
Level3::Level3(const ClipRef& levelClip, LevelHost& host)
    : SpotLevel(levelClip, level3Definition(), host),
      Z8_DIAL(*this, level3Puzzles().Z8),
      Z10_DIAL(*this, level3Puzzles().Z10),
      Z13_DIAL(*this, level3Puzzles().Z13),
      Z14_DIAL(*this, level3Puzzles().Z14),
      Z18_DIAL(*this, level3Puzzles().Z18),
      Z22_DIAL(*this, level3Puzzles().Z22),
      Z24_DIAL(*this, level3Puzzles().Z24),
      Z_9_CLIP_GRID(*this, level3Puzzles().Z_9_CLIP),
      Z_3_CLIP_STAGE(*this, level3Puzzles().Z_3_CLIP_STAGE),
      Z_3_CLIP_SWAP(*this, level3Puzzles().Z_3_CLIP),
      Z_7_CLIP_SWAP(*this, level3Puzzles().Z_7_CLIP),
      Z_2_CLIP_MATCH(*this, level3Puzzles().Z_2_CLIP),
      Z20_ORDER(*this, level3Puzzles().Z20) {
  // Done in the body, once every puzzle exists, because the rows take their set-ups from the
  // puzzle members.
  setSpotTable(spotRows());
}

// The first lookup that knows the name answers; names none of them knows fall through to the
// engine. The tests ask whether an optional holds a value, so a json null still counts as an
// answer.
std::optional<nlohmann::json> Level3::field(std::string_view name) const {
  using nlohmann::json;
  if (auto v = swapField(name, "Z_3_CLIP_", Z_3_CLIP_SWAP)) return v;
  if (auto v = swapField(name, "Z_7_CLIP_", Z_7_CLIP_SWAP)) return v;
  if (auto v = sequenceField(name, "Z20_", Z20_ORDER.state(), Z20_ORDER.lastPressed())) return v;
  const MatchSelection& m = Z_2_CLIP_MATCH.selection();
  if (name == "Z_2_CLIP_temp") return json(m.temp);
  if (name == "Z_2_CLIP_secondclip") return json(m.secondclip);
  if (name == "Z_2_CLIP_clip") return json(m.clip);
  if (name == "Z_2_CLIP_count") return json(m.count);
  if (name == "Z_2_CLIP_match") return json(m.match);
  return LevelEngine::field(name);
}

}  // namespace morvane
