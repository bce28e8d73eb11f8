#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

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
    double xx, yx, xy, yy;  // the device scale: hinted advances depend on it, not on position
    // Written out: the browser build's standard library has no <=> for std::string.
    bool operator<(const Key& o) const {
      return std::tie(content, size, width, bold, xx, yx, xy, yy) <
             std::tie(o.content, o.size, o.width, o.bold, o.xx, o.yx, o.xy, o.yy);
    }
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
};
using CairoPtr = std::unique_ptr<cairo_t, CairoDeleter>;
using PatternPtr = std::unique_ptr<cairo_pattern_t, CairoDeleter>;
using FontFacePtr = std::unique_ptr<cairo_font_face_t, CairoDeleter>;

constexpr const char* kFontFamily = "DejaVu Sans";

// The two faces the art uses, made once for the whole program (one thread).
cairo_font_face_t* fontFace(bool bold) {
  static const FontFacePtr regular{
      cairo_toy_font_face_create(kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL)};
  static const FontFacePtr heavy{
      cairo_toy_font_face_create(kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD)};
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
  switch (s.kind) {
    case ShapeKind::Line:
      return s.stroke.empty() ? 0 : 1;
    case ShapeKind::Text:
    case ShapeKind::Image:
      return 1;
    default:
      return (s.fill.empty() ? 0 : 1) + (s.stroke.empty() ? 0 : 1);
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

void fillAndStroke(cairo_t* cr, const Clip& clip, const Shape& s, double alpha) {
  const auto fill = colourOf(clip, s.fill);
  const auto stroke = colourOf(clip, s.stroke);
  if (fill) {
    setColour(cr, *fill, alpha);
    if (stroke) cairo_fill_preserve(cr);
    else cairo_fill(cr);
  }
  if (stroke) {
    setColour(cr, *stroke, alpha);
    cairo_set_line_width(cr, s.lineWidth);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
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

TextLayout layoutText(cairo_t* cr, TextMeasures& measures, const std::string& content, const Shape& s) {
  TextLayout layout;
  if (content.empty() || s.fontSize <= 0) return layout;
  cairo_set_font_face(cr, fontFace(s.bold));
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

void drawText(cairo_t* cr, TextMeasures& measures, const Clip& clip, const Shape& s, double alpha) {
  const TextLayout layout = layoutText(cr, measures, textOf(clip, s), s);
  if (layout.lines.empty()) return;
  auto colour = colourOf(clip, s.fill);
  if (!colour) colour = colourOf(clip, s.stroke);
  if (!colour) colour = Colour{};  // text with no colour given is black, as text fields are
  setColour(cr, *colour, alpha);
  for (const TextLine& line : layout.lines) {
    if (line.text.empty()) continue;
    cairo_move_to(cr, line.x, line.baseline);
    cairo_show_text(cr, line.text.c_str());
  }
  cairo_new_path(cr);
}

// The box a text covers, from its layout: it may run past its own box (long words, more lines
// than fit, no box at all).
Rect textInkBounds(cairo_t* cr, TextMeasures& measures, const Clip& clip, const Shape& s) {
  cairo_save(cr);
  const TextLayout layout = layoutText(cr, measures, textOf(clip, s), s);
  cairo_restore(cr);
  Rect box;
  for (const TextLine& line : layout.lines)
    if (!line.text.empty())
      box = box.united({line.x, line.baseline - layout.ascent, line.width, layout.ascent + layout.descent});
  // Glyphs may overhang their advance a little (italic-like shapes, antialiasing).
  const double pad = 2 + s.fontSize * 0.25;
  return box.empty() ? box : Rect{box.x - pad, box.y - pad, box.w + 2 * pad, box.h + 2 * pad};
}

// The box an image shape covers: its own, or the picture's size where it gives none (a missing
// picture shows as a 32 x 32 box).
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

// The halo: the clip's coverage painted in the glow colour at offsets on a few rings, faintest
// outside, then the clip itself on top.
void paintGlow(cairo_t* cr, cairo_pattern_t* content, const Glow& glow, const Clip& clip) {
  Colour colour = parseHex(resolve(clip, glow.color)).value_or(Colour{1, 1, 0.4, 1});
  const double radius = glowRadius(glow);
  if (radius > 0) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    constexpr int kRings = 3;
    for (int ring = kRings; ring >= 1; --ring) {
      const double r = radius * ring / kRings;
      const int steps = std::clamp(static_cast<int>(r * 1.5), 8, 16);
      const double a = 0.22 + 0.2 * (kRings - ring);
      cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a * a);
      for (int i = 0; i < steps; ++i) {
        const double ang = 2 * M_PI * i / steps;
        cairo_identity_matrix(cr);
        cairo_translate(cr, r * std::cos(ang), r * std::sin(ang));  // device pixels
        cairo_transform(cr, &m);
        cairo_mask(cr, content);
      }
    }
    cairo_set_matrix(cr, &m);
  }
  cairo_set_source(cr, content);
  cairo_paint(cr);
}

}  // namespace

const TextMeasures::Measured& TextMeasures::measure(cairo_t* cr, const std::string& content, const Shape& s) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  Key key{content, s.fontSize, s.w, s.bold, m.xx, m.yx, m.xy, m.yy};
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

// Box a shape may paint in its symbol's coordinates: strokes reach half their width outside.
Rect Renderer::inkBounds(cairo_t* cr, const Clip& clip, const Shape& s, const ArtLibrary& library) {
  if (s.kind == ShapeKind::Text) return textInkBounds(cr, *texts_, clip, s);
  Rect r = s.kind == ShapeKind::Image ? imageBox(image(library, resolve(clip, s.image)), s) : shapeBounds(s);
  if (r.empty()) return r;
  double pad = 1;
  if (!s.stroke.empty() && s.kind != ShapeKind::Line) pad += s.lineWidth / 2;
  return {r.x - pad, r.y - pad, r.w + 2 * pad, r.h + 2 * pad};
}

// Box of everything a clip paints, in its own coordinates, including its children's glows.
Rect Renderer::clipInkBounds(cairo_t* cr, const Clip& clip, const ArtLibrary& library) {
  Rect box;
  for (const Shape& s : clip.symbol().shapes)
    if (s.frames.contains(clip.currentFrame(), clip.totalFrames()))
      box = box.united(inkBounds(cr, clip, s, library));
  for (const ClipRef& c : clip.children()) {
    if (!c->visible() || c->alpha() <= 0) continue;
    Rect cb = clipInkBounds(cr, *c, library);
    if (c->glow() && !cb.empty()) {
      const double r = glowRadius(*c->glow()) + 1;
      cb = {cb.x - r, cb.y - r, cb.w + 2 * r, cb.h + 2 * r};  // close enough under scaling
    }
    box = box.united(c->localTransform().apply(cb));
  }
  return box;
}

Renderer::Renderer(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_)),
      texts_(std::make_unique<TextMeasures>()) {}

Renderer::~Renderer() = default;

void Renderer::draw(const Stage& stage) {
  const CairoPtr cr{cairo_create(surface_.get())};
  cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgb(cr.get(), 0, 0, 0);
  cairo_paint(cr.get());
  cairo_set_operator(cr.get(), CAIRO_OPERATOR_OVER);
  drawClip(cr.get(), *stage.root(), stage.library(), 1);
  drawClip(cr.get(), *stage.overlay(), stage.library(), 1);
  cairo_surface_flush(surface_.get());
}

void Renderer::drawClipAlone(const Clip& clip, const ArtLibrary& library) {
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

// `alpha` is a fade inherited from a parent that chose not to use a group for it.
void Renderer::drawClip(cairo_t* cr, const Clip& clip, const ArtLibrary& library, double alpha) {
  if (!clip.visible() || clip.alpha() <= 0 || alpha <= 0) return;
  const Transform local = clip.localTransform();
  if (!drawable(local)) return;

  cairo_save(cr);
  const cairo_matrix_t m = toMatrix(local);
  cairo_transform(cr, &m);

  const auto& glow = clip.glow();
  double fade = alpha * clip.alpha();
  const bool grouped = glow.has_value() || (fade < 1 && !paintsOnce(clip));
  bool onImage = true;
  Rect box;
  if (grouped) {
    // A group covers only what the clip paints; a full-image group per fade would be slow.
    box = clipInkBounds(cr, clip, library);
    // A glow's group has a margin of its halo's reach again beyond the halo: the shifted copies
    // of the content that make the halo then read inside the group everywhere, which lets the
    // image library take its fast way for them (the margin itself is transparent).
    onImage = !box.empty() && clipToBox(cr, box, glow ? 2 * glowRadius(*glow) + 4 : 1);
  }

  if (onImage) {
    if (grouped) cairo_push_group(cr);
    const double shapeAlpha = grouped ? 1 : fade;
    const int frame = clip.currentFrame(), total = clip.totalFrames();
    for (const Shape& s : clip.symbol().shapes) {
      if (!s.frames.contains(frame, total)) continue;
      const double a = shapeAlpha * s.alpha;
      if (a <= 0) continue;
      switch (s.kind) {
        case ShapeKind::Rect:
          cairo_rectangle(cr, s.x, s.y, s.w, s.h);
          fillAndStroke(cr, clip, s, a);
          break;
        case ShapeKind::RoundRect:
          roundRectPath(cr, s);
          fillAndStroke(cr, clip, s, a);
          break;
        case ShapeKind::Ellipse:
          if (s.w > 0 && s.h > 0) {
            ellipsePath(cr, s);
            fillAndStroke(cr, clip, s, a);
          }
          break;
        case ShapeKind::Polygon:
          if (s.points.size() >= 2) {
            cairo_move_to(cr, s.points[0].first, s.points[0].second);
            for (std::size_t i = 1; i < s.points.size(); ++i)
              cairo_line_to(cr, s.points[i].first, s.points[i].second);
            cairo_close_path(cr);
            fillAndStroke(cr, clip, s, a);
          }
          break;
        case ShapeKind::Line:
          if (const auto stroke = colourOf(clip, s.stroke); stroke && s.points.size() >= 2) {
            cairo_move_to(cr, s.points[0].first, s.points[0].second);
            for (std::size_t i = 1; i < s.points.size(); ++i)
              cairo_line_to(cr, s.points[i].first, s.points[i].second);
            setColour(cr, *stroke, a);
            cairo_set_line_width(cr, s.lineWidth);
            cairo_stroke(cr);
          }
          break;
        case ShapeKind::Text:
          drawText(cr, *texts_, clip, s, a);
          break;
        case ShapeKind::Image:
          drawImage(cr, image(library, resolve(clip, s.image)), s, a);
          break;
      }
    }
    for (const ClipRef& child : clip.children()) drawClip(cr, *child, library, grouped ? 1 : fade);

    if (grouped) {
      const PatternPtr content{cairo_pop_group(cr)};
      if (glow) {
        clipToBox(cr, box, glowRadius(*glow) + 2);  // what the halo and the clip may paint
        if (fade < 1) cairo_push_group(cr);
        paintGlow(cr, content.get(), *glow, clip);
        if (fade < 1) {
          cairo_pop_group_to_source(cr);
          cairo_paint_with_alpha(cr, fade);
        }
      } else {
        cairo_set_source(cr, content.get());
        cairo_paint_with_alpha(cr, fade);
      }
    }
  }
  cairo_restore(cr);
}

cairo_surface_t* Renderer::image(const ArtLibrary& library, const std::string& key) {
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
