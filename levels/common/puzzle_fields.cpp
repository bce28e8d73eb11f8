/*
 * Answers a driver's question about a puzzle by name: the asked name is compared with the caller's
 * prefix joined to each known suffix, and the first match is read from the live puzzle state and
 * returned as JSON. The functions keep no state of their own. A name that fits no suffix gives an
 * empty optional, which differs from a field whose value happens to be 0 or "".
 */
#include "levels/common/puzzle_fields.h"

#include <string>

namespace morvane {

namespace {

// name is prefix + suffix.
bool named(std::string_view name, std::string_view prefix, std::string_view suffix) {
  // The size test comes first, so a name shorter than the prefix is refused before substr could
  // throw.
  return name.size() == prefix.size() + suffix.size() && name.substr(0, prefix.size()) == prefix &&
         name.substr(prefix.size()) == suffix;
}

}  // namespace

nlohmann::json clipNameField(const ClipRef& clip) { return nlohmann::json(clip ? clip->name() : ""); }

std::optional<nlohmann::json> sequenceField(std::string_view name, std::string_view prefix, const SequenceTry& state,
                                            const ClipRef& lastPressed) {
  if (named(name, prefix, "CLICK_COUNT")) return nlohmann::json(state.clickCount);
  if (named(name, prefix, "ORDER_COUNT")) return nlohmann::json(state.orderCount);
  if (named(name, prefix, "ORDER_CLIP")) return clipNameField(lastPressed);
  return std::nullopt;
}

std::optional<nlohmann::json> swapField(std::string_view name, std::string_view prefix, const SwapPuzzle& puzzle) {
  const SwapSelection& sel = puzzle.selection();
  if (named(name, prefix, "temp")) return nlohmann::json(sel.temp);
  if (named(name, prefix, "clip")) return nlohmann::json(sel.clip);
  if (named(name, prefix, "secondclip")) return nlohmann::json(sel.secondclip);
  if (named(name, prefix, "GlowCount")) return nlohmann::json(sel.GlowCount);
  if (named(name, prefix, "correctCount")) return nlohmann::json(puzzle.correctCount());
  return std::nullopt;
}

}  // namespace morvane
