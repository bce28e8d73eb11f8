// The inspection window: opened from an inspection item's icon (see PAN_DOWN_FUN), closed with
// its button, and its consumption rules that use the inspected item up.
#include "engine/level_engine.h"

namespace morvane {

void LevelEngine::CLOSE_BTN_FUN(const PointerEvent&) {
  GME_IN_WIN_PRESSED = false;
  GME_IN_WIN_NUM = 0;
  if (const ClipRef close = levelChild("CloseBtn")) close->setVisible(false);
  if (GME_IW_CLIP) GME_IW_CLIP->gotoAndStop("empty");
}

void LevelEngine::IN_WIN_OBJ_FUN() {
  if (!GME_IW_CLIP || GME_IW_CLIP->currentLabel() == "empty") return;
  const auto i = static_cast<std::size_t>(GME_IW_CLIP->currentFrame());
  if (i >= def_.GME_IN_WIN_OBJ_ARR.size() || i >= def_.GME_IN_WIN_ARR.size()) return;
  if (consumptionRuleHolds(def_.GME_IN_WIN_OBJ_ARR[i], *this)) OBJECT_SPLICE_FUN(def_.GME_IN_WIN_ARR[i]);
}

}  // namespace morvane
