// Cost of drawing one full stage frame of a busy room: about 300 shapes with 20 texts, 60 nested
// clips, a few faded clips and one glowing clip.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/render/renderer.h"
#include "platform/stage.h"

namespace {

using namespace morvane;

Shape shape(ShapeKind kind, double x, double y, double w, double h, std::string fill, std::string stroke = {}) {
  Shape s;
  s.kind = kind;
  s.x = x, s.y = y, s.w = w, s.h = h;
  s.fill = std::move(fill);
  s.stroke = std::move(stroke);
  s.lineWidth = 2;
  return s;
}

Placement place(std::string symbol, double x, double y) {
  Placement p;
  p.symbol = std::move(symbol);
  p.x = x, p.y = y;
  return p;
}

// Builds the art from the inside out: room places panel and panel places item, by symbol name.
// Twenty panels with two items each give 60 clips, and the shapes come to 20 * (4 + 2 * 4) + 60 =
// 300.
std::shared_ptr<const ArtLibrary> busyRoom() {
  auto art = std::make_shared<ArtLibrary>();
  art->root = "room";

  Symbol item;  // 4 shapes
  item.name = "item";
  item.shapes.push_back(shape(ShapeKind::RoundRect, 0, 0, 40, 30, "$color", "#222"));
  item.shapes.back().radius = 6;
  item.shapes.push_back(shape(ShapeKind::Ellipse, 5, 5, 20, 20, "#ffffffa0"));
  Shape poly = shape(ShapeKind::Polygon, 0, 0, 0, 0, "#335");
  poly.points = {{10, 30}, {30, 30}, {20, 40}};
  item.shapes.push_back(poly);
  Shape line = shape(ShapeKind::Line, 0, 0, 0, 0, "", "#ddd");
  line.points = {{0, 35}, {20, 42}, {40, 35}};
  item.shapes.push_back(line);
  item.defaults["color"] = "#a63";
  art->symbols["item"] = item;

  Symbol panel;  // 4 shapes and two items
  panel.name = "panel";
  panel.shapes.push_back(shape(ShapeKind::Rect, 0, 0, 120, 90, "#3a4a5a", "#111"));
  panel.shapes.push_back(shape(ShapeKind::Rect, 5, 5, 110, 10, "#567"));
  panel.shapes.push_back(shape(ShapeKind::Ellipse, 90, 60, 24, 24, "#9ab"));
  panel.shapes.push_back(shape(ShapeKind::RoundRect, 8, 70, 60, 14, "#234"));
  // The first item brings its own color while the second keeps the default #a63; the second is
  // also scaled and turned, so plain and transformed clips are both drawn.
  Placement a = place("item", 10, 20);
  a.params["color"] = "#6a3";
  Placement b = place("item", 60, 25);
  b.scaleX = 0.8, b.scaleY = 0.8, b.rotation = 15;
  panel.children = {a, b};
  art->symbols["panel"] = panel;

  Symbol room;  // 60 own shapes (20 texts), 20 panels
  room.name = "room";
  room.shapes.push_back(shape(ShapeKind::Rect, 0, 0, 800, 480, "#1b2430"));
  // The remainders scatter the boxes yet keep them on the 800 by 480 stage: i = 15 gives x = 795 %
  // 760 = 35, and the right edge cannot pass 759 + 30 = 789.
  for (int i = 0; i < 39; ++i)
    room.shapes.push_back(shape(ShapeKind::Rect, (i * 53) % 760, (i * 37) % 440, 30, 20, "#445566"));
  for (int i = 0; i < 20; ++i) {
    Shape t = shape(ShapeKind::Text, (i % 5) * 160, 400 + (i / 5) * 18, 150, 18, "#fff");
    t.text = i % 3 == 0 ? "A longer caption that wraps" : "Score 1234";
    t.fontSize = 13;
    t.bold = i % 2 == 0;
    t.align = static_cast<TextAlign>(i % 3);
    room.shapes.push_back(t);
  }
  // Five columns by four rows: i = 7 lands at x 330, y 105. The faded panels are 1, 5, 9, 13 and
  // 17, so the glowing one, 7, is not among them.
  for (int i = 0; i < 20; ++i) {
    Placement p = place("panel", (i % 5) * 160 + 10, (i / 5) * 100 + 5);
    if (i % 4 == 1) p.alpha = 0.7;
    room.children.push_back(p);
  }
  // Must come before room is copied into the art, and needs at least eight panels.
  room.children[7].name = "glowing";
  art->symbols["room"] = room;
  return art;
}

void BM_DrawBusyStage(benchmark::State& state) {
  Stage stage(busyRoom());
  // Finds panel 7 by the name busyRoom gave it, so the two must change together.
  stage.root()->child("glowing")->setGlow(Glow{});
  Renderer renderer(800, 480);
  for (auto _ : state) {
    renderer.draw(stage);
    benchmark::DoNotOptimize(renderer.pixels());
  }
}
BENCHMARK(BM_DrawBusyStage)->Unit(benchmark::kMillisecond);

}  // namespace
