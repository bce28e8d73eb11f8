// The art library: symbols (clips as drawn), their frames, labels, drawing and placed children.
// This is plain data; art_loader.h reads it from JSON and checks it, the renderer draws it and
// the clip runtime builds live clips from it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/geometry.h"

namespace morvane {

// A span of frames, both ends included. last == 0 means "to the symbol's last frame".
struct FrameSpan {
  int first = 1;
  int last = 0;
  bool contains(int frame, int totalFrames) const {
    const int end = last == 0 ? totalFrames : last;
    return frame >= first && frame <= end;
  }
};

enum class ShapeKind { Rect, RoundRect, Ellipse, Polygon, Line, Text, Image, Path, Group };

enum class TextAlign { Left, Center, Right };

enum class FontFace { Sans, Display };

// A stop of a gradient: where along it (0..1) and its colour ("#rrggbb", "#rrggbbaa", "$param").
struct PaintStop {
  double offset = 0;
  std::string colour;
};

// What a fill or stroke paints when it is not one colour: a gradient or a texture, in the clip's
// own coordinates.
struct Paint {
  enum class Kind { Linear, Radial, Texture };
  enum class Mode { Tile, Stretch };
  Kind kind = Kind::Linear;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // linear: from and to
  double cx = 0, cy = 0, r = 0, fx = 0, fy = 0;  // radial: centre, radius and focus
  std::vector<PaintStop> stops;
  std::string image;  // texture: image key or "$param"
  Mode mode = Mode::Tile;
  double scale = 1, offsetX = 0, offsetY = 0;
};

// A soft shadow under a shape: its silhouette moved and blurred.
struct Shadow {
  double dx = 0, dy = 0, blur = 0;
  std::string colour = "#00000080";
};

// One step of a path, in absolute coordinates: the loader turns every SVG command (arcs and
// quadratic curves included) into these.
struct PathOp {
  enum class Kind { Move, Line, Curve, Close };
  Kind kind = Kind::Move;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x = 0, y = 0;  // Curve: two controls, then the end
};

// One drawing operation of a symbol. Colour and image fields may hold "$name", which is looked
// up in the instance's parameters (then the symbol's defaults) when drawn.
struct Shape {
  ShapeKind kind = ShapeKind::Rect;
  FrameSpan frames;
  double x = 0, y = 0, w = 0, h = 0;
  double radius = 0;                          // rounded rectangles
  std::vector<std::pair<double, double>> points;  // polygons and lines
  std::string fill;                           // "#rrggbb", "#rrggbbaa", "$param" or empty
  std::string stroke;                         // same forms; empty = no outline
  double lineWidth = 1;
  double alpha = 1;
  // Text: `text` is drawn as given, unless `field` is set, in which case the clip's own text
  // (a text field the game writes) is drawn. "$param" is allowed too.
  std::string text;
  bool field = false;
  double fontSize = 16;
  bool bold = false;
  TextAlign align = TextAlign::Left;
  std::string image;  // image key or "$param"
  // Paints that are not one colour; when set, they win over `fill` / `stroke` (left empty).
  std::shared_ptr<const Paint> fillPaint, strokePaint;
  std::optional<Shadow> shadow;
  FontFace font = FontFace::Sans;
  std::vector<PathOp> path;  // paths
  // Groups: the shapes drawn as one layer, and the shape (at most one) they are clipped to.
  std::vector<Shape> shapes;
  std::vector<Shape> clipShape;

  bool hasFill() const { return !fill.empty() || fillPaint != nullptr; }
  bool hasStroke() const { return !stroke.empty() || strokePaint != nullptr; }
};

// Reads SVG path data ("M 10 10 C 20 0 40 0 50 10 Z") into absolute moves, lines, cubic curves
// and closes. On a fault returns false with `fault` saying what and where ("expected a number
// at character 7").
bool parsePathData(std::string_view d, std::vector<PathOp>& out, std::string& fault);

// Box a shape covers in its symbol's coordinates (a line's box includes its stroke).
Rect shapeBounds(const Shape& s);

// A child placed on a span of the parent's frames.
struct Placement {
  std::string name;    // instance name; may be empty
  std::string symbol;  // symbol to instantiate
  FrameSpan frames;
  double x = 0, y = 0;
  double scaleX = 1, scaleY = 1;
  double rotation = 0;  // degrees, clockwise
  double alpha = 1;
  bool visible = true;
  std::map<std::string, std::string> params;  // per-instance overrides ("text", "color", ...)
};

struct Symbol {
  std::string name;
  int frames = 1;
  std::vector<std::pair<std::string, int>> labels;  // sorted by frame
  std::vector<int> stops;  // frames whose own timeline action is "stop" (replaced by a script)
  std::vector<Shape> shapes;  // drawn below the children, in order
  std::vector<Placement> children;
  std::map<std::string, std::string> defaults;  // parameter defaults
  // Where the clip counts as hit for pointer input when it draws nothing itself; optional.
  std::optional<Rect> hitArea;

  bool stopsAt(int frame) const;
  // Label of the latest labelled frame at or before `frame`, or "" when there is none.
  std::string labelAt(int frame) const;
  // Frame of a label, or 0 when the symbol has no such label.
  int frameOf(const std::string& label) const;
};

// Art read only when it is needed (a level's clips): the files it is made of and the clips of it
// that the rest of the art places (a level holder places its level's clip). Until the part is
// loaded those places stay empty.
struct ArtPart {
  std::vector<std::string> files;     // paths as the loader found them
  std::vector<std::string> provides;  // clips of the part that the rest of the art places
  bool merged = false;                // its clips are in this library already (the whole art)
};

struct ArtLibrary {
  std::string file;  // where it was loaded from (for messages)
  std::string baseDir;  // folder that relative image and sound paths start from
  std::string root;     // the symbol the stage shows
  int stageWidth = 800, stageHeight = 480;
  std::map<std::string, Symbol> symbols;
  std::map<std::string, std::string> images;  // key -> PNG path (absolute after loading)
  std::map<std::string, std::string> sounds;  // linkage name -> sound path
  std::map<std::string, ArtPart> parts;       // by name ("level1")

  const Symbol* find(const std::string& name) const {
    const auto it = symbols.find(name);
    return it == symbols.end() ? nullptr : &it->second;
  }
};

}  // namespace morvane
