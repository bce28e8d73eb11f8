// Level 1's zoom spots: the spot table, and the scripts of the three spots that differ (m10,
// and spots 22 and 26, the two targets of item 12).
#include "levels/level1/level1.h"

namespace morvane {

using namespace level1_flags;

// Supplies the rows from which SpotLevel scripts the zoom spots, and the own scripts that the rows
// of spots 10, 22 and 26 call. Those scripts share flags with other spots: m10 watches the flag
// that spot 12's solved label sets, and spots 22 and 26 read each other's flag to decide what
// becomes of item 12. The label scripts rely on order, since "a2" sets a flag and locks input
// before "a3" tests flags and releases it.
std::vector<SpotRow> Level1::spotRows() {
  using K = SpotKind;
  // Designated initializers must keep SpotRow's declaration order, and a field left out keeps its
  // default, so 0 means no item, flag or reward. A row's item and flag must agree with
  // OBJECT_PROC_ARR: item 13's rule names spot 5, kDrawerOpened and "a1", as row 5 does. Rows 7,
  // 12, 16, 18 and 20 leave out setsSolved because their puzzles set the solved flag themselves.
  return {
      // --- scene "a1"
      {.spot = 1, .scene = 1, .kind = K::CoveredPuzzle, .solved = kWallSafeSolved, .reward = 18,
       .releasesOnPuzzle = true, .setsSolved = true, .puzzle = [this](const ClipRef& c) { StartFun7(c); }},
      {.spot = 2, .scene = 1, .kind = K::Use, .flag = kLightBoxLit, .item = 18},
      {.spot = 3, .scene = 1, .kind = K::CoveredPuzzle, .solved = kWoodenBoxSolved, .reward = 16, .subView = true,
       .setsSolved = true, .puzzle = setUpOf(Z3_DIAL)},
      {.spot = 4, .scene = 1, .kind = K::Use, .flag = kSmallChestOpened, .item = 1, .reward = 2},
      {.spot = 5, .scene = 1, .kind = K::Use, .flag = kDrawerOpened, .item = 13, .reward = 14},
      {.spot = 6, .scene = 1, .kind = K::Use, .flag = kClockMended, .item = 6},
      {.spot = 7, .scene = 1, .kind = K::CoveredPuzzle, .solved = kPictureTilesSolved, .reward = 1,
       .releasesOnPuzzle = true, .puzzle = [this](const ClipRef& c) { Z_7_CLIP_MoveFun1(c); }},
      {.spot = 8, .scene = 1, .kind = K::OpeningClue, .flag = kPaintingSeen},
      {.spot = 9, .scene = 1, .kind = K::CoveredPuzzle, .solved = kMetalCaseSolved, .reward = 8, .subView = true,
       .setsSolved = true, .puzzle = setUpOf(Z9_DIAL)},
      // m10 stands in Clip1 outside the scene's range: item 11's scene target, then pressed.
      {.spot = 10, .scene = 1, .kind = K::SceneClip, .flag = kCrankFitted, .item = 11,
       .own = [this](Clip& m10) { Z_10_CLIP_FUN(m10); }},
      // --- scene "a2"
      {.spot = 11, .scene = 2, .kind = K::CoveredPuzzle, .solved = kGreenBoxSolved, .reward = 6,
       .releasesOnPuzzle = true, .setsSolved = true, .puzzle = [this](const ClipRef& c) { StartFun3(c); }},
      {.spot = 12, .scene = 2, .kind = K::CoveredPuzzle, .solved = kCabinetSolved, .reward = 12,
       .alsoSets = kCabinetSeenOpen, .puzzle = setUpOf(Z12_ORDER)},
      {.spot = 13, .scene = 2, .kind = K::Puzzle, .solved = kKeypadSolved, .reward = 5, .setsSolved = true,
       .puzzle = [this](const ClipRef& c) { StartFun2(c); }},
      {.spot = 14, .scene = 2, .kind = K::CoveredPuzzle, .solved = kSteelBoxSolved, .reward = 13, .subView = true,
       .setsSolved = true, .puzzle = setUpOf(Z14_DIAL)},
      {.spot = 15, .scene = 2, .kind = K::Use, .flag = kVentOpened, .item = 8, .reward = 9},
      {.spot = 16, .scene = 2, .kind = K::CoveredPuzzle, .solved = kSunMoonSolved, .puzzle = setUpOf(Z16_ORDER)},
      {.spot = 17, .scene = 2, .kind = K::Animation, .flag = kFortuneCoinIn, .item = 7},
      {.spot = 18, .scene = 2, .kind = K::CoveredPuzzle, .solved = kBlueTilesSolved, .reward = 15,
       .releasesOnPuzzle = true, .puzzle = [this](const ClipRef& c) { Z_18_CLIP_MoveFun1(c); }},
      {.spot = 19, .scene = 2, .kind = K::CoveredPuzzle, .solved = kLetterChestSolved, .reward = 3,
       .releasesOnPuzzle = true, .setsSolved = true, .puzzle = [this](const ClipRef& c) { StartFun1(c); }},
      // --- scene "a3"
      {.spot = 20, .scene = 3, .kind = K::CoveredPuzzle, .solved = kShapesSolved, .reward = 7,
       .puzzle = setUpOf(Z20_ORDER)},
      {.spot = 21, .scene = 3, .kind = K::CoveredPuzzle, .solved = kOliveBoxSolved, .reward = 10, .subView = true,
       .setsSolved = true, .puzzle = setUpOf(Z21_DIAL)},
      {.spot = 22, .scene = 3, .kind = K::Own, .flag = kCandle22Lit, .item = 12,
       .own = [this](Clip& c) { itemTwelveSpot(c, kCandle22Lit, kMatchesUsedAt22); }},
      {.spot = 23, .scene = 3, .kind = K::Animation, .flag = kTapePlayed, .item = 15},
      {.spot = 24, .scene = 3, .kind = K::ExitDoor, .flag = kExitUnlocked, .item = 19, .closedFlag = kExitViewClosed,
       .openedFlag = kExitOpened},
      {.spot = 25, .scene = 3, .kind = K::Use, .flag = kBustEyeSet, .item = 16, .reward = 17},
      {.spot = 26, .scene = 3, .kind = K::Own, .flag = kCandle26Lit, .item = 12,
       .own = [this](Clip& c) { itemTwelveSpot(c, kCandle26Lit, kMatchesUsedAt26); }},
      {.spot = 27, .scene = 3, .kind = K::Use, .flag = kCrateOpened, .item = 10, .reward = 11},
      {.spot = 28, .scene = 3, .kind = K::CoveredPuzzle, .solved = kLightGridSolved, .reward = 19,
       .releasesOnPuzzle = true, .setsSolved = true, .puzzle = setUpOf(Z_28_CLIP_GRID)},
      {.spot = 29, .scene = 3, .kind = K::Animation, .flag = kLampsLit, .item = 5},
  };
}

// m10 (`Z_10_CLIP_FUN_1` to `_6` on its labels "a1" to "a6"): never opened; the scene target of
// item 11, then pressed to play its tune until the opening of spot 12's solved cabinet leaves it
// at rest on "a6".
void Level1::Z_10_CLIP_FUN(Clip& m10) {
  // A plain pointer, because the scripts are attached to this same clip; a captured ClipRef would
  // let the clip keep itself alive.
  Clip* m = &m10;
  // Item 11's rule expects m10 on "a1". On a later entry into the scene kCrankFitted is already
  // set, so the clip goes straight to "a3".
  waitOrSkip(m10, "a1", kCrankFitted, "a3");
  setAndLock(m10, "a2", {kCrankFitted});
  // The cabinet test comes first, so that m10 is not made pressable again once spot 12 has been
  // seen open.
  m10.addFrameScript("a3", guarded([this, m] {
    if (isFlagSet(*this, kCabinetSeenOpen)) {
      m->gotoAndStop("a6");
      return;
    }
    m->gotoAndStop("a3");
    EnabledFunc();
    clickable(m->child("clickmc"), "Z_10_CLIP_CLICK", [this, m](const PointerEvent& e) {
      // The handler goes before the clip plays, so a second press cannot restart the tune midway;
      // the next visit to "a3" attaches it again.
      unclickable(e.currentTarget->shared_from_this(), "Z_10_CLIP_CLICK");
      m->gotoAndPlay("a4");
    });
  }));
  // Input stays locked from here to "a5". kTunePlayed, the clue flag in spot 12's puzzle table, is
  // set as the tune starts, not when it ends.
  m10.addFrameScript("a4", guarded([this] {
    DisabledFunc();
    setFlag(kTunePlayed);
  }));
  m10.addFrameScript("a5", guarded([this] { EnabledFunc(); }));
  // Until the cabinet has been seen open, each play ends back on "a3", ready for another press.
  m10.addFrameScript("a6", guarded([this, m] {
    if (isFlagSet(*this, kCabinetSeenOpen)) m->gotoAndStop("a6");
    else m->gotoAndStop("a3");
  }));
}

// Spots 22 and 26, the two targets of item 12: the first to play out shows the icon again, the
// second uses the item up.
void Level1::itemTwelveSpot(Clip& content, int flag, int usedUpFlag) {
  Clip* c = &content;
  waitOrSkip(content, "a1", flag, "a3");
  // This spot's flag is set before "a3" runs, so the second of the two spots finds both flags set
  // there.
  setAndLock(content, "a2", {flag});
  content.addFrameScript("a3", guarded([this, c, usedUpFlag] {
    c->gotoAndStop("a3");
    // With spot 22 played first, its "a3" finds kCandle26Lit clear and shows the icon again; spot
    // 26 then finds both flags set and uses item 12 up. "a3" also runs on later openings, so
    // usedUpFlag keeps a spot from doing this twice.
    if (isFlagSet(*this, kCandle22Lit) && isFlagSet(*this, kCandle26Lit) && !isFlagSet(*this, usedUpFlag)) {
      setFlag(usedUpFlag);
      OBJECT_SPLICE_FUN(12);
    } else if (const ClipRef ic = icon(12)) {
      ic->setVisible(true);
    }
    // Outside the branches, because "a2" locked input whichever of them ran.
    EnabledFunc();
  }));
}

}  // namespace morvane
