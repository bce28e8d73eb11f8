// The tables of level 2 at their initial values (data only).
#pragma once

#include "engine/level_tables.h"

namespace morvane {

// The constant definition of level 2: counts, arrows, use rules, completion conditions,
// inspection tables and store name.
const LevelDefinition& level2Definition();

}  // namespace morvane
