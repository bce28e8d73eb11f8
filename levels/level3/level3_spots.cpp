// Level 3's zoom spots: the spot table, and the scripts of the two spots that differ (spot 3's
// three stages, and spot 17, whose in-place script opens spot 11 once).
#include "levels/level3/level3.h"

namespace morvane {

using namespace level3_flags;

std::vector<SpotRow> Level3::spotRows() {
  using K = SpotKind;
  return {
      // --- scene "a1", the clock workshop
      {.spot = 1, .scene = 1, .kind = K::Use, .flag = kRadioOn, .item = 7},
      {.spot = 2, .scene = 1, .kind = K::UseThenPuzzle, .flag = kCardBoxUnlocked, .solved = kCardsSolved, .item = 11,
       .reward = 12, .releasesOnPuzzle = true, .setsSolved = true, .puzzle = setUpOf(Z_2_CLIP_MATCH)},
      {.spot = 3, .scene = 1, .kind = K::Own, .flag = kChestCranked, .solved = kDiceSolved, .item = 9, .reward = 10,
       .looks = {{kDiceSolved, "a4"}, {kLidTilesSolved, "a3"}, {kChestCranked, "a2"}},
       .own = [this](Clip& c) { threeStageSpot(c); }},
      {.spot = 4, .scene = 1, .kind = K::Use, .flag = kNutLoosened, .item = 12, .reward = 13},
      {.spot = 5, .scene = 1, .kind = K::Use, .flag = kFlagRaised, .item = 6},
      {.spot = 6, .scene = 1, .kind = K::OpeningClue, .flag = kLogSeen},
      // The swap sets its solved flag itself and plays the clip from "a5".
      {.spot = 7, .scene = 1, .kind = K::UseThenPuzzle, .flag = kCogFitted, .solved = kClockTilesSolved, .item = 4,
       .reward = 5, .releasesOnPuzzle = true, .puzzle = setUpOf(Z_7_CLIP_SWAP)},
      {.spot = 8, .scene = 1, .kind = K::CoveredPuzzle, .solved = kBrassSafeSolved, .reward = 2, .subView = true,
       .setsSolved = true, .puzzle = setUpOf(Z8_DIAL)},
      // --- scene "a2", the dome
      {.spot = 9, .scene = 2, .kind = K::ExitDoor, .solved = kDoorLampsSolved, .subView = true, .setsSolved = true,
       .closedFlag = kExitViewClosed, .openedFlag = kExitOpened, .puzzle = setUpOf(Z_9_CLIP_GRID)},
      // The one dial stands on "a1", with no cover.
      {.spot = 10, .scene = 2, .kind = K::Puzzle, .solved = kBarometerSolved, .reward = 9, .subView = true,
       .setsSolved = true, .puzzle = setUpOf(Z10_DIAL)},
      // Shut at the start (its completion cell starts at 1) until spot 17 opens it.
      {.spot = 11, .scene = 2, .kind = K::OpeningClue, .flag = kPlanSeen},
      {.spot = 12, .scene = 2, .kind = K::Use, .flag = kDrawerOpened, .item = 1},
      {.spot = 13, .scene = 2, .kind = K::CoveredPuzzle, .solved = kDialBoxSolved, .reward = 11, .subView = true,
       .setsSolved = true, .puzzle = setUpOf(Z13_DIAL)},
      {.spot = 14, .scene = 2, .kind = K::CoveredPuzzle, .solved = kPanelSolved, .reward = 8, .subView = true,
       .setsSolved = true, .puzzle = setUpOf(Z14_DIAL)},
      {.spot = 15, .scene = 2, .kind = K::Animation, .flag = kLampLit, .item = 5},
      {.spot = 16, .scene = 2, .kind = K::Use, .flag = kLensFitted, .item = 3},
      {.spot = 17, .scene = 2, .kind = K::AutoClose, .flag = kLeverFitted, .item = 13, .closedFlag = kShutterViewClosed,
       .afterLook = [this](Clip& s) { openHatchOnce(s); }},
      // --- scene "a3", the star library
      {.spot = 18, .scene = 3, .kind = K::CoveredPuzzle, .solved = kChartChestSolved, .reward = 4, .subView = true,
       .setsSolved = true, .puzzle = setUpOf(Z18_DIAL)},
      {.spot = 19, .scene = 3, .kind = K::Use, .flag = kPrismFitted, .item = 10},
      // No sub-view: the down arrow closes the view at once. The puzzle sets its solved flag.
      {.spot = 20, .scene = 3, .kind = K::CoveredPuzzle, .solved = kSignalBoardSolved, .reward = 6,
       .puzzle = setUpOf(Z20_ORDER)},
      {.spot = 21, .scene = 3, .kind = K::Use, .flag = kTorchLit, .item = 8},
      {.spot = 22, .scene = 3, .kind = K::CoveredPuzzle, .solved = kStarTrunkSolved, .reward = 7, .subView = true,
       .setsSolved = true, .puzzle = setUpOf(Z22_DIAL)},
      {.spot = 23, .scene = 3, .kind = K::Use, .flag = kWinchOiled, .item = 2, .reward = 3},
      {.spot = 24, .scene = 3, .kind = K::CoveredPuzzle, .solved = kStrongboxSolved, .reward = 1, .subView = true,
       .setsSolved = true, .puzzle = setUpOf(Z24_DIAL)},
  };
}

// Spot 3 (`m3_1`, "a1" to "a7"): the strap (`clickmc`), item 9 at "a2", the centred swap on
// "a4", the toggle stage on "a5", item 10 on "a7". Each visit opens at the latest stage.
void Level3::threeStageSpot(Clip& c) {
  coverStage(c, "a1", 3, kChestUnstrapped, "a2", "a2", /*subView=*/false, /*pressSets=*/kChestUnstrapped);
  waitOrSkip(c, "a2", kChestCranked, "a4");
  setAndLock(c, "a3", {kChestCranked});
  puzzleStage(c, "a4", kLidTilesSolved, "a5", /*releases=*/true, setUpOf(Z_3_CLIP_SWAP));
  puzzleStage(c, "a5", kDiceSolved, "a7", /*releases=*/true, setUpOf(Z_3_CLIP_STAGE));
  setAndLock(c, "a6", {kDiceSolved});
  restWithReward(c, "a7", 10);
}

// Spot 17's in-place step: the first time it finds the lever in, spot 11 opens and the scene's
// spots are registered again (which acts only while no zoom view is open; the scene entry after
// the self-close registers them in any case).
void Level3::openHatchOnce(Clip& /*spot17*/) {
  if (!isFlagSet(*this, kLeverFitted) || isFlagSet(*this, kHatchOpened)) return;
  setFlag(kHatchOpened);
  COMPLETE_ARR[11] = 0;
  ZOOM_CALL_FUN(sceneContainer(2), 9, 17);
}

}  // namespace morvane
