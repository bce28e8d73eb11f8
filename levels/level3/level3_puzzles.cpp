// Level 3's puzzles as the driver sees them: the selections and counters of the match, swap
// and blind order puzzles under the level's names (the set-ups are called by the spots).
#include "levels/level3/level3.h"

namespace morvane {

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
  if (name == "Z_3_CLIP_STAGE_group") return json(Z_3_CLIP_STAGE.group() + 1);
  if (name == "Z20_CLICK_COUNT") return json(Z20_ORDER.state().clickCount);
  if (name == "Z20_ORDER_COUNT") return json(Z20_ORDER.state().orderCount);
  if (name == "Z20_ORDER_CLIP") {
    const ClipRef last = Z20_ORDER.lastPressed();
    return json(last ? last->name() : "");
  }
  return LevelEngine::field(name);
}

}  // namespace morvane
