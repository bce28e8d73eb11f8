#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <compare>
#include <filesystem>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include <cairo-ft.h>
#if !defined(__EMSCRIPTEN__)
#include <fontconfig/fontconfig.h>
#endif
#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/data_folder.h"
#include "platform/render/static_cache.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVANE_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(MORVANE_ADDRESS_SANITIZER)
// Fontconfig, under Cairo's text, keeps a few blocks for the life of the process that no pointer
// reaches at exit. The leak checker of sanitizer builds would fail every run that drew text, so
// those blocks (and only fontconfig's) are left out of its report.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

namespace morvane {

// Measuring text (wrapping it and taking line widths) costs more than drawing it, and most
// texts stay the same from frame to frame: the measures are kept by everything they depend on.
class TextMeasures {
 public:
  struct Measured {
    std::vector<std::string> lines;
    std::vector<double> widths;  // advance of each line (0 for an empty line)
    cairo_font_extents_t font{};
  };
  // Of `content` in the font now set on `cr` (the shape's face and size).
  const Measured& measure(cairo_t* cr, const std::string& content, const Shape& s);

 private:
  struct Key {
    std::string content;
    double size, width;
    bool bold;
    FontFace font;
    double xx, yx, xy, yy;  // the device scale: hinted advances depend on it, not on position
    auto operator<=>(const Key&) const = default;
  };
  static constexpr std::size_t kMaxEntries = 512;  // texts that change each frame (a countdown)
  std::map<Key, Measured> cache_;
  Measured scratch_;  // for keys that cannot be ordered
};

namespace {

struct CairoDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
  void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
  void operator()(cairo_font_face_t* f) const { cairo_font_face_destroy(f); }
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using CairoPtr = std::unique_ptr<cairo_t, CairoDeleter>;
using PatternPtr = std::unique_ptr<cairo_pattern_t, CairoDeleter>;
using FontFacePtr = std::unique_ptr<cairo_font_face_t, CairoDeleter>;
using ImagePtr = std::unique_ptr<cairo_surface_t, CairoDeleter>;

constexpr const char* kFontFamily = "DejaVu Sans";

// A sans face straight from its file where Debian keeps it, drawn as the system's font settings
// draw that family by default (grey anti-aliasing, slight hinting, the default LCD filter,
// embedded bitmaps allowed): finding the family by name first reads the whole font
// configuration, a few milliseconds before the first frame, to come to the same file and the
// same settings. Null when the file is not there (or in the browser, whose fonts are its own);
// the family is then found by name.
FontFacePtr sansFromFile(bool bold) {
#if defined(__EMSCRIPTEN__)
  (void)bold;
  return nullptr;
#else
  const char* path = bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                          : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
  const std::unique_ptr<FcPattern, void (*)(FcPattern*)> pattern{FcPatternCreate(), FcPatternDestroy};
  if (!pattern) return nullptr;
  FcPattern* p = pattern.get();
  const bool made = FcPatternAddString(p, FC_FILE, reinterpret_cast<const FcChar8*>(path)) &&
                    FcPatternAddInteger(p, FC_INDEX, 0) && FcPatternAddBool(p, FC_ANTIALIAS, FcTrue) &&
                    FcPatternAddBool(p, FC_HINTING, FcTrue) && FcPatternAddInteger(p, FC_HINT_STYLE, FC_HINT_SLIGHT) &&
                    FcPatternAddBool(p, FC_AUTOHINT, FcFalse) && FcPatternAddBool(p, FC_EMBEDDED_BITMAP, FcTrue) &&
                    FcPatternAddInteger(p, FC_LCD_FILTER, FC_LCD_DEFAULT) &&
                    FcPatternAddBool(p, FC_VERTICAL_LAYOUT, FcFalse);
  if (!made) return nullptr;
  FontFacePtr face{cairo_ft_font_face_create_for_pattern(p)};  // it copies what it keeps
  if (cairo_font_face_status(face.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return face;
#endif
}

// The sans faces, made once for the whole program (one thread).
cairo_font_face_t* sansFace(bool bold) {
  const auto made = [](bool heavy) {
    FontFacePtr f = sansFromFile(heavy);
    if (!f)
      f.reset(cairo_toy_font_face_create(kFontFamily, CAIRO_FONT_SLANT_NORMAL,
                                         heavy ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL));
    return f;
  };
  static const FontFacePtr regular = made(false), heavy = made(true);
  return bold ? heavy.get() : regular.get();
}

struct Colour {
  double r = 0, g = 0, b = 0, a = 1;
};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#rgb", "#rrggbb" or "#rrggbbaa"; anything else draws nothing.
std::optional<Colour> parseHex(std::string_view s) {
  if (s.size() < 2 || s[0] != '#') return std::nullopt;
  s.remove_prefix(1);
  int d[8] = {};
  for (std::size_t i = 0; i < s.size() && i < 8; ++i) {
    d[i] = hexDigit(s[i]);
    if (d[i] < 0) return std::nullopt;
  }
  switch (s.size()) {
    case 3:
      return Colour{d[0] * 17 / 255.0, d[1] * 17 / 255.0, d[2] * 17 / 255.0, 1};
    case 6:
      return Colour{(d[0] * 16 + d[1]) / 255.0, (d[2] * 16 + d[3]) / 255.0, (d[4] * 16 + d[5]) / 255.0, 1};
    case 8:
      return Colour{(d[0] * 16 + d[1]) / 255.0, (d[2] * 16 + d[3]) / 255.0, (d[4] * 16 + d[5]) / 255.0,
                    (d[6] * 16 + d[7]) / 255.0};
    default:
      return std::nullopt;
  }
}

// "$name" is the instance's parameter; any other text is taken as it is.
std::string resolve(const Clip& clip, const std::string& value) {
  if (value.size() > 1 && value[0] == '$') return clip.param(value.substr(1));
  return value;
}

std::optional<Colour> colourOf(const Clip& clip, const std::string& value) {
  if (value.empty()) return std::nullopt;
  if (value[0] == '$') return parseHex(resolve(clip, value));
  return parseHex(value);
}

void setColour(cairo_t* cr, const Colour& c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alpha);
}

cairo_matrix_t toMatrix(const Transform& t) {
  cairo_matrix_t m;
  cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
  return m;
}

// A singular or broken matrix would put the cairo context into an error state and silence the
// rest of the frame; such a clip shows nothing anyway.
bool drawable(const Transform& t) {
  const double det = t.a * t.d - t.b * t.c;
  return std::isfinite(det) && std::abs(det) > 1e-12 && std::isfinite(t.tx) && std::isfinite(t.ty);
}

double glowRadius(const Glow& g) { return std::max(0.0, g.blur * g.strength / 2); }

// Limits what follows (and the size of any group pushed next) to a box in user space, grown by
// `grow` device pixels. Returns false when the box is off the image, so nothing needs drawing.
bool clipToBox(cairo_t* cr, const Rect& box, double grow) {
  double x[4] = {box.x, box.x + box.w, box.x, box.x + box.w};
  double y[4] = {box.y, box.y, box.y + box.h, box.y + box.h};
  for (int i = 0; i < 4; ++i) cairo_user_to_device(cr, &x[i], &y[i]);
  const double l = *std::min_element(x, x + 4) - grow, r = *std::max_element(x, x + 4) + grow;
  const double t = *std::min_element(y, y + 4) - grow, b = *std::max_element(y, y + 4) + grow;
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  cairo_identity_matrix(cr);
  cairo_rectangle(cr, std::floor(l), std::floor(t), std::ceil(r) - std::floor(l), std::ceil(b) - std::floor(t));
  cairo_set_matrix(cr, &m);
  cairo_clip(cr);
  double cl, ct, cr2, cb;
  cairo_clip_extents(cr, &cl, &ct, &cr2, &cb);
  return cr2 > cl && cb > ct;
}

// How many separate paint operations a shape makes (overlaps inside a clip matter for alpha).
int paintCount(const Shape& s) {
  const int shadow = s.shadow ? 1 : 0;
  switch (s.kind) {
    case ShapeKind::Line:
      return (s.hasStroke() ? 1 : 0) + shadow;
    case ShapeKind::Text:
    case ShapeKind::Image:
      return 1 + shadow;
    case ShapeKind::Group:
      return 2;  // its shapes may overlap: a faded clip needs its own layer
    default:
      return (s.hasFill() ? 1 : 0) + (s.hasStroke() ? 1 : 0) + shadow;
  }
}

// A faded clip that paints at most once can fade that one paint instead of using a group.
bool paintsOnce(const Clip& clip) {
  for (const ClipRef& c : clip.children())
    if (c->visible()) return false;
  int n = 0;
  for (const Shape& s : clip.symbol().shapes)
    if (s.frames.contains(clip.currentFrame(), clip.totalFrames())) n += paintCount(s);
  return n <= 1;
}

void roundRectPath(cairo_t* cr, const Shape& s) {
  const double r = std::clamp(s.radius, 0.0, std::min(s.w, s.h) / 2);
  if (r <= 0) {
    cairo_rectangle(cr, s.x, s.y, s.w, s.h);
    return;
  }
  const double l = s.x, t = s.y, rt = s.x + s.w, b = s.y + s.h;
  cairo_new_sub_path(cr);
  cairo_arc(cr, rt - r, t + r, r, -M_PI / 2, 0);
  cairo_arc(cr, rt - r, b - r, r, 0, M_PI / 2);
  cairo_arc(cr, l + r, b - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, l + r, t + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, const Shape& s) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  cairo_translate(cr, s.x + s.w / 2, s.y + s.h / 2);
  cairo_scale(cr, s.w / 2, s.h / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_set_matrix(cr, &m);  // the path keeps its shape; the stroke uses the clip's matrix
}

// Greedy wrap of one paragraph at spaces so that each line fits `width` where it can.
void wrapParagraph(cairo_t* cr, const std::string& para, double width, std::vector<std::string>& out) {
  cairo_text_extents_t ext;
  cairo_text_extents(cr, para.c_str(), &ext);
  if (width <= 0 || ext.x_advance <= width || para.find(' ') == std::string::npos) {
    out.push_back(para);
    return;
  }
  std::string line;
  std::size_t pos = 0;
  while (pos <= para.size()) {
    std::size_t end = para.find(' ', pos);
    if (end == std::string::npos) end = para.size();
    const std::string_view word(para.data() + pos, end - pos);
    if (line.empty()) {
      line.assign(word);
    } else {
      std::string candidate = line;
      candidate += ' ';
      candidate += word;
      cairo_text_extents(cr, candidate.c_str(), &ext);
      if (ext.x_advance <= width) {
        line = std::move(candidate);
      } else {
        out.push_back(std::move(line));
        line.assign(word);
      }
    }
    pos = end + 1;
  }
  out.push_back(std::move(line));
}

// Cairo refuses a string that is not valid UTF-8 and then stays in its error state, which would
// blank everything drawn after it in the frame. Texts come from the game and the art, so each
// broken sequence is shown as U+FFFD instead.
std::string validUtf8(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::size_t i = 0;
  while (i < in.size()) {
    const auto b = static_cast<unsigned char>(in[i]);
    std::size_t len = 0;
    char32_t cp = 0, min = 0;
    if (b < 0x80) len = 1, cp = b;
    else if ((b & 0xE0) == 0xC0) len = 2, cp = b & 0x1F, min = 0x80;
    else if ((b & 0xF0) == 0xE0) len = 3, cp = b & 0x0F, min = 0x800;
    else if ((b & 0xF8) == 0xF0) len = 4, cp = b & 0x07, min = 0x10000;
    bool ok = len > 0 && i + len <= in.size();
    for (std::size_t k = 1; ok && k < len; ++k) {
      const auto c = static_cast<unsigned char>(in[i + k]);
      ok = (c & 0xC0) == 0x80;
      cp = (cp << 6) | (c & 0x3F);
    }
    ok = ok && cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    if (ok) {
      out.append(in.substr(i, len));
      i += len;
    } else {
      out.append(kReplacement);
      ++i;  // resynchronise on the next byte
    }
  }
  return out;
}

// The text a shape shows on a clip: the clip's field, or the shape's own text with "$name"
// resolved; always valid UTF-8.
std::string textOf(const Clip& clip, const Shape& s) {
  return validUtf8(s.field ? clip.text() : resolve(clip, s.text));
}

// Where each line of a text shape goes: broken at newlines, wrapped to the box's width, the
// block centred on the box vertically and each line aligned in it. Sets the font on `cr`.
struct TextLine {
  std::string text;
  double x = 0, baseline = 0, width = 0;
};
struct TextLayout {
  std::vector<TextLine> lines;
  double ascent = 0, descent = 0;
};

TextLayout layoutText(cairo_t* cr, cairo_font_face_t* face, TextMeasures& measures, const std::string& content,
                      const Shape& s) {
  TextLayout layout;
  if (content.empty() || s.fontSize <= 0) return layout;
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, s.fontSize);
  const TextMeasures::Measured& m = measures.measure(cr, content, s);
  const cairo_font_extents_t& fe = m.font;
  layout.ascent = fe.ascent;
  layout.descent = fe.descent;
  const double block = static_cast<double>(m.lines.size() - 1) * fe.height + fe.ascent + fe.descent;
  double baseline = s.y + (s.h - block) / 2 + fe.ascent;
  for (std::size_t i = 0; i < m.lines.size(); ++i) {
    TextLine placed;
    placed.baseline = baseline;
    placed.x = s.x;
    if (!m.lines[i].empty()) {
      const double advance = m.widths[i];
      placed.width = advance;
      if (s.align == TextAlign::Center) placed.x = s.x + (s.w - advance) / 2;
      else if (s.align == TextAlign::Right) placed.x = s.x + s.w - advance;
    }
    placed.text = m.lines[i];
    layout.lines.push_back(std::move(placed));
    baseline += fe.height;
  }
  return layout;
}


// Every outline kind's path: rectangles, rounded ones, ellipses, polygons, lines and paths.
void outlinePath(cairo_t* cr, const Shape& s) {
  switch (s.kind) {
    case ShapeKind::Rect:
      cairo_rectangle(cr, s.x, s.y, s.w, s.h);
      break;
    case ShapeKind::RoundRect:
      roundRectPath(cr, s);
      break;
    case ShapeKind::Ellipse:
      if (s.w > 0 && s.h > 0) ellipsePath(cr, s);
      break;
    case ShapeKind::Polygon:
    case ShapeKind::Line:
      if (s.points.size() < 2) break;
      cairo_move_to(cr, s.points[0].first, s.points[0].second);
      for (std::size_t i = 1; i < s.points.size(); ++i) cairo_line_to(cr, s.points[i].first, s.points[i].second);
      if (s.kind == ShapeKind::Polygon) cairo_close_path(cr);
      break;
    case ShapeKind::Path:
      for (const PathOp& op : s.path) {
        switch (op.kind) {
          case PathOp::Kind::Move: cairo_move_to(cr, op.x, op.y); break;
          case PathOp::Kind::Line: cairo_line_to(cr, op.x, op.y); break;
          case PathOp::Kind::Curve: cairo_curve_to(cr, op.x1, op.y1, op.x2, op.y2, op.x, op.y); break;
          case PathOp::Kind::Close: cairo_close_path(cr); break;
        }
      }
      break;
    default:
      break;
  }
}

void showLines(cairo_t* cr, const TextLayout& layout) {
  for (const TextLine& line : layout.lines) {
    if (line.text.empty()) continue;
    cairo_move_to(cr, line.x, line.baseline);
    cairo_show_text(cr, line.text.c_str());
  }
  cairo_new_path(cr);
}

// The box a text covers, from its layout: it may run past its own box (long words, more lines
// than fit, no box at all).
Rect textInkBounds(cairo_t* cr, cairo_font_face_t* face, TextMeasures& measures, const Clip& clip, const Shape& s) {
  cairo_save(cr);
  const TextLayout layout = layoutText(cr, face, measures, textOf(clip, s), s);
  cairo_restore(cr);
  Rect box;
  for (const TextLine& line : layout.lines)
    if (!line.text.empty())
      box = box.united({line.x, line.baseline - layout.ascent, line.width, layout.ascent + layout.descent});
  // Glyphs may overhang their advance a little (italic-like shapes, a script face's swashes).
  const double pad = 2 + s.fontSize * (s.font == FontFace::Display ? 0.4 : 0.25);
  return box.empty() ? box : Rect{box.x - pad, box.y - pad, box.w + 2 * pad, box.h + 2 * pad};
}

Rect grown(const Rect& r, double by) { return r.empty() ? r : Rect{r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

Rect intersect(const Rect& a, const Rect& b) {
  const double l = std::max(a.x, b.x), t = std::max(a.y, b.y);
  const double r = std::min(a.x + a.w, b.x + b.w), bt = std::min(a.y + a.h, b.y + b.h);
  return r > l && bt > t ? Rect{l, t, r - l, bt - t} : Rect{};
}

// How far a blur of `blur` reaches beyond the silhouette: three box passes of a Gaussian of
// sigma blur / 2 reach about 1.5 blur.
double blurReach(double blur) { return blur > 0 ? std::ceil(1.5 * blur) + 1 : 0; }

// Rounded division by a box's width, (sum + width / 2) / width, as a multiply and a shift: the
// same quotient for every sum a box of bytes can make while the width is under kMaxFastWidth
// (then sum * width stays under 2^23, which keeps the multiplier's error below one step), and
// one the compiler can do for many pixels at once.
struct BoxDivider {
  static constexpr int kShift = 23, kMaxFastWidth = 180;
  std::uint32_t half, mul;
  explicit BoxDivider(int width)
      : half(static_cast<std::uint32_t>(width / 2)),
        mul(static_cast<std::uint32_t>(((1u << kShift) + static_cast<unsigned>(width) - 1) / static_cast<unsigned>(width))) {}
  unsigned char operator()(std::uint32_t sum) const { return static_cast<unsigned char>(((sum + half) * mul) >> kShift); }
};

// One box pass of half-width `r` along each of the `rows` rows of `w` values; outside is clear.
// `pad` is scratch for one row with r clear values on each side. A row the same as the one
// above (the inside of a box, clear rows) comes out the same: it is copied.
void boxRows(unsigned char* data, int w, int rows, int stride, int r, std::vector<unsigned char>& pad) {
  const int width = 2 * r + 1;
  const BoxDivider divide(width);
  pad.assign(static_cast<std::size_t>(w + 2 * r), 0);
  for (int y = 0; y < rows; ++y) {
    unsigned char* p = data + static_cast<std::ptrdiff_t>(y) * stride;
    if (y > 0 && std::equal(p, p + w, pad.begin() + r)) {
      std::copy(p - stride, p - stride + w, p);
      continue;
    }
    std::copy(p, p + w, pad.begin() + r);
    const unsigned char* b = pad.data();  // b[i + r] is p[i]; the box of p[i] is b[i .. i + 2r]
    std::int32_t sum = 0;
    for (int i = 0; i < 2 * r; ++i) sum += b[i];
    for (int i = 0; i < w; ++i) {
      sum += b[i + 2 * r];
      p[i] = divide(static_cast<std::uint32_t>(sum));
      sum -= b[i];
    }
  }
}

// The same pass down each column, done a row at a time over all columns (the image's memory in
// order) from a copy of the image, with one running sum per column. Where the row entering the
// box is the row leaving it, the sums stay and the row above is copied.
void boxColumns(unsigned char* data, int w, int h, int stride, int r, std::vector<unsigned char>& copy,
                std::vector<std::uint32_t>& sums) {
  const int width = 2 * r + 1;
  const BoxDivider divide(width);
  const auto row = [&](int y) { return copy.data() + static_cast<std::ptrdiff_t>(y) * w; };
  const auto at = [&](int y) { return data + static_cast<std::ptrdiff_t>(y) * stride; };
  copy.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) std::copy(at(y), at(y) + w, row(y));
  sums.assign(static_cast<std::size_t>(w), 0);
  std::uint32_t* const sum = sums.data();
  for (int y = 0; y < std::min(r, h); ++y) {
    const unsigned char* in = row(y);
    for (int x = 0; x < w; ++x) sum[x] += in[x];
  }
  for (int y = 0; y < h; ++y) {
    const int enter = y + r, leave = y - r - 1;  // the rows the box takes in and lets go
    const bool in = enter < h, out = leave >= 0;
    if (y > 0 && in == out && (!in || std::equal(row(enter), row(enter) + w, row(leave)))) {
      std::copy(at(y - 1), at(y - 1) + w, at(y));
      continue;
    }
    if (in) {
      const unsigned char* add = row(enter);
      for (int x = 0; x < w; ++x) sum[x] += add[x];
    }
    if (out) {
      const unsigned char* sub = row(leave);
      for (int x = 0; x < w; ++x) sum[x] -= sub[x];
    }
    unsigned char* const o = at(y);
    for (int x = 0; x < w; ++x) o[x] = divide(sum[x]);
  }
}

// The plain way, for boxes too wide for the divider: one pass along a line of `n` values `step`
// apart.
void boxLine(unsigned char* p, int n, int step, int r, std::vector<int>& line) {
  line.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) line[static_cast<std::size_t>(i)] = p[i * step];
  const int width = 2 * r + 1;
  int sum = 0;
  for (int i = 0; i < std::min(r, n); ++i) sum += line[static_cast<std::size_t>(i)];
  for (int i = 0; i < n; ++i) {
    if (i + r < n) sum += line[static_cast<std::size_t>(i + r)];
    if (i - r - 1 >= 0) sum -= line[static_cast<std::size_t>(i - r - 1)];
    p[i * step] = static_cast<unsigned char>((sum + width / 2) / width);
  }
}

Rect imageBox(cairo_surface_t* img, const Shape& s) {
  const double iw = img ? cairo_image_surface_get_width(img) : 32;
  const double ih = img ? cairo_image_surface_get_height(img) : 32;
  return {s.x, s.y, s.w > 0 ? s.w : iw, s.h > 0 ? s.h : ih};
}

void drawImage(cairo_t* cr, cairo_surface_t* img, const Shape& s, double alpha) {
  if (!img) {
    // A missing picture shows as a loud box rather than as nothing.
    const double w = s.w > 0 ? s.w : 32, h = s.h > 0 ? s.h : 32;
    cairo_rectangle(cr, s.x, s.y, w, h);
    cairo_set_source_rgba(cr, 1, 0, 1, alpha);
    cairo_fill(cr);
    return;
  }
  const int iw = cairo_image_surface_get_width(img), ih = cairo_image_surface_get_height(img);
  if (iw <= 0 || ih <= 0) return;
  const double w = s.w > 0 ? s.w : iw, h = s.h > 0 ? s.h : ih;
  cairo_save(cr);
  cairo_translate(cr, s.x, s.y);
  cairo_scale(cr, w / iw, h / ih);
  cairo_set_source_surface(cr, img, 0, 0);
  cairo_rectangle(cr, 0, 0, iw, ih);
  cairo_clip(cr);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

}  // namespace

// Three box blurs each way come close to a Gaussian of `sigma`; the box widths are the ones
// whose sum of variances is the Gaussian's.
void blurAlpha(unsigned char* data, int w, int h, int stride, double sigma) {
  if (sigma <= 0.2 || w <= 0 || h <= 0) return;
  constexpr int kPasses = 3;
  const double ideal = std::sqrt(12 * sigma * sigma / kPasses + 1);
  int lower = static_cast<int>(std::floor(ideal));
  if (lower % 2 == 0) --lower;
  const int upper = lower + 2;
  const double m = (12 * sigma * sigma - kPasses * lower * lower - 4 * kPasses * lower - 3 * kPasses) /
                   (-4.0 * lower - 4);
  const int withLower = static_cast<int>(std::lround(m));
  std::vector<int> line;
  std::vector<unsigned char> scratch;
  std::vector<std::uint32_t> sums;
  for (int pass = 0; pass < kPasses; ++pass) {
    const int r = ((pass < withLower ? lower : upper) - 1) / 2;
    if (r <= 0) continue;
    if (2 * r + 1 < BoxDivider::kMaxFastWidth) {
      boxRows(data, w, h, stride, r, scratch);
      boxColumns(data, w, h, stride, r, scratch, sums);
      continue;
    }
    for (int y = 0; y < h; ++y) boxLine(data + y * stride, w, 1, r, line);
    for (int x = 0; x < w; ++x) boxLine(data + x, h, stride, r, line);
  }
}

namespace {

// The glow the game puts on pressed and solved controls: the clip's silhouette blurred and
// painted in the glow colour around it, then the clip itself on top. `reach` is in device
// pixels, as the game's glows are.
void paintGlow(cairo_t* cr, cairo_pattern_t* content, const Glow& glow, const Clip& clip, int maxW, int maxH) {
  const Colour colour = parseHex(resolve(clip, glow.color)).value_or(Colour{1, 1, 0.4, 1});
  const double reach = glowRadius(glow);
  double l, t, r, b;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_clip_extents(cr, &l, &t, &r, &b);
  cairo_restore(cr);
  const int x0 = std::max(0, static_cast<int>(std::floor(l))), y0 = std::max(0, static_cast<int>(std::floor(t)));
  const int w = std::min(maxW, static_cast<int>(std::ceil(r))) - x0;
  const int h = std::min(maxH, static_cast<int>(std::ceil(b))) - y0;
  if (reach > 0 && w > 0 && h > 0) {
    const ImagePtr halo{cairo_image_surface_create(CAIRO_FORMAT_A8, w, h)};
    {
      const CairoPtr hc{cairo_create(halo.get())};
      cairo_matrix_t m;
      cairo_get_matrix(cr, &m);
      m.x0 -= x0;
      m.y0 -= y0;
      cairo_set_matrix(hc.get(), &m);
      cairo_set_source(hc.get(), content);
      cairo_paint(hc.get());
    }
    cairo_surface_flush(halo.get());
    unsigned char* px = cairo_image_surface_get_data(halo.get());
    const int stride = cairo_image_surface_get_stride(halo.get());
    blurAlpha(px, w, h, stride, reach / 2);
    // The blurred coverage through a soft knee (1 - (1 - c)^3): well lit at the edge and fading
    // out to the reach, without the hard bright rim a plain gain gives.
    unsigned char knee[256];
    for (int c = 0; c < 256; ++c) {
      const double rest = 1 - c / 255.0;
      knee[c] = static_cast<unsigned char>(std::lround(255 * (1 - rest * rest * rest)));
    }
    for (int y = 0; y < h; ++y)
      for (unsigned char* p = px + y * stride; p < px + y * stride + w; ++p) *p = knee[*p];
    cairo_surface_mark_dirty(halo.get());
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a * 0.8);
    cairo_mask_surface(cr, halo.get(), x0, y0);
    cairo_restore(cr);
  }
  cairo_set_source(cr, content);
  cairo_paint(cr);
}

// What changes the silhouette a shadow is made from, besides the shape and the scale: the text
// shown, the picture and colours given by parameters, and which of a group's shapes are shown.
void silhouetteKey(const Clip& clip, const Shape& s, std::string& out) {
  const auto param = [&](const std::string& v) {
    if (!v.empty() && v[0] == '$') out += resolve(clip, v);
    out += '\x1f';
  };
  switch (s.kind) {
    case ShapeKind::Text:
      out += textOf(clip, s);
      out += '\x1f';
      param(s.fill);
      break;
    case ShapeKind::Image:
      param(s.image);
      break;
    case ShapeKind::Group:
      for (const Shape& inner : s.shapes) {
        const bool on = inner.frames.contains(clip.currentFrame(), clip.totalFrames());
        out += on ? '1' : '0';
        if (on) silhouetteKey(clip, inner, out);
      }
      break;
    default:
      param(s.fill);
      param(s.stroke);
      break;
  }
}

// A gradient paint as a Cairo pattern, its stops' colours faded by `alpha`.
PatternPtr makeGradient(const Clip& clip, const Paint& p, double alpha) {
  PatternPtr g{p.kind == Paint::Kind::Linear ? cairo_pattern_create_linear(p.x1, p.y1, p.x2, p.y2)
                                             : cairo_pattern_create_radial(p.fx, p.fy, 0, p.cx, p.cy, p.r)};
  for (const PaintStop& stop : p.stops) {
    const Colour c = colourOf(clip, stop.colour).value_or(Colour{0, 0, 0, 0});
    cairo_pattern_add_color_stop_rgba(g.get(), stop.offset, c.r, c.g, c.b, c.a * alpha);
  }
  cairo_pattern_set_extend(g.get(), CAIRO_EXTEND_PAD);
  return g;
}

bool paramStops(const Paint& p) {
  return std::any_of(p.stops.begin(), p.stops.end(), [](const PaintStop& s) { return s.colour[0] == '$'; });
}

// FreeType for the faces the game ships in its assets folder. It lives as long as the program:
// Cairo may keep a face made from it until the very end.
FT_Library freeType() {
  static FT_Library library = [] {
    FT_Library made = nullptr;
    return FT_Init_FreeType(&made) == 0 ? made : nullptr;
  }();
  return library;
}

// A face from a font file, or null when the file is missing or not a font.
FontFacePtr loadFace(const std::string& path) {
  FT_Library ft = freeType();
  FT_Face face = nullptr;
  std::error_code ec;
  if (!ft || !std::filesystem::is_regular_file(path, ec) || FT_New_Face(ft, path.c_str(), 0, &face) != 0)
    return nullptr;
  FontFacePtr made{cairo_ft_font_face_create_for_ft_face(face, 0)};
  static const cairo_user_data_key_t kFaceKey{};
  if (cairo_font_face_set_user_data(made.get(), &kFaceKey, face,
                                    [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); }) != CAIRO_STATUS_SUCCESS) {
    FT_Done_Face(face);
    return nullptr;
  }
  return made;
}

}  // namespace

// What the renderer keeps from frame to frame because it does not change with the frames.
struct Renderer::Caches {
  // Pictures made from a shape and kept: a shadow's blurred mask, or a gradient or texture fill
  // drawn once and then copied onto the image (much cheaper than Cairo's per-pixel gradients).
  struct RasterKey {
    const Shape* shape;
    int part;  // kShadow or kFill
    double xx, yx, xy, yy;  // the device scale and turn
    double fx, fy;          // where the shape's origin falls within a pixel (fills only)
    std::string content;    // what else it depends on: silhouetteKey, a paint's parameters
    auto operator<=>(const RasterKey&) const = default;
  };
  static constexpr int kShadow = 0, kFill = 1;
  struct Raster {
    ImagePtr image;    // A8 for shadows, ARGB32 for fills
    int x = 0, y = 0;  // its corner, from the shape's origin on the image (whole pixels)
    std::size_t bytes = 0;
    std::uint64_t used = 0;  // the frame it was last drawn on
  };
  static constexpr std::size_t kMaxRasterBytes = 32u << 20;
  // A fill larger than about a quarter of the stage (a backdrop's gradient) is filled afresh each
  // time: its image would hold 0.8 MiB or more for the few rows a partial redraw takes from it,
  // and a kept picture of its clip holds its pixels anyway.
  static constexpr double kMostKeptFillPixels = 200000;
  std::map<RasterKey, Raster> rasters;
  std::size_t rasterBytes = 0;

  Raster& keep(RasterKey key, Raster made) {
    made.bytes = static_cast<std::size_t>(cairo_image_surface_get_stride(made.image.get())) *
                 static_cast<std::size_t>(cairo_image_surface_get_height(made.image.get()));
    if (rasterBytes + made.bytes > kMaxRasterBytes) {
      // Over budget: keep what this frame drew, drop the rest (art that left the screen).
      for (auto it = rasters.begin(); it != rasters.end();) {
        if (it->second.used == frame) {
          ++it;
        } else {
          rasterBytes -= it->second.bytes;
          it = rasters.erase(it);
        }
      }
    }
    rasterBytes += made.bytes;
    return rasters.insert_or_assign(std::move(key), std::move(made)).first->second;
  }
  std::map<const Paint*, PatternPtr> gradients;  // of paints without parameters, at full opacity
  std::map<std::string, PatternPtr> textures;    // by image path
  std::map<std::string, FontFacePtr> displayFaces;  // by the art's folder; null: none found
  const ArtLibrary* library = nullptr;  // what the caches were made from
  std::uint64_t artGeneration = 0;
  std::uint64_t frame = 0;

  // Starts a frame of `lib`; keys hold the library's shapes and paints by address, so art of
  // another library, or a part of it let go (`generation`), empties the caches: a part loaded
  // again may sit where the old one did. True when they were emptied.
  bool startFrame(const ArtLibrary& lib, std::uint64_t generation) {
    ++frame;
    if (library == &lib && artGeneration == generation) return false;
    rasters.clear();
    rasterBytes = 0;
    gradients.clear();
    textures.clear();
    library = &lib;
    artGeneration = generation;
    return true;
  }
};

const TextMeasures::Measured& TextMeasures::measure(cairo_t* cr, const std::string& content, const Shape& s) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  Key key{content, s.fontSize, s.w, s.bold, s.font, m.xx, m.yx, m.xy, m.yy};
  const bool orderable = std::isfinite(key.size) && std::isfinite(key.width) && std::isfinite(m.xx) &&
                         std::isfinite(m.yx) && std::isfinite(m.xy) && std::isfinite(m.yy);
  if (orderable)
    if (const auto it = cache_.find(key); it != cache_.end()) return it->second;
  Measured out;
  std::size_t pos = 0;
  while (pos <= content.size()) {
    std::size_t end = content.find('\n', pos);
    if (end == std::string::npos) end = content.size();
    wrapParagraph(cr, content.substr(pos, end - pos), s.w, out.lines);
    pos = end + 1;
  }
  for (const std::string& line : out.lines) {
    double advance = 0;
    if (!line.empty()) {
      cairo_text_extents_t ext;
      cairo_text_extents(cr, line.c_str(), &ext);
      advance = ext.x_advance;
    }
    out.widths.push_back(advance);
  }
  cairo_font_extents(cr, &out.font);
  if (!orderable) return scratch_ = std::move(out);
  if (cache_.size() >= kMaxEntries) cache_.clear();
  return cache_.emplace(std::move(key), std::move(out)).first->second;
}


Renderer::Renderer(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_)),
      texts_(std::make_unique<TextMeasures>()),
      caches_(std::make_unique<Caches>()),
      statics_(std::make_unique<StaticCache>()) {}

Renderer::~Renderer() = default;

// The face a text shape asks for. The display face comes from the game's assets folder (the
// fonts beside the art, else the data folder's), so every build draws the same letters; without
// it, text falls back to the sans face.
cairo_font_face_t* Renderer::face(const Shape& s, const ArtLibrary& library) {
  if (s.font != FontFace::Display) return sansFace(s.bold);
  auto [it, added] = caches_->displayFaces.try_emplace(library.baseDir);
  if (added) {
    std::vector<std::string> folders;
    if (!library.baseDir.empty()) {
      folders.push_back(library.baseDir + "/../fonts");
      folders.push_back(library.baseDir + "/fonts");
    }
    folders.push_back(findDataFolder() + "/fonts");
    for (const std::string& folder : folders)
      if ((it->second = loadFace(folder + "/lobster.otf"))) break;
  }
  return it->second ? it->second.get() : sansFace(s.bold);
}

// Box a shape may paint in its symbol's coordinates: strokes reach half their width outside,
// shadows their offset and blur.
Rect Renderer::inkBounds(cairo_t* cr, const Clip& clip, const Shape& s, const ArtLibrary& library, bool withShadow) {
  Rect r;
  switch (s.kind) {
    case ShapeKind::Text:
      r = textInkBounds(cr, face(s, library), *texts_, clip, s);
      break;
    case ShapeKind::Image:
      r = grown(imageBox(image(clip, library, resolve(clip, s.image)), s), 1);
      break;
    case ShapeKind::Group:
      for (const Shape& inner : s.shapes)
        if (inner.frames.contains(clip.currentFrame(), clip.totalFrames()))
          r = r.united(inkBounds(cr, clip, inner, library, true));
      if (!s.clipShape.empty()) r = intersect(r, grown(shapeBounds(s.clipShape.front()), 1));
      break;
    default: {
      r = shapeBounds(s);
      double pad = 1;
      // Joins of a path's or polygon's corners may reach past half the width.
      if (s.hasStroke() && s.kind != ShapeKind::Line)
        pad += s.kind == ShapeKind::Path || s.kind == ShapeKind::Polygon ? s.lineWidth : s.lineWidth / 2;
      r = grown(r, pad);
    }
  }
  if (withShadow && s.shadow && !r.empty()) {
    const Shadow& sh = *s.shadow;
    r = r.united(grown({r.x + sh.dx, r.y + sh.dy, r.w, r.h}, blurReach(sh.blur) + 1));
  }
  return r;
}

// Box of everything a clip paints, in its own coordinates, including its children's glows.
Rect Renderer::clipInkBounds(cairo_t* cr, const Clip& clip, const ArtLibrary& library) {
  Rect box;
  for (const Shape& s : clip.symbol().shapes)
    if (s.frames.contains(clip.currentFrame(), clip.totalFrames()))
      box = box.united(inkBounds(cr, clip, s, library, true));
  for (const ClipRef& c : clip.children()) {
    if (!c->visible() || c->alpha() <= 0) continue;
    Rect cb = clipInkBounds(cr, *c, library);
    if (c->glow() && !cb.empty()) cb = grown(cb, glowRadius(*c->glow()) + 1);  // close enough under scaling
    box = box.united(c->localTransform().apply(cb));
  }
  return box;
}

void Renderer::draw(const Stage& stage) {
  noteBoxes(stage);  // for the clips off the image, and for the next drawChanges()
  boxesCurrent_ = true;
  drawStage(stage, {PixelBox{0, 0, width_, height_}});
  boxesCurrent_ = false;
}

void Renderer::drawChanges(const Stage& stage) {
  noteBoxes(stage);
  boxesCurrent_ = true;
  drawStage(stage, damageOf(stage));
  boxesCurrent_ = false;
}

// The stage on a black ground in each of `boxes` (the whole image when it is one whole box).
// A box is drawn as an image of its own over the same pixels, not through a clip: Cairo then
// takes the same ways as for the whole image, and the pixels come out the same to the bit.
void Renderer::drawStage(const Stage& stage, const std::vector<PixelBox>& boxes) {
  if (caches_->startFrame(stage.library(), stage.artGeneration())) {
    // The pictures of a level left behind go with it.
    images_.clear();
    statics_->clear();
  }
  statics_->startFrame();
  cairo_surface_flush(surface_.get());
  unsigned char* const data = cairo_image_surface_get_data(surface_.get());
  const int rowBytes = stride();
  for (const PixelBox& b : boxes) {
    const bool whole = b.x == 0 && b.y == 0 && b.w >= width_ && b.h >= height_;
    SurfacePtr part;
    if (!whole) {
      part.reset(cairo_image_surface_create_for_data(data + static_cast<std::ptrdiff_t>(b.y) * rowBytes + b.x * 4,
                                                     CAIRO_FORMAT_ARGB32, b.w, b.h, rowBytes));
      cairo_surface_set_device_offset(part.get(), -b.x, -b.y);
    }
    const std::vector<PixelBox> only{b};
    cull_ = whole ? nullptr : &only;
    const CairoPtr cr{cairo_create(whole ? surface_.get() : part.get())};
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    cairo_paint(cr.get());
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_OVER);
    drawClip(cr.get(), *stage.root(), stage.library(), 1);
    drawClip(cr.get(), *stage.overlay(), stage.library(), 1);
    cull_ = nullptr;
    if (part) cairo_surface_flush(part.get());
  }
  cairo_surface_mark_dirty(surface_.get());
  redrawn_ = boxes;
  boxesKnown_ = true;
}

// --- damage

// What a clip and its children paint, on the image; records it for every clip drawn. Clips that
// are not drawn (hidden, clear, squashed flat) get no box.
Rect Renderer::boxesOf(cairo_t* cr, const Clip& clip, const Transform& parentToStage, const ArtLibrary& library) {
  if (!clip.visible() || clip.alpha() <= 0) return {};
  const Transform local = clip.localTransform();
  if (!drawable(local)) return {};
  const Transform toStage = parentToStage * local;
  const cairo_matrix_t m = toMatrix(toStage);
  cairo_set_matrix(cr, &m);  // text is measured at the scale it is drawn at
  Rect own;
  for (const Shape& s : clip.symbol().shapes) {
    if (!s.frames.contains(clip.currentFrame(), clip.totalFrames())) continue;
    const Rect ink = inkBounds(cr, clip, s, library, true);
    own = own.united(ink);
    // A picture or a text drawn scaled or turned comes out a level off here and there when drawn
    // from another origin (a box of its own): where the damage meets one, the whole image is drawn.
    const bool turned = toStage.a != 1 || toStage.b != 0 || toStage.c != 0 || toStage.d != 1;
    const bool offGrid = toStage.tx != std::floor(toStage.tx) || toStage.ty != std::floor(toStage.ty);
    if (!ink.empty() && ((s.kind == ShapeKind::Image && (turned || offGrid)) || (s.kind == ShapeKind::Text && turned)))
      sampled_.push_back(toStage.apply(ink));
  }
  Rect box = toStage.apply(own);
  for (const ClipRef& c : clip.children()) box = box.united(boxesOf(cr, *c, toStage, library));
  if (clip.glow() && !box.empty()) {
    // The halo's layer reaches that far past the clip on the image (see drawClipLayer).
    box = grown(box, glowRadius(*clip.glow()) + 6);
    glows_.push_back(box);
  }
  if (!box.empty()) boxes_[&clip] = box;
  return box;
}

void Renderer::noteBoxes(const Stage& stage) {
  lastBoxes_.swap(boxes_);
  boxes_.clear();
  glows_.clear();
  sampled_.clear();
  const CairoPtr cr{cairo_create(surface_.get())};
  boxesOf(cr.get(), *stage.root(), Transform{}, stage.library());
  boxesOf(cr.get(), *stage.overlay(), Transform{}, stage.library());
}

namespace {

using PixelBox = Renderer::PixelBox;

long area(const PixelBox& b) { return static_cast<long>(b.w) * b.h; }

PixelBox unite(const PixelBox& a, const PixelBox& b) {
  const int l = std::min(a.x, b.x), t = std::min(a.y, b.y);
  const int r = std::max(a.x + a.w, b.x + b.w), bt = std::max(a.y + a.h, b.y + b.h);
  return {l, t, r - l, bt - t};
}

bool meet(const PixelBox& a, const PixelBox& b) {
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// The rows of the image a stage box touches, with a pixel of antialiasing above and below, as
// a band as wide as the image. Whole rows: the image library fills a run of a scaled or turned
// picture by stepping from the run's first pixel in fixed point, so a run begun at a box's edge
// may land one level off a whole draw's; a run of a whole row begins where it always does.
std::optional<PixelBox> pixelsOf(const Rect& r, int width, int height) {
  if (r.empty() || r.x + r.w < 0 || r.x > width) return std::nullopt;
  const int t = std::max(0, static_cast<int>(std::floor(r.y)) - 1);
  const int b = std::min(height, static_cast<int>(std::ceil(r.y + r.h)) + 1);
  if (b <= t) return std::nullopt;
  return PixelBox{0, t, width, b - t};
}

// A few boxes covering `boxes`: touching ones merged, then the pair that wastes least until at
// most `most` are left.
std::vector<PixelBox> merged(std::vector<PixelBox> boxes, std::size_t most) {
  for (bool again = true; again;) {
    again = false;
    for (std::size_t i = 0; i < boxes.size() && !again; ++i)
      for (std::size_t j = i + 1; j < boxes.size() && !again; ++j)
        if (meet(boxes[i], boxes[j])) {
          boxes[i] = unite(boxes[i], boxes[j]);
          boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
          again = true;
        }
  }
  while (boxes.size() > most) {
    std::size_t bi = 0, bj = 1;
    long best = -1;
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        const long waste = area(unite(boxes[i], boxes[j])) - area(boxes[i]) - area(boxes[j]);
        if (best < 0 || waste < best) best = waste, bi = i, bj = j;
      }
    boxes[bi] = unite(boxes[bi], boxes[bj]);
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bj));
    boxes = merged(std::move(boxes), boxes.size());  // the new box may touch others
  }
  return boxes;
}

}  // namespace

// The boxes to redraw: the old and new boxes of every clip that changed. A glow is blurred
// from what lies under its whole layer, so a glowing clip that the damage touches is redrawn
// whole, or the halo's edge would differ from a whole draw's.
std::vector<PixelBox> Renderer::damageOf(const Stage& stage) const {
  const std::vector<PixelBox> whole{PixelBox{0, 0, width_, height_}};
  if (!boxesKnown_ || stage.wholeDirty()) return whole;
  std::vector<PixelBox> boxes;
  const auto add = [&](const std::unordered_map<const Clip*, Rect>& from, const Clip* c) {
    if (const auto it = from.find(c); it != from.end())
      if (const auto b = pixelsOf(it->second, width_, height_)) boxes.push_back(*b);
  };
  for (const Clip* c : stage.changedClips()) {
    add(lastBoxes_, c);
    add(boxes_, c);
  }
  boxes = merged(std::move(boxes), 6);
  std::vector<bool> taken(glows_.size(), false);
  for (bool again = true; again;) {
    again = false;
    for (std::size_t g = 0; g < glows_.size(); ++g) {
      const auto b = pixelsOf(glows_[g], width_, height_);
      if (taken[g] || !b) continue;
      if (std::any_of(boxes.begin(), boxes.end(), [&](const PixelBox& d) { return meet(d, *b); })) {
        boxes.push_back(*b);
        taken[g] = again = true;
      }
    }
    if (again) boxes = merged(std::move(boxes), 6);
  }
  for (const Rect& r : sampled_) {
    const auto b = pixelsOf(r, width_, height_);
    if (b && std::any_of(boxes.begin(), boxes.end(), [&](const PixelBox& d) { return meet(d, *b); })) return whole;
  }
  long covered = 0;
  for (const PixelBox& b : boxes) covered += area(b);
  // Most of the image: one whole draw is as cheap and clips nothing.
  if (covered * 10 > static_cast<long>(width_) * height_ * 7) return whole;
  return boxes;
}

void Renderer::drawClipAlone(const Clip& clip, const ArtLibrary& library) {
  caches_->startFrame(library, clip.stage().artGeneration());
  const CairoPtr cr{cairo_create(surface_.get())};
  cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgb(cr.get(), 0x20 / 255.0, 0x20 / 255.0, 0x20 / 255.0);
  cairo_paint(cr.get());
  cairo_set_operator(cr.get(), CAIRO_OPERATOR_OVER);
  drawClip(cr.get(), clip, library, 1);
  cairo_surface_flush(surface_.get());
}

bool Renderer::writePng(const std::string& path) const {
  cairo_surface_flush(surface_.get());
  return cairo_surface_write_to_png(surface_.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

const unsigned char* Renderer::pixels() const {
  cairo_surface_flush(surface_.get());
  return cairo_image_surface_get_data(surface_.get());
}

int Renderer::stride() const { return cairo_image_surface_get_stride(surface_.get()); }

bool Renderer::drawInto(unsigned char* pixels, int stride) {
  if (!pixels) return false;
  SurfacePtr target{cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width_, height_, stride)};
  if (cairo_surface_status(target.get()) != CAIRO_STATUS_SUCCESS) return false;
  surface_ = std::move(target);
  external_ = true;
  boxesKnown_ = false;
  return true;
}

void Renderer::drawIntoOwn(bool keepPicture) {
  if (!external_) return;
  SurfacePtr own{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_)};
  if (keepPicture) {
    cairo_surface_flush(surface_.get());
    const unsigned char* from = cairo_image_surface_get_data(surface_.get());
    unsigned char* to = cairo_image_surface_get_data(own.get());
    const int fromStride = stride(), toStride = cairo_image_surface_get_stride(own.get());
    for (int y = 0; y < height_; ++y)
      std::memcpy(to + static_cast<std::ptrdiff_t>(y) * toStride, from + static_cast<std::ptrdiff_t>(y) * fromStride,
                  static_cast<std::size_t>(width_) * 4);
    cairo_surface_mark_dirty(own.get());
  } else {
    boxesKnown_ = false;
  }
  surface_ = std::move(own);
  external_ = false;
}

// `alpha` is a fade inherited from a parent that chose not to use a layer for it.
void Renderer::drawClip(cairo_t* cr, const Clip& clip, const ArtLibrary& library, double alpha) {
  if (!clip.visible() || clip.alpha() <= 0 || alpha <= 0) return;
  if (cull_) {
    // Drawing some boxes only: a clip that paints none of them is left out.
    const auto it = boxes_.find(&clip);
    if (it == boxes_.end()) return;
    const auto b = pixelsOf(it->second, width_, height_);
    if (!b || std::none_of(cull_->begin(), cull_->end(), [&](const PixelBox& d) { return meet(d, *b); })) return;
  } else if (boxesCurrent_) {
    // A clip wholly off the image (a dialog waiting above the stage) would still make its
    // shadows, measure its texts and fill its shapes for nothing. A few pixels to spare.
    const auto it = boxes_.find(&clip);
    if (it == boxes_.end() || !pixelsOf(grown(it->second, 4), width_, height_)) return;
  }
  const Transform local = clip.localTransform();
  if (!drawable(local)) return;
  cairo_save(cr);
  const cairo_matrix_t m = toMatrix(local);
  cairo_transform(cr, &m);
  const double fade = alpha * clip.alpha();
  if (clip.glow() || (fade < 1 && !paintsOnce(clip))) drawClipLayer(cr, clip, library, fade);
  else if (fade < 1 || !drawKeptStatic(cr, clip, library, true)) drawClipContent(cr, clip, library, fade);
  cairo_restore(cr);
}

// The clip's own shapes, then its children, straight onto the image.
void Renderer::drawClipContent(cairo_t* cr, const Clip& clip, const ArtLibrary& library, double alpha) {
  if (alpha < 1 || !drawKeptStatic(cr, clip, library, false))
    drawShapes(cr, clip, clip.symbol().shapes, alpha, library, false);
  for (const ClipRef& child : clip.children()) drawClip(cr, *child, library, alpha);
}

// A clip drawn as one layer: faded as a whole, or with the glow around it.
void Renderer::drawClipLayer(cairo_t* cr, const Clip& clip, const ArtLibrary& library, double fade) {
  const auto& glow = clip.glow();
  // The layer covers only what the clip paints (and its halo); a full-image layer per fade
  // would be slow.
  const Rect box = clipInkBounds(cr, clip, library);
  if (box.empty() || !clipToBox(cr, box, glow ? glowRadius(*glow) + 4 : 1)) return;
  cairo_push_group(cr);
  drawClipContent(cr, clip, library, 1);
  const PatternPtr content{cairo_pop_group(cr)};
  if (!glow) {
    cairo_set_source(cr, content.get());
    cairo_paint_with_alpha(cr, fade);
    return;
  }
  if (fade < 1) cairo_push_group(cr);
  paintGlow(cr, content.get(), *glow, clip, width_, height_);
  if (fade < 1) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, fade);
  }
}

void Renderer::drawShapes(cairo_t* cr, const Clip& clip, const std::vector<Shape>& shapes, double alpha,
                          const ArtLibrary& library, bool silhouette) {
  const int frame = clip.currentFrame(), total = clip.totalFrames();
  for (const Shape& s : shapes) {
    if (!s.frames.contains(frame, total)) continue;
    if (edgesOf_ && !silhouette && !meetsKeptEdges(cr, clip, s, library)) continue;
    const double a = alpha * s.alpha;
    if (a > 0) drawShape(cr, clip, s, a, library, silhouette);
  }
}

// One shape, its shadow first. `silhouette`: drawn only for its coverage (into a shadow's mask).
void Renderer::drawShape(cairo_t* cr, const Clip& clip, const Shape& s, double a, const ArtLibrary& library,
                         bool silhouette) {
  if (s.shadow && !silhouette) drawShadow(cr, clip, s, a, library);
  switch (s.kind) {
    case ShapeKind::Text: {
      const TextLayout layout = layoutText(cr, face(s, library), *texts_, textOf(clip, s), s);
      if (layout.lines.empty()) return;
      bool fadeLater = false;
      // Text with no colour that shows is black, as text fields are.
      if (!setSource(cr, clip, s.fill, s.fillPaint.get(), s, a, library, silhouette, fadeLater) &&
          !setSource(cr, clip, s.stroke, nullptr, s, a, library, silhouette, fadeLater))
        cairo_set_source_rgba(cr, 0, 0, 0, a);
      if (fadeLater) cairo_push_group(cr);
      showLines(cr, layout);
      if (fadeLater) endFade(cr, a);
      return;
    }
    case ShapeKind::Image:
      drawImage(cr, image(clip, library, resolve(clip, s.image)), s, a);
      return;
    case ShapeKind::Group:
      drawGroup(cr, clip, s, a, library, silhouette);
      return;
    case ShapeKind::Line:
      if (!s.hasStroke() || s.points.size() < 2) return;
      outlinePath(cr, s);
      strokePath(cr, clip, s, a, library, silhouette);
      cairo_new_path(cr);
      return;
    default:
      outlinePath(cr, s);
      if (s.fillPaint && !silhouette && drawKeptFill(cr, clip, s, a, library)) {
        // drawn from the kept picture
      } else if (s.hasFill()) {
        bool fadeLater = false;
        if (setSource(cr, clip, s.fill, s.fillPaint.get(), s, a, library, silhouette, fadeLater)) {
          if (fadeLater) cairo_push_group(cr);
          cairo_fill_preserve(cr);
          if (fadeLater) endFade(cr, a);
        }
      }
      if (s.hasStroke()) strokePath(cr, clip, s, a, library, silhouette);
      cairo_new_path(cr);
  }
}

// A gradient or texture fill, drawn once into a picture of its own at this scale (and quarter
// pixel) and from then on copied onto the image: a pixel copy costs far less than Cairo working
// out a radial gradient or a scaled texture pixel by pixel. False when the shape is too big to
// keep; the caller then fills it the usual way. The path stays as it was, for the stroke.
bool Renderer::drawKeptFill(cairo_t* cr, const Clip& clip, const Shape& s, double a, const ArtLibrary& library) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  if (!std::isfinite(m.xx) || !std::isfinite(m.yx) || !std::isfinite(m.xy) || !std::isfinite(m.yy) ||
      !std::isfinite(m.x0) || !std::isfinite(m.y0))
    return false;
  const double baseX = std::floor(m.x0), baseY = std::floor(m.y0);
  Caches::RasterKey key{&s, Caches::kFill, m.xx, m.yx, m.xy, m.yy, std::round((m.x0 - baseX) * 4) / 4,
                        std::round((m.y0 - baseY) * 4) / 4, {}};
  const Paint& paint = *s.fillPaint;
  if (paint.kind == Paint::Kind::Texture) key.content = resolve(clip, paint.image);
  else if (paramStops(paint))
    for (const PaintStop& stop : paint.stops) key.content += resolve(clip, stop.colour) + '\x1f';
  auto found = caches_->rasters.find(key);
  Caches::Raster* kept = found == caches_->rasters.end() ? nullptr : &found->second;
  if (!kept) {
    const Transform place{m.xx, m.yx, m.xy, m.yy, key.fx, key.fy};
    const Rect d = place.apply(grown(shapeBounds(s), 1));
    if (d.empty()) return true;  // nothing to fill
    Caches::Raster made;
    made.x = static_cast<int>(std::floor(d.x));
    made.y = static_cast<int>(std::floor(d.y));
    const double w = std::ceil(d.x + d.w) - made.x, h = std::ceil(d.y + d.h) - made.y;
    if (!(w > 0 && h > 0 && w * h <= Caches::kMostKeptFillPixels)) return false;
    made.image.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(w), static_cast<int>(h)));
    {
      const CairoPtr fc{cairo_create(made.image.get())};
      const cairo_matrix_t at{m.xx, m.yx, m.xy, m.yy, key.fx - made.x, key.fy - made.y};
      cairo_set_matrix(fc.get(), &at);
      outlinePath(fc.get(), s);
      bool fadeLater = false;
      if (setSource(fc.get(), clip, s.fill, &paint, s, 1, library, false, fadeLater)) cairo_fill(fc.get());
    }
    kept = &caches_->keep(std::move(key), std::move(made));
  }
  kept->used = caches_->frame;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, kept->image.get(), baseX + kept->x, baseY + kept->y);
  cairo_new_path(cr);
  cairo_rectangle(cr, baseX + kept->x, baseY + kept->y, cairo_image_surface_get_width(kept->image.get()),
                  cairo_image_surface_get_height(kept->image.get()));
  cairo_clip(cr);
  if (a < 1) cairo_paint_with_alpha(cr, a);
  else cairo_paint(cr);
  cairo_restore(cr);
  outlinePath(cr, s);  // for the stroke
  return true;
}

void Renderer::strokePath(cairo_t* cr, const Clip& clip, const Shape& s, double a, const ArtLibrary& library,
                          bool silhouette) {
  bool fadeLater = false;
  if (!setSource(cr, clip, s.stroke, s.strokePaint.get(), s, a, library, silhouette, fadeLater)) return;
  cairo_set_line_width(cr, s.lineWidth);
  if (fadeLater) cairo_push_group(cr);
  cairo_stroke_preserve(cr);
  if (fadeLater) endFade(cr, a);
}

// Paints what was drawn since the push, faded: for sources that cannot carry the fade.
void Renderer::endFade(cairo_t* cr, double alpha) {
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
}

// A group's shapes as one layer: clipped to its clip shape, faded as a whole.
void Renderer::drawGroup(cairo_t* cr, const Clip& clip, const Shape& g, double a, const ArtLibrary& library,
                         bool silhouette) {
  cairo_save(cr);
  if (!g.clipShape.empty()) {
    outlinePath(cr, g.clipShape.front());
    cairo_clip(cr);
  }
  const bool layer = a < 1;
  if (!layer || clipToBox(cr, inkBounds(cr, clip, g, library, false), 1)) {
    if (layer) cairo_push_group(cr);
    drawShapes(cr, clip, g.shapes, layer ? 1 : a, library, silhouette);
    if (layer) endFade(cr, a);
  }
  cairo_restore(cr);
}

// Sets what a fill or stroke paints; false when it paints nothing. `fadeLater` is set when the
// source cannot carry `alpha` (a texture), so the caller fades the paint as a layer.
bool Renderer::setSource(cairo_t* cr, const Clip& clip, const std::string& colour, const Paint* paint,
                         const Shape& s, double alpha, const ArtLibrary& library, bool silhouette, bool& fadeLater) {
  fadeLater = false;
  if (!paint) {
    const auto c = colourOf(clip, colour);
    if (!c) return false;
    if (silhouette) cairo_set_source_rgba(cr, 0, 0, 0, c->a * alpha);
    else setColour(cr, *c, alpha);
    return true;
  }
  if (silhouette) {
    cairo_set_source_rgba(cr, 0, 0, 0, alpha);
    return true;
  }
  if (paint->kind == Paint::Kind::Texture) return setTexture(cr, clip, *paint, s, alpha, library, fadeLater);
  if (alpha >= 1 && !paramStops(*paint)) {
    PatternPtr& cached = caches_->gradients[paint];
    if (!cached) cached = makeGradient(clip, *paint, 1);
    cairo_set_source(cr, cached.get());
  } else {
    const PatternPtr made = makeGradient(clip, *paint, alpha);
    cairo_set_source(cr, made.get());  // the context keeps its own reference
  }
  return true;
}

// A texture: the picture repeated from the paint's offset at its scale ("tile"), or fitted to
// the shape's box ("stretch"). One pattern per picture, kept; only its placement changes.
bool Renderer::setTexture(cairo_t* cr, const Clip& clip, const Paint& paint, const Shape& s, double alpha,
                          const ArtLibrary& library, bool& fadeLater) {
  const std::string key = resolve(clip, paint.image);
  cairo_surface_t* img = image(clip, library, key);
  if (!img) {
    cairo_set_source_rgba(cr, 1, 0, 1, alpha);  // a missing picture is loud, as image shapes are
    return true;
  }
  const std::string& path = imageLibrary(clip, library, key).images.at(key);
  PatternPtr& pattern = caches_->textures[path];
  if (!pattern) pattern.reset(cairo_pattern_create_for_surface(img));
  cairo_matrix_t m;
  if (paint.mode == Paint::Mode::Tile) {
    cairo_matrix_init_scale(&m, 1 / paint.scale, 1 / paint.scale);
    cairo_matrix_translate(&m, -paint.offsetX, -paint.offsetY);
    cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_REPEAT);
  } else {
    const Rect box = shapeBounds(s);
    if (box.empty()) return false;
    cairo_matrix_init_scale(&m, cairo_image_surface_get_width(img) / box.w,
                            cairo_image_surface_get_height(img) / box.h);
    cairo_matrix_translate(&m, -box.x, -box.y);
    cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
  }
  cairo_pattern_set_matrix(pattern.get(), &m);
  cairo_set_source(cr, pattern.get());
  fadeLater = alpha < 1;
  return true;
}

// The shape's silhouette, blurred, in the shadow's colour, moved by its offset. The blurred mask
// is made once for a shape at a scale (and kept while it is drawn), so an unchanged shape's
// shadow costs one masked paint a frame.
void Renderer::drawShadow(cairo_t* cr, const Clip& clip, const Shape& s, double a, const ArtLibrary& library) {
  const Shadow& sh = *s.shadow;
  const auto colour = colourOf(clip, sh.colour);
  if (!colour || colour->a * a <= 0) return;
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  if (!std::isfinite(m.xx) || !std::isfinite(m.yx) || !std::isfinite(m.xy) || !std::isfinite(m.yy)) return;
  Caches::RasterKey key{&s, Caches::kShadow, m.xx, m.yx, m.xy, m.yy, 0, 0, {}};
  silhouetteKey(clip, s, key.content);
  auto found = caches_->rasters.find(key);
  Caches::Raster* mask = found == caches_->rasters.end() ? nullptr : &found->second;
  if (!mask) {
    Caches::Raster made;
    const double blur = sh.blur * std::sqrt(std::abs(m.xx * m.yy - m.xy * m.yx));
    const double reach = blurReach(blur);
    const Transform turn{m.xx, m.yx, m.xy, m.yy, 0, 0};  // where the shape lands, from its origin
    const Rect d = turn.apply(inkBounds(cr, clip, s, library, false));
    if (d.empty()) return;
    made.x = static_cast<int>(std::floor(d.x - reach));
    made.y = static_cast<int>(std::floor(d.y - reach));
    const double w = std::ceil(d.x + d.w + reach) - made.x, h = std::ceil(d.y + d.h + reach) - made.y;
    if (!(w > 0 && h > 0 && w * h <= 4096.0 * 4096.0)) return;  // no art casts a shadow this big
    made.image.reset(cairo_image_surface_create(CAIRO_FORMAT_A8, static_cast<int>(w), static_cast<int>(h)));
    {
      const CairoPtr mc{cairo_create(made.image.get())};
      cairo_matrix_t at = m;
      at.x0 = -made.x;
      at.y0 = -made.y;
      cairo_set_matrix(mc.get(), &at);
      drawShape(mc.get(), clip, s, 1, library, true);
    }
    cairo_surface_flush(made.image.get());
    blurAlpha(cairo_image_surface_get_data(made.image.get()), static_cast<int>(w), static_cast<int>(h),
              cairo_image_surface_get_stride(made.image.get()), blur / 2);
    cairo_surface_mark_dirty(made.image.get());
    mask = &caches_->keep(std::move(key), std::move(made));
  }
  mask->used = caches_->frame;
  double dx = sh.dx, dy = sh.dy;
  cairo_user_to_device_distance(cr, &dx, &dy);
  // Whole pixels: the mask lands on the image's grid, which keeps the paint on its fast way;
  // half a pixel is nothing in a soft shadow.
  cairo_save(cr);
  cairo_identity_matrix(cr);
  setColour(cr, *colour, a);
  cairo_mask_surface(cr, mask->image.get(), std::round(m.x0 + dx) + mask->x, std::round(m.y0 + dy) + mask->y);
  cairo_restore(cr);
}

// A level's clips list their pictures in the level's part; the rest of the art in the stage's.
const ArtLibrary& Renderer::imageLibrary(const Clip& clip, const ArtLibrary& library, const std::string& key) {
  return clip.library().images.contains(key) ? clip.library() : library;
}

cairo_surface_t* Renderer::image(const Clip& clip, const ArtLibrary& stageArt, const std::string& key) {
  const ArtLibrary& library = imageLibrary(clip, stageArt, key);
  const auto it = library.images.find(key);
  if (it == library.images.end()) return nullptr;
  std::string path = it->second;
  if (!path.empty() && path[0] != '/' && !library.baseDir.empty()) path = library.baseDir + "/" + path;
  if (const auto cached = images_.find(path); cached != images_.end()) return cached->second.get();
  SurfacePtr img{cairo_image_surface_create_from_png(path.c_str())};
  if (cairo_surface_status(img.get()) != CAIRO_STATUS_SUCCESS)
    img.reset();  // remembered as missing, so the file is not retried every frame
  return (images_[path] = std::move(img)).get();
}


}  // namespace morvane
