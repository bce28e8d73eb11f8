// Level 1: its controller on the shared level engine, with level 1's tables and its content
// scripts: three scenes in a row, 29 zoom spots (28 that open a zoom view, and m10), five
// inspection windows and fourteen puzzles. No script of this level plays a sound.
//
//   level1_spots.cpp       the spot table, m10 and the two targets of item 12
//   level1_inspection.cpp  the five inspection-window scripts
//   level1_puzzles.cpp     construction, the puzzles' set-ups and the driver's view of them
//
// The scenes follow the engine's entry pattern with the ranges of level1_tables.cpp (scene "a1":
// spots 1 to 9 and item 4; "a2": 11 to 19; "a3": 20 to 29); each entry attaches the scripts of
// the scene's rows of the spot table.
#pragma once

#include <vector>

#include "levels/common/spot_table.h"
#include "levels/level1/level1_flags.h"
#include "levels/level1/level1_tables.h"

namespace morvane {

class Level1 : public SpotLevel {
 public:
  // Builds the controller on the level clip `MainGameMc1`; the play page follows.
  Level1(const ClipRef& levelClip, LevelHost& host);

  // --- inspection windows
  void IN_WIN_PAN_FUN() override;
  void IN_WIN_1_FUN();
  void IN_WIN_2_FUN();
  void IN_WIN_3_FUN();
  void IN_WIN_4_FUN();
  void IN_WIN_5_FUN();

  // --- puzzle set-ups, on the puzzle's zoom content clip
  void StartFun7(const ClipRef& content);           // order, spot 1
  void StartFun3(const ClipRef& content);           // order, spot 11
  void StartFun2(const ClipRef& content);           // order, spot 13
  void StartFun1(const ClipRef& content);           // order, spot 19
  void Z_7_CLIP_MoveFun1(const ClipRef& content);   // swap, spot 7
  void Z_18_CLIP_MoveFun1(const ClipRef& content);  // swap, spot 18

  std::optional<nlohmann::json> field(std::string_view name) const override;

  // The puzzles, by zoom spot.
  OrderPuzzle Z_1_CLIP_ORDER;
  OrderPuzzle Z_11_CLIP_ORDER;
  OrderPuzzle Z_13_CLIP_ORDER;
  OrderPuzzle Z_19_CLIP_ORDER;
  BlindOrderPuzzle Z12_ORDER;
  BlindOrderPuzzle Z16_ORDER;
  BlindOrderPuzzle Z20_ORDER;
  DialPuzzle Z3_DIAL;
  DialPuzzle Z9_DIAL;
  DialPuzzle Z14_DIAL;
  DialPuzzle Z21_DIAL;
  SwapPuzzle Z_7_CLIP_SWAP;
  SwapPuzzle Z_18_CLIP_SWAP;
  ToggleGrid Z_28_CLIP_GRID;

 private:
  // The spot table (level1_spots.cpp).
  std::vector<SpotRow> spotRows();
  // The scripts that differ: m10 on itself, and the zoom content of spots 22 and 26.
  void Z_10_CLIP_FUN(Clip& m10);
  void itemTwelveSpot(Clip& content, int flag, int usedUpFlag);
};

}  // namespace morvane
