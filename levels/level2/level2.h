// Level 2: its controller on the shared level engine, with level 2's tables and its content
// scripts: four scenes in a row, 27 zoom spots, four inspection windows and ten puzzles. No
// script of this level plays a sound.
//
//   level2_spots.cpp       the spot table and the rope board (spot 19), its one spot of its own
//   level2_inspection.cpp  the four inspection-window scripts
//   level2_puzzles.cpp     construction, and the driver's view of the puzzles
//
// The scenes follow the engine's entry pattern with the ranges of level2_tables.cpp (scene "a1":
// spots 1 to 8; "a2": 9 to 15; "a3": 16 to 21 and item 1 lying in the open, registered on every
// entry, also with a zoom view open; "a4": 22 to 27); each entry attaches the scripts of the
// scene's rows of the spot table.
#pragma once

#include <vector>

#include "levels/common/spot_table.h"
#include "levels/level2/level2_flags.h"
#include "levels/level2/level2_tables.h"

namespace morvane {

class Level2 : public SpotLevel {
 public:
  // Builds the controller on the level clip `MainGameMc2`; the play page follows.
  Level2(const ClipRef& levelClip, LevelHost& host);

  // --- inspection windows
  void IN_WIN_PAN_FUN() override;
  void IN_WIN_1_FUN();
  void IN_WIN_2_FUN();
  void IN_WIN_3_FUN();
  void IN_WIN_4_FUN();

  // The order puzzle's set-up (spot 13).
  void StartFun1(const ClipRef& content);

  std::optional<nlohmann::json> field(std::string_view name) const override;

  // The puzzles, by zoom spot.
  DialPuzzle Z3_DIAL;
  DialPuzzle Z6_DIAL;
  DialPuzzle Z7_DIAL;
  DialPuzzle Z9_DIAL;
  DialPuzzle Z10_DIAL;
  DialPuzzle Z15_DIAL;
  DialPuzzle Z16_DIAL;
  OrderPuzzle Z_13_CLIP_ORDER;
  SwapPuzzle Z_27_CLIP_SWAP;
  LinkPuzzle Z19_LINK;

 private:
  // The spot table (level2_spots.cpp).
  std::vector<SpotRow> spotRows();
  // Spot 19: the cover, item 21 on "a2", the rope board on "a4", item 22 on "a6".
  void ropeBoardSpot(Clip& content);
};

}  // namespace morvane
