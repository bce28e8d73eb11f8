// Level 3: its controller on the shared level engine, with level 3's tables. Its content
// scripts (scenes, zoom spots, inspection windows, puzzles) live beside this file.
#pragma once

#include "engine/level_engine.h"
#include "levels/level3/level3_tables.h"

namespace morvane {

class Level3 : public LevelEngine {
 public:
  // Builds the controller on the level clip `MainGameMc3`; the play page follows.
  Level3(const ClipRef& levelClip, LevelHost& host) : LevelEngine(levelClip, level3Definition(), host) {}
};

}  // namespace morvane
