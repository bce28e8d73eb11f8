// Level 2's puzzles: the set-ups the spots call, on the shared puzzle kinds with level 2's
// tables (level2_tables.cpp), and the driver's view of their state.
#include "levels/level2/level2.h"

namespace morvane {

void Level2::StartFun1(const ClipRef& content) { Z_13_CLIP_ORDER.setUp(content); }
void Level2::Z_27_CLIP_MoveFun1(const ClipRef& content) { Z_27_CLIP_SWAP.setUp(content); }
void Level2::Z19_SetUp(const ClipRef& content) { Z19_LINK.setUp(content); }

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
