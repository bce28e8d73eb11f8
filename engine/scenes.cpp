// Scenes, the navigation arrows, zoom spots and their zoom views, and sub-views.
#include "engine/level_engine.h"

namespace morvane {

// Moves the player between scenes and in and out of zoom views. sceneEntry stops the level clip on
// a scene, shows the arrows that apply, then either makes the scene's spots pressable or restores
// the view that was open. ZOOM_PRESS_FUN opens a spot's view and DOWN_SET_FUN closes it. They
// share GME_TOPCOUNT, the open spot's number or 0 for none, with GME_CLIP as its clip and GME_ID
// as its old place in the stacking order.
void LevelEngine::BTN_PROCESS_FUN() {
  for (int i = 1; i <= 4; ++i) {
    const ClipRef& arrow = GME_VIS_BTNARR[static_cast<std::size_t>(i)];
    if (!arrow) continue;
    arrow->num = i;
    clickable(arrow, "BTN_PROC_ARR", [this](const PointerEvent& e) { BTN_PROC_ARR(e); });
  }
}

void LevelEngine::BTN_PROC_ARR(const PointerEvent& e) {
  const int n = e.currentTarget->num;
  if (n == kArrowRight || n == kArrowLeft) {
    const auto row = static_cast<std::size_t>(GME_FRAME);
    // The arrow's number is the column itself, and a row may be shorter than that, so both indexes
    // are checked before the lookup.
    if (row >= def_.GME_LBLARR.size() || static_cast<std::size_t>(n) >= def_.GME_LBLARR[row].size()) return;
    const Label& target = def_.GME_LBLARR[row][static_cast<std::size_t>(n)];
    if (!target) return;  // no scene that way
    GME_TOPCOUNT = 0;
    GAME_LEVEL->gotoAndStop(*target);
  } else if (n == kArrowDown) {
    DOWN_SET_FUN();
  }
}

void LevelEngine::BTN_VISIBLE_FUN() {
  const auto row = static_cast<std::size_t>(GME_FRAME);
  for (int i = 1; i <= 4; ++i) {
    const ClipRef& arrow = GME_VIS_BTNARR[static_cast<std::size_t>(i)];
    if (!arrow) continue;
    bool show = false;
    // The table rules only while no view is open; inside a view the down arrow is the one shown.
    if (GME_TOPCOUNT == 0) {
      show = i != kArrowDown && row < GME_BTNARR.size() && static_cast<std::size_t>(i) < GME_BTNARR[row].size() &&
             GME_BTNARR[row][static_cast<std::size_t>(i)] == 1;
    } else {
      show = i == kArrowDown;
    }
    arrow->setVisible(show);
  }
  if (const ClipRef close = levelChild("CloseBtn")) {
    close->setVisible(false);
    clickable(close, "CLOSE_BTN_FUN", [this](const PointerEvent& e) { CLOSE_BTN_FUN(e); });
  }
}

void LevelEngine::sceneEntry(int k) {
  if (k < 1 || k > def_.sceneCount()) return;
  const SceneInfo& scene = def_.scenes[static_cast<std::size_t>(k - 1)];
  GAME_LEVEL->gotoAndStop(scene.label);
  // Read after the jump, because BTN_VISIBLE_FUN and the arrow presses use this frame as their
  // table row.
  GME_FRAME = GAME_LEVEL->currentFrame();
  BTN_VISIBLE_FUN();
  const ClipRef container = GAME_LEVEL->child(scene.container);
  if (container) {
    if (GME_TOPCOUNT > 0) GME_CLIP = container->child("m" + std::to_string(GME_TOPCOUNT));
    if (GME_TOPCOUNT > 0 && !GME_CLIP) {
      // A stored view whose spot is not in this scene could never be closed: play on without it.
      GME_TOPCOUNT = 0;
      GME_ID = 0;
      // The earlier call saw an open view and left just the down arrow showing, so the arrows are
      // worked out again.
      BTN_VISIBLE_FUN();
    }
    if (GME_TOPCOUNT > 0) {
      ZOOM_RE_SET_FUN(container);
    } else {
      ZOOM_CALL_FUN(container, scene.firstSpot, scene.lastSpot);
    }
    if (!scene.openPickups.empty()) SINGLE_OBJECT_PROC_FUN(container, scene.openPickups);
  }
  ZOOM_SHOTS(k);
  HINT_HOME_FUN();
}

void LevelEngine::ZOOM_CALL_FUN(const ClipRef& container, int first, int last) {
  if (GME_TOPCOUNT != 0 || !container) return;
  for (int n = first; n <= last; ++n) {
    const ClipRef spot = container->child("m" + std::to_string(n));
    if (!spot) continue;
    spot->stop();
    spot->tabEnabled = false;
    spot->num = n;
    // Noted while the spot is still in its own place: opening it moves it to the top, and
    // DOWN_SET_FUN needs this index to put it back.
    spot->ind = container->childIndex(*spot);
    ZOOM_CHECK_FUN(n);
    const bool complete = n >= 1 && static_cast<std::size_t>(n) < COMPLETE_ARR.size() &&
                          COMPLETE_ARR[static_cast<std::size_t>(n)] == 1;
    if (!complete) {
      clickable(spot, "ZOOM_PRESS_FUN", [this](const PointerEvent& e) { ZOOM_PRESS_FUN(e); });
    } else {
      unclickable(spot, "ZOOM_PRESS_FUN");
    }
  }
}

void LevelEngine::ZOOM_PRESS_FUN(const PointerEvent& e) {
  GME_CLIP = e.currentTarget->shared_from_this();
  unclickable(GME_CLIP, "ZOOM_PRESS_FUN");
  GME_CLIP->gotoAndStop(2);
  GME_TOPCOUNT = GME_CLIP->num;
  GME_ID = GME_CLIP->ind;
  if (Clip* container = GME_CLIP->parent()) container->setChildIndex(*GME_CLIP, container->numChildren() - 1);
  BTN_VISIBLE_FUN();
}

void LevelEngine::ZOOM_RE_SET_FUN(const ClipRef& container) {
  if (!GME_CLIP) return;
  unclickable(GME_CLIP, "ZOOM_PRESS_FUN");
  GME_CLIP->gotoAndStop(2);
  if (container) container->setChildIndex(*GME_CLIP, container->numChildren() - 1);
  BTN_VISIBLE_FUN();
}

void LevelEngine::DOWN_SET_FUN() {
  // A sub-view closes first and the zoom view stays open, so leaving both takes two presses.
  if (DOWN_CLIP) {
    DOWN_CLIP->gotoAndStop("a1");
    DOWN_CLIP = nullptr;
    DOWN_PRESS = false;
    return;
  }
  if (!GME_CLIP) return;
  // A spot pressed at index 3 among 12 children went to 11 and returns to 3 here, before GME_ID is
  // cleared.
  if (Clip* container = GME_CLIP->parent()) container->setChildIndex(*GME_CLIP, GME_ID);
  const ClipRef spot = GME_CLIP;
  spot->gotoAndStop(1);
  GME_TOPCOUNT = 0;
  GME_ID = 0;
  GME_CLIP = nullptr;
  BTN_VISIBLE_FUN();
  // Re-attaching the level clip's scripts re-runs the scene's entry at the next frame step.
  CLIP_PROCESS_FUN();
}

void LevelEngine::ZOOM_CHECK_FUN(int n) { applyZoomCheck(def_, *this, n); }

}  // namespace morvane
