// The driver's view of a puzzle's state, under the names the level gives it: the counters and
// last press of an order or blind order puzzle (prefix + "CLICK_COUNT", "ORDER_COUNT",
// "ORDER_CLIP"), and the selection of a swap puzzle (prefix + "temp", "clip", "secondclip",
// "GlowCount", "correctCount"). Nothing for another name.
#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "levels/puzzles/order_puzzle.h"
#include "levels/puzzles/swap_puzzle.h"

namespace morvane {

std::optional<nlohmann::json> sequenceField(std::string_view name, std::string_view prefix, const SequenceTry& state,
                                            const ClipRef& lastPressed);
std::optional<nlohmann::json> swapField(std::string_view name, std::string_view prefix, const SwapPuzzle& puzzle);

// The instance name of a clip for the driver, "" for none.
nlohmann::json clipNameField(const ClipRef& clip);

}  // namespace morvane
