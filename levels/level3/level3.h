// Level 3: its controller on the shared level engine, with level 3's tables and its content
// scripts: three scenes in a row, 24 zoom spots and thirteen puzzles, no inspection items. No
// script of this level plays a sound and no puzzle of it uses an item up.
//
//   level3_spots.cpp    the spot table, spot 3's three stages and spot 17's opening of spot 11
//   level3_puzzles.cpp  construction, and the driver's view of the puzzles
//
// The scenes follow the engine's entry pattern with the ranges of level3_tables.cpp (scene "a1":
// spots 1 to 8; "a2": 9 to 17; "a3": 18 to 24); each entry attaches the scripts of the scene's
// rows of the spot table.
#pragma once

#include <vector>

#include "levels/common/spot_table.h"
#include "levels/level3/level3_flags.h"
#include "levels/level3/level3_tables.h"

namespace morvane {

class Level3 : public SpotLevel {
 public:
  // Builds the controller on the level clip `MainGameMc3`; the play page follows.
  Level3(const ClipRef& levelClip, LevelHost& host);

  // No IN_WIN_PAN_FUN of its own: the inspection window stays on "empty", with no scripts.

  std::optional<nlohmann::json> field(std::string_view name) const override;

  // The puzzles, by zoom spot.
  DialPuzzle Z8_DIAL;
  DialPuzzle Z10_DIAL;
  DialPuzzle Z13_DIAL;
  DialPuzzle Z14_DIAL;
  DialPuzzle Z18_DIAL;
  DialPuzzle Z22_DIAL;
  DialPuzzle Z24_DIAL;
  ToggleGrid Z_9_CLIP_GRID;
  ToggleStage Z_3_CLIP_STAGE;
  SwapPuzzle Z_3_CLIP_SWAP;
  SwapPuzzle Z_7_CLIP_SWAP;
  MatchPuzzle Z_2_CLIP_MATCH;
  BlindOrderPuzzle Z20_ORDER;

 private:
  // The spot table (level3_spots.cpp).
  std::vector<SpotRow> spotRows();
  // The scripts that differ: spot 3's three stages, and spot 17 opening spot 11 once.
  void threeStageSpot(Clip& content);
  void openHatchOnce(Clip& spot17);
};

}  // namespace morvane
