// Pixel checks of the Cairo renderer on small art libraries built in code.
#include "platform/render/renderer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/stage.h"

namespace morvane {
namespace {

// Builds small art libraries in memory, draws them with the real renderer and judges the result by
// reading pixels back. A test fills the fixture's library, makes a stage from a copy of it, draws
// that stage and samples points whose colours follow from the shapes' coordinates. Changes to the
// library therefore need a new stage, while changes to a live clip need just another draw. Text is
// measured by the extent of its lit pixels, and the blur and the sans letters are compared byte
// for byte with a second way of making them.
constexpr int kW = 200, kH = 120;

// Channels are ints from 0 to 255, not bytes, so that a difference of two can go negative before
// its absolute value is taken.
struct Rgba {
  int r, g, b, a;
};

// The pixel is read as one native 32-bit word with alpha in the top byte, then red, green and
// blue: 0xffff8800 gives r 255, g 136, b 0, a 255. The stride counts bytes. Nothing checks x and
// y, so they must lie inside the image.
Rgba pixelAt(const Renderer& r, int x, int y) {
  std::uint32_t v;
  std::memcpy(&v, r.pixels() + y * r.stride() + x * 4, 4);
  return {static_cast<int>((v >> 16) & 0xff), static_cast<int>((v >> 8) & 0xff), static_cast<int>(v & 0xff),
          static_cast<int>(v >> 24)};
}

// Exact zeros with no tolerance, so even a faint trace of antialiasing or halo counts as paint.
// Alpha is not looked at.
bool isBlack(const Rgba& p) { return p.r == 0 && p.g == 0 && p.b == 0; }

// Colour check with a little room for antialiasing and rounding.
::testing::AssertionResult near(const Rgba& p, int r, int g, int b, int tol = 2) {
  // The bound is inclusive and alpha is left out. Half of 255 is 127.5, so an expected 128 accepts
  // the result whichever way the renderer rounds it.
  if (std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << p.r << "," << p.g << "," << p.b << ") expected (" << r
                                       << "," << g << "," << b << ")";
}

// Also the starting point for other kinds: tests take this box and then change the kind, as for an
// ellipse or an image.
Shape rect(double x, double y, double w, double h, std::string fill) {
  Shape s;
  s.kind = ShapeKind::Rect;
  s.x = x, s.y = y, s.w = w, s.h = h;
  s.fill = std::move(fill);
  return s;
}

// Scale, rotation, alpha and visibility keep the defaults of Placement. Give a name when the test
// has to find the clip again with child(); an unnamed one is reached by its index.
Placement place(std::string symbol, double x, double y, std::string name = {}) {
  Placement p;
  p.symbol = std::move(symbol);
  p.name = std::move(name);
  p.x = x, p.y = y;
  return p;
}

// Builds a library in code: add symbols, then make a stage showing "root".
struct ArtFixture : ::testing::Test {
  // The editable source of the stages. Running clips never see an edit made here until start() is
  // called again.
  ArtLibrary art;
  // Null until start() has run, so drawn() must not be called before it.
  std::unique_ptr<Stage> stage;
  // One renderer serves all stages a test starts, so whatever it keeps from one draw is still
  // there for the next stage and must not show up in its pixels.
  Renderer renderer{kW, kH};

  // The stage gets the renderer's size, so that a coordinate in the art is the same number in
  // pixels.
  ArtFixture() {
    art.root = "root";
    art.stageWidth = kW;
    art.stageHeight = kH;
  }
  // Makes the symbol at the first call and returns the same one later, with its shapes and
  // children still in it. The frame count is set again each time: calling symbol("root") after
  // symbol("root", 4) puts it back to 1. Tests that loop over cases assign the shapes instead of
  // appending, or the earlier ones would stay.
  Symbol& symbol(const std::string& name, int frames = 1) {
    Symbol& s = art.symbols[name];
    s.name = name;
    s.frames = frames;
    return s;
  }
  // The library is copied into the new stage, which replaces the previous one. Anything done to
  // the old stage's clips, such as a moved position or a set parameter, is gone afterwards.
  Stage& start() {
    stage = std::make_unique<Stage>(std::make_shared<const ArtLibrary>(art));
    return *stage;
  }
  // Returns the shared renderer, not a snapshot: a reference kept from an earlier call shows the
  // new pixels after the next one. Copy out any values that must be compared across two draws.
  const Renderer& drawn() {
    renderer.draw(*stage);
    return renderer;
  }
};

using RendererTest = ArtFixture;

TEST_F(RendererTest, FilledRectShowsItsColourOnBlack) {
  symbol("root").shapes.push_back(rect(20, 30, 40, 20, "#ff8000"));
  start();
  const Renderer& r = drawn();
  EXPECT_TRUE(near(pixelAt(r, 40, 40), 255, 128, 0));
  EXPECT_EQ(pixelAt(r, 40, 40).a, 255);
  // The rect covers columns 20 to 59 and rows 30 to 49. Four points lie close outside its sides,
  // and two are opposite corners of the image, which show that the background was cleared that
  // far.
  for (auto [x, y] : {std::pair{19, 40}, {61, 40}, {40, 29}, {40, 51}, {0, 0}, {kW - 1, kH - 1}})
    EXPECT_TRUE(isBlack(pixelAt(r, x, y))) << x << "," << y;
}

TEST_F(RendererTest, ColourForms) {
  struct Case {
    const char* colour;
    int r, g, b;
  };
  // Over black, a colour's own alpha darkens it.
  const std::vector<Case> cases = {{"#f00", 255, 0, 0},         {"#00ff00", 0, 255, 0},
                                   {"#0000ff80", 0, 0, 128},     {"#ABCDEF", 0xab, 0xcd, 0xef},
                                   {"", 0, 0, 0},                {"red", 0, 0, 0},
                                   {"#12", 0, 0, 0},             {"#ggg", 0, 0, 0}};
  Symbol& root = symbol("root");
  // Square i covers 20 columns from i * 20 and is sampled in its middle, so case 2 is read at x
  // 50. With its alpha of 0x80, full blue there comes to 255 * 128 / 255 = 128 over black.
  for (std::size_t i = 0; i < cases.size(); ++i)
    root.shapes.push_back(rect(static_cast<double>(i) * 20, 0, 20, 20, cases[i].colour));
  start();
  const Renderer& r = drawn();
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_TRUE(near(pixelAt(r, static_cast<int>(i) * 20 + 10, 10), cases[i].r, cases[i].g, cases[i].b))
        << "colour \"" << cases[i].colour << "\"";
}

TEST_F(RendererTest, EachShapeKindPaintsInsideAndNotOutside) {
  struct Case {
    Shape shape;
    std::pair<int, int> inside, outside;
  };
  std::vector<Case> cases;
  {
    // The corner's arc has its centre at (35, 35) and radius 25. Pixel (12, 12) is about 32 away
    // from that centre, inside the box but beyond the arc.
    Shape s = rect(10, 10, 60, 60, "#fff");
    s.kind = ShapeKind::RoundRect;
    s.radius = 25;
    cases.push_back({s, {40, 40}, {12, 12}});  // the corner is cut off
  }
  {
    // Centre (140, 30), radii 40 and 20. For (103, 13) the squared distances, taken in radii, add
    // up to about 1.5; above 1 is outside the ellipse.
    Shape s = rect(100, 10, 80, 40, "#fff");
    s.kind = ShapeKind::Ellipse;
    cases.push_back({s, {140, 30}, {103, 13}});
  }
  {
    // The box is left at zero because the points alone give the triangle. Its slanted side passes
    // x 60 at about y 86, so (60, 110) lies beyond it.
    Shape s = rect(0, 0, 0, 0, "#fff");
    s.kind = ShapeKind::Polygon;
    s.points = {{10, 80}, {70, 80}, {10, 115}};
    cases.push_back({s, {20, 90}, {60, 110}});
  }
  {
    Shape s;  // a line is stroked only, even with a fill given
    s.kind = ShapeKind::Line;
    // Were this path filled, it would close into a triangle that holds (170, 80). That point
    // staying black is what proves the fill is ignored; the stroke covers rows 68 to 71 along the
    // top.
    s.points = {{100, 70}, {190, 70}, {190, 110}};
    s.fill = "#fff";
    s.stroke = "#fff";
    s.lineWidth = 4;
    cases.push_back({s, {150, 70}, {170, 80}});
  }
  for (const Case& c : cases) {
    Symbol& root = symbol("root");
    root.shapes = {c.shape};
    start();
    const Renderer& r = drawn();
    EXPECT_TRUE(near(pixelAt(r, c.inside.first, c.inside.second), 255, 255, 255))
        << "kind " << static_cast<int>(c.shape.kind);
    EXPECT_TRUE(isBlack(pixelAt(r, c.outside.first, c.outside.second))) << "kind " << static_cast<int>(c.shape.kind);
  }
}

TEST_F(RendererTest, StrokeOutlinesAFilledShape) {
  // The stroke is centred on the edge: 6 wide at x 20, it covers x 17 to 23. The pixel at x 20
  // also lies inside the blue fill, so white there shows that the stroke is painted after the
  // fill.
  Shape s = rect(20, 20, 60, 60, "#00f");
  s.stroke = "#fff";
  s.lineWidth = 6;
  symbol("root").shapes.push_back(s);
  start();
  const Renderer& r = drawn();
  EXPECT_TRUE(near(pixelAt(r, 20, 50), 255, 255, 255));  // on the edge
  EXPECT_TRUE(near(pixelAt(r, 18, 50), 255, 255, 255));  // half the width reaches outside
  EXPECT_TRUE(near(pixelAt(r, 50, 50), 0, 0, 255));
}

TEST_F(RendererTest, InvisibleChildIsNotDrawnButItsSiblingIs) {
  symbol("box").shapes.push_back(rect(0, 0, 20, 20, "#0f0"));
  Symbol& root = symbol("root");
  Placement hidden = place("box", 10, 10);
  hidden.visible = false;
  root.children = {hidden, place("box", 100, 10, "shown")};
  start();
  const Renderer& r = drawn();
  EXPECT_TRUE(isBlack(pixelAt(r, 20, 20)));
  EXPECT_TRUE(near(pixelAt(r, 110, 20), 0, 255, 0));

  // Changed on the live clip, so another draw is enough and no new stage is started.
  stage->root()->child("shown")->setVisible(false);
  EXPECT_TRUE(isBlack(pixelAt(drawn(), 110, 20)));
}

// The probes follow from the bar's corners. Moved, it covers x 100 to 120 and y 50 to 55; scaled
// by 2 and 4, x 100 to 140 and y 50 to 70; turned, x 95 to 100 and y 50 to 70. The dark point (10,
// 2) is where the bar would sit with no transform at all.
TEST_F(RendererTest, ChildTransformMovesItsPixels) {
  struct Case {
    const char* what;
    double x, y, sx, sy, rot;
    std::vector<std::pair<int, int>> lit, dark;
  };
  // The child is a 20x5 bar at its origin.
  const std::vector<Case> cases = {
      {"moved", 100, 50, 1, 1, 0, {{101, 51}, {118, 53}}, {{10, 2}, {122, 52}, {110, 57}}},
      {"scaled", 100, 50, 2, 4, 0, {{138, 51}, {110, 68}}, {{142, 55}, {110, 72}, {10, 2}}},
      // Clockwise a quarter turn: the bar hangs down and to the left of its origin.
      {"turned", 100, 50, 1, 1, 90, {{97, 52}, {97, 68}}, {{110, 52}, {102, 40}}},
  };
  for (const Case& c : cases) {
    symbol("bar").shapes = {rect(0, 0, 20, 5, "#fff")};
    Placement p = place("bar", c.x, c.y);
    p.scaleX = c.sx, p.scaleY = c.sy, p.rotation = c.rot;
    symbol("root").children = {p};
    start();
    const Renderer& r = drawn();
    for (auto [x, y] : c.lit) EXPECT_TRUE(near(pixelAt(r, x, y), 255, 255, 255)) << c.what << " " << x << "," << y;
    for (auto [x, y] : c.dark) EXPECT_TRUE(isBlack(pixelAt(r, x, y))) << c.what << " " << x << "," << y;
  }
}

TEST_F(RendererTest, NestedTransformsCompose) {
  symbol("dot").shapes.push_back(rect(0, 0, 4, 4, "#fff"));
  Symbol& mid = symbol("mid");
  mid.children = {place("dot", 10, 5)};
  Placement m = place("mid", 50, 20, "mid");
  m.scaleX = m.scaleY = 2;
  symbol("root").children = {m};
  start();
  // 50 + 2 * 10 = 70, 20 + 2 * 5 = 30, 8 pixels wide.
  const Renderer& r = drawn();
  EXPECT_TRUE(near(pixelAt(r, 71, 31), 255, 255, 255));
  EXPECT_TRUE(near(pixelAt(r, 77, 37), 255, 255, 255));
  EXPECT_TRUE(isBlack(pixelAt(r, 79, 31)));
  // A dot whose offset was not scaled would start at 50 + 10 = 60, 20 + 5 = 25 and light this
  // pixel, so the parent's scale must reach the child's position as well as its size.
  EXPECT_TRUE(isBlack(pixelAt(r, 61, 26)));

  stage->root()->child("mid")->setX(0);  // moved by code at run time
  EXPECT_TRUE(isBlack(pixelAt(drawn(), 71, 31)));
  // The line before has already drawn, so the renderer is read directly. The dot now starts at 0 +
  // 2 * 10 = 20.
  EXPECT_TRUE(near(pixelAt(renderer, 21, 31), 255, 255, 255));
}

TEST_F(RendererTest, ZeroScaleChildDrawsNothingAndSpoilsNothingAfterIt) {
  symbol("box").shapes.push_back(rect(0, 0, 20, 20, "#fff"));
  Placement flat = place("box", 10, 10);
  // A scale of 0 gives a matrix that cannot be inverted. A cairo context that is handed one goes
  // into a lasting error state and ignores further drawing, which would lose the second box.
  flat.scaleX = 0;
  symbol("root").children = {flat, place("box", 100, 10)};
  symbol("root").shapes.push_back(rect(0, 100, 10, 10, "#f00"));
  start();
  const Renderer& r = drawn();
  EXPECT_TRUE(near(pixelAt(r, 110, 20), 255, 255, 255));
  EXPECT_TRUE(near(pixelAt(r, 5, 105), 255, 0, 0));
}

TEST_F(RendererTest, ShapesShowOnlyOnTheirFrames) {
  Symbol& root = symbol("root", 4);
  Shape later = rect(0, 0, 20, 20, "#fff");
  // Both ends of the range count: this shape shows on frames 2 and 3.
  later.frames = {2, 3};
  Shape toEnd = rect(40, 0, 20, 20, "#fff");
  // An end of 0 means up to the last frame, so of the four frames this one shows on 3 and 4.
  toEnd.frames = {3, 0};
  root.shapes = {later, toEnd};
  start();
  struct Case {
    int frame;
    bool later, toEnd;
  };
  for (const Case c : {Case{1, false, false}, {2, true, false}, {3, true, true}, {4, false, true}}) {
    stage->root()->gotoAndStop(c.frame);
    const Renderer& r = drawn();
    EXPECT_EQ(!isBlack(pixelAt(r, 10, 10)), c.later) << "frame " << c.frame;
    EXPECT_EQ(!isBlack(pixelAt(r, 50, 10)), c.toEnd) << "frame " << c.frame;
  }
}

TEST_F(RendererTest, ParamColourIsResolvedPerInstance) {
  Symbol& box = symbol("box");
  box.shapes.push_back(rect(0, 0, 20, 20, "$color"));
  // The default serves instances that set no value of their own. A placement's parameter wins over
  // it, and setParam on a live clip changes that one instance, which the last check on the red box
  // confirms.
  box.defaults["color"] = "#00f";
  Placement red = place("box", 0, 0, "red");
  red.params["color"] = "#f00";
  Placement green = place("box", 40, 0, "green");
  green.params["color"] = "#0f0";
  symbol("root").children = {red, green, place("box", 80, 0, "plain")};
  start();
  const Renderer& r = drawn();
  EXPECT_TRUE(near(pixelAt(r, 10, 10), 255, 0, 0));
  EXPECT_TRUE(near(pixelAt(r, 50, 10), 0, 255, 0));
  EXPECT_TRUE(near(pixelAt(r, 90, 10), 0, 0, 255));  // the symbol's default

  stage->root()->child("plain")->setParam("color", "#fff");
  EXPECT_TRUE(near(pixelAt(drawn(), 90, 10), 255, 255, 255));
  EXPECT_TRUE(near(pixelAt(renderer, 10, 10), 255, 0, 0));
}

TEST_F(RendererTest, AlphaMultipliesDownTheTree) {
  Shape half = rect(0, 0, 20, 20, "#fff");
  half.alpha = 0.5;
  symbol("leaf").shapes = {rect(0, 0, 20, 20, "#fff")};
  symbol("halfShape").shapes = {half};
  Symbol& mid = symbol("mid");
  mid.children = {place("leaf", 0, 0)};
  // This placement is used twice: directly under the root, and inside "fadedMid", where its 0.5
  // meets the parent's 0.5. That gives 255 * 0.25, about 64; the half-transparent shape inside a
  // faded clip comes to the same product.
  Placement leaf = place("leaf", 0, 0);
  leaf.alpha = 0.5;
  Placement nested = place("mid", 40, 0);
  nested.alpha = 0.5;
  symbol("fadedMid").children = {leaf};
  Placement both = place("fadedMid", 80, 0);
  both.alpha = 0.5;
  Placement shapeInFaded = place("halfShape", 120, 0);
  shapeInFaded.alpha = 0.5;
  symbol("root").children = {leaf, nested, both, shapeInFaded};
  start();
  const Renderer& r = drawn();
  EXPECT_TRUE(near(pixelAt(r, 10, 10), 128, 128, 128));
  EXPECT_TRUE(near(pixelAt(r, 50, 10), 128, 128, 128));
  EXPECT_TRUE(near(pixelAt(r, 90, 10), 64, 64, 64));
  EXPECT_TRUE(near(pixelAt(r, 130, 10), 64, 64, 64));
}

TEST_F(RendererTest, FadedClipFadesAsOneImage) {
  // Overlapping parts of a faded clip do not show through each other.
  Symbol& pair = symbol("pair");
  // In the image the parts overlap from x 20 to 40. Flattened first and then halved, the overlap
  // at x 30 is (0, 128, 0); fading each part by itself would leave about 64 of red there.
  pair.shapes = {rect(0, 0, 30, 30, "#f00"), rect(10, 0, 30, 30, "#0f0")};
  Placement p = place("pair", 10, 10);
  p.alpha = 0.5;
  symbol("root").children = {p};
  start();
  const Renderer& r = drawn();
  EXPECT_TRUE(near(pixelAt(r, 30, 20), 0, 128, 0));
  EXPECT_TRUE(near(pixelAt(r, 15, 20), 128, 0, 0));

  stage->root()->childAt(0)->setAlpha(0);
  EXPECT_TRUE(isBlack(pixelAt(drawn(), 15, 20)));
}

TEST_F(RendererTest, GlowPaintsAHaloOutsideTheShape) {
  symbol("box").shapes.push_back(rect(0, 0, 40, 40, "#00f"));
  symbol("root").children = {place("box", 60, 40, "box")};
  start();
  // Just outside each side of the box.
  const std::vector<std::pair<int, int>> around = {{57, 60}, {103, 60}, {80, 37}, {80, 83}};
  // Dark before the glow is set, so that the red found at the same points later can come from the
  // halo alone.
  for (auto [x, y] : around) EXPECT_TRUE(isBlack(pixelAt(drawn(), x, y)));

  Glow glow;
  glow.color = "#ff0000";
  glow.blur = 8;
  glow.strength = 2;
  stage->root()->child("box")->setGlow(glow);
  const Renderer& r = drawn();
  // The box covers x 60 to 100 and y 40 to 80, and the points lie about 3 pixels outside it. The
  // colour is pure red over black, so green and blue must stay exactly 0.
  for (auto [x, y] : around) {
    const Rgba p = pixelAt(r, x, y);
    EXPECT_GT(p.r, 60) << x << "," << y;
    EXPECT_EQ(p.g, 0);
    EXPECT_EQ(p.b, 0);
  }
  EXPECT_TRUE(near(pixelAt(r, 80, 60), 0, 0, 255));  // the shape stays on top
  EXPECT_TRUE(isBlack(pixelAt(r, 40, 60)));          // and the halo is limited
  EXPECT_GT(pixelAt(r, 58, 60).r, pixelAt(r, 53, 60).r);  // fading outwards
}

TEST_F(RendererTest, GlowFollowsAMovedAndScaledClip) {
  symbol("box").shapes.push_back(rect(0, 0, 10, 10, "#00f"));
  Placement p = place("box", 100, 50, "box");
  p.scaleX = p.scaleY = 3;
  symbol("root").children = {p};
  start();
  // Scaled by 3, the box covers x 100 to 130 and y 50 to 80. The probes at 133 and 97 sit just
  // beyond the scaled sides, so a halo made for the unscaled 10-pixel box would miss the right
  // one.
  stage->root()->child("box")->setGlow(Glow{"#0f0", 6, 2});
  const Renderer& r = drawn();
  EXPECT_GT(pixelAt(r, 133, 65).g, 60);
  EXPECT_GT(pixelAt(r, 97, 65).g, 60);
  EXPECT_TRUE(near(pixelAt(r, 115, 65), 0, 0, 255));
  EXPECT_TRUE(isBlack(pixelAt(r, 60, 65)));
}

TEST_F(RendererTest, OverlayIsDrawnAboveTheRoot) {
  // Blue fills the whole image, so the banner can show only if it is painted after the root.
  symbol("root").shapes.push_back(rect(0, 0, kW, kH, "#00f"));
  Symbol ad;
  ad.name = "ad";
  ad.shapes.push_back(rect(0, 0, 50, 50, "#fff"));
  start();
  // The symbol goes to the running stage and not into the fixture's library, so this has to come
  // after start() and before create() asks for it by name.
  stage->addOverlaySymbol(ad);
  ClipRef banner = stage->create("ad");
  ASSERT_TRUE(banner);
  banner->setPosition(10, 10);
  stage->overlay()->addChild(banner);
  const Renderer& r = drawn();
  EXPECT_TRUE(near(pixelAt(r, 30, 30), 255, 255, 255));
  EXPECT_TRUE(near(pixelAt(r, 100, 100), 0, 0, 255));
}

// Horizontal extent of lit pixels in rows [y0, y1); {-1, -1} when none.
std::pair<int, int> inkColumns(const Renderer& r, int y0, int y1) {
  // Minus one means nothing found yet. Rows are scanned one after another, so a later row can
  // reach further left and the minimum has to be kept. The right end is the last lit column, not
  // one past it. Red above 100 leaves out faint edge pixels, and also ink with no red in it.
  int l = -1, rt = -1;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < r.width(); ++x)
      if (pixelAt(r, x, y).r > 100) {
        if (l < 0 || x < l) l = x;
        rt = std::max(rt, x);
      }
  return {l, rt};
}

// Vertical extent of lit pixels in columns [x0, x1).
std::pair<int, int> inkRows(const Renderer& r, int x0, int x1) {
  // The scan goes down the image, so the first hit is the top row and the latest hit is the bottom
  // one. Both ends are inclusive, and {-1, -1} again means no ink.
  int t = -1, b = -1;
  for (int y = 0; y < r.height(); ++y)
    for (int x = x0; x < x1; ++x)
      if (pixelAt(r, x, y).r > 100) {
        if (t < 0) t = y;
        b = y;
      }
  return {t, b};
}

// White text in a box of x 20 to 180 and y 20 to 60, whose middle is y 40. Tests set the width to
// 0 when they want one unwrapped line.
Shape text(std::string content, TextAlign align) {
  Shape s = rect(20, 20, 160, 40, "#fff");
  s.kind = ShapeKind::Text;
  s.text = std::move(content);
  s.align = align;
  s.fontSize = 16;
  return s;
}

TEST_F(RendererTest, TextAlignsWithinItsBoxAndIsCentredVertically) {
  struct Case {
    TextAlign align;
    int minLeft, maxLeft, minRight, maxRight;
  };
  // The box runs from x 20 to 180; "Wimble" is about 60 pixels wide at 16 px.
  for (const Case c : {Case{TextAlign::Left, 20, 24, 60, 110}, {TextAlign::Center, 55, 85, 115, 145},
                       {TextAlign::Right, 90, 140, 175, 180}}) {
    symbol("root").shapes = {text("Wimble", c.align)};
    start();
    const Renderer& r = drawn();
    const auto [l, rt] = inkColumns(r, 0, kH);
    EXPECT_GE(l, c.minLeft) << static_cast<int>(c.align);
    EXPECT_LE(l, c.maxLeft) << static_cast<int>(c.align);
    EXPECT_GE(rt, c.minRight) << static_cast<int>(c.align);
    EXPECT_LE(rt, c.maxRight) << static_cast<int>(c.align);
    const auto [t, b] = inkRows(r, 0, kW);
    // The mean of the first and last lit rows is the middle of the ink. It may be 4 pixels off
    // because the line is centred by its font's height, which the letters do not fill evenly above
    // and below.
    EXPECT_NEAR((t + b) / 2.0, 40, 4) << "box centre is y 40";
  }
}

TEST_F(RendererTest, TextBreaksOnNewlinesAndWrapsLongLines) {
  symbol("root").shapes = {text("One", TextAlign::Left)};
  start();
  const auto one = inkRows(drawn(), 0, kW);
  const int lineInk = one.second - one.first;

  symbol("root").shapes = {text("One\nTwo\nSix", TextAlign::Left)};
  start();
  const auto three = inkRows(drawn(), 0, kW);
  // Three lines span two line steps plus the ink of one line. Lines that fell on top of each other
  // would span hardly more than lineInk.
  EXPECT_GT(three.second - three.first, 2 * lineInk + 10);
  EXPECT_NEAR((three.first + three.second) / 2.0, 40, 4);

  Shape narrow = text("many words that cannot fit one line", TextAlign::Left);
  // The box now ends at x 20 + 80 = 100, the limit checked for the rightmost ink.
  narrow.w = 80;
  symbol("root").shapes = {narrow};
  start();
  const Renderer& r = drawn();
  const auto cols = inkColumns(r, 0, kH);
  EXPECT_LE(cols.second, 100) << "wrapped lines stay near the box";
  const auto rows = inkRows(r, 0, kW);
  EXPECT_GT(rows.second - rows.first, 2 * lineInk);
}

TEST_F(RendererTest, TextFieldShowsTheClipTextAndParamsResolve) {
  Symbol& label = symbol("label");
  Shape field = text("placeholder", TextAlign::Left);
  field.field = true;
  label.shapes = {field};
  Symbol& named = symbol("named");
  named.shapes = {text("$caption", TextAlign::Left)};
  named.defaults["caption"] = "";
  // Placed 60 lower, this text has rows 80 to 120 to itself while the label keeps 20 to 60, so
  // each can be measured by its own band of rows.
  Placement n = place("named", 0, 60, "named");
  n.params["caption"] = "Hello";
  symbol("root").children = {place("label", 0, 0, "label"), n};
  start();
  ClipRef l = stage->root()->child("label");
  EXPECT_NE(inkColumns(drawn(), 20, 60).first, -1) << "the art's text is the field's first text";
  l->setText("");
  EXPECT_EQ(inkColumns(drawn(), 20, 60).first, -1);
  l->setText("$caption");  // a field shows what the game wrote, as written
  const auto written = inkColumns(drawn(), 20, 60);
  // A width above 40 pixels shows that the characters of "$caption" were drawn as they stand, not
  // looked up as a parameter.
  EXPECT_GT(written.second - written.first, 40);

  EXPECT_NE(inkColumns(renderer, 80, 120).first, -1) << "a $param text shows the parameter";
  stage->root()->child("named")->setParam("caption", "");
  EXPECT_EQ(inkColumns(drawn(), 80, 120).first, -1);
}

// Texts come from the game and the art; a broken byte sequence must not stop the drawing of the
// rest of the frame (Cairo refuses such a string and would stay in its error state).
TEST_F(RendererTest, TextWithBrokenUtf8IsShownAndSpoilsNothingAfterIt) {
  Symbol& label = symbol("label");
  Shape field = text("", TextAlign::Left);
  field.field = true;
  label.shapes = {field};
  symbol("box").shapes.push_back(rect(0, 0, 20, 20, "#0f0"));
  symbol("root").children = {place("label", 0, 0, "label"), place("box", 170, 90)};
  start();
  // Four different breaks: a sequence cut short by the end of the string, bytes that never occur
  // in UTF-8, an encoded surrogate and an overlong form. Each string also has plain letters, which
  // must still appear.
  for (const char* broken : {"caf\xc3", "\xff\xfe bad", "ok \xed\xa0\x80 surrogate", "\xc0\xaf overlong"}) {
    SCOPED_TRACE(broken);
    stage->root()->child("label")->setText(broken);
    const Renderer& r = drawn();
    EXPECT_TRUE(near(pixelAt(r, 180, 100), 0, 255, 0)) << "the clip drawn after the text";
    EXPECT_NE(inkColumns(r, 20, 60).first, -1) << "the readable part of the text";
  }
}

struct TempDir {
  std::filesystem::path path;
  // Must be made while a test is running, since the current test's info is null otherwise. Two of
  // these in one test would get the same folder, and the first to be destroyed would empty it for
  // the other.
  TempDir() {
    // Named by the test too: under Node every process has the same id, and tests run side by side.
    path = std::filesystem::temp_directory_path() /
           ("morvane-render-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(path);
  }
  ~TempDir() {
    // With an error code the removal reports a failure instead of throwing, which a destructor
    // must not do. A folder that cannot be removed is simply left.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// Two overloads let one deleter serve both surfaces and contexts. unique_ptr does not call it for
// a null pointer.
struct CairoFree {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, CairoFree>;

// A PNG of w x h split into a red left half and a green right half.
void writeTwoTonePng(const std::string& path, int w, int h) {
  const SurfacePtr s{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)};
  {
    // The inner block ends the context's life before the surface is written out.
    const std::unique_ptr<cairo_t, CairoFree> cr{cairo_create(s.get())};
    cairo_set_source_rgb(cr.get(), 1, 0, 0);
    cairo_rectangle(cr.get(), 0, 0, w / 2.0, h);
    cairo_fill(cr.get());
    cairo_set_source_rgb(cr.get(), 0, 1, 0);
    cairo_rectangle(cr.get(), w / 2.0, 0, w / 2.0, h);
    cairo_fill(cr.get());
  }
  // A fatal assertion leaves just this helper; the calling test records the failure and carries
  // on.
  ASSERT_EQ(cairo_surface_write_to_png(s.get(), path.c_str()), CAIRO_STATUS_SUCCESS);
}

TEST_F(RendererTest, ImagesAreScaledToTheirBoxAndMissingOnesShowMagenta) {
  TempDir dir;
  writeTwoTonePng((dir.path / "two.png").string(), 10, 10);
  art.baseDir = dir.path.string();
  art.images["two"] = "two.png";  // relative to the art's folder
  art.images["gone"] = (dir.path / "gone.png").string();
  // The 10 x 10 picture is stretched to 80 x 40, so its colours meet at x 50. The samples at 20
  // and 80 keep well away from that seam, where scaling blends the two, and the tolerance of 8
  // allows for filtering.
  Shape pic = rect(10, 10, 80, 40, "");
  pic.kind = ShapeKind::Image;
  pic.image = "two";
  Shape gone = pic;
  gone.x = 110;
  gone.image = "gone";
  Shape unknown = pic;
  unknown.y = 70;
  // Resolves through the root's default to a key that names no image. Setting the parameter to
  // "two" later must turn this same shape from magenta into the picture.
  unknown.image = "$which";
  Symbol& root = symbol("root");
  root.shapes = {pic, gone, unknown};
  root.defaults["which"] = "nokey";
  start();
  for (int round = 0; round < 2; ++round) {  // the second draw comes from the cache
    const Renderer& r = drawn();
    EXPECT_TRUE(near(pixelAt(r, 20, 30), 255, 0, 0, 8));
    EXPECT_TRUE(near(pixelAt(r, 80, 30), 0, 255, 0, 8));
    EXPECT_TRUE(isBlack(pixelAt(r, 95, 30)));
    EXPECT_TRUE(near(pixelAt(r, 150, 30), 255, 0, 255));
    EXPECT_TRUE(near(pixelAt(r, 50, 90), 255, 0, 255));
  }
  stage->root()->setParam("which", "two");
  EXPECT_TRUE(near(pixelAt(drawn(), 20, 90), 255, 0, 0, 8));
}

// A faded or glowing clip is drawn into a group limited to what it paints; text and pictures
// that spill out of (or have no) box must still show whole. Each case is one faded clip that
// also holds a small square, so that it is drawn as a group.
TEST_F(RendererTest, FadedClipShowsTextAndPicturesThatHaveNoBox) {
  TempDir dir;
  writeTwoTonePng((dir.path / "two.png").string(), 20, 10);
  art.baseDir = dir.path.string();
  art.images["two"] = "two.png";
  // Replaces both symbols and starts a new stage at each call. The result refers to the shared
  // renderer, so read it before calling this again.
  const auto fadedWith = [&](const Shape& shape) -> const Renderer& {
    symbol("faded").shapes = {shape, rect(0, 0, 2, 2, "#fff")};
    Placement p = place("faded", 0, 0);
    p.alpha = 0.9;
    symbol("root").children = {p};
    start();
    return drawn();
  };

  // The picture covers x 120 to 140 and y 90 to 100 with its red half first. At (125, 95), red
  // faded by 0.9 is about 229, well above the limit.
  Shape natural = rect(120, 90, 0, 0, "");  // drawn at the picture's own 20 x 10
  natural.kind = ShapeKind::Image;
  natural.image = "two";
  EXPECT_GT(pixelAt(fadedWith(natural), 125, 95).r, 150) << "the picture with no box";

  Shape caption = text("Wimble Wimble Wimble", TextAlign::Left);  // about 180 px long
  caption.x = 10, caption.y = 30, caption.w = 0, caption.h = 0;
  EXPECT_GT(inkColumns(fadedWith(caption), 0, kH).second, 150) << "the end of the unboxed caption";

  // Five lines at 16 px need about 80 pixels or more, many times the box's 10, and they spread
  // around its middle at y 60.
  Shape tall = text("One\nTwo\nSix\nTen\nOwl", TextAlign::Left);  // five lines in a 10 px box
  tall.x = 100, tall.y = 55, tall.w = 30, tall.h = 10;
  const auto rows = inkRows(fadedWith(tall), 0, kW);
  EXPECT_LT(rows.first, 20) << "the first of five lines, above the small box";
  EXPECT_GT(rows.second, 90) << "the last of five lines, below it";
}

TEST_F(RendererTest, DrawClipAloneUsesGreyBackgroundAndTheClipTransform) {
  symbol("root").shapes.push_back(rect(0, 0, kW, kH, "#00f"));
  symbol("box").shapes.push_back(rect(0, 0, 10, 10, "#fff"));
  start();
  ClipRef box = stage->create("box");
  ASSERT_TRUE(box);
  // The clip is never added to the stage's tree, yet its own position and scale count: the
  // 10-pixel box covers x 50 to 70 and y 20 to 40. The blue root must not appear, so the corner
  // has to be exactly the grey.
  box->setPosition(50, 20);
  box->setScale(2, 2);
  renderer.drawClipAlone(*box, stage->library());
  EXPECT_TRUE(near(pixelAt(renderer, 5, 5), 0x20, 0x20, 0x20, 0));
  EXPECT_TRUE(near(pixelAt(renderer, 68, 38), 255, 255, 255));
  EXPECT_TRUE(near(pixelAt(renderer, 72, 38), 0x20, 0x20, 0x20, 0));
}

TEST_F(RendererTest, WritePngWritesAReadableImage) {
  symbol("root").shapes.push_back(rect(10, 10, 20, 20, "#f80"));
  start();
  drawn();
  TempDir dir;
  const std::string path = (dir.path / "frame.png").string();
  ASSERT_TRUE(renderer.writePng(path));
  const SurfacePtr back{cairo_image_surface_create_from_png(path.c_str())};
  ASSERT_EQ(cairo_surface_status(back.get()), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(back.get()), kW);
  EXPECT_EQ(cairo_image_surface_get_height(back.get()), kH);
  // Cairo asks for a flush before a surface's bytes are read directly.
  cairo_surface_flush(back.get());
  const unsigned char* data = cairo_image_surface_get_data(back.get());
  std::uint32_t v;
  std::memcpy(&v, data + 20 * cairo_image_surface_get_stride(back.get()) + 20 * 4, 4);
  // The whole word is compared, so alpha counts too: "#f80" widens to ff8800 under an opaque ff.
  // The corner read next must be opaque black, not transparent.
  EXPECT_EQ(v, 0xffff8800u);
  std::memcpy(&v, data, 4);
  EXPECT_EQ(v, 0xff000000u);

  // The folder does not exist and is not created; the failure comes back as false.
  EXPECT_FALSE(renderer.writePng((dir.path / "no-such-dir" / "frame.png").string()));
}

// --- the kit's additions: paths, gradients, textures, shadows, groups, the display face

std::shared_ptr<const Paint> gradient(Paint::Kind kind, std::vector<PaintStop> stops) {
  // The result is const and has no position yet. A test that places its gradient copies it with
  // make_shared<Paint>(*gradient(...)) and sets the ends on the copy.
  auto p = std::make_shared<Paint>();
  p->kind = kind;
  p->stops = std::move(stops);
  return p;
}

Shape pathShape(const char* d, std::string fill) {
  Shape s;
  s.kind = ShapeKind::Path;
  std::string fault;
  // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
  // value. After bad data the shape is still returned, and the test goes on with a failure
  // recorded.
  EXPECT_TRUE(parsePathData(d, s.path, fault)) << fault;
  s.fill = std::move(fill);
  return s;
}

TEST_F(RendererTest, PathsFillCurvesAsIfClosedAndStrokeOpen) {
  // A dome: flat bottom at y 80, a curve over the top up to y 20; no Z.
  Shape dome = pathShape("M 20 80 C 20 0 100 0 100 80", "#ffffff");
  Shape hook = pathShape("M 130 20 L 180 20 L 180 80", "");
  hook.stroke = "#ff0000";
  hook.lineWidth = 4;
  symbol("root").shapes = {dome, hook};
  start();
  const Renderer& r = drawn();
  EXPECT_TRUE(near(pixelAt(r, 60, 60), 255, 255, 255)) << "inside the dome";
  EXPECT_TRUE(near(pixelAt(r, 60, 75), 255, 255, 255)) << "filled as if closed along the bottom";
  EXPECT_TRUE(isBlack(pixelAt(r, 25, 25))) << "outside the curve, inside its controls' box";
  EXPECT_TRUE(near(pixelAt(r, 155, 20), 255, 0, 0)) << "the hook's stroke";
  EXPECT_TRUE(near(pixelAt(r, 180, 50), 255, 0, 0));
  // The missing side would run from (180, 80) back to (130, 20), and (155, 50) is its midpoint, so
  // a stroke that closed the path would light exactly this pixel.
  EXPECT_TRUE(isBlack(pixelAt(r, 155, 50))) << "an open path's stroke does not close it";
}

TEST_F(RendererTest, GradientsShowTheirEndColoursAndBlendBetween) {
  Shape bar = rect(0, 0, 200, 40, "");
  auto linear = std::make_shared<Paint>(*gradient(Paint::Kind::Linear, {{0, "#ff0000"}, {1, "$far"}}));
  // The blend runs from x 20 to 180 inside a bar 200 wide, which leaves 20 pixels at each end to
  // show the end colours continued. Halfway, at x 100, red and blue are both about 128.
  linear->x1 = 20, linear->x2 = 180;
  bar.fillPaint = linear;
  Shape disc = rect(60, 50, 70, 70, "");
  disc.kind = ShapeKind::Ellipse;
  auto radial = std::make_shared<Paint>(*gradient(Paint::Kind::Radial, {{0, "#ffffff"}, {1, "#0000ff"}}));
  // The focus equals the centre, so the rings are concentric. The sample at y 118 is about 33.5 of
  // the 35 out; blue is full from white to blue, so it is the low red that shows the blend was
  // followed.
  radial->cx = radial->fx = 95, radial->cy = radial->fy = 85, radial->r = 35;
  disc.fillPaint = radial;
  Symbol& root = symbol("root");
  root.shapes = {bar, disc};
  root.defaults["far"] = "#0000ff";
  start();
  for (int round = 0; round < 2; ++round) {  // the second draw takes the kept pattern
    const Renderer& r = drawn();
    EXPECT_TRUE(near(pixelAt(r, 5, 20), 255, 0, 0)) << "before the start: the first stop's colour";
    EXPECT_TRUE(near(pixelAt(r, 195, 20), 0, 0, 255)) << "past the end: the last stop's";
    const Rgba mid = pixelAt(r, 100, 20);
    EXPECT_NEAR(mid.r, 128, 6);
    EXPECT_NEAR(mid.b, 128, 6);
    EXPECT_TRUE(near(pixelAt(r, 95, 85), 255, 255, 255, 12)) << "the radial's centre";
    EXPECT_GT(pixelAt(r, 95, 118).b, 200) << "near its rim";
    EXPECT_LT(pixelAt(r, 95, 118).r, 60);
  }
  // A pattern kept from the two draws before was made with blue. It must not be used again once
  // the stop's colour resolves to something else.
  stage->root()->setParam("far", "#00ff00");
  EXPECT_TRUE(near(pixelAt(drawn(), 195, 20), 0, 255, 0)) << "a stop's $param follows the clip";
}

TEST_F(RendererTest, TexturesTileFromTheirOffsetOrStretchOverTheShape) {
  TempDir dir;
  writeTwoTonePng((dir.path / "two.png").string(), 10, 10);  // red left half, green right half
  art.baseDir = dir.path.string();
  art.images["two"] = "two.png";
  auto tile = std::make_shared<Paint>();
  tile->kind = Paint::Kind::Texture;
  tile->image = "two";
  tile->scale = 2;  // 20 px tiles: red 0..10, green 10..20
  // Red then covers x 5 to 15 and green 15 to 25, repeating every 20: x 47 is 42 past the offset,
  // so 2 into a tile and red. At x 2 the place is -3, which wraps to 17 and is green.
  tile->offsetX = 5;
  Shape wall = rect(0, 0, 200, 50, "");
  wall.fillPaint = tile;
  auto stretch = std::make_shared<Paint>(*tile);
  stretch->mode = Paint::Mode::Stretch;
  Shape board = rect(40, 60, 120, 50, "");
  board.fillPaint = stretch;
  Shape faded = rect(170, 60, 20, 50, "");
  faded.fillPaint = tile;
  faded.alpha = 0.5;
  symbol("root").shapes = {wall, board, faded};
  start();
  const Renderer& r = drawn();
  for (int x : {7, 27, 47, 127}) EXPECT_TRUE(near(pixelAt(r, x, 25), 255, 0, 0, 8)) << "red at " << x;
  for (int x : {18, 38, 118}) EXPECT_TRUE(near(pixelAt(r, x, 25), 0, 255, 0, 8)) << "green at " << x;
  EXPECT_TRUE(near(pixelAt(r, 2, 25), 0, 255, 0, 8)) << "the tile before the offset repeats too";
  EXPECT_TRUE(near(pixelAt(r, 80, 85), 255, 0, 0, 8)) << "stretched: red over the left half";
  EXPECT_TRUE(near(pixelAt(r, 120, 85), 0, 255, 0, 8)) << "green over the right";
  EXPECT_TRUE(isBlack(pixelAt(r, 165, 85)));
  // Tiles are laid from the clip's origin, not from the shape's corner. Counted from the corner at
  // x 170, this pixel would be 2 - 5 = -3, which wraps to 17 in the green half.
  EXPECT_NEAR(pixelAt(r, 172, 85).r, 128, 10) << "a faded texture: 172 - 5 is 7 into a tile, in its red half";
}

TEST_F(RendererTest, GroupsClipTheirShapesAndFadeAsOneLayer) {
  Shape g;
  g.kind = ShapeKind::Group;
  g.shapes = {rect(0, 0, 100, 100, "#ffffff"), rect(30, 30, 40, 40, "#ff0000")};
  Shape circle = rect(10, 10, 80, 80, "");
  circle.kind = ShapeKind::Ellipse;
  // The circle has its centre at (50, 50) and radius 40. Pixel (95, 50) is inside the white square
  // but about 45 from the centre, so only the clip can make it black.
  g.clipShape = {circle};
  Shape faded = g;
  faded.clipShape.clear();
  faded.alpha = 0.5;
  Placement right = place("faded", 100, 0);
  symbol("faded").shapes = {faded};
  symbol("root").shapes = {g};
  symbol("root").children = {right};
  start();
  const Renderer& r = drawn();
  EXPECT_TRUE(near(pixelAt(r, 20, 50), 255, 255, 255)) << "inside the clip";
  EXPECT_TRUE(isBlack(pixelAt(r, 14, 14))) << "the clip cuts the corner off";
  EXPECT_TRUE(isBlack(pixelAt(r, 95, 50))) << "and the right edge";
  EXPECT_TRUE(near(pixelAt(r, 50, 50), 255, 0, 0));
  // One layer faded: where the red covers the white, the white does not show through.
  EXPECT_TRUE(near(pixelAt(r, 150, 50), 128, 0, 0, 3));
  EXPECT_TRUE(near(pixelAt(r, 110, 50), 128, 128, 128, 3));
}

// Brightness of the red channel along a row, for reading a shadow's edge.
std::vector<int> redRow(const Renderer& r, int y, int x0, int x1) {
  // The values are copied out, so a row stays as it was when the shared renderer draws again.
  std::vector<int> out;
  for (int x = x0; x < x1; ++x) out.push_back(pixelAt(r, x, y).r);
  return out;
}

TEST_F(RendererTest, ShadowsAreOffsetSoftAndUnderTheShape) {
  Shape box = rect(40, 30, 40, 40, "#0000ff");
  // The fields are the offset right and down, the blur and the colour. The shadow's box is x 50 to
  // 90 and y 36 to 76, which puts (85, 55) and (60, 73) inside it but clear of the blue shape.
  box.shadow = Shadow{10, 6, 6, "#ff0000"};
  Shape hard = rect(130, 30, 30, 30, "#0000ff");
  hard.shadow = Shadow{5, 5, 0, "#ff0000"};
  symbol("root").shapes = {box, hard};
  start();
  const Renderer& r = drawn();
  EXPECT_TRUE(near(pixelAt(r, 60, 50), 0, 0, 255)) << "the shape over its shadow";
  EXPECT_GT(pixelAt(r, 85, 55).r, 200) << "the shadow inside its moved box, past the shape";
  EXPECT_GT(pixelAt(r, 60, 73).r, 150) << "below the shape, by dy";
  EXPECT_TRUE(isBlack(pixelAt(r, 30, 20))) << "nothing up and left, against the offset";
  EXPECT_TRUE(isBlack(pixelAt(r, 110, 50))) << "the blur's reach ends";
  // Soft: across the moved box's right edge (x 90) the red falls off over several pixels, and
  // keeps falling.
  const std::vector<int> edge = redRow(r, 55, 84, 100);
  int partial = 0;
  for (std::size_t i = 1; i < edge.size(); ++i) {
    // One level of slack lets rounding wobble without failing the falling edge.
    EXPECT_LE(edge[i], edge[i - 1] + 1) << "at x " << 84 + i;
    partial += edge[i] > 10 && edge[i] < 245;
  }
  EXPECT_GE(partial, 6) << "a soft edge, not a hard one";
  // Blur 0: a hard copy.
  EXPECT_TRUE(near(pixelAt(r, 162, 62), 255, 0, 0)) << "the hard shadow";
  EXPECT_TRUE(isBlack(pixelAt(r, 166, 62)));

  // The shadow follows a moved clip (its mask is kept; only its place changes) and a second
  // draw gives the same pixels.
  const std::vector<int> before = redRow(r, 55, 80, 110);
  EXPECT_EQ(redRow(drawn(), 55, 80, 110), before);
}

TEST_F(RendererTest, ShadowOfAMovedAndScaledClipMovesAndGrowsWithIt) {
  Shape box = rect(0, 0, 10, 10, "#0000ff");
  box.shadow = Shadow{2, 2, 1, "#ff0000"};
  symbol("box").shapes = {box};
  Placement p = place("box", 20, 20, "box");
  p.scaleX = p.scaleY = 3;  // the box covers 20..50, its shadow 26..56
  symbol("root").children = {p};
  start();
  EXPECT_GT(pixelAt(drawn(), 53, 40).r, 200);
  // The box now covers x 120 to 150 and its shadow 126 to 156, so x 153 is shadow alone, as x 53
  // was before the move.
  stage->root()->child("box")->setPosition(120, 20);
  const Renderer& r = drawn();
  EXPECT_TRUE(isBlack(pixelAt(r, 53, 40))) << "the old place is clear";
  EXPECT_GT(pixelAt(r, 153, 40).r, 200);
  EXPECT_TRUE(near(pixelAt(r, 135, 35), 0, 0, 255));
}

TEST_F(RendererTest, ClipsOffTheImageAreLeftOutButWhatReachesItIsDrawn) {
  // A clip wholly above the image is not drawn; one off the image whose shadow or stroke
  // reaches onto it is, both in a whole draw and in the first draw of changes.
  struct Case {
    const char* what;
    double y;  // where the box (20 high) sits: above the image
    bool shadow, stroke;
    bool reaches;
  };
  const Case cases[] = {{"far above, shadowed", -200, true, false, false},
                        {"shadow falling onto the image", -24, true, false, true},
                        {"thick stroke reaching onto the image", -24, false, true, true}};
  for (const Case& c : cases) {
    for (const bool changes : {false, true}) {
      Shape box = rect(0, 0, 60, 20, "#0000ff");
      // At y -24 the box ends at -4, above the image. Moved down by 14, its shadow covers y -10 to
      // 10 and crosses row 0; from -200 it stays far above. The stroke 12 wide reaches 6 beyond
      // the edge, to y 2.
      if (c.shadow) box.shadow = Shadow{0, 14, 3, "#ff0000"};
      if (c.stroke) {
        box.stroke = "#ff0000";
        box.lineWidth = 12;
      }
      art.symbols.clear();
      symbol("box").shapes = {box};
      symbol("root").children = {place("box", 70, c.y, "box")};
      start();
      // A new renderer for each case, so drawChanges has no earlier picture to build on and must
      // find by itself what reaches the image.
      Renderer fresh(kW, kH);
      if (changes) fresh.drawChanges(*stage);
      else fresh.draw(*stage);
      int lit = 0;
      for (int x = 60; x < 140; ++x) lit += pixelAt(fresh, x, 0).r > 0;
      EXPECT_EQ(lit > 0, c.reaches) << c.what << (changes ? ", drawing changes" : ", whole draw");
    }
  }
}

TEST_F(RendererTest, BlurKeepsTheCoverageAndSpreadsIt) {
  // One lit pixel blurred: its weight is kept (within rounding) and spread symmetrically.
  constexpr int kSide = 41, kStride = 44;
  // The stride is 3 bytes longer than a row. The lit part is an 11 x 11 block centred on (20, 20),
  // so the total is 121 * 255, and the check allows a fiftieth of it for rounding. The blur does
  // not reach the borders from there, so no weight is lost over the edge.
  std::vector<unsigned char> img(kStride * kSide, 0);
  for (int y = 15; y < 26; ++y)
    for (int x = 15; x < 26; ++x) img[y * kStride + x] = 255;
  blurAlpha(img.data(), kSide, kSide, kStride, 3);
  long sum = 0;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) sum += img[y * kStride + x];
  EXPECT_NEAR(sum, 121L * 255, 121L * 255 / 50);
  EXPECT_EQ(img[20 * kStride + 10], img[20 * kStride + 30]) << "symmetric";
  EXPECT_EQ(img[10 * kStride + 20], img[30 * kStride + 20]);
  EXPECT_GT(img[20 * kStride + 20], 200) << "the middle stays lit";
  EXPECT_GT(img[20 * kStride + 12], 20) << "and light reaches out";
  EXPECT_EQ(img[20 * kStride + 0], 0) << "but not far";
}

// The blur as it was first written: three passes of a running sum along each row, then down
// each column, one line at a time. The faster blur must give these bytes exactly, or every
// shadow and glow in the compared pictures moves by a level.
void plainBlur(unsigned char* data, int w, int h, int stride, double sigma) {
  if (sigma <= 0.2 || w <= 0 || h <= 0) return;
  // The width at which three equal box passes would have the variance of a Gaussian with this
  // sigma. It is rarely a whole odd number, so passes of two neighbouring odd widths are mixed.
  const double ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
  int lower = static_cast<int>(std::floor(ideal));
  // An odd width keeps the box centred on its pixel; an even one would shift the image.
  if (lower % 2 == 0) --lower;
  const double m = (12 * sigma * sigma - 3 * lower * lower - 12 * lower - 9) / (-4.0 * lower - 4);
  // How many of the three passes take the smaller width. For sigma 3 the ideal is about 6.08, so
  // lower is 5, m is 1.5 and rounds to 2: the widths are 5, 5 and 7, reaching 2 + 2 + 3 = 7
  // pixels.
  const int withLower = static_cast<int>(std::lround(m));
  const auto line = [](unsigned char* p, int n, int step, int r) {
    // The line is copied first because the results are written in place; the running sum would
    // otherwise take in pixels that are already blurred.
    std::vector<int> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = p[i * step];
    int sum = 0;
    // Adds up the window except its right end, which the main loop adds before it writes. The
    // minimum covers lines shorter than the radius: at sigma 100 the radii are 99, 99 and 100,
    // while that case's columns have 20 pixels.
    for (int i = 0; i < std::min(r, n); ++i) sum += v[static_cast<std::size_t>(i)];
    for (int i = 0; i < n; ++i) {
      if (i + r < n) sum += v[static_cast<std::size_t>(i + r)];
      if (i - r - 1 >= 0) sum -= v[static_cast<std::size_t>(i - r - 1)];
      // The divisor stays the full width at the ends of the line, so pixels past the edge count as
      // 0. Adding r rounds to the nearest: with r 2, a sum of 7 gives 9 / 5 = 1 and a sum of 8
      // gives 10 / 5 = 2.
      p[i * step] = static_cast<unsigned char>((sum + r) / (2 * r + 1));
    }
  };
  for (int pass = 0; pass < 3; ++pass) {
    const int r = ((pass < withLower ? lower : lower + 2) - 1) / 2;
    // A width of 1 changes nothing. At sigma 0.6 the widths are 1, 1 and 3, so two of the three
    // passes are skipped.
    if (r <= 0) continue;
    // Rows before columns within each pass. Each step rounds to whole bytes, so another order
    // could give other bytes.
    for (int y = 0; y < h; ++y) line(data + y * stride, w, 1, r);
    for (int x = 0; x < w; ++x) line(data + x, h, stride, r);
  }
}

TEST_F(RendererTest, BlurGivesThePlainBlursBytes) {
  // Noise with solid blocks and lone pixels, and plain boxes (whose rows and columns repeat, as
  // a panel's shadow's do), on images narrower, shorter and wider than the boxes, with padding
  // at the end of each row (left as it was), for the shadows' and glows' sizes and for boxes too
  // wide for the fast divider.
  struct Case {
    int w, h;
    double sigma;
    bool noise;
  };
  const Case cases[] = {{1, 1, 3, true},      {3, 50, 5, true},     {50, 3, 5, true},    {41, 41, 0.6, true},
                        {41, 41, 3, true},    {97, 61, 1.5, true},  {200, 120, 5, true}, {130, 90, 9.3, true},
                        {64, 40, 30, true},   {300, 20, 100, true}, {5, 5, 2, false},    {90, 70, 3, false},
                        {458, 338, 5, false}, {60, 200, 12, false}};
  // A fixed seed makes the same images at each run, so a failing case can be repeated.
  std::uint32_t seed = 12345;
  const auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  for (const Case& c : cases) {
    const int stride = c.w + 5;
    std::vector<unsigned char> img(static_cast<std::size_t>(stride) * static_cast<std::size_t>(c.h));
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < stride; ++x) {
        // Takes the high byte, since the low bits of such a generator repeat after a short period.
        // One number is drawn per byte, padding included, whether or not the pattern uses it.
        const std::uint32_t v = next() >> 24;
        const bool block = (x / 16 + y / 12) % 3 == 0;
        const bool box = x >= c.w / 5 && x < c.w * 3 / 4 && y >= c.h / 6 && y < c.h * 4 / 5;
        const bool dent = x >= c.w / 3 && x < c.w / 2 && y >= c.h / 3 && y < c.h / 2;
        const bool rim = (x == c.w - 1 && y % 9 < 3) || (y == c.h - 1 && x % 7 < 2);  // at the far edges
        img[static_cast<std::size_t>(y * stride + x)] =
            c.noise ? static_cast<unsigned char>(block ? 255 : (x + y) % 7 == 0 ? v : v % 5 == 0 ? 255 : 0)
                    : static_cast<unsigned char>(box ? (dent ? 90 : 255) : rim ? 200 : 0);
      }
    // Copied before either blur runs, since both work in place. The comparison takes the whole
    // buffer, so a write into the padding would show as well.
    std::vector<unsigned char> want = img;
    plainBlur(want.data(), c.w, c.h, stride, c.sigma);
    blurAlpha(img.data(), c.w, c.h, stride, c.sigma);
    EXPECT_EQ(img, want) << c.w << " x " << c.h << ", sigma " << c.sigma << (c.noise ? ", noise" : ", boxes");
  }
}

TEST_F(RendererTest, SansTextMatchesTheFamilyFoundByName) {
  // The sans faces are read from their files without asking the font configuration; their
  // letters must be the ones the family found by name draws, to the bit, at small and large
  // sizes, regular and bold, on and off the pixel grid.
  struct Case {
    double size, y;
    bool bold;
  };
  const Case cases[] = {{9, 20, false}, {12.5, 20.25, false}, {16, 20, true}, {27, 19.5, false}, {40, 20, true}};
  const std::string words = "Quartz glyphs, 1/2 & 3?";
  for (const Case& c : cases) {
    Shape t = text(words, TextAlign::Left);
    t.x = 4;
    t.y = c.y;
    // The height stays at the 40 that text() gave, and the line is centred in it; the baseline
    // computed for cairo below has to use the same height to land on the same subpixel.
    t.w = 0;  // one line, not wrapped
    t.fontSize = c.size;
    t.bold = c.bold;
    symbol("root").shapes = {t};
    start();
    const Renderer& r = drawn();
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
    cairo_t* cr = cairo_create(img);
    cairo_set_source_rgb(cr, 0, 0, 0);
    // Black like the renderer's own background, so that pixels without letters match too.
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           c.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, c.size);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, t.x, t.y + (t.h - fe.ascent - fe.descent) / 2 + fe.ascent);  // as the renderer centres a line
    cairo_show_text(cr, words.c_str());
    cairo_destroy(cr);
    cairo_surface_flush(img);
    const unsigned char* want = cairo_image_surface_get_data(img);
    int differing = 0;
    for (int y = 0; y < kH; ++y)
      differing += std::memcmp(r.pixels() + y * r.stride(), want + y * cairo_image_surface_get_stride(img), kW * 4) != 0;
    cairo_surface_destroy(img);
    EXPECT_EQ(differing, 0) << "rows differ at size " << c.size << (c.bold ? " bold" : "");
  }
}

TEST_F(RendererTest, DisplayFaceComesFromTheAssetsAndDiffersFromSans) {
  Shape sans = text("Celebrate", TextAlign::Left);
  sans.fontSize = 30;
  // A copy that differs in nothing but the face, so any difference in the ink comes from the
  // letters. Had the renderer fallen back to the sans face, the two results would be equal and the
  // test would fail.
  Shape display = sans;
  display.font = FontFace::Display;
  const auto inkOf = [&](const Shape& s) {
    symbol("root").shapes = {s};
    start();
    const Renderer& r = drawn();
    // One entry per pixel, 1 for lit and 0 for dark, returned by value because the second drawing
    // overwrites the first in the shared renderer.
    std::vector<int> lit;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) lit.push_back(pixelAt(r, x, y).r > 100);
    return lit;
  };
  const std::vector<int> a = inkOf(sans), b = inkOf(display);
  EXPECT_NE(std::count(b.begin(), b.end(), 1), 0) << "the display face draws";
  EXPECT_NE(a, b) << "in its own letters (fonts/lobster.otf in the assets folder)";
}

}  // namespace
}  // namespace morvane
