// The art kit's features at the size of a busy room: loading such a file, drawing it frame after
// frame (shadows, gradient and texture patterns kept), drawing its first frame (every shadow made
// afresh), and a puzzle of nine glowing controls.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/art_loader.h"
#include "platform/render/renderer.h"
#include "platform/stage.h"

namespace {

using namespace morvane;

// A 64 x 64 texture, so that the room's file has a picture to tile.
void writeTexture(const std::string& path) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 64, 64);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 0.55, 0.36, 0.17);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0.42, 0.26, 0.12);
  for (int i = 0; i < 8; ++i) {
    cairo_rectangle(cr, 0, i * 8, 64, 2);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  cairo_surface_write_to_png(s, path.c_str());
  cairo_surface_destroy(s);
}

// About 250 shapes: a textured wall with a gradient light, a floor in perspective, 20 cabinets
// (each a shadowed group clipped to a rounded outline, with gradient doors, curved handles and a
// label), 30 shadowed props drawn as paths, 20 captions of which 4 in the display face.
std::string kitRoomJson() {
  std::string cabinet = R"("cabinet": {"shapes": [
    {"kind": "group", "shadow": {"dx": 4, "dy": 8, "blur": 10, "color": "#00000080"},
     "clip": {"kind": "roundrect", "w": 120, "h": 90, "radius": 10},
     "shapes": [
       {"kind": "rect", "w": 120, "h": 90, "fill": {"texture": "wood", "scale": 0.5}},
       {"kind": "rect", "x": 6, "y": 6, "w": 52, "h": 78,
        "fill": {"linear": [0, 0, 0, 90], "stops": [[0, "#c08a50"], [1, "#5a3818"]]}, "stroke": "#3a2410"},
       {"kind": "rect", "x": 62, "y": 6, "w": 52, "h": 78,
        "fill": {"linear": [0, 0, 0, 90], "stops": [[0, "#c08a50"], [1, "#5a3818"]]}, "stroke": "#3a2410"},
       {"kind": "rect", "w": 120, "h": 90,
        "fill": {"radial": [30, 10, 120], "stops": [[0, "#ffffff40"], [1, "#00000060"]]}}]},
    {"kind": "path", "d": "M 50 40 c 0 -6 6 -6 6 0 v 12 c 0 6 -6 6 -6 0 z", "fill": "#d9b45a",
     "shadow": {"dx": 1, "dy": 2, "blur": 2}},
    {"kind": "path", "d": "M 64 40 c 0 -6 6 -6 6 0 v 12 c 0 6 -6 6 -6 0 z", "fill": "#d9b45a",
     "shadow": {"dx": 1, "dy": 2, "blur": 2}},
    {"kind": "text", "x": 0, "y": 92, "w": 120, "h": 16, "text": "$label", "size": 12, "fill": "#f5ecd7",
     "align": "center"}], "defaults": {"label": "Cabinet"}},
  "prop": {"shapes": [
    {"kind": "path", "d": "M 0 30 Q 15 -10 30 30 A 15 6 0 0 1 0 30 Z",
     "fill": {"radial": [12, 12, 24], "focus": [8, 8], "stops": [[0, "#fff6c0"], [0.6, "#c08020"], [1, "#5a3818"]]},
     "stroke": "#3a2410", "shadow": {"dx": 3, "dy": 6, "blur": 6, "color": "#00000090"}}]},
)";
  std::string room = R"("room": {"shapes": [
    {"kind": "rect", "w": 800, "h": 300, "fill": {"texture": "wood", "scale": 2}},
    {"kind": "rect", "w": 800, "h": 300, "fill": {"linear": [0, 0, 0, 300], "stops": [[0, "#00000000"], [1, "#00000070"]]}},
    {"kind": "polygon", "points": [[0, 300], [800, 300], [800, 480], [0, 480]],
     "fill": {"linear": [0, 300, 0, 480], "stops": [[0, "#4a3020"], [1, "#2a1810"]]}},
    {"kind": "polygon", "points": [[0, 300], [800, 300], [800, 480], [0, 480]],
     "fill": {"radial": [400, 300, 420], "stops": [[0, "#ffffff30"], [1, "#00000080"]]}})";
  for (int i = 0; i < 20; ++i) {
    const bool display = i % 5 == 0;
    room += R"(, {"kind": "text", "x": )" + std::to_string((i % 5) * 160) + R"(, "y": )" +
            std::to_string(420 + (i / 5) * 14) + R"(, "w": 150, "h": 14, "text": ")" +
            (display ? "Well done!" : "A caption that wraps") + R"(", "size": 12, "fill": "#ffffff")" +
            (display ? R"(, "font": "display", "shadow": {"dx": 1, "dy": 2, "blur": 3})" : "") + "}";
  }
  room += R"(], "children": [)";
  for (int i = 0; i < 20; ++i)
    room += std::string(i ? ", " : "") + R"({"symbol": "cabinet", "x": )" + std::to_string((i % 5) * 160 + 10) +
            R"(, "y": )" + std::to_string((i / 5) * 100 + 5) + R"(, "params": {"label": "Cabinet )" +
            std::to_string(i + 1) + R"("}})";
  for (int i = 0; i < 30; ++i)
    room += R"(, {"symbol": "prop", "x": )" + std::to_string((i * 97) % 760) + R"(, "y": )" +
            std::to_string(310 + (i * 41) % 90) + "}";
  room += "]}";
  return R"({"root": "room", "images": {"wood": "wood.png"}, "symbols": {)" + cabinet + room + "}}";
}

// The room's file and its texture in a folder of their own, for as long as the program runs.
struct KitRoomFiles {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("morvane-kit-bench-" + std::to_string(::getpid()));
  std::string file;
  KitRoomFiles() {
    std::filesystem::create_directories(dir);
    writeTexture((dir / "wood.png").string());
    file = (dir / "room.json").string();
    std::ofstream(file) << kitRoomJson();
  }
  ~KitRoomFiles() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

const KitRoomFiles& kitRoom() {
  static const KitRoomFiles files;
  return files;
}

void BM_LoadKitRoom(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    const ArtLoadResult r = loadArtLibrary(kitRoom().file);
    if (!r.library) {
      state.SkipWithError(r.error.c_str());
      return;
    }
  }
  bytes = std::filesystem::file_size(kitRoom().file);
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_LoadKitRoom)->Unit(benchmark::kMicrosecond);

// The room's library, or null (the benchmark skipped with the loader's message).
std::shared_ptr<const ArtLibrary> kitLibrary(benchmark::State& state) {
  ArtLoadResult r = loadArtLibrary(kitRoom().file);
  if (!r.library) state.SkipWithError(r.error.c_str());
  return r.library;
}

void BM_DrawKitRoom(benchmark::State& state) {
  const auto library = kitLibrary(state);
  if (!library) return;
  Stage stage(library);
  Renderer renderer(800, 480);
  renderer.draw(stage);  // the first frame makes the shadows
  for (auto _ : state) {
    renderer.draw(stage);
    benchmark::DoNotOptimize(renderer.pixels());
  }
}
BENCHMARK(BM_DrawKitRoom)->Unit(benchmark::kMillisecond);

// The first frame of a room: every shadow's mask blurred afresh.
void BM_DrawKitRoomFirstFrame(benchmark::State& state) {
  const auto library = kitLibrary(state);
  if (!library) return;
  Stage stage(library);
  for (auto _ : state) {
    Renderer renderer(800, 480);
    renderer.draw(stage);
    benchmark::DoNotOptimize(renderer.pixels());
  }
}
BENCHMARK(BM_DrawKitRoomFirstFrame)->Unit(benchmark::kMillisecond);

// Nine puzzle controls glowing at once with the game's puzzle glow (the halo is blurred anew each
// frame: the controls' look changes as they are pressed).
void BM_DrawNineGlowingControls(benchmark::State& state) {
  const std::string text = R"({"root": "room", "symbols": {
    "tile": {"shapes": [{"kind": "roundrect", "w": 70, "h": 70, "radius": 8,
                         "fill": {"linear": [0, 0, 0, 70], "stops": [[0, "#8a9aa8"], [1, "#3a4a58"]]}}]},
    "room": {"shapes": [{"kind": "rect", "w": 800, "h": 480, "fill": "#202830"}], "children": [)" +
                           [] {
                             std::string c;
                             for (int i = 0; i < 9; ++i)
                               c += std::string(i ? ", " : "") + R"({"name": "t)" + std::to_string(i) +
                                    R"(", "symbol": "tile", "x": )" + std::to_string(250 + (i % 3) * 100) +
                                    R"(, "y": )" + std::to_string(90 + (i / 3) * 100) + "}";
                             return c;
                           }() +
                           "]}}}";
  const ArtLoadResult r = parseArtLibrary(text, "glow.json");
  if (!r.library) {
    state.SkipWithError(r.error.c_str());
    return;
  }
  Stage stage(r.library);
  for (int i = 0; i < 9; ++i)
    stage.root()->child("t" + std::to_string(i))->setGlow(Glow{.color = "#00ff00", .blur = 8, .strength = 5});
  Renderer renderer(800, 480);
  for (auto _ : state) {
    renderer.draw(stage);
    benchmark::DoNotOptimize(renderer.pixels());
  }
}
BENCHMARK(BM_DrawNineGlowingControls)->Unit(benchmark::kMillisecond);

}  // namespace
