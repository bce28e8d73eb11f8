// Pickups, the fly-in of a picked item, the inventory list and bar, and its scrolling.
#include "engine/level_engine.h"

#include <algorithm>
#include <cmath>

#include "art_layout.h"  // the bar's geometry, shared with the art generators

namespace morvane {

namespace {
constexpr double kBarPage = layout::kBarPage;
constexpr double kLastPageY = layout::kLastPageY;  // ninth page
constexpr double kFlyX = layout::kFlyX, kFlyY = layout::kFlyY;
constexpr double kCursorRestX = layout::kCursorRestX, kCursorRestY = layout::kCursorRestY;
}  // namespace

// Sets up the one-piece pickups placed in a holder, named like "obj7_0" for item 7. Taken ones are
// hidden; the others carry their item number in num, which S_CLIP_FUN reads back on the tap. Items
// with no clip in this holder are skipped.
void LevelEngine::SINGLE_OBJECT_PROC_FUN(const ClipRef& holder, const std::vector<int>& items) {
  if (!holder) return;
  for (const int n : items) {
    const ClipRef pickup = holder->child("obj" + std::to_string(n) + "_0");
    if (!pickup) continue;
    if (isItemTaken(*this, n)) {
      pickup->setVisible(false);
    } else {
      pickup->tabEnabled = false;
      clickable(pickup, "S_CLIP_FUN", [this](const PointerEvent& e) { S_CLIP_FUN(e); });
      pickup->num = n;
    }
  }
}

// The two lists run in parallel: pieces[j] holds the piece numbers of items[j], and surplus
// entries of the longer list are ignored. A clip "obj5_2" is piece 2 of item 5, and its taken mark
// is OBJECTTAKE_ARR[5][2].
void LevelEngine::MULTIPLE_OBJECT_PROC_FUN(const ClipRef& holder, const std::vector<int>& items,
                                           const std::vector<std::vector<int>>& pieces) {
  if (!holder) return;
  for (std::size_t j = 0; j < items.size() && j < pieces.size(); ++j) {
    const int n = items[j];
    for (const int k : pieces[j]) {
      const ClipRef pickup = holder->child("obj" + std::to_string(n) + "_" + std::to_string(k));
      if (!pickup) continue;
      const auto& row = OBJECTTAKE_ARR[static_cast<std::size_t>(n)];
      // A piece number beyond the end of the row counts as not taken, so its clip stays visible;
      // SM_CLIP_FUN refuses the tap on it by its own range test.
      if (static_cast<std::size_t>(k) < row.size() && row[static_cast<std::size_t>(k)] == 1) {
        pickup->setVisible(false);
      } else {
        clickable(pickup, "SM_CLIP_FUN", [this](const PointerEvent& e) { SM_CLIP_FUN(e); });
        pickup->num = n;
      }
    }
  }
}

// The picked item's image flies from the finger into the bar; the bar returns to its first page.
void LevelEngine::flyIn(int item, bool multi) {
  if (GME_CAL_CLIP) {
    GME_CAL_CLIP->gotoAndStop(item);
    const Point at = GAME_LEVEL->pointerPosition();
    GME_CAL_CLIP->setPosition(at.x, at.y);
  }
  if (GME_PAN_CLIP) timers_.tween(GME_PAN_CLIP, std::nullopt, 0.0, 200, Ease::Linear);
  // With no cursor clip there is nothing to fly, so the landing step runs at once; input is still
  // enabled and the bar still arranged.
  if (!GME_CAL_CLIP) {
    multi ? zoomfun2(nullptr, item) : zoomfun1(nullptr);
    return;
  }
  const ClipRef cursor = GME_CAL_CLIP;
  // A nonzero flyItem_ means a landing is still owed. These fields let landFlyIn finish the flight
  // early with the same item and the same landing step as the tween's end.
  flyItem_ = item;
  flyMulti_ = multi;
  flyTween_ = timers_.tween(cursor, kFlyX, kFlyY, 500, Ease::SineIn, [this, cursor, item, multi] {
    // Cleared before the landing step, so that a later landFlyIn does not land the item a second
    // time.
    flyItem_ = 0;
    multi ? zoomfun2(cursor, item) : zoomfun1(cursor);
  });
}

// Ends a flight ahead of time. If none is running it just clears the mark; otherwise it cancels
// the tween and calls the landing step itself, which parks the cursor, enables input and puts the
// icon in its slot. The item number is copied first because zoomfun2 needs it after flyItem_ is
// reset.
void LevelEngine::landFlyIn() {
  if (flyItem_ == 0 || !stage_->tweening(flyTween_)) {
    flyItem_ = 0;
    return;
  }
  stage_->cancelTween(flyTween_);
  const int item = flyItem_;
  flyItem_ = 0;
  flyMulti_ ? zoomfun2(GME_CAL_CLIP, item) : zoomfun1(GME_CAL_CLIP);
}

void LevelEngine::S_CLIP_FUN(const PointerEvent& e) {
  Clip* pickup = e.currentTarget;
  const int item = pickup->num;
  if (item < 1 || item > GME_TOTAL) return;
  pickup->setVisible(false);
  OBJECTTAKE_ARR[static_cast<std::size_t>(item)][1] = 1;
  // Runs before the new item joins GME_ARRAY. If the inspected item is used up here,
  // OBJECT_SPLICE_FUN rearranges the bar, and an item already listed would get its slot before its
  // image has flown in.
  IN_WIN_OBJ_FUN();
  // The newest item goes to the front: with 4, 2 in the bar, picking 7 gives 7, 4, 2, and
  // OBJ_ARRANGE_FUN later puts 7 on slot nn0.
  GME_ARRAY.insert(GME_ARRAY.begin(), item);
  flyIn(item, false);
}

void LevelEngine::SM_CLIP_FUN(const PointerEvent& e) {
  Clip* pickup = e.currentTarget;
  const int item = pickup->num;
  if (item < 1 || item > GME_TOTAL) return;
  const std::string& name = pickup->name();
  const auto us = name.rfind('_');
  // The piece number is what follows the last underscore: "obj5_2" gives 2. A name without one
  // gives 0, which the range test below rejects, as pieces count from 1.
  const int k = us == std::string::npos ? 0 : std::atoi(name.c_str() + us + 1);
  auto& row = OBJECTTAKE_ARR[static_cast<std::size_t>(item)];
  if (k < 1 || static_cast<std::size_t>(k) >= row.size()) return;
  pickup->setVisible(false);
  const ClipRef ic = icon(item);
  // The first piece brings the item into the bar: it is listed, input is locked and the image
  // flies in, with zoomfun2 unlocking at the end.
  if (ic && ic->count == 0 && SameCount == 0) {
    ic->count = 1;
    SameCount = 1;
    row[static_cast<std::size_t>(k)] = 1;
    ic->setVisible(true);
    IN_WIN_OBJ_FUN();
    GME_ARRAY.insert(GME_ARRAY.begin(), item);
    DisabledFunc();
    flyIn(item, true);
    showCount(item, SameCount);
  } else if (SameCount >= 1) {
    // Further pieces join an item already in the bar, so there is no flight and no new list entry;
    // the label just goes up, say from 2 to 3.
    row[static_cast<std::size_t>(k)] = 1;
    SameCount += 1;
    if (ic) ic->setVisible(true);
    IN_WIN_OBJ_FUN();
    showCount(item, SameCount);
  }
}

void LevelEngine::zoomfun1(const ClipRef& cursor) {
  if (cursor) cursor->setPosition(kCursorRestX, kCursorRestY);
  EnabledFunc();
  OBJ_ARRANGE_FUN();
}

void LevelEngine::zoomfun2(const ClipRef& cursor, int item) {
  if (cursor) cursor->setPosition(kCursorRestX, kCursorRestY);
  EnabledFunc();
  showCount(item, SameCount);
  OBJ_ARRANGE_FUN();
}

void LevelEngine::showCount(int item, int count) {
  const ClipRef ic = icon(item);
  if (!ic) return;
  if (const ClipRef label = ic->child("stxt")) {
    label->setVisible(true);
    label->setText(std::to_string(count));
  }
}

// Position in GME_ARRAY decides the slot: entry p stands on nn0, nn1 and so on. Icons that are not
// listed are not moved here, which is why OBJECT_SPLICE_FUN sends a removed one home itself.
void LevelEngine::OBJ_ARRANGE_FUN() {
  if (!GME_PAN_CLIP) return;
  for (std::size_t p = 0; p < GME_ARRAY.size(); ++p) {
    const int item = GME_ARRAY[p];
    const ClipRef ic = icon(item);
    const ClipRef slot = GME_PAN_CLIP->child("nn" + std::to_string(p));
    if (ic && slot) ic->setPosition(slot->x(), slot->y());
    if (pieceCount(def_, item) > 1) {
      // A count label for a multi-piece item while any of its piece places is still open.
      const DecodedUseRule rule = decodeUseRule(def_.OBJECT_PROC_ARR[static_cast<std::size_t>(item)]);
      for (const UseTarget& t : rule.targets)
        if (!isFlagSet(*this, t.flag)) showCount(item, SameCount);
    }
  }
}

// Takes an item out of the bar; one that is not listed is left alone, so a repeated call does
// nothing. Erasing before arranging closes the gap: removing 4 from 7, 4, 2 moves 2 from nn2 to
// nn1.
void LevelEngine::OBJECT_SPLICE_FUN(int item) {
  const auto it = std::find(GME_ARRAY.begin(), GME_ARRAY.end(), item);
  if (it == GME_ARRAY.end()) return;
  if (const ClipRef ic = icon(item)) ic->setPosition(ic->dx, ic->dy);
  GME_ARRAY.erase(it);
  OBJ_ARRANGE_FUN();
}

// Builds the bar from the taken marks. Rows and columns count from 1, and a row of size 2 is a
// one-piece item. Each insert goes to the front, so items 2 and 5 come out as 5, 2: by number, not
// by order of picking. The list is added to, not cleared first.
void LevelEngine::OBJECT_PROC_FUN() {
  for (std::size_t i = 1; i < OBJECTTAKE_ARR.size(); ++i) {
    const FlagList& row = OBJECTTAKE_ARR[i];
    const int item = static_cast<int>(i);
    if (row.size() == 2) {
      if (row[1] == 1) GME_ARRAY.insert(GME_ARRAY.begin(), item);
      continue;
    }
    // Column 0 is left out of the count: a row 0, 1, 0, 1 gives 2 pieces.
    const int taken = static_cast<int>(std::count(row.begin() + 1, row.end(), 1));
    if (const ClipRef ic = icon(item)) ic->count = taken;
    if (taken >= 1) {
      GME_ARRAY.insert(GME_ARRAY.begin(), item);
      showCount(item, taken);
    }
  }
  OBJ_ARRANGE_FUN();
}

// Records each icon's home position, to which OBJECT_SPLICE_FUN returns it. It has to run before
// OBJ_ARRANGE_FUN moves icons, or a slot would be recorded as home.
void LevelEngine::OBJECT_INIT_FUN() {
  for (int i = 1; i <= GME_TOTAL; ++i) {
    if (const ClipRef ic = icon(i)) {
      ic->dx = ic->x();
      ic->dy = ic->y();
    }
  }
}

void LevelEngine::SCROLL_FUN() {
  const ClipRef pan = levelChild("PAN_MC");
  if (!pan) return;
  const ClipRef up = pan->child("Up_Arr");
  const ClipRef down = pan->child("Down_Arr");
  // An arrow inside PAN_MC is preferred; one placed directly on the level is the fallback.
  clickable(up ? up : levelChild("Up_Arr"), "Up_Arr_FUN", [this](const PointerEvent& e) { Up_Arr_FUN(e); });
  clickable(down ? down : levelChild("Down_Arr"), "Down_Arr_FUN", [this](const PointerEvent& e) { Down_Arr_FUN(e); });
}

namespace {
// The page the bar stands on, or the nearest one while a scroll is under way. A press that comes
// in the middle of a scroll (the exit dialog releases the input lock the scroll set) would
// otherwise start from there and leave the bar between pages, its first or last icons out of the
// window for good.
double pageOf(double y) { return std::round(y / kBarPage) * kBarPage; }
}  // namespace

// Moves the bar one page towards kLastPageY. At the limit it returns before locking input, since
// no tween would follow to unlock it.
void LevelEngine::Up_Arr_FUN(const PointerEvent&) {
  if (!GME_PAN_CLIP || GME_PAN_CLIP->y() <= kLastPageY) return;
  DisabledFunc();
  // With a page of height P, a bar caught at -1.4P counts as standing on -P and goes to -2P; max
  // stops it at the last page.
  timers_.tween(GME_PAN_CLIP, std::nullopt, std::max(kLastPageY, pageOf(GME_PAN_CLIP->y()) - kBarPage), 500,
                Ease::Linear, guarded([this] { EnabledFunc(); }));
}

void LevelEngine::Down_Arr_FUN(const PointerEvent&) {
  if (!GME_PAN_CLIP || GME_PAN_CLIP->y() >= 0) return;
  DisabledFunc();
  // The mirror case: from -1.4P the target is 0, and from -0.4P, which rounds to 0, min holds it
  // at 0 instead of P.
  timers_.tween(GME_PAN_CLIP, std::nullopt, std::min(0.0, pageOf(GME_PAN_CLIP->y()) + kBarPage), 500,
                Ease::Linear, guarded([this] { EnabledFunc(); }));
}

}  // namespace morvane
