// Level 2: its controller on the shared level engine, with level 2's tables and its content
// scripts: four scenes in a row, 27 zoom spots, four inspection windows and ten puzzles. No
// script of this level plays a sound.
//
//   level2_scenes.cpp      scene entry scripts and the zoom-spot attachers
//   level2_spots.cpp       the zoom spots' scripts, by kind of spot
//   level2_inspection.cpp  the four inspection-window scripts
//   level2_puzzles.cpp     the puzzles' set-ups and the driver's view of their state
#pragma once

#include <array>
#include <functional>

#include "levels/level2/level2_tables.h"
#include "levels/puzzles/puzzle_level.h"

namespace morvane {

class Level2 : public PuzzleLevel {
 public:
  // Builds the controller on the level clip `MainGameMc2`; the play page follows.
  Level2(const ClipRef& levelClip, LevelHost& host);

  // --- scenes
  void sceneEntry(int k) override;
  void CLIP_1_FUN();
  void CLIP_2_FUN();
  void CLIP_3_FUN();
  void CLIP_4_FUN();
  // Attach the zoom-spot scripts of scenes "a1" (spots 1 to 8), "a2" (9 to 15), "a3" (16 to 21)
  // and "a4" (22 to 27).
  void ZOOM_SHOTS_FUN_1();
  void ZOOM_SHOTS_FUN_2();
  void ZOOM_SHOTS_FUN_3();
  void ZOOM_SHOTS_FUN_4();

  // --- zoom spots: each attaches its in-place script to "a1" and its open script to "a2"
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

  // --- inspection windows
  void IN_WIN_PAN_FUN() override;
  void IN_WIN_1_FUN();
  void IN_WIN_2_FUN();
  void IN_WIN_3_FUN();
  void IN_WIN_4_FUN();

  // --- puzzle set-ups, on the puzzle's zoom content clip
  void StartFun1(const ClipRef& content);          // order, spot 13
  void Z_27_CLIP_MoveFun1(const ClipRef& content);  // swap, spot 27
  void Z19_SetUp(const ClipRef& content);           // link, spot 19

  std::optional<nlohmann::json> field(std::string_view name) const override;

  // The spot clips, `Z_1_CLIP` to `Z_27_CLIP` by number, set each time their scripts are attached.
  std::array<ClipRef, 28> Z_CLIP{};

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

 protected:
  void ZOOM_SHOTS(int k) override;

 private:
  // What a covered puzzle spot does around its puzzle.
  struct CoveredPuzzle {
    int solvedFlag = 0;
    int reward = 0;           // item registered on "a4"
    bool a3SetsFlag = false;  // the "a3" script sets the solved flag
    bool subView = false;     // a dial: the opened puzzle is a sub-view (a2 keeps the lock)
    std::function<void(const ClipRef&)> setUp;
  };

  // Finds spot n in its scene's container, keeps it in Z_CLIP and attaches its in-place script
  // and its open script, which hands the fresh zoom content clip to `content`.
  void attachSpot(int n, std::function<void(Clip&)> inPlace, std::function<void(Clip&)> content);
  // The in-place script of most spots: mN_2 on "a2" once flag F is set (its picture of the
  // reward hidden once taken), on "a1" before.
  void inPlaceLook(Clip& spot, int flag, int reward);
  void standardSpot(int n, int flag, int reward, std::function<void(Clip&)> content);

  // Zoom content scripts by kind of spot.
  void useSpot(Clip& content, int flag, int reward);  // reward 0: a clue spot
  void replayingClueSpot(Clip& content);              // spot 1
  void coveredPuzzleSpot(Clip& content, int spot, const CoveredPuzzle& p);
  void dialSpot(int n, int solvedFlag, int reward, DialPuzzle& dials);
  void linkSpot(Clip& content);                       // spot 19
  void exitDoorSpot(Clip& content);                   // spot 4
  void autoCloseSpot(Clip& content);                  // spot 21
  // 120 ms after "a3" of spots 4 and 21: raises the flag and closes that spot's zoom view, if
  // it is still the one open.
  void closeLater(Clip& content, int spot, int flag);
};

}  // namespace morvane
