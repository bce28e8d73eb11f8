// Level 1: its controller on the shared level engine, with level 1's tables and its content
// scripts: three scenes in a row, 29 zoom spots (28 that open a zoom view, and m10), five
// inspection windows and fourteen puzzles. No script of this level plays a sound.
//
//   level1_scenes.cpp      scene entry scripts and the zoom-spot attachers
//   level1_spots.cpp       the zoom spots' scripts, by kind, and m10
//   level1_inspection.cpp  the five inspection-window scripts
//   level1_puzzles.cpp     the puzzles' set-ups and the driver's view of their state
#pragma once

#include <array>
#include <functional>

#include "levels/level1/level1_tables.h"
#include "levels/puzzles/puzzle_level.h"

namespace morvane {

class Level1 : public PuzzleLevel {
 public:
  // Builds the controller on the level clip `MainGameMc1`; the play page follows.
  Level1(const ClipRef& levelClip, LevelHost& host);

  // --- scenes
  void sceneEntry(int k) override;
  void CLIP_1_FUN();
  void CLIP_2_FUN();
  void CLIP_3_FUN();
  // Attach the zoom-spot scripts of scenes "a1" (spots 1 to 10), "a2" (11 to 19), "a3" (20 to 29).
  void ZOOM_SHOTS_FUN_1();
  void ZOOM_SHOTS_FUN_2();
  void ZOOM_SHOTS_FUN_3();

  // --- zoom spots: each attaches its in-place script to "a1" and its open script to "a2"
  // (m10: its own six label scripts)
  void Z_1_FUN();
  void Z_2_FUN();
  void Z_3_FUN();
  void Z_4_FUN();
  void Z_5_FUN();
  void Z_6_FUN();
  void Z_7_FUN();
  void Z_8_FUN();
  void Z_9_FUN();
  void Z_10_FUN();
  void Z_11_FUN();
  void Z_12_FUN();
  void Z_13_FUN();
  void Z_14_FUN();
  void Z_15_FUN();
  void Z_16_FUN();
  void Z_17_FUN();
  void Z_18_FUN();
  void Z_19_FUN();
  void Z_20_FUN();
  void Z_21_FUN();
  void Z_22_FUN();
  void Z_23_FUN();
  void Z_24_FUN();
  void Z_25_FUN();
  void Z_26_FUN();
  void Z_27_FUN();
  void Z_28_FUN();
  void Z_29_FUN();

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

  // The spot clips, `Z_1_CLIP` to `Z_29_CLIP` by number, set each time their scripts are attached.
  std::array<ClipRef, 30> Z_CLIP{};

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

 protected:
  void ZOOM_SHOTS(int k) override;

 private:
  // What a covered puzzle spot does around its puzzle.
  struct CoveredPuzzle {
    int solvedFlag = 0;
    int reward = 0;              // item registered on "a4"; 0 for none
    bool a2Releases = false;     // the "a2" script releases input
    bool a3SetsFlag = false;     // the "a3" script sets the solved flag
    bool subView = false;        // a dial: the opened puzzle is a sub-view of the zoom view
    int a3AlsoSets = 0;          // a further flag set on "a3" (spot 12: flag 20)
    std::function<void(const ClipRef&)> setUp;
  };

  // Finds spot n in the current scene's container, keeps it in Z_CLIP and attaches its
  // in-place script and its open script, which hands the fresh zoom content clip to `content`.
  void attachSpot(int n, std::function<void(Clip&)> inPlace, std::function<void(Clip&)> content);
  // The in-place script of most spots: mN_2 on "a2" once flag F is set (its picture of the
  // reward hidden once taken), on "a1" before.
  void inPlaceLook(Clip& spot, int flag, int reward);
  void standardSpot(int n, int flag, int reward, std::function<void(Clip&)> content);

  // Zoom content scripts by kind of spot.
  void useSpot(Clip& content, int flag, int reward);  // reward 0: a clue spot
  void animationSpot(Clip& content, int flag);
  void coveredPuzzleSpot(Clip& content, int spot, const CoveredPuzzle& p);
  void orderSpotWithoutCover(Clip& content);  // spot 13
  void itemTwelveSpot(Clip& content, int flag, int usedUpFlag);  // spots 22 and 26
  void exitDoorSpot(Clip& content);  // spot 24

  // The level clip's child of that name.
  ClipRef container(int k) const { return sceneContainer(k); }
};

}  // namespace morvane
