// Level 1: its controller on the shared level engine, with level 1's tables. Its content
// scripts (scenes, zoom spots, inspection windows, puzzles) live beside this file.
#pragma once

#include "engine/level_engine.h"
#include "levels/level1/level1_tables.h"

namespace morvane {

class Level1 : public LevelEngine {
 public:
  // Builds the controller on the level clip `MainGameMc1`; the play page follows.
  Level1(const ClipRef& levelClip, LevelHost& host) : LevelEngine(levelClip, level1Definition(), host) {}
};

}  // namespace morvane
