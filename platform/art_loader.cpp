/*
 * Reads art from JSON files, checks it and returns either a finished library or one message about
 * the first fault. The entry points at the end build a Loader and send files through includeFile
 * and document, which read a file's includes before its own tables and hand clips to symbol, shape
 * and placement. These fill L.lib and return false on a fault, which travels straight up while
 * L.error keeps the text. A clip may place one that is read later, so references between clips are
 * checked by crossCheck once the files are in.
 */
#include "platform/art_loader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace morvane {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The start file is depth 0 and a part's files are depth 1; a file at depth 17 is refused.
constexpr int kMaxIncludeDepth = 16;
constexpr int kMaxFrames = 100000;
constexpr std::uintmax_t kMaxArtFileBytes = 32u * 1024u * 1024u;
// Limits far above what the game's art needs (a few hundred clips, under a hundred children or
// shapes in the busiest), so that a broken or hostile file is refused with a message instead of
// making the runtime slow or deep.
constexpr std::size_t kMaxSymbols = 20000;
constexpr std::size_t kMaxChildren = 2000;   // placements in one clip
constexpr std::size_t kMaxShapes = 4000;     // shapes in one clip or group
constexpr std::size_t kMaxPoints = 10000;    // corners of one polygon or line
constexpr std::size_t kMaxPathChars = 100000;
// The message in paint() spells this limit out, so the two must change together.
constexpr std::size_t kMaxStops = 16;
constexpr int kMaxGroupDepth = 8;
constexpr int kMaxNesting = 64;  // clips placed inside clips, root to the deepest leaf
// This limit and the one on shadow offsets are also written out in shadow()'s messages.
constexpr double kMaxBlur = 64;
constexpr int kMaxJsonNesting = 256;
constexpr double kMaxShadowOffset = 1000;

// Collects the first fault; every check after it is skipped by the callers' early returns.
struct Loader {
  // Filled piece by piece while files are read, then moved into the result once no fault is left.
  ArtLibrary lib;
  std::string error;
  // Reading a part: the art loaded before it, whose clips and images the part may use.
  const ArtLibrary* base = nullptr;
  std::set<std::string> including;  // files on the include chain, for cycles
  // The whole art: files already read (parts may share one, such as the levels' common clips).
  bool whole = false;
  // Holds canonical names and is filled only while `whole` is set. Unlike `including`, nothing is
  // taken out again.
  std::set<std::string> read;
  bool readingPart = false;  // a part's files: no "root", "stage" or "parts" of their own
  // Which file each symbol came from, for messages about cross-file faults.
  std::map<std::string, std::string> symbolFile;
  // Which file listed each image and sound key: a key listed twice would silently swap pictures.
  std::map<std::string, std::string> imageFile, soundFile;

  // Keeps the first message and drops later ones, so a caller higher up may add a more general
  // fault without hiding the exact one. The result is false, which lets checks write "return
  // L.fail(...)".
  bool fail(const std::string& file, const std::string& clip, const std::string& what) {
    if (error.empty())
      error = clip.empty() ? file + ": " + what : file + ": clip \"" + clip + "\": " + what;
    return false;
  }
};

// Checks that `obj` has no keys but the ones listed: a misspelt key is a fault, not a silence.
bool onlyKeys(Loader& L, const std::string& file, const std::string& clip, const json& obj,
              std::initializer_list<const char*> allowed, const std::string& where) {
  // Callers make sure that obj is an object before they come here. A key outside the list stops
  // the load even if its value would do no harm.
  for (const auto& [key, value] : obj.items()) {
    bool known = false;
    for (const char* a : allowed) known = known || key == a;
    if (!known) return L.fail(file, clip, where + ": unknown key \"" + key + "\"");
  }
  return true;
}

// An absent key is no fault: `out` keeps what it held, which is how the defaults in the art
// structures take effect. text, boolean, colour, span and paint follow the same rule.
bool number(Loader& L, const std::string& file, const std::string& clip, const json& obj,
            const char* key, double& out, const std::string& where) {
  if (!obj.contains(key)) return true;
  const json& v = obj[key];
  if (!v.is_number() || !std::isfinite(v.get<double>()))
    return L.fail(file, clip, where + ": \"" + key + "\" must be a number");
  out = v.get<double>();
  return true;
}

// Takes the value itself, not its parent and a key, so it also serves array items. 3.0 is refused,
// because JSON reads it as a floating-point number.
bool integer(Loader& L, const std::string& file, const std::string& clip, const json& v,
             int lo, int hi, int& out, const std::string& what) {
  if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi)
    return L.fail(file, clip,
                  what + " must be a whole number from " + std::to_string(lo) + " to " +
                      std::to_string(hi));
  // The bounds are ints and have been tested on the wide value, so narrowing loses nothing.
  out = static_cast<int>(v.get<long long>());
  return true;
}

bool text(Loader& L, const std::string& file, const std::string& clip, const json& obj,
          const char* key, std::string& out, const std::string& where) {
  if (!obj.contains(key)) return true;
  if (!obj[key].is_string()) return L.fail(file, clip, where + ": \"" + key + "\" must be a text");
  // An empty text passes here; callers that need a name refuse it themselves.
  out = obj[key].get<std::string>();
  return true;
}

bool boolean(Loader& L, const std::string& file, const std::string& clip, const json& obj,
             const char* key, bool& out, const std::string& where) {
  if (!obj.contains(key)) return true;
  // Numbers and texts such as 1 or "true" are not converted.
  if (!obj[key].is_boolean())
    return L.fail(file, clip, where + ": \"" + key + "\" must be true or false");
  out = obj[key].get<bool>();
  return true;
}

// An empty stretch counts as hex, so callers test the length first. `from` is 1 for colours, to
// step over the '#'.
bool isHex(const std::string& s, std::size_t from) {
  for (std::size_t i = from; i < s.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

// "#rrggbb", "#rrggbbaa", "$param" or "" (none).
bool colour(Loader& L, const std::string& file, const std::string& clip, const json& obj,
            const char* key, std::string& out, const std::string& where) {
  // When the key is absent, the value already in `out` goes through the checks below as well.
  if (!text(L, file, clip, obj, key, out, where)) return false;
  // A lone "$" names no parameter and falls through to the fault. Whether a named parameter exists
  // is not checked here.
  if (out.empty() || (out[0] == '$' && out.size() > 1)) return true;
  if (out[0] == '#' && (out.size() == 7 || out.size() == 9) && isHex(out, 1)) return true;
  return L.fail(file, clip,
                where + ": \"" + key + "\" is \"" + out + "\", not #rrggbb, #rrggbbaa or $param");
}

// "frames": absent (all), a frame number, or [first, last] (last 0 = to the end).
bool span(Loader& L, const std::string& file, const std::string& clip, const json& obj,
          int totalFrames, FrameSpan& out, const std::string& where) {
  if (!obj.contains("frames")) return true;
  const json& v = obj["frames"];
  if (v.is_number_integer()) {
    int f = 0;
    if (!integer(L, file, clip, v, 1, totalFrames, f, where + ": \"frames\"")) return false;
    // A single number means that frame alone: 4 becomes 4 to 4, not 4 to the end.
    out = {f, f};
    return true;
  }
  if (!v.is_array() || v.size() != 2)
    return L.fail(file, clip, where + ": \"frames\" must be a frame or [first, last]");
  int first = 0, last = 0;
  // The first frame must be at least 1, while the last may also be 0. With 10 frames, [3, 0] runs
  // from 3 to 10 and [5, 3] is refused. The 0 is stored as it is and FrameSpan::contains resolves
  // it.
  if (!integer(L, file, clip, v[0], 1, totalFrames, first, where + ": first frame")) return false;
  if (!integer(L, file, clip, v[1], 0, totalFrames, last, where + ": last frame")) return false;
  if (last != 0 && last < first)
    return L.fail(file, clip, where + ": frames end before they start");
  out = {first, last};
  return true;
}

bool points(Loader& L, const std::string& file, const std::string& clip, const json& obj,
            Shape& s, const std::string& where) {
  // Unlike the readers of optional keys, this one treats an absent list as a fault, since a
  // polygon or line has nothing to draw without it.
  if (!obj.contains("points") || !obj["points"].is_array() || obj["points"].size() < 2)
    return L.fail(file, clip, where + ": \"points\" must list at least two [x, y] points");
  if (obj["points"].size() > kMaxPoints)
    return L.fail(file, clip, where + ": \"points\" lists more than " + std::to_string(kMaxPoints) + " points");
  s.points.reserve(obj["points"].size());
  for (const json& p : obj["points"]) {
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number() ||
        !std::isfinite(p[0].get<double>()) || !std::isfinite(p[1].get<double>()))
      return L.fail(file, clip, where + ": a point must be [x, y]");
    s.points.emplace_back(p[0].get<double>(), p[1].get<double>());
  }
  return true;
}

// The same forms as colour() accepts, for a value that has already been taken out of its JSON,
// such as the colour of a gradient stop.
bool checkColour(Loader& L, const std::string& file, const std::string& clip, const std::string& value,
                 const std::string& what) {
  if (value.empty() || (value[0] == '$' && value.size() > 1)) return true;
  if (value[0] == '#' && (value.size() == 7 || value.size() == 9) && isHex(value, 1)) return true;
  return L.fail(file, clip, what + " is \"" + value + "\", not #rrggbb, #rrggbbaa or $param");
}

// A list of `n` numbers, e.g. "linear": [x1, y1, x2, y2].
bool numbers(Loader& L, const std::string& file, const std::string& clip, const json& v, std::size_t n,
             double* out, const std::string& what, const char* form) {
  // The length must match exactly, and `out` must have room for n values. On a fault some of them
  // may already be written.
  if (!v.is_array() || v.size() != n)
    return L.fail(file, clip, what + " must be " + form);
  for (std::size_t i = 0; i < n; ++i) {
    if (!v[i].is_number() || !std::isfinite(v[i].get<double>()))
      return L.fail(file, clip, what + " must be " + form);
    out[i] = v[i].get<double>();
  }
  return true;
}

// "fill" or "stroke": a colour, or a paint object (a gradient or a texture).
bool paint(Loader& L, const std::string& file, const std::string& clip, const json& obj, const char* key,
           std::string& colourOut, std::shared_ptr<const Paint>& paintOut, const std::string& where) {
  // A text ends up in colourOut and an object in paintOut, so a shape gets one or the other. The
  // paint is built apart and handed over at the end, so a fault leaves paintOut as it was.
  if (!obj.contains(key)) return true;
  const json& v = obj[key];
  const std::string what = where + ": \"" + key + "\"";
  if (v.is_string()) return colour(L, file, clip, obj, key, colourOut, where);
  if (!v.is_object())
    return L.fail(file, clip, what + " must be a colour or a paint (linear, radial or texture)");
  auto p = std::make_shared<Paint>();
  // Each contains() counts as 0 or 1. A paint with both "linear" and "texture" adds up to 2 and is
  // refused, as is one with none.
  const int kinds = v.contains("linear") + v.contains("radial") + v.contains("texture");
  if (kinds != 1)
    return L.fail(file, clip, what + " must hold one of \"linear\", \"radial\" or \"texture\"");
  if (v.contains("texture")) {
    if (!onlyKeys(L, file, clip, v, {"texture", "mode", "scale", "offset"}, what)) return false;
    p->kind = Paint::Kind::Texture;
    if (!text(L, file, clip, v, "texture", p->image, what)) return false;
    // Only the form of the name is checked here; crossCheck looks the key up once the image lists
    // are complete.
    if (p->image.empty() || p->image == "$")
      return L.fail(file, clip, what + ": \"texture\" must name an image key or $param");
    std::string mode = "tile";
    if (!text(L, file, clip, v, "mode", mode, what)) return false;
    if (mode == "tile") p->mode = Paint::Mode::Tile;
    else if (mode == "stretch") p->mode = Paint::Mode::Stretch;
    else return L.fail(file, clip, what + ": \"mode\" is \"" + mode + "\", not tile or stretch");
    if (!number(L, file, clip, v, "scale", p->scale, what)) return false;
    if (p->scale <= 0 || p->scale > 1000) return L.fail(file, clip, what + ": \"scale\" must be above 0 and at most 1000");
    if (v.contains("offset")) {
      double o[2];
      if (!numbers(L, file, clip, v["offset"], 2, o, what + ": \"offset\"", "[x, y]")) return false;
      p->offsetX = o[0], p->offsetY = o[1];
    }
    paintOut = std::move(p);
    return true;
  }
  const bool linear = v.contains("linear");
  // The allowed keys depend on the kind, so "focus" on a linear gradient is reported as an unknown
  // key.
  if (!onlyKeys(L, file, clip, v, linear ? std::initializer_list<const char*>{"linear", "stops"}
                                         : std::initializer_list<const char*>{"radial", "focus", "stops"},
                what))
    return false;
  if (linear) {
    double c[4];
    if (!numbers(L, file, clip, v["linear"], 4, c, what + ": \"linear\"", "[x1, y1, x2, y2]")) return false;
    p->kind = Paint::Kind::Linear;
    p->x1 = c[0], p->y1 = c[1], p->x2 = c[2], p->y2 = c[3];
  } else {
    double c[3];
    if (!numbers(L, file, clip, v["radial"], 3, c, what + ": \"radial\"", "[cx, cy, r]")) return false;
    if (c[2] <= 0) return L.fail(file, clip, what + ": the radial radius must be above 0");
    p->kind = Paint::Kind::Radial;
    // The focus starts at the centre and moves only when "focus" is given.
    p->cx = p->fx = c[0], p->cy = p->fy = c[1], p->r = c[2];
    if (v.contains("focus")) {
      double f[2];
      if (!numbers(L, file, clip, v["focus"], 2, f, what + ": \"focus\"", "[fx, fy]")) return false;
      p->fx = f[0], p->fy = f[1];
    }
  }
  const json* stops = v.contains("stops") ? &v["stops"] : nullptr;
  if (!stops || !stops->is_array() || stops->size() < 2 || stops->size() > kMaxStops)
    return L.fail(file, clip, what + ": \"stops\" must list 2 to 16 [offset, colour] stops");
  for (const json& st : *stops) {
    if (!st.is_array() || st.size() != 2 || !st[0].is_number() || !st[1].is_string())
      return L.fail(file, clip, what + ": a stop must be [offset, colour]");
    PaintStop stop{st[0].get<double>(), st[1].get<std::string>()};
    if (!(stop.offset >= 0 && stop.offset <= 1))
      return L.fail(file, clip, what + ": a stop's offset must be from 0 to 1");
    // Equal offsets pass, which allows a hard edge: 0, 0.5, 0.5, 1 is accepted, and 0, 0.6, 0.5 is
    // not. The first stop has nothing before it to compare with.
    if (!p->stops.empty() && stop.offset < p->stops.back().offset)
      return L.fail(file, clip, what + ": stop offsets must not go down");
    // This has to come before checkColour, which accepts an empty colour as "none".
    if (stop.colour.empty()) return L.fail(file, clip, what + ": a stop needs a colour");
    if (!checkColour(L, file, clip, stop.colour, what + ": a stop's colour")) return false;
    p->stops.push_back(std::move(stop));
  }
  paintOut = std::move(p);
  return true;
}

bool shadow(Loader& L, const std::string& file, const std::string& clip, const json& obj, Shape& s,
            const std::string& where) {
  if (!obj.contains("shadow")) return true;
  const json& v = obj["shadow"];
  const std::string what = where + ": \"shadow\"";
  if (!v.is_object()) return L.fail(file, clip, what + " must be {\"dx\", \"dy\", \"blur\", \"color\"}");
  if (!onlyKeys(L, file, clip, v, {"dx", "dy", "blur", "color"}, what)) return false;
  // Built apart from the shape and stored after the last check. The optional in Shape stays empty
  // when there is no "shadow" key, so {} is different: it gives a shadow with the defaults.
  Shadow sh;
  if (!number(L, file, clip, v, "dx", sh.dx, what) || !number(L, file, clip, v, "dy", sh.dy, what) ||
      !number(L, file, clip, v, "blur", sh.blur, what) || !colour(L, file, clip, v, "color", sh.colour, what))
    return false;
  // An explicit "" would otherwise leave the shadow without a colour, so it falls back to the
  // default.
  if (sh.colour.empty()) sh.colour = "#00000080";
  if (sh.blur < 0 || sh.blur > kMaxBlur) return L.fail(file, clip, what + ": \"blur\" must be from 0 to 64");
  if (std::abs(sh.dx) > kMaxShadowOffset || std::abs(sh.dy) > kMaxShadowOffset)
    return L.fail(file, clip, what + ": \"dx\" and \"dy\" must be within 1000");
  s.shadow = sh;
  return true;
}

// Declared ahead because shape and groupParts call each other. The default depth of 0 is what
// symbol() relies on for a clip's own shapes.
bool shape(Loader& L, const std::string& file, const std::string& clip, const json& j, int totalFrames,
           Shape& s, const std::string& where, int groupDepth = 0);

// A group's "shapes" and "clip".
bool groupParts(Loader& L, const std::string& file, const std::string& clip, const json& j, int totalFrames,
                Shape& s, const std::string& where, int groupDepth) {
  // The depth counts the groups around this one: the outermost has 0, so eight nested groups pass
  // and a ninth is refused. This also bounds the recursion in shapeBounds and imageKeys.
  if (groupDepth >= kMaxGroupDepth)
    return L.fail(file, clip, where + ": groups nest deeper than " + std::to_string(kMaxGroupDepth));
  if (s.hasFill() || s.hasStroke())
    return L.fail(file, clip, where + ": a group takes no \"fill\" or \"stroke\" (its shapes do)");
  // Looks for the keys and not the values, because once read, an explicit 0 cannot be told from an
  // absent key.
  for (const char* key : {"x", "y", "w", "h"})
    if (j.contains(key))
      return L.fail(file, clip, where + ": a group has no \"" + key + "\" (its shapes have places; a child clip moves)");
  if (!j.contains("shapes") || !j["shapes"].is_array())
    return L.fail(file, clip, where + ": a group needs \"shapes\", a list");
  const json& inner = j["shapes"];
  if (inner.size() > kMaxShapes)
    return L.fail(file, clip, where + ": a group has more than " + std::to_string(kMaxShapes) + " shapes");
  s.shapes.reserve(inner.size());
  for (std::size_t i = 0; i < inner.size(); ++i) {
    Shape sh;
    // The place grows with the depth, so a message reads "shape 2: shape 1: ..." and leads to the
    // inner shape.
    if (!shape(L, file, clip, inner[i], totalFrames, sh, where + ": shape " + std::to_string(i + 1), groupDepth + 1))
      return false;
    s.shapes.push_back(std::move(sh));
  }
  if (j.contains("clip")) {
    const json& c = j["clip"];
    const std::string cw = where + ": \"clip\"";
    if (!c.is_object()) return L.fail(file, clip, cw + " must be a shape");
    Shape cs;
    // The clip goes through the same reader as a drawn shape, one level deeper, and is then held
    // to stricter rules: it must be a closed outline and have no paint of its own.
    if (!shape(L, file, clip, c, totalFrames, cs, cw, groupDepth + 1)) return false;
    const bool outline = cs.kind == ShapeKind::Rect || cs.kind == ShapeKind::RoundRect ||
                         cs.kind == ShapeKind::Ellipse || cs.kind == ShapeKind::Polygon || cs.kind == ShapeKind::Path;
    if (!outline) return L.fail(file, clip, cw + " must be a rect, roundrect, ellipse, polygon or path");
    if (cs.hasFill() || cs.hasStroke() || cs.shadow)
      return L.fail(file, clip, cw + " takes no \"fill\", \"stroke\" or \"shadow\"");
    // The vector holds no more than one shape; empty means that the group is not clipped.
    s.clipShape.push_back(std::move(cs));
  }
  return true;
}

bool shape(Loader& L, const std::string& file, const std::string& clip, const json& j, int totalFrames,
           Shape& s, const std::string& where, int groupDepth) {
  // Reads the keys that shapes share first, then the ones that belong to the kind. The order
  // matters: the switch at the end works on values that are already filled in and in range.
  if (!j.is_object()) return L.fail(file, clip, where + " must be an object");
  if (!onlyKeys(L, file, clip, j,
                {"kind", "frames", "x", "y", "w", "h", "radius", "points", "fill", "stroke", "lineWidth",
                 "alpha", "text", "field", "size", "bold", "align", "image", "d", "shadow", "font", "shapes",
                 "clip"},
                where))
    return false;
  // Built on the first call and shared by later ones.
  static const std::map<std::string, ShapeKind> kinds = {
      {"rect", ShapeKind::Rect},       {"roundrect", ShapeKind::RoundRect}, {"ellipse", ShapeKind::Ellipse},
      {"polygon", ShapeKind::Polygon}, {"line", ShapeKind::Line},           {"text", ShapeKind::Text},
      {"image", ShapeKind::Image},     {"path", ShapeKind::Path},           {"group", ShapeKind::Group}};
  std::string kind;
  if (!text(L, file, clip, j, "kind", kind, where)) return false;
  // A missing "kind" leaves the text empty, which is not in the map, so it ends in the same fault
  // as a wrong one.
  const auto k = kinds.find(kind);
  if (k == kinds.end())
    return L.fail(file, clip,
                  where + ": \"kind\" is \"" + kind +
                      "\", not rect, roundrect, ellipse, polygon, line, text, image, path or group");
  s.kind = k->second;
  // totalFrames is the clip's frame count; shapes inside groups are measured against the same
  // count.
  if (!span(L, file, clip, j, totalFrames, s.frames, where)) return false;
  if (!number(L, file, clip, j, "x", s.x, where) || !number(L, file, clip, j, "y", s.y, where) ||
      !number(L, file, clip, j, "w", s.w, where) || !number(L, file, clip, j, "h", s.h, where) ||
      !number(L, file, clip, j, "radius", s.radius, where) ||
      !number(L, file, clip, j, "lineWidth", s.lineWidth, where) ||
      !number(L, file, clip, j, "alpha", s.alpha, where) ||
      !number(L, file, clip, j, "size", s.fontSize, where))
    return false;
  if (!paint(L, file, clip, j, "fill", s.fill, s.fillPaint, where) ||
      !paint(L, file, clip, j, "stroke", s.stroke, s.strokePaint, where) || !shadow(L, file, clip, j, s, where))
    return false;
  if (!text(L, file, clip, j, "text", s.text, where) ||
      !boolean(L, file, clip, j, "field", s.field, where) ||
      !boolean(L, file, clip, j, "bold", s.bold, where) ||
      !text(L, file, clip, j, "image", s.image, where))
    return false;
  std::string align = "left";
  if (!text(L, file, clip, j, "align", align, where)) return false;
  if (align == "left") s.align = TextAlign::Left;
  else if (align == "center") s.align = TextAlign::Center;
  else if (align == "right") s.align = TextAlign::Right;
  else return L.fail(file, clip, where + ": \"align\" is \"" + align + "\", not left, center or right");
  // Zero is allowed and is the default, so a shape without a size still loads.
  if (s.w < 0 || s.h < 0) return L.fail(file, clip, where + ": width and height cannot be negative");
  if (s.alpha < 0 || s.alpha > 1) return L.fail(file, clip, where + ": \"alpha\" must be from 0 to 1");
  if (s.fontSize <= 0) return L.fail(file, clip, where + ": \"size\" must be above 0");
  if (j.contains("font")) {
    std::string font;
    if (s.kind != ShapeKind::Text) return L.fail(file, clip, where + ": only text takes \"font\"");
    if (!text(L, file, clip, j, "font", font, where)) return false;
    if (font == "sans") s.font = FontFace::Sans;
    else if (font == "display") s.font = FontFace::Display;
    else return L.fail(file, clip, where + ": \"font\" is \"" + font + "\", not sans or display");
  }
  // From here, keys that make sense for one kind are refused on others, so that misplaced data
  // does not vanish without a word.
  if (j.contains("d") && s.kind != ShapeKind::Path) return L.fail(file, clip, where + ": only paths have \"d\"");
  if ((j.contains("shapes") || j.contains("clip")) && s.kind != ShapeKind::Group)
    return L.fail(file, clip, where + ": only groups have \"shapes\" and \"clip\"");
  if (j.contains("points") && s.kind != ShapeKind::Polygon && s.kind != ShapeKind::Line)
    return L.fail(file, clip, where + ": only polygons and lines have points");
  switch (s.kind) {
    case ShapeKind::Polygon:
    case ShapeKind::Line:
      return points(L, file, clip, j, s, where);
    case ShapeKind::Image:
      if (s.image.empty() || s.image == "$")
        return L.fail(file, clip, where + ": an image shape needs \"image\" (a key or $param)");
      return true;
    case ShapeKind::Text:
      // A text without a fill is drawn black. A gradient or texture fill counts as a fill and is
      // left alone.
      if (!s.hasFill()) s.fill = "#000000";
      return true;
    case ShapeKind::Path: {
      if (!j.contains("d") || !j["d"].is_string())
        return L.fail(file, clip, where + ": a path needs \"d\", SVG path data");
      // A reference avoids copying path data that may run to 100000 characters.
      const std::string& d = j["d"].get_ref<const std::string&>();
      if (d.size() > kMaxPathChars)
        return L.fail(file, clip, where + ": \"d\" is longer than " + std::to_string(kMaxPathChars) + " characters");
      std::string fault;
      // The fault text is worded to follow "d", as in: "d" expected a number at character 7.
      if (!parsePathData(d, s.path, fault)) return L.fail(file, clip, where + ": \"d\" " + fault);
      return true;
    }
    case ShapeKind::Group:
      return groupParts(L, file, clip, j, totalFrames, s, where, groupDepth);
    default:
      // Rectangles, rounded rectangles and ellipses need nothing beyond the shared keys.
      return true;
  }
}

bool placement(Loader& L, const std::string& file, const std::string& clip, const json& j,
               int totalFrames, Placement& p, const std::string& where) {
  if (!j.is_object()) return L.fail(file, clip, where + " must be an object");
  if (!onlyKeys(L, file, clip, j,
                {"name", "symbol", "frames", "x", "y", "scale", "scaleX", "scaleY", "rotation",
                 "alpha", "visible", "params"},
                where))
    return false;
  if (!text(L, file, clip, j, "name", p.name, where) ||
      !text(L, file, clip, j, "symbol", p.symbol, where))
    return false;
  // The name may be missing, but not the symbol. Whether that symbol exists is settled later by
  // crossCheck, since its file may not have been read yet.
  if (p.symbol.empty()) return L.fail(file, clip, where + ": \"symbol\" is missing");
  if (p.name.find('.') != std::string::npos)
    return L.fail(file, clip, where + ": instance name \"" + p.name + "\" cannot hold a dot");
  double scale = 1;
  if (!span(L, file, clip, j, totalFrames, p.frames, where) ||
      !number(L, file, clip, j, "x", p.x, where) || !number(L, file, clip, j, "y", p.y, where) ||
      !number(L, file, clip, j, "scale", scale, where))
    return false;
  // "scale" sets both axes before "scaleX" and "scaleY" are read, so those win for their own axis.
  // "scale": 2 with "scaleX": 0.5 gives 0.5 across and 2 down; the other order would lose the 0.5.
  p.scaleX = p.scaleY = scale;
  if (!number(L, file, clip, j, "scaleX", p.scaleX, where) ||
      !number(L, file, clip, j, "scaleY", p.scaleY, where) ||
      !number(L, file, clip, j, "rotation", p.rotation, where) ||
      !number(L, file, clip, j, "alpha", p.alpha, where) ||
      !boolean(L, file, clip, j, "visible", p.visible, where))
    return false;
  if (j.contains("params")) {
    if (!j["params"].is_object()) return L.fail(file, clip, where + ": \"params\" must be an object");
    for (const auto& [key, value] : j["params"].items()) {
      // Values stay texts, so a number must be written in quotes.
      if (!value.is_string())
        return L.fail(file, clip, where + ": parameter \"" + key + "\" must be a text");
      p.params[key] = value.get<std::string>();
    }
  }
  return true;
}

// Builds the clip in a local Symbol and adds it to the library as the last step, after the
// duplicate and size checks, so a clip with a fault does not get in.
bool symbol(Loader& L, const std::string& file, const std::string& name, const json& j) {
  if (name.empty()) return L.fail(file, "", "a clip in \"symbols\" has an empty name");
  if (!j.is_object()) return L.fail(file, name, "must be an object");
  if (!onlyKeys(L, file, name, j,
                {"frames", "labels", "stops", "shapes", "children", "defaults", "hitArea"},
                "clip"))
    return false;
  Symbol s;
  s.name = name;
  // Read before the rest because labels, stops and frame spans are checked against it. Without the
  // key the clip has one frame.
  if (j.contains("frames") && !integer(L, file, name, j["frames"], 1, kMaxFrames, s.frames, "\"frames\""))
    return false;
  if (j.contains("labels")) {
    if (!j["labels"].is_object()) return L.fail(file, name, "\"labels\" must map labels to frames");
    for (const auto& [label, at] : j["labels"].items()) {
      int frame = 0;
      if (label.empty()) return L.fail(file, name, "a label cannot be empty");
      if (!integer(L, file, name, at, 1, s.frames, frame, "label \"" + label + "\"")) return false;
      // Two labels on one frame are refused, which leaves labelAt a single answer for each frame.
      for (const auto& [other, otherFrame] : s.labels)
        if (otherFrame == frame)
          return L.fail(file, name, "labels \"" + other + "\" and \"" + label + "\" share frame " +
                                        std::to_string(frame));
      s.labels.emplace_back(label, frame);
    }
    // The JSON library hands out object keys in alphabetical order, while Symbol promises labels
    // in frame order. Frames are unique by now, so the order is settled completely.
    std::sort(s.labels.begin(), s.labels.end(),
              [](const auto& a, const auto& b) { return a.second < b.second; });
  }
  if (j.contains("stops")) {
    if (!j["stops"].is_array()) return L.fail(file, name, "\"stops\" must list frames");
    for (const json& f : j["stops"]) {
      int frame = 0;
      if (!integer(L, file, name, f, 1, s.frames, frame, "a stop frame")) return false;
      // Kept in the order of the file; a frame listed twice changes nothing for stopsAt, which
      // merely searches.
      s.stops.push_back(frame);
    }
  }
  if (j.contains("shapes")) {
    if (!j["shapes"].is_array()) return L.fail(file, name, "\"shapes\" must be a list");
    if (j["shapes"].size() > kMaxShapes)
      return L.fail(file, name, "has more than " + std::to_string(kMaxShapes) + " shapes");
    s.shapes.reserve(j["shapes"].size());
    for (std::size_t i = 0; i < j["shapes"].size(); ++i) {
      Shape sh;
      // Shapes are numbered from 1 in messages, as are children below.
      if (!shape(L, file, name, j["shapes"][i], s.frames, sh, "shape " + std::to_string(i + 1)))
        return false;
      s.shapes.push_back(std::move(sh));
    }
  }
  if (j.contains("children")) {
    if (!j["children"].is_array()) return L.fail(file, name, "\"children\" must be a list");
    if (j["children"].size() > kMaxChildren)
      return L.fail(file, name, "has more than " + std::to_string(kMaxChildren) + " children");
    s.children.reserve(j["children"].size());
    for (std::size_t i = 0; i < j["children"].size(); ++i) {
      Placement p;
      const std::string where = "child " + std::to_string(i + 1);
      if (!placement(L, file, name, j["children"][i], s.frames, p, where)) return false;
      s.children.push_back(std::move(p));
    }
  }
  if (j.contains("defaults")) {
    if (!j["defaults"].is_object()) return L.fail(file, name, "\"defaults\" must be an object");
    for (const auto& [key, value] : j["defaults"].items()) {
      if (!value.is_string()) return L.fail(file, name, "default \"" + key + "\" must be a text");
      s.defaults[key] = value.get<std::string>();
    }
  }
  if (j.contains("hitArea")) {
    const json& h = j["hitArea"];
    if (!h.is_array() || h.size() != 4)
      return L.fail(file, name, "\"hitArea\" must be [x, y, w, h]");
    // The numbers are checked before any is read below, because get<double> throws on a value of
    // another type.
    for (const json& v : h)
      if (!v.is_number() || !std::isfinite(v.get<double>())) return L.fail(file, name, "\"hitArea\" must be [x, y, w, h]");
    if (h[2].get<double>() < 0 || h[3].get<double>() < 0)
      return L.fail(file, name, "\"hitArea\" width and height cannot be negative");
    s.hitArea = Rect{h[0].get<double>(), h[1].get<double>(), h[2].get<double>(), h[3].get<double>()};
  }
  // The JSON parser has already merged equal keys within one object, so this catches a name that
  // two files define, or one file that is read twice.
  if (const auto seen = L.symbolFile.find(name); seen != L.symbolFile.end())
    return L.fail(file, name, "is defined twice (also in " + seen->second + ")");
  // findClip looks in the part before the art loaded at start, so without this check a part's clip
  // would hide the start's clip of the same name.
  if (L.base && L.base->find(name))
    return L.fail(file, name, "is defined twice (also in the art loaded at start, " + L.base->file + ")");
  if (L.lib.symbols.size() >= kMaxSymbols)
    return L.fail(file, name, "is one clip too many: a library holds at most " + std::to_string(kMaxSymbols) + " clips");
  L.symbolFile[name] = file;
  L.lib.symbols[name] = std::move(s);
  return true;
}

bool readText(const std::string& path, std::string& out, std::string& why) {
  std::error_code ec;
  // The error_code form reports a missing file without throwing. The size is asked for before the
  // file is opened, so an oversized one is refused without being read.
  const auto size = fs::file_size(path, ec);
  if (ec) {
    why = "cannot be read (" + ec.message() + ")";
    return false;
  }
  if (size > kMaxArtFileBytes) {
    // The shift by 20 turns bytes into MiB: 32 * 1024 * 1024 becomes 32.
    why = "is " + std::to_string(size) + " bytes, more than the " + std::to_string(kMaxArtFileBytes >> 20) +
          " MiB an art file may have";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = "cannot be opened";
    return false;
  }
  // An empty file gives an empty text, which document() then refuses as JSON.
  std::ostringstream buffer;
  buffer << in.rdbuf();
  out = buffer.str();
  return true;
}

// Compares the first eight bytes with the PNG signature. The picture itself is not decoded, so one
// that is damaged further on still passes. A shorter or unreadable file gives false.
bool isPng(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char head[8] = {};
  in.read(head, 8);
  return in.gcount() == 8 && std::string(head, 8) == std::string("\x89PNG\r\n\x1a\n", 8);
}

// Declared ahead because includeFile and document call each other, once for each step down an
// include chain.
bool document(Loader& L, std::string_view jsonText, const std::string& file, int depth);

// Gives one name to a file that is reached by different spellings or links, which the cycle check
// needs. If the system cannot resolve the path, the path as written has to do.
std::string canonicalName(const std::string& path) {
  std::error_code ec;
  const fs::path p = fs::weakly_canonical(path, ec);
  return ec ? path : p.string();
}

// Reads one file of the library; `from` is the file that includes it (empty for the first).
bool includeFile(Loader& L, const std::string& from, const std::string& path, int depth) {
  if (depth > kMaxIncludeDepth) return L.fail(from, "", "includes nest too deep");
  const std::string canonical = canonicalName(path);
  // This test must stay ahead of the next one: in a whole load a file that is still being read is
  // also in L.read, and a cycle would be skipped in silence instead of reported.
  if (L.including.contains(canonical))
    return L.fail(from, "", "includes " + path + ", which is already being read (an include cycle)");
  // In a whole load a file shared by two parts is read once; a second reading would fail on its
  // clips as defined twice. Outside a whole load there is no such skip.
  if (L.whole && !L.read.insert(canonical).second) return true;
  std::string textIn, why;
  // A file that cannot be read is blamed on the file that includes it, since that is where the
  // path is written.
  if (!readText(path, textIn, why))
    return from.empty() ? L.fail(path, "", why) : L.fail(from, "", "includes " + path + ", which " + why);
  L.including.insert(canonical);
  const bool ok = document(L, textIn, path, depth);
  // Taken off again so that `including` holds the current chain and not the files finished
  // earlier.
  L.including.erase(canonical);
  return ok;
}

// How deep brackets nest in JSON text (outside strings). Art nests a few dozen levels; a file of
// thousands would only cost the parser and everything after it.
int jsonNesting(std::string_view text) {
  // Counts in one pass without recursion, so deep input costs no stack. {"a": [1, "]"]} gives 2,
  // because the bracket inside the string is passed over.
  int depth = 0, deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Steps over the character after a backslash, so that an escaped quote does not end the
      // string.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      // Unbalanced text can take this below zero; the parser reports such text afterwards.
      --depth;
    }
  }
  return deepest;
}

// "parts": {"level1": {"include": ["level1.json"], "provides": ["MainGameMc1"]}, ...}
template <class Relative>
bool parts(Loader& L, const std::string& file, const json& j, const Relative& relative) {
  if (!j.is_object()) return L.fail(file, "", "\"parts\" must map names to parts");
  for (const auto& item : j.items()) {
    // Named, not bound: a lambda below uses them, which structured bindings do not allow in C++20.
    const std::string name = item.key();
    const json& body = item.value();
    const std::string where = "part \"" + name + "\"";
    if (name.empty()) return L.fail(file, "", "a part has an empty name");
    // Parts from included files land in the same map, so this also catches a name declared by two
    // files.
    if (L.lib.parts.contains(name)) return L.fail(file, "", where + " is declared twice");
    // When onlyKeys has already named an unknown key, that message stays and the general one here
    // is dropped.
    if (!body.is_object() || !onlyKeys(L, file, "", body, {"include", "provides", "about"}, where))
      return L.fail(file, "", where + " must be {\"include\": [files], \"provides\": [clips]}");
    ArtPart part;
    const auto list = [&](const char* key, std::vector<std::string>& out) {
      const json* v = body.contains(key) ? &body[key] : nullptr;
      // Both lists must be present and hold something; the null pointer stands for an absent key
      // and ends in the same message.
      if (!v || !v->is_array() || v->empty()) return L.fail(file, "", where + ": \"" + key + "\" must list one or more names");
      for (const json& e : *v) {
        if (!e.is_string() || e.get<std::string>().empty())
          return L.fail(file, "", where + ": \"" + key + "\" must list one or more names");
        out.push_back(e.get<std::string>());
      }
      return true;
    };
    if (!list("include", part.files) || !list("provides", part.provides)) return false;
    // Paths become relative to the declaring file now, because loadArtPart later uses them as they
    // stand. A missing file is reported here, while what the files hold is not looked at until the
    // part is read.
    for (std::string& f : part.files) {
      f = relative(f);
      std::error_code ec;
      if (!fs::is_regular_file(f, ec)) return L.fail(file, "", where + ": no file " + f);
    }
    L.lib.parts.emplace(name, std::move(part));
  }
  return true;
}

bool document(Loader& L, std::string_view jsonText, const std::string& file, int depth) {
  // Has to run before the parser, so that a text nested too deeply does not reach it.
  if (jsonNesting(jsonText) > kMaxJsonNesting)
    return L.fail(file, "", "nests brackets more than " + std::to_string(kMaxJsonNesting) + " deep");
  // The JSON library reports syntax faults by exception; it is caught here, at the file's edge,
  // and turned into the one-line message. Nothing past this point throws.
  json doc;
  try {
    doc = json::parse(jsonText);
  } catch (const json::exception& e) {
    // Syntax faults, and numbers JSON can write but a double cannot hold (1e400).
    // what() starts with the library's own tag ("[json.exception.parse_error.101] "), which
    // tells an artist nothing; the rest names the line and column.
    std::string_view what = e.what();
    if (what.starts_with('[')) {
      const auto close = what.find("] ");
      if (close != std::string_view::npos) what.remove_prefix(close + 2);
    }
    return L.fail(file, "", "is not valid JSON: " + std::string(what));
  }
  if (!doc.is_object()) return L.fail(file, "", "must hold one JSON object");
  if (!onlyKeys(L, file, "", doc, {"root", "stage", "include", "parts", "images", "sounds", "symbols", "about"},
                "the file"))
    return false;
  // A part adds clips and pictures to art that already has its root, stage size and list of parts.
  // loadWholeArt also relies on this: the list of parts cannot grow while it reads them.
  if (L.readingPart)
    for (const char* startOnly : {"root", "stage", "parts"})
      if (doc.contains(startOnly))
        return L.fail(file, "", std::string("\"") + startOnly + "\" belongs in the art loaded at start, not in a part");
  const fs::path dir = fs::path(file).parent_path();
  // Names are taken relative to the folder of the file that holds them, and "." and ".." are
  // folded: from art/main.json, "../img/a.png" becomes img/a.png.
  const auto relative = [&](const std::string& p) { return (dir / p).lexically_normal().string(); };

  // Included files come first, so a "root" or "stage" in this file replaces one that an included
  // file has set.
  if (doc.contains("include")) {
    if (!doc["include"].is_array()) return L.fail(file, "", "\"include\" must list files");
    for (const json& inc : doc["include"]) {
      if (!inc.is_string()) return L.fail(file, "", "\"include\" must list files");
      if (!includeFile(L, file, relative(inc.get<std::string>()), depth + 1)) return false;
    }
  }
  if (doc.contains("root")) {
    if (!doc["root"].is_string()) return L.fail(file, "", "\"root\" must name a clip");
    L.lib.root = doc["root"].get<std::string>();
  }
  if (doc.contains("stage")) {
    const json& st = doc["stage"];
    if (!st.is_object() || !onlyKeys(L, file, "", st, {"width", "height"}, "\"stage\""))
      return L.fail(file, "", "\"stage\" must be {\"width\": w, \"height\": h}");
    if (st.contains("width") && !integer(L, file, "", st["width"], 1, 8192, L.lib.stageWidth, "stage width"))
      return false;
    if (st.contains("height") && !integer(L, file, "", st["height"], 1, 8192, L.lib.stageHeight, "stage height"))
      return false;
  }
  if (doc.contains("parts") && !parts(L, file, doc["parts"], relative)) return false;
  // Images and sounds share their checks; the images also have to carry the PNG signature.
  for (const char* table : {"images", "sounds"}) {
    if (!doc.contains(table)) continue;
    if (!doc[table].is_object()) return L.fail(file, "", std::string("\"") + table + "\" must map names to files");
    const std::string kind = std::string(table) == "images" ? "image" : "sound";
    for (const auto& [key, value] : doc[table].items()) {
      if (!value.is_string()) return L.fail(file, "", kind + " \"" + key + "\" must name a file");
      const std::string path = relative(value.get<std::string>());
      std::error_code ec;
      if (!fs::is_regular_file(path, ec)) return L.fail(file, "", kind + " \"" + key + "\": no file " + path);
      // The two kinds are tracked apart, so an image and a sound may share a key.
      auto& listedIn = kind == "image" ? L.imageFile : L.soundFile;
      if (const auto seen = listedIn.find(key); seen != listedIn.end())
        return L.fail(file, "", kind + " \"" + key + "\" is listed twice (also in " + seen->second + ")");
      // A part may use the images and sounds of the art loaded at start, but not list their keys
      // again.
      if (L.base && (kind == "image" ? L.base->images : L.base->sounds).contains(key))
        return L.fail(file, "", kind + " \"" + key + "\" is listed twice (also in the art loaded at start)");
      listedIn[key] = file;
      if (std::string(table) == "images") {
        if (!isPng(path)) return L.fail(file, "", "image \"" + key + "\": " + path + " is not a PNG");
        std::error_code aec;
        // Made absolute so that a later change of the working folder does not matter.
        L.lib.images[key] = fs::absolute(path, aec).string();
      } else {
        std::error_code aec;
        L.lib.sounds[key] = fs::absolute(path, aec).string();
      }
    }
  }
  if (doc.contains("symbols")) {
    if (!doc["symbols"].is_object()) return L.fail(file, "", "\"symbols\" must map names to clips");
    for (const auto& [name, body] : doc["symbols"].items())
      if (!symbol(L, file, name, body)) return false;
  }
  return true;
}

// The image keys a shape draws or paints with, groups and their clips included.
void imageKeys(const Shape& s, std::vector<const std::string*>& out) {
  // Collects pointers into the shapes instead of copies, so they hold for as long as the shapes
  // are left unchanged.
  if (s.kind == ShapeKind::Image) out.push_back(&s.image);
  // A shape without such a paint gives a null pointer here. Gradients name no image.
  for (const auto* p : {s.fillPaint.get(), s.strokePaint.get()})
    if (p && p->kind == Paint::Kind::Texture) out.push_back(&p->image);
  for (const Shape& inner : s.shapes) imageKeys(inner, out);
  for (const Shape& inner : s.clipShape) imageKeys(inner, out);
}

// A clip by name: the library's own, then (reading a part) the art loaded before it.
const Symbol* findClip(const Loader& L, const std::string& name) {
  // The same order applies to a start load, where there is no base and the library's own clips are
  // the whole search.
  if (const Symbol* s = L.lib.find(name)) return s;
  return L.base ? L.base->find(name) : nullptr;
}

// True when a part of the art loaded at start provides the clip (it is placed once loaded): the
// start's clips and a part's may place another part's (the game screen places the level's).
bool providedByPart(const Loader& L, const std::string& name) {
  if (L.whole) return false;  // every part is read: the clip must be there
  // While the start's art is being read the list of parts is in L.lib itself; for a part it is in
  // the library the part belongs to.
  const ArtLibrary& start = L.base ? *L.base : L.lib;
  for (const auto& [partName, part] : start.parts)
    if (std::find(part.provides.begin(), part.provides.end(), name) != part.provides.end()) return true;
  return false;
}

// Every placed symbol exists (or comes with a part not read yet), every image named exists, no
// clip contains itself (which would build an endless tree) and no chain of clips placed in clips
// runs deeper than the runtime and the renderer should go. The search keeps its own stack, so a
// long chain cannot overflow the program's.
bool crossCheck(Loader& L) {
  std::vector<const std::string*> keys;
  for (const auto& [name, s] : L.lib.symbols) {
    const std::string& file = L.symbolFile[name];
    for (const Placement& p : s.children)
      if (!findClip(L, p.symbol) && !providedByPart(L, p.symbol))
        return L.fail(file, name, "places \"" + p.symbol + "\", which no file defines");
    // Emptied for each clip, so that a missing image is blamed on the clip that draws it.
    keys.clear();
    for (const Shape& sh : s.shapes) imageKeys(sh, keys);
    // Names that begin with "$" are looked up when drawn, so they cannot be checked here.
    for (const std::string* key : keys)
      if (!key->empty() && (*key)[0] != '$' && !L.lib.images.contains(*key) &&
          !(L.base && L.base->images.contains(*key)))
        return L.fail(file, name, "draws image \"" + *key + "\", which \"images\" does not list");
  }
  // Depth-first search over "places" edges; `height` is the deepest chain below a finished clip.
  // A clip of a part not read is a leaf here; the whole art's check follows it.
  struct Visit {
    const Symbol* symbol;
    std::size_t next;  // the child to look at next
  };
  const auto fileOf = [&L](const Symbol* s) {
    const auto it = L.symbolFile.find(s->name);
    return it != L.symbolFile.end() ? it->second : L.base ? L.base->file : std::string();
  };
  // Keyed by address, which works because map nodes stay where they are and no clip is added
  // during the search. A clip not seen yet reads as 0.
  std::map<const Symbol*, int> state;  // 1 = on the path, 2 = done
  std::map<const Symbol*, int> height;
  std::vector<Visit> stack;
  for (const auto& [rootName, rootSymbol] : L.lib.symbols) {
    // A clip already finished below another one needs no second walk, so each clip is searched
    // once however often it is placed.
    if (state[&rootSymbol] != 0) continue;
    stack.push_back({&rootSymbol, 0});
    state[&rootSymbol] = 1;
    while (!stack.empty()) {
      Visit& top = stack.back();
      if (top.next < top.symbol->children.size()) {
        // `next` moves on before the child is followed, so that the walk resumes with the
        // following child when it comes back here.
        const Placement& p = top.symbol->children[top.next++];
        const Symbol* child = findClip(L, p.symbol);
        if (!child) continue;
        int& st = state[child];
        // The child is still open on the current path, so this edge closes a loop. Meeting a
        // finished clip again is fine: one clip may be placed in many.
        if (st == 1)
          return L.fail(fileOf(top.symbol), top.symbol->name, "contains itself through \"" + p.symbol + "\"");
        if (st == 0) {
          // The stack holds the path from the starting clip, so its size is the depth reached.
          // With 64 clips on it a further one is refused.
          if (stack.size() >= static_cast<std::size_t>(kMaxNesting))
            return L.fail(fileOf(top.symbol), top.symbol->name,
                          "places clips inside clips more than " + std::to_string(kMaxNesting) +
                              " deep (through \"" + p.symbol + "\")");
          st = 1;
          // Adding to the vector may move its elements, so `top` must not be used after this.
          stack.push_back({child, 0});
        }
        continue;
      }
      // The children are finished by now, so their heights are known. A clip that places nothing
      // gets 0; for a chain of three clips the values from the bottom are 0, 1 and 2.
      int h = 0;
      for (const Placement& p : top.symbol->children)
        if (const Symbol* child = findClip(L, p.symbol)) h = std::max(h, height[child] + 1);
      height[top.symbol] = h;
      state[top.symbol] = 2;
      // The stack test misses chains that run through clips finished earlier. If 30 clips are on
      // the stack and the last places a finished clip of height 40, the heights going back up run
      // from 41 to 70, and the clip that reaches 64 is refused.
      if (h >= kMaxNesting)
        return L.fail(fileOf(top.symbol), top.symbol->name,
                      "places clips inside clips more than " + std::to_string(kMaxNesting) + " deep");
      stack.pop_back();
    }
  }
  return true;
}

// Every clip a part provides is one its files define.
bool checkProvides(Loader& L, const std::string& file, const std::string& name, const ArtPart& part) {
  // Looks in L.lib alone, so in a part load a clip that comes from the art loaded at start does
  // not count as provided.
  for (const std::string& clip : part.provides)
    if (!L.lib.find(clip))
      return L.fail(file, "", "part \"" + name + "\" provides \"" + clip + "\", which its files do not define");
  return true;
}

// The common end of the loads that need a root clip. The result of crossCheck can be ignored
// because a fault shows in L.error. On a fault the library pointer is null and the message is set;
// otherwise the message is empty.
ArtLoadResult finish(Loader& L, const std::string& file) {
  if (L.error.empty()) {
    if (L.lib.root.empty()) L.fail(file, "", "names no \"root\" clip");
    else if (!L.lib.find(L.lib.root)) L.fail(file, "", "root clip \"" + L.lib.root + "\" is not defined");
  }
  if (L.error.empty()) crossCheck(L);
  if (!L.error.empty()) return {nullptr, L.error};
  L.lib.file = file;
  L.lib.baseDir = fs::path(file).parent_path().string();
  // Moves the library out, so L.lib must not be used afterwards.
  return {std::make_shared<ArtLibrary>(std::move(L.lib)), {}};
}

}  // namespace

ArtLoadResult loadArtLibrary(const std::string& path) {
  Loader L;
  // A false result needs no handling here, since finish() sees the fault in L.error. The parts are
  // listed and their files known to exist, but they are not read.
  includeFile(L, "", path, 0);
  return finish(L, path);
}

// Reads one part against the library it belongs to, which is left unchanged; the part comes back
// as a library of its own. finish() is not used, because a part has no root clip and would be
// refused there.
ArtLoadResult loadArtPart(const ArtLibrary& library, const std::string& part) {
  const auto it = library.parts.find(part);
  if (it == library.parts.end()) return {nullptr, library.file + ": no part \"" + part + "\""};
  Loader L;
  L.base = &library;
  L.readingPart = true;
  L.lib.stageWidth = library.stageWidth;
  L.lib.stageHeight = library.stageHeight;
  // Runs all the part's files through one Loader, so a clip defined by two of them is caught.
  // Reading stops at the first fault.
  for (const std::string& f : it->second.files)
    if (!includeFile(L, "", f, 1)) break;
  // The promised clips are checked first; the search through placed clips runs if they are there.
  if (L.error.empty() && checkProvides(L, library.file, part, it->second)) crossCheck(L);
  if (!L.error.empty()) return {nullptr, L.error};
  L.lib.file = library.file + " (part \"" + part + "\")";
  // Taken from the start's art and not from the part's own files, which may lie in another folder.
  L.lib.baseDir = library.baseDir;
  return {std::make_shared<ArtLibrary>(std::move(L.lib)), {}};
}

ArtLoadResult loadWholeArt(const std::string& path) {
  Loader L;
  // Has to be set before the first file is read, so that the start's files are remembered too and
  // a part that includes one of them does not read it again.
  L.whole = true;
  if (includeFile(L, "", path, 0)) {
    // Parts may declare no parts of their own, so the list is complete once the start's art is read.
    const std::vector<std::string> names = [&] {
      std::vector<std::string> n;
      for (const auto& [name, part] : L.lib.parts) n.push_back(name);
      return n;
    }();
    // Switched on after the start's art, which is the one place where "root", "stage" and "parts"
    // are allowed.
    L.readingPart = true;
    for (const std::string& name : names) {
      // The list walked here sits inside L.lib while files are being added to it. That holds
      // because reading a part adds no entries to the map of parts.
      for (const std::string& f : L.lib.parts.at(name).files)
        if (!includeFile(L, "", f, 1)) break;
      if (!L.error.empty()) break;
      L.lib.parts.at(name).merged = true;
    }
    // Left until the parts are all read, because a file shared by several parts was read for the
    // first of them alone.
    for (const auto& [name, part] : L.lib.parts)
      if (L.error.empty()) checkProvides(L, path, name, part);
  }
  return finish(L, path);
}

// For text already in memory. The path need not exist: it serves for messages and as the starting
// point of relative names.
ArtLoadResult parseArtLibrary(std::string_view jsonText, const std::string& pathForMessagesAndBaseDir) {
  Loader L;
  // includeFile is bypassed, so the document puts its own name on the chain; otherwise a file that
  // includes it back would not be seen as a cycle.
  L.including.insert(canonicalName(pathForMessagesAndBaseDir));
  document(L, jsonText, pathForMessagesAndBaseDir, 0);
  return finish(L, pathForMessagesAndBaseDir);
}

}  // namespace morvane
