// Small notices the game shows for a few seconds without stopping play: a clip of the notices'
// art in the overlay layer, low in the scene, taking no input (every tap goes through), gone by
// itself. Showing one again while it is up puts it up afresh.
#pragma once

#include <string>

#include "platform/stage.h"

namespace morvane {

// How long a notice stays up.
inline constexpr std::int64_t kNoticeMs = 3000;

// Shows the notice clip `symbol` under the overlay name `name`, centred across the first `across`
// pixels of the stage (a level's scene, clear of its bar; or the whole stage); `text`, when given,
// is written into its text field. Does nothing when the art has no such clip (the caller's log
// line is all).
void showNotice(Stage& stage, const std::string& symbol, const std::string& name, double across,
                const std::string& text = {});

}  // namespace morvane
