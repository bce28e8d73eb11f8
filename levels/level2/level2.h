// Level 2: its controller on the shared level engine, with level 2's tables. Its content
// scripts (scenes, zoom spots, inspection windows, puzzles) live beside this file.
#pragma once

#include "engine/level_engine.h"
#include "levels/level2/level2_tables.h"

namespace morvane {

class Level2 : public LevelEngine {
 public:
  // Builds the controller on the level clip `MainGameMc2`; the play page follows.
  Level2(const ClipRef& levelClip, LevelHost& host) : LevelEngine(levelClip, level2Definition(), host) {}
};

}  // namespace morvane
