/*
 * Answers frame and label questions about a symbol and works out the box a shape covers, all from
 * plain data.
 */
#include "platform/art.h"

#include <algorithm>

namespace morvane {

bool Symbol::stopsAt(int frame) const {
  return std::find(stops.begin(), stops.end(), frame) != stops.end();
}

std::string Symbol::labelAt(int frame) const {
  // the latest labelled frame at or before the playhead wins
  std::string found;
  // Starting at 0 lets a label on frame 1 count; with labels on 1 and 10, frame 7 gives the first.
  int best = 0;
  for (const auto& [label, at] : labels) {
    if (at <= frame && at > best) {
      best = at;
      found = label;
    }
  }
  return found;
}

int Symbol::frameOf(const std::string& label) const {
  for (const auto& [name, at] : labels)
    if (name == label) return at;
  return 0;
}

Rect shapeBounds(const Shape& s) {
  if (s.kind != ShapeKind::Polygon && s.kind != ShapeKind::Line) return {s.x, s.y, s.w, s.h};
  if (s.points.empty()) return {};
  double l = s.points[0].first, t = s.points[0].second, r = l, b = t;
  for (const auto& [px, py] : s.points) {
    l = std::min(l, px);
    t = std::min(t, py);
    r = std::max(r, px);
    b = std::max(b, py);
  }
  // Half the stroke lies on each side of the line, so a width of 4 adds 2 all round.
  const double pad = s.kind == ShapeKind::Line ? s.lineWidth / 2 : 0;
  return {l - pad, t - pad, r - l + 2 * pad, b - t + 2 * pad};
}

}  // namespace morvane
