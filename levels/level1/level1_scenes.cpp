// Level 1's scene entry scripts and the attachers of each scene's zoom-spot scripts.
#include "levels/level1/level1.h"

namespace morvane {

Level1::Level1(const ClipRef& levelClip, LevelHost& host)
    : PuzzleLevel(levelClip, level1Definition(), host),
      Z_1_CLIP_ORDER(*this, level1Puzzles().Z_1_CLIP),
      Z_11_CLIP_ORDER(*this, level1Puzzles().Z_11_CLIP),
      Z_13_CLIP_ORDER(*this, level1Puzzles().Z_13_CLIP),
      Z_19_CLIP_ORDER(*this, level1Puzzles().Z_19_CLIP),
      Z12_ORDER(*this, level1Puzzles().Z12),
      Z16_ORDER(*this, level1Puzzles().Z16),
      Z20_ORDER(*this, level1Puzzles().Z20),
      Z3_DIAL(*this, level1Puzzles().Z3),
      Z9_DIAL(*this, level1Puzzles().Z9),
      Z14_DIAL(*this, level1Puzzles().Z14),
      Z21_DIAL(*this, level1Puzzles().Z21),
      Z_7_CLIP_SWAP(*this, level1Puzzles().Z_7_CLIP),
      Z_18_CLIP_SWAP(*this, level1Puzzles().Z_18_CLIP),
      Z_28_CLIP_GRID(*this, level1Puzzles().Z_28_CLIP) {}

// Every scene follows the engine's entry pattern with its container, range and open pickups
// from the level's table (scene "a1": spots 1 to 9 and item 4; "a2": 11 to 19; "a3": 20 to 29);
// its zoom scripts come in through ZOOM_SHOTS.
void Level1::sceneEntry(int k) {
  switch (k) {
    case 1: CLIP_1_FUN(); break;
    case 2: CLIP_2_FUN(); break;
    case 3: CLIP_3_FUN(); break;
    default: break;
  }
}

void Level1::CLIP_1_FUN() { LevelEngine::sceneEntry(1); }
void Level1::CLIP_2_FUN() { LevelEngine::sceneEntry(2); }
void Level1::CLIP_3_FUN() { LevelEngine::sceneEntry(3); }

void Level1::ZOOM_SHOTS(int k) {
  switch (k) {
    case 1: ZOOM_SHOTS_FUN_1(); break;
    case 2: ZOOM_SHOTS_FUN_2(); break;
    case 3: ZOOM_SHOTS_FUN_3(); break;
    default: break;
  }
}

void Level1::ZOOM_SHOTS_FUN_1() {
  Z_1_FUN();
  Z_2_FUN();
  Z_3_FUN();
  Z_4_FUN();
  Z_5_FUN();
  Z_6_FUN();
  Z_7_FUN();
  Z_8_FUN();
  Z_9_FUN();
  Z_10_FUN();
}

void Level1::ZOOM_SHOTS_FUN_2() {
  Z_11_FUN();
  Z_12_FUN();
  Z_13_FUN();
  Z_14_FUN();
  Z_15_FUN();
  Z_16_FUN();
  Z_17_FUN();
  Z_18_FUN();
  Z_19_FUN();
}

void Level1::ZOOM_SHOTS_FUN_3() {
  Z_20_FUN();
  Z_21_FUN();
  Z_22_FUN();
  Z_23_FUN();
  Z_24_FUN();
  Z_25_FUN();
  Z_26_FUN();
  Z_27_FUN();
  Z_28_FUN();
  Z_29_FUN();
}

}  // namespace morvane
