// Redrawing only what changed must show what a whole draw shows: the levels' walkthroughs
// played frame by frame, each changed frame drawn both ways and compared pixel for pixel (every
// fifth frame under the sanitizers, which are slow). And the damage must be small where little
// moves: the loader's bar is redrawn, not the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <memory>
#include <string>

#include "app/driven_game.h"
#include "app/driver/driver.h"
#include "platform/headless/memory_store.h"
#include "platform/render/renderer.h"
#include "tests/pixel_difference.h"
#include "tests/sanitizers.h"
#include "tests/scenario_script.h"

namespace morvane {
namespace {

constexpr std::uint64_t kEvery = kUnderSanitizers ? 5 : 1;

// Plays a scenario one frame step at a time, drawing every changed frame both ways.
void compareOver(const std::string& name) {
  ScenarioGame game;
  ASSERT_NO_FATAL_FAILURE(startScenario(name, game));
  Stage& stage = game.stage();
  Renderer partial(stage.width(), stage.height()), whole(stage.width(), stage.height());
  partial.draw(stage);
  stage.clearDirty();
  int compared = 0, failures = 0;
  std::size_t lineNo = 0;
  const auto check = [&] {
    if (!stage.dirty() || stage.frameCount() % kEvery != 0 || failures > 3) return;
    partial.drawChanges(stage);
    whole.draw(stage);
    stage.clearDirty();
    ++compared;
    const std::string diff = pixelDifference(partial, whole);
    if (!diff.empty()) {
      ++failures;
      std::string boxes;
      for (const auto& b : partial.redrawn())
        boxes += " " + std::to_string(b.x) + "," + std::to_string(b.y) + " " + std::to_string(b.w) + "x" + std::to_string(b.h);
      ADD_FAILURE() << name << " line " << lineNo << ", frame " << stage.frameCount() << ": " << diff << "; redrawn"
                    << boxes;
    }
  };
  ASSERT_NO_FATAL_FAILURE(
      playStepByStep(*game.driver, game.script, name, [&](bool) { check(); }, [&](std::size_t n) { lineNo = n; }));
  EXPECT_GT(compared * static_cast<int>(kEvery), 50) << name << ": too few changed frames compared";
}

TEST(PartialRedraw, Level1WalkthroughDrawsTheSameAsWholeDraws) { compareOver("level1_walkthrough"); }
TEST(PartialRedraw, Level2WalkthroughDrawsTheSameAsWholeDraws) { compareOver("level2_walkthrough"); }
TEST(PartialRedraw, Level3WalkthroughDrawsTheSameAsWholeDraws) { compareOver("level3_walkthrough"); }
TEST(PartialRedraw, AdvertBreaksDrawTheSameAsWholeDraws) { compareOver("ads_loader_break"); }

TEST(PartialRedraw, TheLoadersBarIsRedrawnNotTheScreen) {
  ASSERT_TRUE(gameArt());
  drive::Driver driver(drive::DriverOptions{}, gameArt(), std::make_unique<MemoryStoreProvider>());
  driver.start(drive::gameHooks().startGame);
  Stage& stage = *driver.context().stage;
  Renderer r(stage.width(), stage.height());
  r.drawChanges(stage);
  ASSERT_EQ(r.redrawn().size(), 1u) << "the first draw is whole";
  stage.clearDirty();
  long most = 0;
  int partialDraws = 0;
  for (int i = 0; i < 45; ++i) {  // the loader's bar fills for its first seconds
    stage.stepFrame();
    if (!stage.dirty()) continue;
    r.drawChanges(stage);
    stage.clearDirty();
    long area = 0;
    for (const auto& b : r.redrawn()) area += static_cast<long>(b.w) * b.h;
    most = std::max(most, area);
    ++partialDraws;
  }
  EXPECT_GT(partialDraws, 10);
  EXPECT_LT(most * 5, static_cast<long>(stage.width()) * stage.height()) << "a fifth of the image at most";
}

}  // namespace
}  // namespace morvane
