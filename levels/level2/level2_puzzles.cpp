// Level 2's puzzles on the shared kinds with level 2's tables (level2_tables.cpp), the
// controller that holds them, and the driver's view of their state.
#include "levels/level2/level2.h"

namespace morvane {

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
  setSpotTable(spotRows());
}

void Level2::StartFun1(const ClipRef& content) { Z_13_CLIP_ORDER.setUp(content); }

std::optional<nlohmann::json> Level2::field(std::string_view name) const {
  using nlohmann::json;
  const auto clipName = [](const ClipRef& c) { return json(c ? c->name() : ""); };
  const SequenceTry& order = Z_13_CLIP_ORDER.state();
  if (name == "Z_13_CLIP_CLICK_COUNT") return json(order.clickCount);
  if (name == "Z_13_CLIP_ORDER_COUNT") return json(order.orderCount);
  if (name == "Z_13_CLIP_ORDER_CLIP") return clipName(Z_13_CLIP_ORDER.lastPressed());
  const SwapSelection& swap = Z_27_CLIP_SWAP.selection();
  if (name == "Z_27_CLIP_temp") return json(swap.temp);
  if (name == "Z_27_CLIP_secondclip") return json(swap.secondclip);
  if (name == "Z_27_CLIP_GlowCount") return json(swap.GlowCount);
  if (name == "Z_27_CLIP_correctCount") return json(Z_27_CLIP_SWAP.correctCount());
  const LinkSelection& link = Z19_LINK.selection();
  if (name == "Z_19_CLIP3_temp") return json(link.temp);
  if (name == "Z_19_CLIP3_secondclip") return json(link.secondclip);
  if (name == "Z19_ORDER_CLIP") return clipName(Z19_LINK.lastPressed());
  return LevelEngine::field(name);
}

}  // namespace morvane
