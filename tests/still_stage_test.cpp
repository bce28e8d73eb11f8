// A still stage counts the frame steps it sleeps through instead of running them: the same game
// played through the same input trace, once stepping every frame and once waiting in long
// advances, must call every timer at the same time and frame in the same order, show the same
// clip tree after every command and write the same debug lines. The traces are the driver
// scenarios (start-up, adverts, the levels' walkthroughs); the small cases pin down the clock.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/driven_game.h"
#include "app/driver/driver.h"
#include "platform/headless/memory_store.h"
#include "platform/stage.h"
#include "tests/scenario_script.h"

namespace morvane {
namespace {

// The tree as text: what a frame step or a timer could change on each clip.
void describe(const Clip& c, int depth, std::string& out) {
  std::ostringstream s;
  s << std::string(static_cast<std::size_t>(depth), ' ') << c.name() << ':' << c.symbol().name << " f" << c.currentFrame()
    << (c.isPlaying() ? " play" : "") << " @" << c.x() << ',' << c.y() << " s" << c.scaleX() << ',' << c.scaleY()
    << " r" << c.rotation() << " a" << c.alpha() << (c.visible() ? "" : " hidden") << " t" << c.text() << " n"
    << c.num << ',' << c.ind << ',' << c.count << ',' << c.dx << ',' << c.dy << ',' << c.fm << '\n';
  out += s.str();
  for (const ClipRef& child : c.children()) describe(*child, depth + 1, out);
}

std::string treeOf(const Stage& stage) {
  std::string out = "frames " + std::to_string(stage.frameCount()) + " now " + std::to_string(stage.now()) + '\n';
  describe(*stage.root(), 0, out);
  describe(*stage.overlay(), 0, out);
  return out;
}

// One run of a scenario script: the timer calls (id, time, frame, tree hash) and the tree after
// every command.
struct Trace {
  std::vector<std::string> timers;
  std::vector<std::string> trees;
  std::vector<std::string> log;
  std::uint64_t frames = 0;
  std::string failure;
};

Trace play(const std::string& name, bool everyFrame) {
  Trace t;
  const ScenarioScript script = ScenarioScript::read(name);
  if (!script.error.empty()) {
    t.failure = script.error;
    return t;
  }
  drive::Driver driver(script.options, gameArt(), std::make_unique<MemoryStoreProvider>());
  driver.start(drive::gameHooks().startGame);
  Stage& stage = *driver.context().stage;
  stage.setTimerObserver([&](TimerId id) {
    t.timers.push_back(std::to_string(id) + " at " + std::to_string(stage.now()) + " frame " +
                       std::to_string(stage.frameCount()) + " tree " +
                       std::to_string(std::hash<std::string>{}(treeOf(stage))));
  });
  const std::vector<std::string>& lines = script.lines;
  std::ostringstream out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (!ScenarioScript::played(line)) continue;
    if (everyFrame && ScenarioScript::waitOf(line) >= 0) {
      // The same wait, one frame step at a time (a frame step never catches up more than one).
      const std::int64_t until = stage.now() + ScenarioScript::waitOf(line);
      while (stage.nextFrameTime() <= until) stage.stepFrame();
      stage.advance(until - stage.now());
    } else {
      std::string error;
      if (!driver.execute(line, out, error)) {
        t.failure = "line " + std::to_string(i + 1) + ": " + error;
        return t;
      }
    }
    t.trees.push_back(treeOf(stage));
  }
  t.log = driver.context().log.lines();
  t.frames = stage.frameCount();
  return t;
}

// The first place two traces part, or "" when they agree.
std::string firstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i] != b[i]) return "entry " + std::to_string(i) + ":\n" + a[i] + "\n--- against ---\n" + b[i];
  if (a.size() != b.size()) return "lengths " + std::to_string(a.size()) + " and " + std::to_string(b.size());
  return "";
}

TEST(StillStage, ScenariosPlayTheSameSteppedEveryFrameAndSkippingStillFrames) {
  ASSERT_TRUE(gameArt());
  for (const char* name : {"startup_to_level1", "startup_unlock", "ads_loader_break", "ads_exit_break",
                           "level1_walkthrough", "level2_walkthrough", "level3_walkthrough"}) {
    SCOPED_TRACE(name);
    const Trace stepped = play(name, true);
    const Trace skipped = play(name, false);
    ASSERT_EQ(stepped.failure, "");
    ASSERT_EQ(skipped.failure, "");
    EXPECT_FALSE(stepped.timers.empty());
    EXPECT_EQ(firstDifference(stepped.timers, skipped.timers), "") << "timer calls";
    EXPECT_EQ(firstDifference(stepped.trees, skipped.trees), "") << "clip trees after each command";
    EXPECT_EQ(firstDifference(stepped.log, skipped.log), "") << "debug lines";
    EXPECT_EQ(stepped.frames, skipped.frames);
  }
}

// A bare stage: the clock and the frame count across still stretches, timers at and between
// frame times, and a timer that wakes the stage with a per-frame listener.
TEST(StillStage, SkippedFramesKeepTheClockTimersAndFrameNumbers) {
  const auto art = std::make_shared<ArtLibrary>();
  struct Run {
    std::vector<std::string> calls;
    std::uint64_t frames;
    std::int64_t now;
  };
  const auto run = [&](bool everyFrame) {
    Stage stage(art);
    Run r;
    const auto note = [&](const std::string& what) {
      r.calls.push_back(what + " at " + std::to_string(stage.now()) + " frame " + std::to_string(stage.frameCount()));
    };
    EXPECT_TRUE(stage.still());
    stage.setTimeout(100, [&] { note("on a frame time"); });  // frame 3 is due at 100 ms
    stage.setTimeout(101, [&] { note("between frames"); });
    stage.setInterval(250, [&] { note("interval"); });
    stage.setTimeout(1000, [&] {
      note("wake");
      stage.root()->addFrameListener("count", [&] {
        note("per frame");
        if (stage.frameCount() >= 33) stage.root()->removeFrameListener("count");
      });
    });
    const auto wait = [&](std::int64_t ms) {
      const std::int64_t until = stage.now() + ms;
      if (everyFrame) {
        while (stage.nextFrameTime() <= until) stage.stepFrame();
      }
      stage.advance(until - stage.now());
    };
    wait(17);
    wait(983);
    wait(5000);
    r.frames = stage.frameCount();
    r.now = stage.now();
    return r;
  };
  const Run stepped = run(true);
  const Run skipped = run(false);
  EXPECT_EQ(firstDifference(stepped.calls, skipped.calls), "");
  EXPECT_EQ(stepped.frames, skipped.frames);
  EXPECT_EQ(stepped.now, skipped.now);
  EXPECT_EQ(skipped.frames, static_cast<std::uint64_t>(skipped.now * 30 / 1000));

  // A far wait on a still stage: every frame counted, no overflow on the way.
  Stage far(art);
  far.advance(std::int64_t{1} << 40);
  EXPECT_EQ(far.now(), std::int64_t{1} << 40);
  EXPECT_EQ(far.frameCount(), ((std::uint64_t{1} << 40) * 30 + 29) / 1000);
  EXPECT_GT(far.nextFrameTime(), far.now());
}

}  // namespace
}  // namespace morvane
