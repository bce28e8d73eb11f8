// Level 2's scene entry scripts and the attachers of each scene's zoom-spot scripts.
#include "levels/level2/level2.h"

namespace morvane {

Level2::Level2(const ClipRef& levelClip, LevelHost& host)
    : PuzzleLevel(levelClip, level2Definition(), host),
      Z3_DIAL(*this, level2Puzzles().Z3),
      Z6_DIAL(*this, level2Puzzles().Z6),
      Z7_DIAL(*this, level2Puzzles().Z7),
      Z9_DIAL(*this, level2Puzzles().Z9),
      Z10_DIAL(*this, level2Puzzles().Z10),
      Z15_DIAL(*this, level2Puzzles().Z15),
      Z16_DIAL(*this, level2Puzzles().Z16),
      Z_13_CLIP_ORDER(*this, level2Puzzles().Z_13_CLIP),
      Z_27_CLIP_SWAP(*this, level2Puzzles().Z_27_CLIP),
      Z19_LINK(*this, level2Puzzles().Z19) {}

// Every scene follows the engine's entry pattern with its container, range and open pickups
// from the level's table (scene "a1": spots 1 to 8; "a2": 9 to 15; "a3": 16 to 21 and item 1,
// registered on every entry, also with a zoom view open; "a4": 22 to 27); its zoom scripts
// come in through ZOOM_SHOTS.
void Level2::sceneEntry(int k) {
  switch (k) {
    case 1: CLIP_1_FUN(); break;
    case 2: CLIP_2_FUN(); break;
    case 3: CLIP_3_FUN(); break;
    case 4: CLIP_4_FUN(); break;
    default: break;
  }
}

void Level2::CLIP_1_FUN() { LevelEngine::sceneEntry(1); }
void Level2::CLIP_2_FUN() { LevelEngine::sceneEntry(2); }
void Level2::CLIP_3_FUN() { LevelEngine::sceneEntry(3); }
void Level2::CLIP_4_FUN() { LevelEngine::sceneEntry(4); }

void Level2::ZOOM_SHOTS(int k) {
  switch (k) {
    case 1: ZOOM_SHOTS_FUN_1(); break;
    case 2: ZOOM_SHOTS_FUN_2(); break;
    case 3: ZOOM_SHOTS_FUN_3(); break;
    case 4: ZOOM_SHOTS_FUN_4(); break;
    default: break;
  }
}

void Level2::ZOOM_SHOTS_FUN_1() {
  Z_1_FUN();
  Z_2_FUN();
  Z_3_FUN();
  Z_4_FUN();
  Z_5_FUN();
  Z_6_FUN();
  Z_7_FUN();
  Z_8_FUN();
}

void Level2::ZOOM_SHOTS_FUN_2() {
  Z_9_FUN();
  Z_10_FUN();
  Z_11_FUN();
  Z_12_FUN();
  Z_13_FUN();
  Z_14_FUN();
  Z_15_FUN();
}

void Level2::ZOOM_SHOTS_FUN_3() {
  Z_16_FUN();
  Z_17_FUN();
  Z_18_FUN();
  Z_19_FUN();
  Z_20_FUN();
  Z_21_FUN();
}

void Level2::ZOOM_SHOTS_FUN_4() {
  Z_22_FUN();
  Z_23_FUN();
  Z_24_FUN();
  Z_25_FUN();
  Z_26_FUN();
  Z_27_FUN();
}

}  // namespace morvane
