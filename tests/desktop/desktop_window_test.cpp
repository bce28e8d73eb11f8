// The renderer drawing straight into the window's pixels must show what it shows drawing into an
// image of its own: level 1's walkthrough played frame by frame into a window of SDL's "dummy"
// video driver (no screen needed; its window pixels are 32-bit xRGB like most desktops'), with
// the window stretched and brought back on the way, each changed frame compared with a whole
// draw (and, stretched, the rows sent with a whole stretch). And the same into memory rows wider than the image's, as a window's may be.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/driven_game.h"
#include "app/driver/driver.h"
#include "platform/desktop/desktop_window.h"
#include "platform/headless/memory_store.h"
#include "platform/render/renderer.h"
#include "tests/pixel_difference.h"
#include "tests/sanitizers.h"
#include "tests/scenario_script.h"

namespace morvane {
namespace {

constexpr std::uint64_t kEvery = kUnderSanitizers ? 5 : 1;

// How many pixels of rows of 32-bit words differ from the renderer's image (the unused top byte
// of xRGB left out), and where the first is; empty when none.
std::string differenceFrom(const unsigned char* pixels, int pitch, const Renderer& r) {
  long count = 0;
  std::string first;
  for (int y = 0; y < r.height(); ++y) {
    const auto* a = reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch);
    const auto* b = reinterpret_cast<const std::uint32_t*>(r.pixels() + static_cast<std::ptrdiff_t>(y) * r.stride());
    for (int x = 0; x < r.width(); ++x)
      if (((a[x] ^ b[x]) & 0xffffffu) != 0 && count++ == 0) first = std::to_string(x) + "," + std::to_string(y);
  }
  return count ? std::to_string(count) + " pixels differ, the first at " + first : "";
}

// Plays a scenario one frame step at a time; `changed` runs on every frame the stage changed.
// `line` runs before each line with its number, for what a test does at a point of the story.
void play(const std::string& name, const std::function<void(Stage&)>& changed,
          const std::function<void(Stage&, std::size_t)>& line = {}) {
  ScenarioGame game;
  ASSERT_NO_FATAL_FAILURE(startScenario(name, game));
  Stage& stage = game.stage();
  const auto check = [&] {
    if (stage.dirty() && stage.frameCount() % kEvery == 0) changed(stage);
  };
  check();
  ASSERT_NO_FATAL_FAILURE(playStepByStep(*game.driver, game.script, name, [&](bool) { check(); },
                                         [&](std::size_t n) { if (line) line(stage, n); }));
}

class WindowPixels : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    std::string error;
    window = DesktopWindow::open(800, 480, 800, 480, error);
    ASSERT_TRUE(window) << error;
  }
  // Serves the window's queued events (a resize) as the loop would.
  void serveEvents(Stage& stage) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) window->dispatch(e, stage);
  }
  SDL_Surface* surface() const { return SDL_GetWindowSurface(window->sdlWindow()); }

  std::unique_ptr<DesktopWindow> window;
};

TEST_F(WindowPixels, DrawnIntoTheWindowAsIntoItsOwnImageThroughResizes) {
  std::unique_ptr<Renderer> shown, whole;
  int compared = 0, straight = 0, failures = 0;
  // Stretched for a stretch of the story, then back to the stage's size.
  int resizes = 0;
  const auto resize = [&](Stage& stage, std::size_t n) {
    if (resizes < 2 && n >= (resizes == 0 ? 60u : 200u)) {
      const bool stretch = resizes++ == 0;
      SDL_SetWindowSize(window->sdlWindow(), stretch ? 1200 : 800, stretch ? 720 : 480);
      serveEvents(stage);
    }
  };
  play(
      "level1_walkthrough",
      [&](Stage& stage) {
        if (failures > 3) return;
        if (!shown) {
          shown = std::make_unique<Renderer>(stage.width(), stage.height());
          whole = std::make_unique<Renderer>(stage.width(), stage.height());
        }
        whole->draw(stage);
        window->showFrame(stage, *shown);
        ++compared;
        const SDL_Surface* s = surface();
        ASSERT_TRUE(s);
        const bool intoWindow = !shown->drawsIntoOwn();
        EXPECT_EQ(intoWindow, s->w == 800) << "straight into the window exactly when it is the stage's size";
        straight += intoWindow;
        std::string diff = pixelDifference(*shown, *whole);
        if (diff.empty() && intoWindow) diff = differenceFrom(static_cast<const unsigned char*>(s->pixels), s->pitch, *whole);
        if (diff.empty() && !intoWindow) {
          // The stretched rows sent must be what a whole stretch shows (the window exposed).
          const auto* px = static_cast<const unsigned char*>(s->pixels);
          const std::vector<unsigned char> sent(px, px + static_cast<std::ptrdiff_t>(s->pitch) * s->h);
          SDL_Event exposed{};
          exposed.type = SDL_WINDOWEVENT;
          exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
          window->dispatch(exposed, stage);
          window->showFrame(stage, *shown);
          if (std::memcmp(sent.data(), s->pixels, sent.size()) != 0) diff = "the stretched rows differ from a whole stretch";
        }
        if (!diff.empty()) {
          ++failures;
          ADD_FAILURE() << "frame " << stage.frameCount() << (intoWindow ? " (into the window)" : " (copied)") << ": "
                        << diff;
        }
      },
      resize);
  EXPECT_GT(compared * static_cast<int>(kEvery), 50);
  EXPECT_GT(straight, 0);
  EXPECT_LT(straight, compared) << "the stretched window was copied to";

}

// The game from its start, a frame step at a time.
struct Started {
  Started() : driver(drive::DriverOptions{}, gameArt(), std::make_unique<MemoryStoreProvider>()) {
    driver.start(drive::gameHooks().startGame);
  }
  Stage& stage() { return *driver.context().stage; }
  drive::Driver driver;
};

TEST_F(WindowPixels, TheImageOutlivesTheWindowsPixels) {
  ASSERT_TRUE(gameArt());
  for (const bool resizedLast : {false, true}) {
    SCOPED_TRACE(resizedLast ? "resized after the last draw" : "as drawn");
    Started game;
    Stage& stage = game.stage();
    Renderer shown(stage.width(), stage.height()), whole(stage.width(), stage.height());
    for (int i = 0; i < 20; ++i) {
      stage.stepFrame();
      window->showFrame(stage, shown);
    }
    ASSERT_FALSE(shown.drawsIntoOwn());
    if (resizedLast) {
      SDL_SetWindowSize(window->sdlWindow(), 900, 540);
      serveEvents(stage);
    }
    window->releaseRenderer(stage, shown);
    window.reset();  // its pixels go with it
    EXPECT_TRUE(shown.drawsIntoOwn());
    whole.draw(stage);
    EXPECT_EQ(pixelDifference(shown, whole), "");
    SetUp();
  }
}

TEST_F(WindowPixels, TheRedrawOutlinesStayOffTheImage) {
  ASSERT_TRUE(gameArt());
  Started game;
  Stage& stage = game.stage();
  Renderer shown(stage.width(), stage.height()), whole(stage.width(), stage.height());
  window->setShowRedraw(true);
  window->showFrame(stage, shown);
  bool outlined = false;
  int draws = 0;
  for (int i = 0; i < 45 && !outlined; ++i) {
    stage.stepFrame();
    if (!stage.dirty()) continue;
    window->showFrame(stage, shown);
    ++draws;
    EXPECT_TRUE(shown.drawsIntoOwn());
    whole.draw(stage);
    EXPECT_EQ(pixelDifference(shown, whole), "");
    outlined = !differenceFrom(static_cast<const unsigned char*>(surface()->pixels), surface()->pitch, whole).empty();
  }
  EXPECT_TRUE(outlined) << "the window shows the boxes drawn, after " << draws << " draws";
}

// Into memory given to it, with rows wider than the image's, and moved to other memory and back
// to its own on the way: each partial draw as a whole draw into the renderer's own image.
TEST(DrawInto, GivenMemoryDrawsAsTheOwnImage) {
  const int kPitch = 800 * 4 + 64;
  std::vector<unsigned char> first(static_cast<std::size_t>(kPitch) * 480), second(first.size());
  std::unique_ptr<Renderer> shown, whole;
  int compared = 0, failures = 0;
  play("level1_walkthrough", [&](Stage& stage) {
    if (failures > 3) return;
    if (!shown) {
      shown = std::make_unique<Renderer>(stage.width(), stage.height());
      whole = std::make_unique<Renderer>(stage.width(), stage.height());
      ASSERT_TRUE(shown->drawInto(first.data(), kPitch));
    }
    ++compared;
    if (compared == 60) {
      ASSERT_TRUE(shown->drawInto(second.data(), kPitch));
    }
    if (compared == 120) shown->drawIntoOwn(true);
    if (compared == 180) {
      ASSERT_TRUE(shown->drawInto(first.data(), kPitch));
    }
    shown->drawChanges(stage);
    whole->draw(stage);
    stage.clearDirty();
    const std::string diff = pixelDifference(*shown, *whole);
    if (!diff.empty()) {
      ++failures;
      ADD_FAILURE() << "change " << compared << ", frame " << stage.frameCount() << ": " << diff;
    }
  });
  EXPECT_GT(compared, 180);
  ASSERT_TRUE(shown);
  EXPECT_FALSE(shown->drawInto(first.data(), 799 * 4 + 2)) << "rows Cairo cannot draw";
  EXPECT_FALSE(shown->drawsIntoOwn()) << "a refused memory changes nothing";
}

}  // namespace
}  // namespace morvane
