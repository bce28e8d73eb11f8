// Level 2's zoom spots: the spot table, and the scripts of the one spot that differs (spot 19,
// the rope board: a cover, then item 21, then the link puzzle).
#include "levels/level2/level2.h"

namespace morvane {

using namespace level2_flags;

std::vector<SpotRow> Level2::spotRows() {
  using K = SpotKind;
  return {
      // --- scene "a1", the keeper's kitchen
      // The signal lamp: after the bulb every opening replays the signals.
      {.spot = 1, .scene = 1, .kind = K::Animation, .flag = kLampLit, .item = 16},
      {.spot = 2, .scene = 1, .kind = K::Use, .flag = kGrilleOff, .item = 4, .reward = 5},
      {.spot = 3, .scene = 1, .kind = K::CoveredPuzzle, .solved = kSwitchBoxSolved, .reward = 3, .subView = true,
       .setsSolved = true, .puzzle = setUpOf(Z3_DIAL)},
      {.spot = 4, .scene = 1, .kind = K::ExitDoor, .flag = kDoorUnlocked, .item = 22, .closedFlag = kDoorViewClosed,
       .openedFlag = kDoorOpened},
      {.spot = 5, .scene = 1, .kind = K::Use, .flag = kOvenOpened, .item = 6, .reward = 7},
      {.spot = 6, .scene = 1, .kind = K::CoveredPuzzle, .solved = kCupboardSolved, .reward = 16, .subView = true,
       .setsSolved = true, .puzzle = setUpOf(Z6_DIAL)},
      {.spot = 7, .scene = 1, .kind = K::CoveredPuzzle, .solved = kStrongboxSolved, .reward = 10, .subView = true,
       .setsSolved = true, .puzzle = setUpOf(Z7_DIAL)},
      // Clue spots stay openable until the puzzle their clue unlocks is solved (the tables).
      {.spot = 8, .scene = 1, .kind = K::Use, .flag = kFlagRaised, .item = 13},
      // --- scene "a2", the chart room
      {.spot = 9, .scene = 2, .kind = K::CoveredPuzzle, .solved = kSeaChestSolved, .reward = 14, .subView = true,
       .setsSolved = true, .puzzle = setUpOf(Z9_DIAL)},
      {.spot = 10, .scene = 2, .kind = K::CoveredPuzzle, .solved = kChartDrawerSolved, .reward = 20, .subView = true,
       .setsSolved = true, .puzzle = setUpOf(Z10_DIAL)},
      {.spot = 11, .scene = 2, .kind = K::Use, .flag = kCabinetPried, .item = 10, .reward = 11},
      {.spot = 12, .scene = 2, .kind = K::Use, .flag = kTinBoxOpened, .item = 1, .reward = 2},
      // No sub-view: the down arrow closes the view at once.
      {.spot = 13, .scene = 2, .kind = K::CoveredPuzzle, .solved = kSignalsSolved, .reward = 17,
       .releasesOnPuzzle = true, .setsSolved = true, .puzzle = [this](const ClipRef& c) { StartFun1(c); }},
      {.spot = 14, .scene = 2, .kind = K::Use, .flag = kHatchOiled, .item = 7, .reward = 8},
      {.spot = 15, .scene = 2, .kind = K::CoveredPuzzle, .solved = kCompassSolved, .reward = 4, .subView = true,
       .setsSolved = true, .puzzle = setUpOf(Z15_DIAL)},
      // --- scene "a3", the lamp workshop
      {.spot = 16, .scene = 3, .kind = K::CoveredPuzzle, .solved = kToolChestSolved, .reward = 18, .subView = true,
       .setsSolved = true, .puzzle = setUpOf(Z16_DIAL)},
      {.spot = 17, .scene = 3, .kind = K::Use, .flag = kFuseFitted, .item = 12, .reward = 13},
      {.spot = 18, .scene = 3, .kind = K::Use, .flag = kJarOpened, .item = 14, .reward = 15},
      // In-place looks: "a3" once solved, "a2" once the rope is in.
      {.spot = 19, .scene = 3, .kind = K::Own, .flag = kRopeFitted, .solved = kRopeBoardSolved, .item = 21,
       .reward = 22, .own = [this](Clip& c) { ropeBoardSpot(c); }},
      {.spot = 20, .scene = 3, .kind = K::Use, .flag = kCrateOpened, .item = 8, .reward = 9},
      // The vice closes its own view; the logbook page is picked up from the bench in the room.
      {.spot = 21, .scene = 3, .kind = K::AutoClose, .flag = kViceOpened, .item = 18, .reward = 19,
       .rewardInPlace = true, .closedFlag = kViceViewClosed},
      // --- scene "a4", the lantern gallery
      {.spot = 22, .scene = 4, .kind = K::Use, .flag = kLensFitted, .item = 3},
      {.spot = 23, .scene = 4, .kind = K::Use, .flag = kBrazierLit, .item = 9},
      {.spot = 24, .scene = 4, .kind = K::Use, .flag = kClockworkTurning, .item = 20, .reward = 21},
      {.spot = 25, .scene = 4, .kind = K::Use, .flag = kShellFitted, .item = 17},
      {.spot = 26, .scene = 4, .kind = K::Use, .flag = kTrapdoorLifted, .item = 5, .reward = 6},
      // The mosaic sets its solved flag itself and plays the clip from "a3".
      {.spot = 27, .scene = 4, .kind = K::CoveredPuzzle, .solved = kMosaicSolved, .reward = 12,
       .releasesOnPuzzle = true, .puzzle = setUpOf(Z_27_CLIP_SWAP)},
  };
}

// Spot 19 (`m19_1`, "a1" to "a6"): the board's door (`clickmc`, a sub-view), item 21 at "a2",
// the pegs on "a4" (also straight from the door once the rope is in), the iron key on "a6".
void Level2::ropeBoardSpot(Clip& c) {
  coverStage(c, "a1", 19, kRopeBoardSolved, "a6", "a2", /*subView=*/true);
  waitOrSkip(c, "a2", kRopeFitted, "a4");
  setAndLock(c, "a3", {kRopeFitted});
  puzzleStage(c, "a4", kRopeBoardSolved, "a6", /*releases=*/true, setUpOf(Z19_LINK));
  setAndLock(c, "a5", {kRopeBoardSolved}, /*closeSubView=*/true);
  restWithReward(c, "a6", 22);
}

}  // namespace morvane
