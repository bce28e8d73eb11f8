// Level 3's construction, scene entry scripts and the attachers of each scene's zoom-spot scripts.
#include "levels/level3/level3.h"

namespace morvane {

Level3::Level3(const ClipRef& levelClip, LevelHost& host)
    : PuzzleLevel(levelClip, level3Definition(), host),
      Z8_DIAL(*this, level3Puzzles().Z8),
      Z10_DIAL(*this, level3Puzzles().Z10),
      Z13_DIAL(*this, level3Puzzles().Z13),
      Z14_DIAL(*this, level3Puzzles().Z14),
      Z18_DIAL(*this, level3Puzzles().Z18),
      Z22_DIAL(*this, level3Puzzles().Z22),
      Z24_DIAL(*this, level3Puzzles().Z24),
      Z_9_CLIP_GRID(*this, level3Puzzles().Z_9_CLIP),
      Z_3_CLIP_STAGE(*this, level3Puzzles().Z_3_CLIP_STAGE),
      Z_3_CLIP_SWAP(*this, level3Puzzles().Z_3_CLIP),
      Z_7_CLIP_SWAP(*this, level3Puzzles().Z_7_CLIP),
      Z_2_CLIP_MATCH(*this, level3Puzzles().Z_2_CLIP),
      Z20_ORDER(*this, level3Puzzles().Z20) {}

// Every scene follows the engine's entry pattern with its container and range from the level's
// table (scene "a1": spots 1 to 8, "a2": 9 to 17, "a3": 18 to 24); its zoom scripts come in
// through ZOOM_SHOTS.
void Level3::sceneEntry(int k) {
  switch (k) {
    case 1: CLIP_1_FUN(); break;
    case 2: CLIP_2_FUN(); break;
    case 3: CLIP_3_FUN(); break;
    default: break;
  }
}

void Level3::CLIP_1_FUN() { LevelEngine::sceneEntry(1); }
void Level3::CLIP_2_FUN() { LevelEngine::sceneEntry(2); }
void Level3::CLIP_3_FUN() { LevelEngine::sceneEntry(3); }

void Level3::ZOOM_SHOTS(int k) {
  switch (k) {
    case 1: ZOOM_SHOTS_FUN_1(); break;
    case 2: ZOOM_SHOTS_FUN_2(); break;
    case 3: ZOOM_SHOTS_FUN_3(); break;
    default: break;
  }
}

void Level3::ZOOM_SHOTS_FUN_1() {
  Z_1_FUN();
  Z_2_FUN();
  Z_3_FUN();
  Z_4_FUN();
  Z_5_FUN();
  Z_6_FUN();
  Z_7_FUN();
  Z_8_FUN();
}

void Level3::ZOOM_SHOTS_FUN_2() {
  Z_9_FUN();
  Z_10_FUN();
  Z_11_FUN();
  Z_12_FUN();
  Z_13_FUN();
  Z_14_FUN();
  Z_15_FUN();
  Z_16_FUN();
  Z_17_FUN();
}

void Level3::ZOOM_SHOTS_FUN_3() {
  Z_18_FUN();
  Z_19_FUN();
  Z_20_FUN();
  Z_21_FUN();
  Z_22_FUN();
  Z_23_FUN();
  Z_24_FUN();
}

void Level3::IN_WIN_PAN_FUN() { Z_IN_WIN_CLIP = levelChild("IN_WIN_PAN"); }

}  // namespace morvane
