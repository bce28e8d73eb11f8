#include "platform/desktop/desktop_window.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/desktop/sdl_lifecycle.h"
#include "platform/window_fit.h"

namespace morvane {
DesktopWindow::DesktopWindow() : video_(SDL_INIT_VIDEO) {}

DesktopWindow::~DesktopWindow() = default;

std::unique_ptr<DesktopWindow> DesktopWindow::open(int width, int height, int stageWidth, int stageHeight,
                                                   std::string& error) {
  // Hints first: they are read when video starts and when the window is made.
  // The window surface is our canvas; no OpenGL or other accelerated path behind it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The game may let the screen sleep; keepAwake(true) asks otherwise.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // We read touch and mouse ourselves: no touch made from the mouse (the reverse is filtered).
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

  std::unique_ptr<DesktopWindow> w(new DesktopWindow());
  if (!w->video_.ok()) {
    error = std::string("cannot start video: ") + SDL_GetError();
    return nullptr;
  }
  if (width <= 0 || height <= 0) {
    SDL_Rect usable{0, 0, stageWidth, stageHeight};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, stageWidth, stageHeight};
    // Leave room for the window's own frame and title bar.
    const WindowSize fit = wholeMultipleThatFits(usable.w - 16, usable.h - 64, stageWidth, stageHeight);
    width = fit.width;
    height = fit.height;
  }
  w->window_.reset(SDL_CreateWindow("Morvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    std::max(width, 1), std::max(height, 1),
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN));
  if (!w->window_) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    return nullptr;
  }
  w->arrow_.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW));
  w->hand_.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND));
  return w;
}

bool DesktopWindow::setIcon(const std::string& path) {
  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  const bool ok = cairo_surface_status(png) == CAIRO_STATUS_SUCCESS &&
                  cairo_image_surface_get_format(png) == CAIRO_FORMAT_ARGB32;
  if (ok) {
    cairo_surface_flush(png);
    SurfaceHandle icon(SDL_CreateRGBSurfaceWithFormatFrom(
        cairo_image_surface_get_data(png), cairo_image_surface_get_width(png), cairo_image_surface_get_height(png),
        32, cairo_image_surface_get_stride(png), SDL_PIXELFORMAT_ARGB8888));
    // SDL copies the icon's pixels: both surfaces may go once it is set.
    if (icon) SDL_SetWindowIcon(window_.get(), icon.get());
  }
  cairo_surface_destroy(png);
  return ok;
}

void DesktopWindow::toggleFullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_.get(), fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  exposed_ = true;  // the window surface is new: show the image again
  surfaceLost_ = true;
}

std::int64_t DesktopWindow::elapsed() const {
  return static_cast<std::int64_t>(SDL_GetTicks64() - startTicks_);
}

std::optional<int> DesktopWindow::ended() const {
  if (lifecycle_) return lifecycle_->ended();
  if (closed_) return 0;
  return std::nullopt;
}

Point DesktopWindow::toStage(double wx, double wy, const Stage& stage) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_.get(), &w, &h);
  if (w <= 0 || h <= 0) return {wx, wy};
  return {wx * stage.width() / w, wy * stage.height() / h};
}

namespace {

// Pixels that are 32-bit xRGB or ARGB words, at hand without a lock.
bool plainWords(const SDL_Surface& s) {
  const Uint32 format = s.format->format;
  return (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) && !SDL_MUSTLOCK(&s) && s.pixels;
}

}  // namespace

// The window's pixels suit the renderer when they are 32-bit xRGB or ARGB words of the stage's
// size and the window shows the image as drawn (no outlines over it). A surface that must be
// locked may move or re-encode its pixels when unlocked, so the previous frame, which partial
// redraws build on, could not be kept there: such a window is copied to (the blit locks it).
unsigned char* DesktopWindow::drawablePixels(const SDL_Surface* target, const Renderer& renderer) const {
  if (!target || showRedraw_ || !plainWords(*target)) return nullptr;
  if (target->w != renderer.width() || target->h != renderer.height()) return nullptr;
  return static_cast<unsigned char*>(target->pixels);
}

bool DesktopWindow::aim(Renderer& renderer) {
  // A resize or a switch of screens has SDL make the window's surface again here, freeing the
  // old pixels (their address may even come back): the old memory is not read again.
  const bool fresh = surfaceLost_;
  surfaceLost_ = false;
  SDL_Surface* target = SDL_GetWindowSurface(window_.get());
  unsigned char* const want = drawablePixels(target, renderer);
  if (!fresh && want == drawnInto_ && (!want || target->pitch == renderer.stride())) return false;
  const bool wasInto = drawnInto_ != nullptr;
  drawnInto_ = nullptr;
  if (want && renderer.drawInto(want, target->pitch)) {
    drawnInto_ = want;
    return true;
  }
  if (!wasInto) return false;  // the renderer's own image is still whole
  renderer.drawIntoOwn(!fresh);
  return fresh;
}

void DesktopWindow::releaseRenderer(const Stage& stage, Renderer& renderer) {
  if (drawnInto_) {
    // After a resize the pixels drawn into are not to be trusted: the image is drawn again.
    renderer.drawIntoOwn(!surfaceLost_);
    if (surfaceLost_) renderer.draw(stage);
  }
  drawnInto_ = nullptr;
  surfaceLost_ = true;  // the next aim() starts afresh
}

// Stretches the renderer's image over the rows of the window's 32-bit pixels that `rects` cover
// (whole rows). Window pixel (x, y) takes the image pixel nearest its centre, reckoned for that
// pixel alone, so a band of rows comes out exactly as in a whole stretch (the image library's and
// SDL's stretches step from a band's first row and may pick a neighbouring row on a band's
// edge). False when the window's pixels are not 32-bit words (SDL's blit then stretches all).
bool DesktopWindow::stretch(const Renderer& renderer, SDL_Surface* target, const std::vector<SDL_Rect>& rects) {
  if (!plainWords(*target)) return false;
  const int w = renderer.width(), h = renderer.height(), W = target->w, H = target->h;
  columns_.resize(static_cast<std::size_t>(W));
  for (int x = 0; x < W; ++x) columns_[static_cast<std::size_t>(x)] = static_cast<int>((2LL * x + 1) * w / (2LL * W));
  const unsigned char* const from = renderer.pixels();
  auto* const to = static_cast<unsigned char*>(target->pixels);
  for (const SDL_Rect& r : rects) {
    int last = -1;  // the image row the window row above took
    for (int y = std::max(0, r.y); y < std::min(H, r.y + r.h); ++y) {
      auto* out = reinterpret_cast<std::uint32_t*>(to + static_cast<std::ptrdiff_t>(y) * target->pitch);
      const int row = static_cast<int>((2LL * y + 1) * h / (2LL * H));
      if (row == last) {  // enlarged: the same as the row above
        std::memcpy(out, to + static_cast<std::ptrdiff_t>(y - 1) * target->pitch, static_cast<std::size_t>(W) * 4);
        continue;
      }
      last = row;
      const auto* in = reinterpret_cast<const std::uint32_t*>(from + static_cast<std::ptrdiff_t>(row) * renderer.stride());
      for (int x = 0; x < W; ++x) out[x] = in[columns_[static_cast<std::size_t>(x)]];
    }
  }
  return true;
}

bool DesktopWindow::present(const Renderer& renderer, bool whole) {
  SDL_Surface* target = SDL_GetWindowSurface(window_.get());
  if (!target) return false;
  if (drawnInto_) {
    // The image is already in the window's pixels: only tell the window which rows are new.
    if (whole) {
      SDL_UpdateWindowSurface(window_.get());
    } else {
      std::vector<SDL_Rect> rects;
      for (const Renderer::PixelBox& b : renderer.redrawn()) rects.push_back({b.x, b.y, b.w, b.h});
      SDL_UpdateWindowSurfaceRects(window_.get(), rects.data(), static_cast<int>(rects.size()));
    }
    presented();
    return true;
  }
  cairo_surface_flush(renderer.surface());
  if (!source_ || sourcePixels_ != renderer.pixels()) {
    // SDL only reads from a source surface; the cast does not lead to writes into Cairo's image.
    source_.reset(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(renderer.pixels()),
                                                     renderer.width(), renderer.height(), 32,
                                                     renderer.stride(), SDL_PIXELFORMAT_ARGB8888));
    sourcePixels_ = source_ ? renderer.pixels() : nullptr;
    if (!source_) return false;
    // A plain copy: the stage image is opaque, and blending would only cost time.
    SDL_SetSurfaceBlendMode(source_.get(), SDL_BLENDMODE_NONE);
  }
  std::vector<SDL_Rect> rects;
  const bool sameSize = target->w == renderer.width() && target->h == renderer.height();
  if (!whole && !showRedraw_) {
    for (const Renderer::PixelBox& b : renderer.redrawn()) {
      SDL_Rect r{b.x, b.y, b.w, b.h};
      if (sameSize) {
        SDL_BlitSurface(source_.get(), &r, target, &r);
      } else {
        // Scaled: the box's pixels on the window, a pixel wider each way for the rounding.
        const int l = b.x * target->w / renderer.width(), t = b.y * target->h / renderer.height();
        const int rt = ((b.x + b.w) * target->w + renderer.width() - 1) / renderer.width();
        const int bt = ((b.y + b.h) * target->h + renderer.height() - 1) / renderer.height();
        r = {std::max(0, l - 1), std::max(0, t - 1), std::min(target->w, rt + 1) - std::max(0, l - 1),
             std::min(target->h, bt + 1) - std::max(0, t - 1)};
      }
      rects.push_back(r);
    }
    if (!sameSize && !stretch(renderer, target, rects)) {
      SDL_Rect all{0, 0, target->w, target->h};
      SDL_BlitScaled(source_.get(), nullptr, target, &all);
    }
    SDL_UpdateWindowSurfaceRects(window_.get(), rects.data(), static_cast<int>(rects.size()));
  } else {
    SDL_Rect all{0, 0, target->w, target->h};
    if (sameSize || !stretch(renderer, target, {all})) SDL_BlitScaled(source_.get(), nullptr, target, &all);
    if (showRedraw_ && !whole) {
      // Outlines of the boxes just drawn, on the window only (the stage image stays clean).
      const Uint32 mark = SDL_MapRGB(target->format, 255, 0, 255);
      for (const Renderer::PixelBox& b : renderer.redrawn()) {
        const int l = b.x * target->w / renderer.width(), t = b.y * target->h / renderer.height();
        const int w = std::max(1, b.w * target->w / renderer.width()), h = std::max(1, b.h * target->h / renderer.height());
        const SDL_Rect edges[4] = {{l, t, w, 1}, {l, t + h - 1, w, 1}, {l, t, 1, h}, {l + w - 1, t, 1, h}};
        SDL_FillRects(target, edges, 4, mark);
      }
    }
    SDL_UpdateWindowSurface(window_.get());
  }
  presented();
  return true;
}

void DesktopWindow::presented() {
  ++stats_.presents;
  if (firstPresent_) {
    const auto fn = std::move(firstPresent_);
    firstPresent_ = nullptr;
    fn();
  }
}

void DesktopWindow::updateCursor(const Stage& stage) {
  const bool hand = stage.handCursor();
  if (hand == handShown_) return;
  handShown_ = hand;
  SDL_Cursor* c = hand ? hand_.get() : arrow_.get();
  if (c) SDL_SetCursor(c);
}

void DesktopWindow::flushMove(Stage& stage) {
  if (!pendingMove_) return;
  const Point p = *pendingMove_;
  pendingMove_.reset();
  stage.pointerMove(p);
  pointerMoved_ = true;
}

void DesktopWindow::dispatch(const SDL_Event& e, Stage& stage) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      // Motion comes in bursts; only the last position of a burst matters.
      if (e.motion.which != SDL_TOUCH_MOUSEID) pendingMove_ = toStage(e.motion.x, e.motion.y, stage);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touch arrives as finger events; SDL's mouse copy of a touch would press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      flushMove(stage);
      const Point p = toStage(e.button.x, e.button.y, stage);
      if (e.type == SDL_MOUSEBUTTONDOWN) stage.pointerDown(p);
      else stage.pointerUp(p);
      pointerMoved_ = true;
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      // One pointer: the first finger down drives it until it lifts; others are ignored.
      if (e.type == SDL_FINGERDOWN) {
        if (finger_) return;
        finger_ = e.tfinger.fingerId;
      } else if (!finger_ || *finger_ != e.tfinger.fingerId) {
        return;
      }
      flushMove(stage);
      const Point p{e.tfinger.x * stage.width(), e.tfinger.y * stage.height()};
      if (e.type == SDL_FINGERDOWN) stage.pointerDown(p);
      else if (e.type == SDL_FINGERMOTION) stage.pointerMove(p);
      else {
        stage.pointerUp(p);
        finger_.reset();
      }
      pointerMoved_ = true;
      return;
    }
    case SDL_KEYDOWN: {
      // The desktop habits: F11 and Alt+Enter switch full screen; the game never sees them.
      const SDL_Keycode key = e.key.keysym.sym;
      const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
        if (!e.key.repeat) toggleFullscreen();
        return;
      }
      break;
    }
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
          exposed_ = true;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          exposed_ = true;
          surfaceLost_ = true;  // SDL makes the window's surface again
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          minimized_ = true;
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          minimized_ = false;
          exposed_ = true;
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
  if (lifecycle_) lifecycle_->handle(e);
  else if (e.type == SDL_QUIT) closed_ = true;
}

int DesktopWindow::run(Stage& stage, Renderer& renderer, std::function<void()> perIteration) {
  startTicks_ = SDL_GetTicks64() - static_cast<std::uint64_t>(std::max<std::int64_t>(stage.now(), 0));
  exposed_ = true;
  pointerMoved_ = true;
  if (lifecycle_) lifecycle_->start();

  const auto catchUp = [&] {
    const std::int64_t now = elapsed();
    if (now > stage.now()) stage.advance(now - stage.now());
  };

  while (!ended()) {
    catchUp();
    if (ended()) break;

    showFrame(stage, renderer);
    if (pointerMoved_) {
      updateCursor(stage);
      pointerMoved_ = false;
    }

    // Sleep until the next frame step or timer, or until an event arrives; while the stage is
    // still, until the next timer.
    const bool still = stage.still();
    std::int64_t due = still ? elapsed() + kStillWaitMs : stage.nextFrameTime();
    if (const std::int64_t timer = stage.nextTimerTime(); timer >= 0) due = std::min(due, timer);
    if (wakeFrame_ && *wakeFrame_ > stage.frameCount())
      due = std::min(due, static_cast<std::int64_t>(*wakeFrame_ * 1000 / static_cast<std::uint64_t>(stage.fps())));
    const std::int64_t wait = std::clamp<std::int64_t>(due - elapsed(), 0, still ? kStillWaitMs : kMaxWaitMs);
    SDL_Event e;
    const bool event = SDL_WaitEventTimeout(&e, static_cast<int>(wait)) != 0;
    // Timers and frame steps due before the event are served before it (and before the
    // per-iteration function reads the frame count).
    catchUp();
    if (event) {
      dispatch(e, stage);
      while (!ended() && SDL_PollEvent(&e)) dispatch(e, stage);
      flushMove(stage);
    }
    ++stats_.iterations;
    if (perIteration) perIteration();
  }
  releaseRenderer(stage, renderer);
  return ended().value_or(0);
}

void DesktopWindow::showFrame(Stage& stage, Renderer& renderer) {
  // Draw only what changed (all of it into new pixels); an exposed window gets the last image again.
  if (minimized_) return;
  const bool newPixels = aim(renderer);
  const bool dirty = stage.dirty() || newPixels;
  if (dirty) {
    if (fullRedraw_) renderer.draw(stage);
    else renderer.drawChanges(stage);
    stage.clearDirty();
    ++stats_.draws;
  }
  if (dirty || exposed_) {
    if (present(renderer, exposed_ || fullRedraw_ || newPixels)) exposed_ = false;
  }
  if (dirty) pointerMoved_ = true;  // the clip under the pointer may have changed
}

}  // namespace morvane
