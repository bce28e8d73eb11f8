// morvane-web: the game in a browser page. The same game, art and Cairo drawing as the desktop
// window, on the page's services (platform/web/web_services.h). The page (web/morvane.js) drives
// it: each animation frame calls web_frame, pointer events on the full-window canvas call
// web_pointer in stage coordinates, and the page's lifecycle and back key call the others.
//
// The stage's clock is real time (performance.now()), so frame steps keep to 30 a second
// whatever the display's rate. A page frozen in the background does not make the game run its
// missed steps all at once: a gap longer than kMaxCatchUpMs is cut to that.
#include <emscripten.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_setup.h"
#include "build_settings.h"
#include "platform/art_loader.h"
#include "platform/render/renderer.h"
#include "platform/web/web_services.h"

EM_JS(void, page_present, (const unsigned char* rgba, int width, int height, const int* boxes, int count),
      { Page.present(rgba, width, height, boxes, count); });
EM_JS(void, page_failed, (const char* message), { Page.failed(UTF8ToString(message)); });

namespace morvane::web {
namespace {

constexpr const char* kArt = "/assets/art/game.json";
constexpr const char* kSaves = "/saves";
constexpr std::int64_t kMaxCatchUpMs = 1000;

struct Page {
  WebLog log;
  std::unique_ptr<WebSound> sound;
  WebBrowser browser{log};
  WebLifecycle lifecycle;
  WebNetworkInfo network;
  std::unique_ptr<WebStoreProvider> stores;
  std::unique_ptr<Stage> stage;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<RunningGame> game;  // ends before the stage and the services
  std::vector<std::uint32_t> rgba;    // the image in the canvas's byte order
  std::vector<int> boxes;             // x, y, w, h of each box sent to the canvas
  bool wholeNext = true;              // the canvas lacks more than the last draw's boxes
  double origin = -1;                 // performance.now() at stage time 0
  double lastDrawMs = 0;
  std::uint64_t draws = 0;

  ~Page() { game.reset(); }

  // Brings the stage's clock up to the page's time, serving what is due.
  void catchUp() {
    const double now = emscripten_get_now();
    if (origin < 0) origin = now;
    auto target = static_cast<std::int64_t>(std::floor(now - origin));
    if (target - stage->now() > kMaxCatchUpMs) {
      origin += static_cast<double>(target - stage->now() - kMaxCatchUpMs);
      target = stage->now() + kMaxCatchUpMs;
    }
    if (target > stage->now()) stage->advance(target - stage->now());
  }

  void draw() {
    const double start = emscripten_get_now();
    renderer->drawChanges(*stage);
    stage->clearDirty();
    lastDrawMs = emscripten_get_now() - start;
    ++draws;
  }

  // Cairo's pixels are premultiplied ARGB words (bytes B, G, R, A); the canvas takes R, G, B, A
  // bytes. The stage image is opaque, so premultiplied and straight alpha are the same. Only the
  // boxes drawn again are turned and sent, unless the canvas needs all of it.
  void present() {
    const int w = renderer->width(), h = renderer->height();
    rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    const std::vector<Renderer::PixelBox> all{{0, 0, w, h}};
    const std::vector<Renderer::PixelBox>& sent = wholeNext ? all : renderer->redrawn();
    const unsigned char* base = renderer->pixels();
    boxes.clear();
    for (const Renderer::PixelBox& b : sent) {
      for (int y = b.y; y < b.y + b.h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * renderer->stride());
        std::uint32_t* out = rgba.data() + static_cast<std::ptrdiff_t>(y) * w;
        for (int x = b.x; x < b.x + b.w; ++x) {
          const std::uint32_t p = row[x];
          out[x] = (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
        }
      }
      boxes.insert(boxes.end(), {b.x, b.y, b.w, b.h});
    }
    page_present(reinterpret_cast<const unsigned char*>(rgba.data()), w, h, boxes.data(),
                 wholeNext ? 0 : static_cast<int>(sent.size()));
    wholeNext = false;
  }
};

std::unique_ptr<Page> page;

ClipRef resolve(std::string_view path) {
  ClipRef at = page->stage->root();
  if (path == ".") return at;
  if (path == "overlay") return page->stage->overlay();
  if (path.starts_with("overlay.")) {
    at = page->stage->overlay();
    path.remove_prefix(8);
  }
  while (at && !path.empty()) {
    const std::size_t dot = std::min(path.find('.'), path.size());
    at = at->child(path.substr(0, dot));
    path.remove_prefix(std::min(dot + 1, path.size()));
  }
  return at;
}

}  // namespace
}  // namespace morvane::web

using morvane::web::page;

extern "C" {

// One animation frame: the clock caught up, the stage drawn if it changed.
EMSCRIPTEN_KEEPALIVE void web_frame() {
  if (!page || page->lifecycle.ended()) return;
  page->lifecycle.start();
  page->catchUp();
  if (page->stage->dirty()) {
    page->draw();
    page->present();
  }
}

// Pointer input in stage coordinates: 0 down, 1 move, 2 up.
EMSCRIPTEN_KEEPALIVE void web_pointer(int type, double x, double y) {
  if (!page || page->lifecycle.ended()) return;
  page->catchUp();  // timers and frame steps due before the event run before it
  const morvane::Point p{x, y};
  if (type == 0) page->stage->pointerDown(p);
  else if (type == 1) page->stage->pointerMove(p);
  else page->stage->pointerUp(p);
}

EMSCRIPTEN_KEEPALIVE void web_visible(int on) {
  if (!page) return;
  page->catchUp();
  page->lifecycle.setActive(on != 0);
}

EMSCRIPTEN_KEEPALIVE void web_back() {
  if (!page) return;
  page->catchUp();
  page->lifecycle.back();
}

EMSCRIPTEN_KEEPALIVE void web_online_changed() {
  if (page) page->network.changed();
}

// Read-only answers for the end-to-end test and the measurements, as JSON text:
//   "where PATH"  the centre of a clip's stage box, or null
//   "label PATH"  a clip's current label, or null
//   "clip PATH"   a clip's position (x, y), whether it and its parents are visible, or null
//   "field NAME"  a field of the shell, or null
//   "ad"          whether an advert covers the app
//   "stats"       frame steps, draws, the last draw's milliseconds
//   "bench N"     draws the stage N times and answers the mean milliseconds of one draw
EMSCRIPTEN_KEEPALIVE const char* web_probe(const char* question) {
  static std::string answer;
  nlohmann::json out;
  const std::string q = question ? question : "";
  const std::string arg = q.find(' ') == std::string::npos ? "" : q.substr(q.find(' ') + 1);
  if (page) {
    if (q.starts_with("where ")) {
      if (const auto clip = morvane::web::resolve(arg)) {
        const morvane::Rect box = clip->stageBounds();
        if (!box.empty()) out = {box.x + box.w / 2, box.y + box.h / 2};
      }
    } else if (q.starts_with("label ")) {
      if (const auto clip = morvane::web::resolve(arg)) out = clip->currentLabel();
    } else if (q.starts_with("clip ")) {
      if (const auto clip = morvane::web::resolve(arg)) {
        bool visible = true;
        for (const morvane::Clip* c = clip.get(); c; c = c->parent()) visible = visible && c->visible();
        out = {{"x", clip->x()}, {"y", clip->y()}, {"visible", visible}};
      }
    } else if (q.starts_with("field ")) {
      if (auto v = page->game->shell->field(arg)) out = *v;
    } else if (q == "ad") {
      out = page->game->ads->showing();
    } else if (q == "stats") {
      out = {{"frames", page->stage->frameCount()}, {"draws", page->draws}, {"lastDrawMs", page->lastDrawMs}};
    } else if (q.starts_with("bench ")) {
      const int n = std::max(1, std::atoi(arg.c_str()));
      const double start = emscripten_get_now();
      for (int i = 0; i < n; ++i) page->renderer->draw(*page->stage);
      out = (emscripten_get_now() - start) / n;
      page->wholeNext = true;  // the image may now be ahead of the canvas
    }
  }
  answer = out.dump();
  return answer.c_str();
}

}  // extern "C"

int main() {
  using namespace morvane;
  using namespace morvane::web;
  ArtLoadResult art = loadArtLibrary(kArt);
  if (!art.library) {
    page_failed(art.error.c_str());
    return 1;
  }
  page = std::make_unique<Page>();
  Page& p = *page;
  p.sound = std::make_unique<WebSound>(art.library->sounds, art.library->baseDir, p.log);
  p.stores = std::make_unique<WebStoreProvider>(kSaves, p.log);
  p.stage = std::make_unique<Stage>(art.library);
  p.stage->setWarningSink([&p](const std::string& line) { p.log.debug(line); });
  p.renderer = std::make_unique<Renderer>(p.stage->width(), p.stage->height());
  const std::optional<AdMode> adMode = parseAdMode(settings::kAdService);
  if (!adMode) p.log.debug(std::string("unknown ad service \"") + settings::kAdService + "\": running without ads");
  p.game = startGame(*p.stage, p.log, *p.sound, *p.stores, p.browser, p.lifecycle, p.network,
                     adMode.value_or(AdMode::None));
  // The page's animation frames drive everything from here on.
  emscripten_exit_with_live_runtime();
  return 0;
}
