/*
 * Answers questions about a symbol's frames, turns SVG path data into absolute drawing steps and
 * works out the box a shape covers. parsePathData runs a PathReader over the text: its loop takes
 * a command, reads the numbers, moves the current point and appends steps, with arcs going through
 * arcToCurves and quadratic curves raised to cubics. What comes out holds just moves, lines, cubic
 * curves and closes, which is what pathBounds walks when shapeBounds meets a path. shapeBounds
 * calls itself for the shapes of a group. Nothing here keeps state between calls.
 */
#include "platform/art.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>
#include <cmath>
#include <cstring>

namespace morvane {

bool Symbol::stopsAt(int frame) const {
  return std::find(stops.begin(), stops.end(), frame) != stops.end();
}

std::string Symbol::labelAt(int frame) const {
  // the latest labelled frame at or before the playhead wins
  std::string found;
  // Frames count from 1, so 0 lies below every label the loader accepts, and an empty result means
  // that no label has been reached. With labels at 1 and 5, frame 4 gives the first and frame 5
  // the second.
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
  // 0 can mean "absent" because the loader accepts labels from frame 1 upwards.
  return 0;
}

namespace {

// The reader of SVG path data: numbers and flags with spaces or commas between them.
class PathReader {
 public:
  // Keeps a view, so the text must outlive the reader.
  explicit PathReader(std::string_view d) : d_(d) {}
  void skip() {
    while (i_ < d_.size() && (d_[i_] == ' ' || d_[i_] == ',' || d_[i_] == '\t' || d_[i_] == '\n' ||
                              d_[i_] == '\r' || d_[i_] == '\f'))
      ++i_;
  }
  bool atEnd() {
    skip();
    return i_ >= d_.size();
  }
  // A command letter next (after separators)?
  bool atCommand() {
    skip();
    // 'e' and 'E' are letters but belong to exponents, so they do not count as commands.
    return i_ < d_.size() && std::isalpha(static_cast<unsigned char>(d_[i_])) && d_[i_] != 'e' && d_[i_] != 'E';
  }
  // peek and command do not test for the end of the text: call them after atCommand has answered
  // true.
  char peek() const { return d_[i_]; }
  char command() { return d_[i_++]; }
  // A number starts here (sign, digit or point)?
  bool atNumber() {
    skip();
    if (i_ >= d_.size()) return false;
    const char c = d_[i_];
    return c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9');
  }
  // Measures the number first, then converts just that stretch. The scan stops where a second
  // number can begin without a separator: "10-5" gives 10 then -5, and "1.5.5" gives 1.5 then .5.
  // On a fault i_ still stands at the number's start, which is the place failAt reports.
  bool number(double& out, std::string& fault) {
    skip();
    std::size_t at = i_;
    if (at < d_.size() && d_[at] == '+') ++at;  // from_chars takes no plus sign
    std::size_t end = at;
    if (end < d_.size() && d_[end] == '-') ++end;
    bool digits = false;
    while (end < d_.size() && std::isdigit(static_cast<unsigned char>(d_[end]))) ++end, digits = true;
    if (end < d_.size() && d_[end] == '.') {
      ++end;
      while (end < d_.size() && std::isdigit(static_cast<unsigned char>(d_[end]))) ++end, digits = true;
    }
    // An exponent is taken when at least one digit follows it; otherwise the 'e' is left for the
    // next read, which refuses it.
    if (digits && end < d_.size() && (d_[end] == 'e' || d_[end] == 'E')) {
      std::size_t e = end + 1;
      if (e < d_.size() && (d_[e] == '+' || d_[e] == '-')) ++e;
      if (e < d_.size() && std::isdigit(static_cast<unsigned char>(d_[e]))) {
        while (e < d_.size() && std::isdigit(static_cast<unsigned char>(d_[e]))) ++e;
        end = e;
      }
    }
    if (!digits) return failAt("expected a number", fault);
    // "+-1" or "--1" would pass the scan above only through from_chars' own sign: refuse it.
    if (at < d_.size() && d_[at] == '-' && at > i_) return failAt("expected a number", fault);
    const auto [ptr, ec] = std::from_chars(d_.data() + at, d_.data() + end, out);
    if (ec != std::errc() || !std::isfinite(out)) return failAt("number out of range", fault);
    (void)ptr;
    i_ = end;
    return true;
  }
  // An arc's flag: one '0' or '1', which may run into what follows ("a1 1 0 11 5 5").
  bool flag(bool& out, std::string& fault) {
    skip();
    if (i_ >= d_.size() || (d_[i_] != '0' && d_[i_] != '1')) return failAt("expected a flag (0 or 1)", fault);
    out = d_[i_++] == '1';
    return true;
  }
  bool failAt(const char* what, std::string& fault) const {
    // The position is counted from 1. The result is false so that callers can fail in their return
    // statement.
    fault = std::string(what) + (i_ >= d_.size() ? std::string(" at the end") : " at character " + std::to_string(i_ + 1));
    return false;
  }

 private:
  std::string_view d_;
  std::size_t i_ = 0;
};

// An elliptical arc from (x0, y0) to (x, y) as cubic curves of at most a quarter turn each, by
// the usual endpoint-to-centre conversion.
void arcToCurves(double x0, double y0, double rx, double ry, double angleDeg, bool large, bool sweep, double x,
                 double y, std::vector<PathOp>& out) {
  // An arc that ends where it starts draws nothing, whatever its radii.
  if (x0 == x && y0 == y) return;
  rx = std::abs(rx), ry = std::abs(ry);
  if (rx == 0 || ry == 0) {
    out.push_back({PathOp::Kind::Line, 0, 0, 0, 0, x, y});
    return;
  }
  const double phi = angleDeg * M_PI / 180, cs = std::cos(phi), sn = std::sin(phi);
  const double dx = (x0 - x) / 2, dy = (y0 - y) / 2;
  const double x1p = cs * dx + sn * dy, y1p = -sn * dx + cs * dy;
  const double lambda = (x1p * x1p) / (rx * rx) + (y1p * y1p) / (ry * ry);
  // Radii too small to span the two ends grow together until they just reach. Ends 10 apart with
  // both radii 2 give lambda 25 / 4 = 6.25, so both grow by 2.5 to 5.
  if (lambda > 1) rx *= std::sqrt(lambda), ry *= std::sqrt(lambda);
  const double num = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
  const double den = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
  // After that enlargement rounding can leave a tiny negative number here; max keeps it from going
  // under the root.
  double k = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0;
  // Two centres fit the same ends and radii; the sign of k picks the one that suits the two flags.
  if (large == sweep) k = -k;
  const double cxp = k * rx * y1p / ry, cyp = -k * ry * x1p / rx;
  const double cx = cs * cxp - sn * cyp + (x0 + x) / 2, cy = sn * cxp + cs * cyp + (y0 + y) / 2;
  const auto angle = [](double ux, double uy, double vx, double vy) {
    return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
  };
  const double t1 = angle(1, 0, (x1p - cxp) / rx, (y1p - cyp) / ry);
  double dt = angle((x1p - cxp) / rx, (y1p - cyp) / ry, (-x1p - cxp) / rx, (-y1p - cyp) / ry);
  // angle gives a turn between -pi and pi, which may run the wrong way for the sweep flag. A turn
  // of -90 degrees with sweep set becomes 270 and is drawn as three curves.
  if (!sweep && dt > 0) dt -= 2 * M_PI;
  if (sweep && dt < 0) dt += 2 * M_PI;
  // The small subtraction stops rounding from adding a curve to an exact number of quarter turns.
  const int segments = std::max(1, static_cast<int>(std::ceil(std::abs(dt) / (M_PI / 2) - 1e-9)));
  // kappa scales the tangents so that the cubic follows the ellipse; for a quarter turn it is 4/3
  // * tan(22.5 degrees), about 0.552.
  const double step = dt / segments, kappa = 4.0 / 3.0 * std::tan(step / 4);
  const auto at = [&](double t, double& px, double& py, double& tx, double& ty) {
    const double ex = rx * std::cos(t), ey = ry * std::sin(t);
    px = cx + cs * ex - sn * ey, py = cy + sn * ex + cs * ey;
    const double dex = -rx * std::sin(t), dey = ry * std::cos(t);
    tx = cs * dex - sn * dey, ty = sn * dex + cs * dey;
  };
  double t = t1;
  for (int i = 0; i < segments; ++i) {
    double ax, ay, atx, aty, bx, by, btx, bty;
    at(t, ax, ay, atx, aty);
    at(t + step, bx, by, btx, bty);
    PathOp op{PathOp::Kind::Curve, ax + kappa * atx, ay + kappa * aty, bx - kappa * btx, by - kappa * bty, bx, by};
    if (i + 1 == segments) op.x = x, op.y = y;  // land exactly on the given end
    out.push_back(op);
    t += step;
  }
}

}  // namespace

bool parsePathData(std::string_view d, std::vector<PathOp>& out, std::string& fault) {
  PathReader in(d);
  // When the result is false, out may hold the steps read before the fault.
  out.clear();
  if (in.atEnd()) {
    fault = "is empty";
    return false;
  }
  if (!in.atCommand()) return in.failAt("must start with M or m", fault);
  double cx = 0, cy = 0, sx = 0, sy = 0;  // current point and start of the subpath
  double lastCx = 0, lastCy = 0;          // control point that S / T reflect
  char prev = 0;
  char cmd = 0;
  bool first = true;
  while (!in.atEnd()) {
    if (in.atCommand()) {
      if (first && in.peek() != 'M' && in.peek() != 'm') return in.failAt("must start with M or m", fault);
      if (!std::strchr("MmZzLlHhVvCcSsQqTtAa", in.peek()))
        return in.failAt((std::string("unknown command '") + in.peek() + "'").c_str(), fault);
      cmd = in.command();
    } else if (!in.atNumber() || cmd == 0 || cmd == 'Z' || cmd == 'z') {
      // Each turn of the loop must use up a letter or a number. Z takes no numbers, so a number
      // let through after it would be met again without end.
      return in.failAt(cmd == 'Z' || cmd == 'z' ? "expected a command" : "expected a command or a number", fault);
    }
    first = false;
    const bool rel = std::islower(static_cast<unsigned char>(cmd)) != 0;
    // A relative command adds the current point as it stood before the command to its pairs, so
    // the offset is fixed here.
    const double ox = rel ? cx : 0, oy = rel ? cy : 0;
    double v[7];
    const auto read = [&](int n) {
      for (int i = 0; i < n; ++i)
        if (!in.number(v[i], fault)) return false;
      return true;
    };
    switch (std::toupper(static_cast<unsigned char>(cmd))) {
      case 'M':
        if (!read(2)) return false;
        // Also sets the subpath's start, to which Z returns. "m 10 10 5 0" gives a move to (10,
        // 10), then a relative line to (15, 10).
        cx = sx = ox + v[0], cy = sy = oy + v[1];
        out.push_back({PathOp::Kind::Move, 0, 0, 0, 0, cx, cy});
        cmd = rel ? 'l' : 'L';  // further pairs are lines
        break;
      case 'Z':
        out.push_back({PathOp::Kind::Close, 0, 0, 0, 0, sx, sy});
        cx = sx, cy = sy;
        break;
      case 'L':
        if (!read(2)) return false;
        cx = ox + v[0], cy = oy + v[1];
        out.push_back({PathOp::Kind::Line, 0, 0, 0, 0, cx, cy});
        break;
      case 'H':
        if (!read(1)) return false;
        cx = ox + v[0];
        out.push_back({PathOp::Kind::Line, 0, 0, 0, 0, cx, cy});
        break;
      case 'V':
        if (!read(1)) return false;
        cy = oy + v[0];
        out.push_back({PathOp::Kind::Line, 0, 0, 0, 0, cx, cy});
        break;
      case 'C':
      case 'S': {
        const bool smooth = std::toupper(static_cast<unsigned char>(cmd)) == 'S';
        if (!read(smooth ? 4 : 6)) return false;
        double c1x, c1y;
        const double* rest = v;
        if (smooth) {
          // The last control is reflected through the current point after another cubic; otherwise
          // the new control sits on the current point. At (10, 10) with last control (8, 6) it
          // becomes (12, 14).
          const bool after = prev == 'C' || prev == 'S';
          c1x = after ? 2 * cx - lastCx : cx, c1y = after ? 2 * cy - lastCy : cy;
        } else {
          c1x = ox + v[0], c1y = oy + v[1];
          rest = v + 2;
        }
        lastCx = ox + rest[0], lastCy = oy + rest[1];
        cx = ox + rest[2], cy = oy + rest[3];
        out.push_back({PathOp::Kind::Curve, c1x, c1y, lastCx, lastCy, cx, cy});
        break;
      }
      case 'Q':
      case 'T': {
        const bool smooth = std::toupper(static_cast<unsigned char>(cmd)) == 'T';
        if (!read(smooth ? 2 : 4)) return false;
        double qx, qy;
        const double* end = v;
        if (smooth) {
          const bool after = prev == 'Q' || prev == 'T';
          qx = after ? 2 * cx - lastCx : cx, qy = after ? 2 * cy - lastCy : cy;
        } else {
          qx = ox + v[0], qy = oy + v[1];
          end = v + 2;
        }
        const double ex = ox + end[0], ey = oy + end[1];
        // A quadratic curve is the cubic with controls two thirds of the way to its one control.
        out.push_back({PathOp::Kind::Curve, cx + 2.0 / 3 * (qx - cx), cy + 2.0 / 3 * (qy - cy),
                       ex + 2.0 / 3 * (qx - ex), ey + 2.0 / 3 * (qy - ey), ex, ey});
        // T reflects the quadratic's own control, so that is what is kept, not the two cubic
        // controls just written.
        lastCx = qx, lastCy = qy;
        cx = ex, cy = ey;
        break;
      }
      case 'A': {
        bool large = false, sweep = false;
        if (!read(3) || !in.flag(large, fault) || !in.flag(sweep, fault) || !in.number(v[3], fault) ||
            !in.number(v[4], fault))
          return false;
        const double ex = ox + v[3], ey = oy + v[4];
        arcToCurves(cx, cy, v[0], v[1], v[2], large, sweep, ex, ey, out);
        cx = ex, cy = ey;
        break;
      }
      default:
        return in.failAt((std::string("unknown command '") + cmd + "'").c_str(), fault);
    }
    prev = static_cast<char>(std::toupper(static_cast<unsigned char>(cmd)));
  }
  return true;
}

namespace {

// Extents of a path: its ends, and each curve sampled finely enough for drawing-sized boxes.
Rect pathBounds(const std::vector<PathOp>& ops) {
  bool any = false;
  double l = 0, t = 0, r = 0, b = 0, px = 0, py = 0;
  const auto add = [&](double x, double y) {
    if (!any) l = r = x, t = b = y, any = true;
    l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
  };
  for (const PathOp& op : ops) {
    switch (op.kind) {
      case PathOp::Kind::Move:
      case PathOp::Kind::Line:
        add(op.x, op.y);
        break;
      case PathOp::Kind::Curve:
        // Adds sixteen points at equal steps of u; the last, at u = 1, is the curve's end.
        for (int i = 1; i <= 16; ++i) {
          const double u = i / 16.0, v = 1 - u;
          add(v * v * v * px + 3 * v * v * u * op.x1 + 3 * v * u * u * op.x2 + u * u * u * op.x,
              v * v * v * py + 3 * v * v * u * op.y1 + 3 * v * u * u * op.y2 + u * u * u * op.y);
        }
        break;
      case PathOp::Kind::Close:
        continue;  // the current point is already the subpath's start (the loader set it)
    }
    px = op.x, py = op.y;
  }
  return any ? Rect{l, t, r - l, b - t} : Rect{};
}

}  // namespace

Rect shapeBounds(const Shape& s) {
  if (s.kind == ShapeKind::Path) return pathBounds(s.path);
  if (s.kind == ShapeKind::Group) {
    Rect box;
    for (const Shape& inner : s.shapes) box = box.united(shapeBounds(inner));
    // A clip can shrink the box but not widen it: the result is where the two boxes overlap, and
    // boxes that merely touch give an empty one.
    if (s.clipShape.empty() || box.empty()) return box;
    const Rect c = shapeBounds(s.clipShape.front());
    const double l = std::max(box.x, c.x), t = std::max(box.y, c.y);
    const double r = std::min(box.x + box.w, c.x + c.w), b = std::min(box.y + box.h, c.y + c.h);
    return r > l && b > t ? Rect{l, t, r - l, b - t} : Rect{};
  }
  if (s.kind != ShapeKind::Polygon && s.kind != ShapeKind::Line) return {s.x, s.y, s.w, s.h};
  if (s.points.empty()) return {};
  double l = s.points[0].first, t = s.points[0].second, r = l, b = t;
  for (const auto& [px, py] : s.points) {
    l = std::min(l, px);
    t = std::min(t, py);
    r = std::max(r, px);
    b = std::max(b, py);
  }
  // Half the stroke lies on either side of the line. From (0, 0) to (10, 0) at width 4 the box is
  // x -2, y -2, w 14, h 4.
  const double pad = s.kind == ShapeKind::Line ? s.lineWidth / 2 : 0;
  return {l - pad, t - pad, r - l + 2 * pad, b - t + 2 * pad};
}

}  // namespace morvane
