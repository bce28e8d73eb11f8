// Cost of one frame step of a large clip tree: playing timelines, children that leave and enter
// with their spans (and are built afresh each time they return), frame scripts and per-frame
// listeners.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>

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

// "g7" and the like (built by appending: g++ 12 warns wrongly about "g" + std::to_string).
std::string named(std::string prefix, int i) {
  prefix += std::to_string(i);
  return prefix;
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
    p.name = named("leaf", i);
    group.children.push_back(p);
  }
  art->symbols["group"] = group;

  Symbol root;
  root.name = "root";
  root.shapes.push_back(box(800, 480, "#101820"));
  for (int g = 0; g < groups; ++g) {
    Placement p = place("group", (g % 12) * 66, (g / 12) * 60);
    p.name = named("g", g);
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
    stage.root()->child(named("g", g))->addFrameListener("count", [&ticks] { ++ticks; });
  for (auto _ : state) stage.stepFrame();
  benchmark::DoNotOptimize(ticks);
  state.counters["clips"] = static_cast<double>(groups) * 21 + 1;
}
BENCHMARK(BM_FrameStepLargeTree)->Arg(50)->Arg(250)->Unit(benchmark::kMicrosecond);

// A scene of 500 clips as game code drives them: 20 groups of 24 leaves each under the root. Every
// clip has frame scripts. Two thirds of the leaves play an 8-frame loop with a script on every
// other frame (it tags the clip's fields); the other third stop on frame 1 from a script, as
// idle props do. Each group plays 4 frames and holds 4 pairs of leaves on complementary spans
// (frames 1-2 and 3-4): every other step one of each pair leaves and its partner enters,
// built afresh, and the group's frame script sets up the newcomer with its own frame scripts.
// So exactly 500 clips stand under the root at every step.
constexpr int kSceneGroups = 20;
constexpr int kSteadyLeaves = 20;  // on every frame of their group
constexpr int kSpanPairs = 4;      // pairs of leaves that take turns

std::shared_ptr<const ArtLibrary> sceneOf500() {
  auto art = std::make_shared<ArtLibrary>();
  art->root = "root";
  Symbol leaf;
  leaf.name = "leaf";
  leaf.frames = 8;
  leaf.labels = {{"idle", 1}, {"wave", 5}};
  for (int f = 1; f <= 8; ++f) {
    Shape s = box(8 + f % 4, 8, "#336699");
    s.frames = {f, f};
    leaf.shapes.push_back(s);
  }
  art->symbols["leaf"] = leaf;

  Symbol group;
  group.name = "group";
  group.frames = 4;
  for (int i = 0; i < kSteadyLeaves; ++i) {
    Placement p = place("leaf", (i % 6) * 10, (i / 6) * 10);
    p.name = named("leaf", i);
    group.children.push_back(p);
  }
  for (int i = 0; i < kSpanPairs; ++i) {
    Placement early = place("leaf", i * 10, 40, FrameSpan{1, 2});
    early.name = named("early", i);
    Placement late = place("leaf", i * 10, 50, FrameSpan{3, 4});
    late.name = named("late", i);
    group.children.push_back(early);
    group.children.push_back(late);
  }
  art->symbols["group"] = group;

  Symbol root;
  root.name = "root";
  root.shapes.push_back(box(800, 480, "#101820"));
  for (int g = 0; g < kSceneGroups; ++g) {
    Placement p = place("group", (g % 5) * 150, (g / 5) * 110);
    p.name = named("g", g);
    root.children.push_back(p);
  }
  art->symbols["root"] = root;
  return art;
}

struct SceneTally {
  long scripts = 0;
};

// A leaf's scripts: a playing leaf tags its fields on frames 1, 3, 5 and 7; an idle one stops
// on frame 1.
void setUpLeaf(Clip& leaf, bool idle, SceneTally& tally) {
  if (idle) {
    leaf.addFrameScript(1, [&leaf, &tally] {
      leaf.stop();
      ++tally.scripts;
    });
    return;
  }
  for (int f = 1; f <= 7; f += 2)
    leaf.addFrameScript(f, [&leaf, &tally, f] {
      leaf.num = f;
      leaf.count += 1;
      ++tally.scripts;
    });
}

void setUpScene(Stage& stage, SceneTally& tally) {
  int n = 0;
  for (int g = 0; g < kSceneGroups; ++g) {
    const ClipRef group = stage.root()->child(named("g", g));
    for (int i = 0; i < kSteadyLeaves; ++i) setUpLeaf(*group->child(named("leaf", i)), n++ % 3 == 0, tally);
    Clip* const gp = group.get();
    // The newcomers of a span are new clips: the group's scripts give them their scripts.
    for (const auto& [frame, prefix] : {std::pair{1, "early"}, std::pair{3, "late"}})
      group->addFrameScript(frame, [gp, prefix = std::string(prefix), &tally] {
        for (int i = 0; i < kSpanPairs; ++i)
          if (const ClipRef c = gp->child(named(prefix, i))) setUpLeaf(*c, i == 0, tally);
        ++tally.scripts;
      });
  }
}

void BM_FrameStepScene500(benchmark::State& state) {
  Stage stage(sceneOf500());
  SceneTally tally;
  setUpScene(stage, tally);
  for (int i = 0; i < 8; ++i) stage.stepFrame();  // past the first steps' pending scripts
  const long before = tally.scripts;
  for (auto _ : state) stage.stepFrame();
  int clips = 0;
  for (const ClipRef& g : stage.root()->children()) clips += 1 + g->numChildren();
  state.counters["clips"] = clips;
  state.counters["scripts/step"] =
      benchmark::Counter(static_cast<double>(tally.scripts - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameStepScene500)->Unit(benchmark::kMicrosecond);

}  // namespace
