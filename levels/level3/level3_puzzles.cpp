// Level 3's construction and its puzzles on the shared puzzle kinds with level 3's tables
// (level3_puzzle_tables.cpp), and the driver's view of their state.
#include "levels/level3/level3.h"

namespace morvane {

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
  setSpotTable(spotRows());
}

void Level3::IN_WIN_PAN_FUN() { Z_IN_WIN_CLIP = levelChild("IN_WIN_PAN"); }

std::optional<nlohmann::json> Level3::field(std::string_view name) const {
  using nlohmann::json;
  const auto swap = [&](std::string_view prefix, const SwapPuzzle& s) -> std::optional<json> {
    const std::string p(prefix);
    const SwapSelection& sel = s.selection();
    if (name == p + "temp") return json(sel.temp);
    if (name == p + "clip") return json(sel.clip);
    if (name == p + "secondclip") return json(sel.secondclip);
    if (name == p + "GlowCount") return json(sel.GlowCount);
    if (name == p + "correctCount") return json(s.correctCount());
    return std::nullopt;
  };
  if (auto v = swap("Z_3_CLIP_", Z_3_CLIP_SWAP)) return v;
  if (auto v = swap("Z_7_CLIP_", Z_7_CLIP_SWAP)) return v;
  const MatchSelection& m = Z_2_CLIP_MATCH.selection();
  if (name == "Z_2_CLIP_temp") return json(m.temp);
  if (name == "Z_2_CLIP_secondclip") return json(m.secondclip);
  if (name == "Z_2_CLIP_clip") return json(m.clip);
  if (name == "Z_2_CLIP_count") return json(m.count);
  if (name == "Z_2_CLIP_match") return json(m.match);
  if (name == "Z20_CLICK_COUNT") return json(Z20_ORDER.state().clickCount);
  if (name == "Z20_ORDER_COUNT") return json(Z20_ORDER.state().orderCount);
  if (name == "Z20_ORDER_CLIP") {
    const ClipRef last = Z20_ORDER.lastPressed();
    return json(last ? last->name() : "");
  }
  return LevelEngine::field(name);
}

}  // namespace morvane
