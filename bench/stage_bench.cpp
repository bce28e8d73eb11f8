// Cost of one frame step of a large clip tree: playing timelines, children that leave and enter
// with their spans (and are built afresh each time they return), and per-frame listeners.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/stage.h"

namespace {

using namespace morvane;

Shape box(double w, double h, std::string fill) {
  Shape s;
  s.kind = ShapeKind::Rect;
  s.w = w, s.h = h;
  s.fill = std::move(fill);
  return s;
}

Placement place(std::string symbol, double x, double y, FrameSpan frames = {}) {
  Placement p;
  p.symbol = std::move(symbol);
  p.x = x, p.y = y;
  p.frames = frames;
  return p;
}

// `groups` groups of 20 leaves. Every leaf plays a 4-frame timeline; each group plays 4 frames,
// and a quarter of its leaves stand only on frames 1 and 2, so they are removed and rebuilt every
// four steps. About groups * 21 clips are on the stage.
std::shared_ptr<const ArtLibrary> largeTree(int groups) {
  auto art = std::make_shared<ArtLibrary>();
  art->root = "root";
  Symbol leaf;
  leaf.name = "leaf";
  leaf.frames = 4;
  leaf.labels = {{"a1", 1}, {"a3", 3}};
  for (int f = 1; f <= 4; ++f) {
    Shape s = box(8 + f, 8, "#336699");
    s.frames = {f, f};
    leaf.shapes.push_back(s);
  }
  art->symbols["leaf"] = leaf;

  Symbol group;
  group.name = "group";
  group.frames = 4;
  for (int i = 0; i < 20; ++i) {
    Placement p = place("leaf", (i % 5) * 12, (i / 5) * 12, i % 4 == 0 ? FrameSpan{1, 2} : FrameSpan{});
    p.name = "leaf" + std::to_string(i);
    group.children.push_back(p);
  }
  art->symbols["group"] = group;

  Symbol root;
  root.name = "root";
  root.shapes.push_back(box(800, 480, "#101820"));
  for (int g = 0; g < groups; ++g) {
    Placement p = place("group", (g % 12) * 66, (g / 12) * 60);
    p.name = "g" + std::to_string(g);
    root.children.push_back(p);
  }
  art->symbols["root"] = root;
  return art;
}

void BM_FrameStepLargeTree(benchmark::State& state) {
  const int groups = static_cast<int>(state.range(0));
  Stage stage(largeTree(groups));
  int ticks = 0;
  for (int g = 0; g < groups; ++g)
    stage.root()->child("g" + std::to_string(g))->addFrameListener("count", [&ticks] { ++ticks; });
  for (auto _ : state) stage.stepFrame();
  benchmark::DoNotOptimize(ticks);
  state.counters["clips"] = static_cast<double>(groups) * 21 + 1;
}
BENCHMARK(BM_FrameStepLargeTree)->Arg(50)->Arg(250)->Unit(benchmark::kMicrosecond);

}  // namespace
