// Dragging an item out of the bar and the five hit routines that judge where it was dropped.
#include "engine/level_engine.h"

#include <algorithm>

namespace morvane {

namespace {
constexpr double kTrail = 0.8;  // share of the remaining distance the cursor covers per frame step
// Beyond the 800 by 480 bounds tested in PAN_ENTER_FUN, so a parked cursor is off stage.
constexpr double kDropRestX = 1000, kDropRestY = 0;

ClipRef hitArea(const ClipRef& target) { return target ? target->child("hitMc") : nullptr; }
}  // namespace

// Stores the item number in the icon's num, which the press, drag and hit routines read back to
// find the item's rule. Items without an icon are skipped.
void LevelEngine::OBJECT_DRAG_FUN() {
  for (int i = 1; i <= GME_TOTAL; ++i) {
    const ClipRef ic = icon(i);
    if (!ic) continue;
    ic->count = 0;
    ic->num = i;
    ic->tabEnabled = false;
    ic->buttonMode = true;
    ic->addListener(PointerEventType::Press, "PAN_DOWN_FUN",
                    life_.guard(PointerHandler([this](const PointerEvent& e) { PAN_DOWN_FUN(e); })));
  }
}

void LevelEngine::PAN_DOWN_FUN(const PointerEvent& e) {
  // A drag whose release was lost and that no frame step has ended yet goes back first, so that
  // its icon is not left hidden when this press takes the cursor.
  if (GAME_LEVEL->hasFrameListener("PAN_ENTER_FUN")) putBackDrag();
  GME_DRAG_CLIP = e.currentTarget->shared_from_this();
  GME_IN_WIN_PRESSED = false;
  GME_IN_WIN_NUM = 0;
  const int item = GME_DRAG_CLIP->num;
  const bool home = host_->shellFlags().HOME_PRESSED;
  for (std::size_t i = 1; i < def_.GME_IN_WIN_ARR.size(); ++i) {
    const bool windowFree = GME_IW_CLIP && (GME_IW_CLIP->currentLabel() == "empty" ||
                                            GME_IW_CLIP->currentFrame() == static_cast<int>(i));
    if (def_.GME_IN_WIN_ARR[i] == item && !home && windowFree) {
      GME_IN_WIN_PRESSED = true;
      GME_IN_WIN_NUM = static_cast<int>(i);
      break;
    }
  }
  if (GME_IN_WIN_PRESSED) {
    // Opening the inspection window on the item's frame.
    GME_IW_CLIP->gotoAndStop(GME_IN_WIN_NUM);
    if (const ClipRef close = levelChild("CloseBtn")) close->setVisible(true);
    return;
  }
  if (hasUseRule(def_, item) && !home) startDrag(item);
}

void LevelEngine::startDrag(int item) {
  // A picked item may still be flying into the bar on the shared cursor: it lands now, or its
  // tween would carry the cursor away from the finger and its end would park it off stage.
  landFlyIn();
  PAN_PRESSED = true;
  if (GME_CAL_CLIP) {
    GME_CAL_CLIP->gotoAndStop(item);
    const Point at = GAME_LEVEL->pointerPosition();
    GME_CAL_CLIP->setPosition(at.x, at.y);
  }
  // The icon is hidden only when its last piece is in hand; with more pieces left it stays visible
  // to stand for the rest.
  if (pieceCount(def_, item) == 1 || SameCount == 1) GME_DRAG_CLIP->setVisible(false);
  GAME_LEVEL->addFrameListener("PAN_ENTER_FUN", guarded([this] { PAN_ENTER_FUN(); }));
  GAME_LEVEL->addListener(PointerEventType::Release, "PAN_UP_FUN",
                          life_.guard(PointerHandler([this](const PointerEvent& ev) { PAN_UP_FUN(ev); })));
}

void LevelEngine::PAN_ENTER_FUN() {
  // The release goes to the clip under the finger: when something came up over the level during
  // the drag (the exit dialog, an advert, the input lock), the level never hears it. The finger is
  // up, so the drag ends here as a drop on nothing would: the icon back in the bar, the item usable.
  if (!host_->hostStage().pointerIsDown()) {
    putBackDrag();
    return;
  }
  if (!PAN_PRESSED || !GME_CAL_CLIP) return;
  const Point to = GAME_LEVEL->pointerPosition();
  GME_CAL_CLIP->setX(GME_CAL_CLIP->x() + (to.x - GME_CAL_CLIP->x()) * kTrail);
  GME_CAL_CLIP->setY(GME_CAL_CLIP->y() + (to.y - GME_CAL_CLIP->y()) * kTrail);
  const double x = GME_CAL_CLIP->x(), y = GME_CAL_CLIP->y();
  if (x >= 800 || x <= 0 || y >= 480 || y <= 0) cancelDrag();
}

// Leaving the stage cancels the drag; the handlers stay until the release.
void LevelEngine::cancelDrag() {
  // Stops PAN_ENTER_FUN from moving the parked cursor. The release still runs a hit routine, but
  // with the cursor off stage. Needs GME_CAL_CLIP set, which PAN_ENTER_FUN has checked.
  PAN_PRESSED = false;
  GME_CAL_CLIP->gotoAndStop(1);
  GME_CAL_CLIP->setPosition(kDropRestX, kDropRestY);
  if (GME_DRAG_CLIP) GME_DRAG_CLIP->setVisible(true);
}

void LevelEngine::putBackDrag() {
  PAN_PRESSED = false;
  if (GME_CAL_CLIP) {
    GME_CAL_CLIP->gotoAndStop(1);
    GME_CAL_CLIP->setPosition(kDropRestX, kDropRestY);
  }
  if (GME_DRAG_CLIP) GME_DRAG_CLIP->setVisible(true);
  GAME_LEVEL->removeFrameListener("PAN_ENTER_FUN");
  GAME_LEVEL->removeListener(PointerEventType::Release, "PAN_UP_FUN");
}

// The hit routine must run before the cursor is parked, since it tests what the cursor overlaps. A
// rule whose kind cell is absent or not a number counts as kind 0 and runs none.
void LevelEngine::PAN_UP_FUN(const PointerEvent&) {
  PAN_PRESSED = false;
  const int item = GME_DRAG_CLIP ? GME_DRAG_CLIP->num : 0;
  if (item >= 1 && item <= GME_TOTAL) {
    const UseRule& row = def_.OBJECT_PROC_ARR[static_cast<std::size_t>(item)];
    const Cell* kind = row.at(1);
    switch (kind && kind->number() ? *kind->number() : 0) {
      case 1: MC_HIT_FUN(); break;
      case 2: IW_HIT_FUN(); break;
      case 3: MC_INN_HIT_FUN(); break;
      case 4: LENCE_HIT_FUN(); break;
      case 5: LENCE_INWIND_HIT_FUN(); break;
      default: break;
    }
  }
  if (GME_CAL_CLIP) {
    GME_CAL_CLIP->gotoAndStop(1);
    GME_CAL_CLIP->setPosition(kDropRestX, kDropRestY);
  }
  GAME_LEVEL->removeFrameListener("PAN_ENTER_FUN");
  GAME_LEVEL->removeListener(PointerEventType::Release, "PAN_UP_FUN");
}

// --- the common tests

ClipRef LevelEngine::openZoomContent() const {
  // With GME_TOPCOUNT 3 this is the child m3_1.
  return GME_CLIP ? GME_CLIP->child("m" + std::to_string(GME_TOPCOUNT) + "_1") : nullptr;
}

ClipRef LevelEngine::windowContent(int frame) const {
  return GME_IW_CLIP ? GME_IW_CLIP->child("in_" + std::to_string(frame)) : nullptr;
}

// Passes only when this spot's zoom view is open, its content stands on the expected label, the
// cursor overlaps the hit area and the inspection window is empty. The last condition keeps it
// apart from windowTest, which needs that same window not empty, so one drop cannot satisfy both.
bool LevelEngine::zoomTest(int spot, const std::string& label) const {
  if (GME_TOPCOUNT != spot || !GME_CLIP || GME_CLIP->currentFrame() != 2) return false;
  const ClipRef content = openZoomContent();
  const ClipRef hit = hitArea(content);
  if (!content || !hit || content->currentLabel() != label) return false;
  if (!GME_CAL_CLIP || !GME_CAL_CLIP->overlaps(*hit)) return false;
  return GME_IW_CLIP && GME_IW_CLIP->currentLabel() == "empty";
}

bool LevelEngine::windowTest(int frame, const std::string& label) const {
  if (!GME_IW_CLIP || GME_IW_CLIP->currentFrame() != frame || GME_IW_CLIP->currentLabel() == "empty") return false;
  const ClipRef content = windowContent(frame);
  const ClipRef hit = hitArea(content);
  if (!content || !hit || content->currentLabel() != label) return false;
  return GME_CAL_CLIP && GME_CAL_CLIP->overlaps(*hit);
}

// After a hit under kinds 1 and 2: one target entry uses the item up, several keep it hidden.
void LevelEngine::afterHitIcon(const DecodedUseRule& rule, int item) {
  if (afterHit(rule) == AfterHit::UseUp) {
    GME_DRAG_CLIP->setVisible(true);
    OBJECT_SPLICE_FUN(item);
  }
}

// --- the five hit routines, by the kind in the item's use rule. Each opens with the dragged
// item's decoded rule and gives up at once on a form that is not its own; a miss shows the
// icon in the bar again.

DecodedUseRule LevelEngine::draggedRule() const {
  return decodeUseRule(def_.OBJECT_PROC_ARR[static_cast<std::size_t>(GME_DRAG_CLIP->num)]);
}

void LevelEngine::hitPlays(int flag, const ClipRef& clip) {
  setFlag(flag);
  DisabledFunc();
  playOn(clip);
}

void LevelEngine::missed() { GME_DRAG_CLIP->setVisible(true); }

const UseTarget* LevelEngine::zoomHit(const std::vector<UseTarget>& targets, bool fresh) const {
  for (const UseTarget& t : targets)
    if (zoomTest(t.spot, t.label) && !(fresh && isFlagSet(*this, t.flag))) return &t;
  return nullptr;
}

const UseTarget* LevelEngine::windowHit(const std::vector<UseTarget>& targets, bool fresh) const {
  for (const UseTarget& t : targets)
    if (windowTest(t.inspectionFrame, t.label) && !(fresh && isFlagSet(*this, t.flag))) return &t;
  return nullptr;
}

// Kind 1: on a zoom view or a scene, in one of five forms.
void LevelEngine::MC_HIT_FUN() {
  const DecodedUseRule rule = draggedRule();
  bool hit = false;
  switch (rule.form) {
    case UseForm::ZoomView: hit = hitZoomView(rule); break;
    case UseForm::Scene: hit = hitScene(rule); break;
    case UseForm::Piece: hit = hitPiece(rule); break;
    case UseForm::SubClip: hit = hitSubClip(rule); break;
    case UseForm::SubClipGroup: hit = hitSubClipGroup(rule); break;
    default: return;  // no form: never satisfied, changes nothing
  }
  if (!hit) missed();
}

bool LevelEngine::hitZoomView(const DecodedUseRule& rule) {
  const int item = GME_DRAG_CLIP->num;
  const UseTarget* t = zoomHit(rule.targets, true);
  if (!t) return false;
  hitPlays(t->flag, openZoomContent());
  afterHitIcon(rule, item);
  return true;
}

bool LevelEngine::hitScene(const DecodedUseRule& rule) {
  const int item = GME_DRAG_CLIP->num;
  for (const UseTarget& t : rule.targets) {
    if (GAME_LEVEL->currentFrame() != t.sceneFrame) continue;
    const ClipRef container = sceneContainer(t.sceneFrame - 1);
    const ClipRef spot = container ? container->child("m" + std::to_string(t.spot)) : nullptr;
    const ClipRef hit = hitArea(spot);
    if (!spot || !hit || GME_TOPCOUNT != 0 || spot->currentLabel() != t.label) continue;
    if (!GME_CAL_CLIP || !GME_CAL_CLIP->overlaps(*hit)) continue;
    if (!GME_IW_CLIP || GME_IW_CLIP->currentLabel() != "empty" || isFlagSet(*this, t.flag)) continue;
    hitPlays(t.flag, spot);
    afterHitIcon(rule, item);
    return true;
  }
  return false;
}

// One piece of a multi-piece item: the view plays once every piece is in.
bool LevelEngine::hitPiece(const DecodedUseRule& rule) {
  const int item = GME_DRAG_CLIP->num;
  const UseTarget* t = zoomHit(rule.targets, true);
  if (!t) return false;
  const std::size_t j = static_cast<std::size_t>(t - rule.targets.data());  // piece j + 1
  setFlag(t->flag);
  SameCount -= 1;
  SAME_HIT_ARR = true;
  const ClipRef content = openZoomContent();
  if (const ClipRef piece = content->child(t->stem + std::to_string(j + 1))) piece->setVisible(true);
  const bool all = std::all_of(rule.targets.begin(), rule.targets.end(),
                               [&](const UseTarget& o) { return isFlagSet(*this, o.flag); });
  if (all) {
    hitPlays(rule.finalFlag, content);
    GME_DRAG_CLIP->setVisible(true);
  }
  if (SameCount == 0) {
    SAME_HIT_ARR = false;
    GME_DRAG_CLIP->count = 0;
    GME_DRAG_CLIP->setVisible(true);
    OBJECT_SPLICE_FUN(item);
  } else if (SameCount >= 1) {
    showCount(item, SameCount);
  }
  return true;
}

bool LevelEngine::hitSubClip(const DecodedUseRule& rule) {
  const int item = GME_DRAG_CLIP->num;
  for (const UseTarget& t : rule.targets) {
    if (!zoomTest(t.spot, t.label) || isFlagSet(*this, t.flag)) continue;
    const ClipRef sub = openZoomContent()->child("s_" + std::to_string(item));
    if (!sub || sub->currentLabel() != t.subLabel) continue;
    hitPlays(t.flag, sub);
    afterHitIcon(rule, item);
    return true;
  }
  return false;
}

// One of a group of sub-clips: the view plays once the whole group is shown.
bool LevelEngine::hitSubClipGroup(const DecodedUseRule& rule) {
  const int item = GME_DRAG_CLIP->num;
  const UseTarget* t = zoomHit(rule.targets, true);
  if (!t) return false;
  setFlag(t->flag);
  const ClipRef content = openZoomContent();
  if (const ClipRef sub = content->child("s_" + std::to_string(item))) sub->setVisible(true);
  afterHitIcon(rule, item);
  const bool group = std::all_of(rule.groupFlags.begin(), rule.groupFlags.end(),
                                 [&](int f) { return isFlagSet(*this, f); });
  if (group) hitPlays(t->finalFlag, content);
  return true;
}

// Kind 2: on the inspection window.
void LevelEngine::IW_HIT_FUN() {
  const int item = GME_DRAG_CLIP->num;
  const DecodedUseRule rule = draggedRule();
  if (rule.form != UseForm::Inspection) return;
  if (const UseTarget* t = windowHit(rule.targets, true)) {
    hitPlays(t->flag, windowContent(t->inspectionFrame));
    afterHitIcon(rule, item);
    return;
  }
  missed();
}

// Kind 3: on a zoom view while the window is shut, else on the window; the icon stays hidden.
void LevelEngine::MC_INN_HIT_FUN() {
  const DecodedUseRule rule = draggedRule();
  if (rule.form != UseForm::KeptZoomOrInspection) return;
  const bool windowShut = GME_IW_CLIP && GME_IW_CLIP->currentLabel() == "empty";
  if (windowShut) {
    if (const UseTarget* t = zoomHit(rule.targets, true)) return hitPlays(t->flag, openZoomContent());
  } else if (const UseTarget* t = windowHit(rule.windowTargets, true)) {
    return hitPlays(t->flag, windowContent(t->inspectionFrame));
  }
  missed();
}

// Kind 4: on a zoom view, again and again (no fresh test).
void LevelEngine::LENCE_HIT_FUN() {
  const DecodedUseRule rule = draggedRule();
  if (rule.form != UseForm::RepeatableZoomView) return;
  if (const UseTarget* t = zoomHit(rule.targets, false)) return hitPlays(t->flag, openZoomContent());
  missed();
}

// Kind 5: on the inspection window, again and again.
void LevelEngine::LENCE_INWIND_HIT_FUN() {
  const DecodedUseRule rule = draggedRule();
  if (rule.form != UseForm::RepeatableInspection) return;
  if (const UseTarget* t = windowHit(rule.targets, false)) return hitPlays(t->flag, windowContent(t->inspectionFrame));
  missed();
}

}  // namespace morvane
