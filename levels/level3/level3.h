// Level 3: its controller on the shared level engine, with level 3's tables and its content
// scripts: three scenes in a row, 24 zoom spots and thirteen puzzles, no inspection items. No
// script of this level plays a sound and no puzzle of it uses an item up.
//
//   level3_scenes.cpp   construction, scene entry scripts and the zoom-spot attachers
//   level3_spots.cpp    the zoom spots' scripts, by kind
//   level3_puzzles.cpp  the puzzles' set-ups and the driver's view of their state
#pragma once

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "levels/level3/level3_tables.h"
#include "levels/puzzles/puzzle_level.h"

namespace morvane {

class Level3 : public PuzzleLevel {
 public:
  // Builds the controller on the level clip `MainGameMc3`; the play page follows.
  Level3(const ClipRef& levelClip, LevelHost& host);

  // --- scenes
  void sceneEntry(int k) override;
  void CLIP_1_FUN();
  void CLIP_2_FUN();
  void CLIP_3_FUN();
  // Attach the zoom-spot scripts of scenes "a1" (spots 1 to 8), "a2" (9 to 17), "a3" (18 to 24).
  void ZOOM_SHOTS_FUN_1();
  void ZOOM_SHOTS_FUN_2();
  void ZOOM_SHOTS_FUN_3();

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

  // The inspection window stays on "empty": only its label map is taken.
  void IN_WIN_PAN_FUN() override;

  std::optional<nlohmann::json> field(std::string_view name) const override;

  // The spot clips, `Z_1_CLIP` to `Z_24_CLIP` by number, set each time their scripts are attached.
  std::array<ClipRef, 25> Z_CLIP{};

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

 protected:
  void ZOOM_SHOTS(int k) override;

 private:
  // An in-place state: the in-place clip's label once the flag is 1.
  using InPlaceState = std::pair<int, const char*>;

  // Finds spot n in its scene's container, keeps it in Z_CLIP and attaches its in-place script
  // and its open script, which hands the fresh zoom content clip to `content`.
  void attachSpot(int n, std::function<void(Clip&)> inPlace, std::function<void(Clip&)> content);
  // The in-place script of most spots: the spot at "a1", mN_2 on the label of the latest state
  // whose flag is 1 (states latest first), "a1" before any; the reward's picture hidden once taken.
  void inPlaceLook(Clip& spot, const std::vector<InPlaceState>& states, int reward);
  void standardSpot(int n, std::vector<InPlaceState> states, int reward, std::function<void(Clip&)> content);

  // Zoom content scripts by kind of spot.
  void useSpot(Clip& content, int flag, int reward);  // reward 0: a clue spot
  void openingClueSpot(Clip& content, int flag);
  void animationSpot(Clip& content);                   // spot 15
  void autoCloseSpot(Clip& content);                   // spot 17
  void dialSpot(Clip& content, int spot, int solvedFlag, int reward, DialPuzzle& dial);
  void oneDialSpot(Clip& content);                     // spot 10
  void matchSpot(Clip& content);                       // spot 2
  void swapSpot(Clip& content);                        // spot 7
  void blindOrderSpot(Clip& content);                  // spot 20
  void threeStageSpot(Clip& content);                  // spot 3
  void exitDoorSpot(Clip& content);                    // spot 9
  // Registers the reward of a zoom content clip at rest.
  void offerReward(Clip& content, int reward);
  // A click on `clickmc` of the content clip, once: `then` runs after it is made inert.
  void onCover(Clip& content, int spot, std::function<void()> then);
  // The close of a zoom view that a content clip asks for after its delay: only while that
  // content clip is still the open view (the player may have closed it and opened another).
  void closeIfStillOpen(const std::weak_ptr<Clip>& content);
};

}  // namespace morvane
