// The shell on the game's own art: the loader's delays and its ad break, the title and
// instructions buttons, the curtain's input lock, the level holder, level selection, the
// rewarded unlock and the return from a finished level. Each test runs the whole game through
// the test driver on the hand-advanced clock, with the ad mode it names.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/driver/driver.h"
#include "app/driven_game.h"
#include "build_settings.h"
#include "engine/level_engine.h"
#include "levels/level1/level1.h"
#include "levels/level2/level2.h"
#include "levels/level3/level3.h"
#include "platform/art_loader.h"
#include "platform/headless/memory_store.h"

namespace morvane {
namespace {

// Frame step k is due at floor(k * 1000 / 30) ms.
std::int64_t stepTime(int k) { return k * 1000 / Stage::kDefaultFps; }

const ArtLoadResult& gameArt() {
  static const ArtLoadResult art = loadArtLibrary(defaultArtPath());
  return art;
}

// One run of the game on the real art, driven as the test driver drives it.
class GameRun {
 public:
  explicit GameRun(const std::string& ads) {
    drive::DriverOptions options;
    options.ads = ads;
    driver_ = std::make_unique<drive::Driver>(options, gameArt().library, std::make_unique<MemoryStoreProvider>());
    driver_->start(drive::startDrivenGame);
  }

  drive::DriverContext& ctx() { return driver_->context(); }
  Stage& stage() { return *ctx().stage; }
  MainClass& shell() { return *std::static_pointer_cast<RunningGame>(ctx().game)->shell; }
  const ClipRef& root() { return stage().root(); }
  ClipRef clip(std::string_view path) { return root()->find(path); }
  std::string screen() { return root()->currentLabel(); }
  bool inputEnabled() { return root()->inputEnabled(); }

  // One driver command; a failing command fails the test with the driver's message.
  void cmd(std::string_view line) {
    std::ostringstream out;
    std::string error;
    if (!driver_->execute(line, out, error)) ADD_FAILURE() << "driver: " << line << ": " << error;
  }

  // Frame steps until the condition holds; false if it did not within `ms` of clock time.
  template <typename Condition>
  bool stepUntil(Condition done, std::int64_t ms = 10000) {
    const std::int64_t end = stage().now() + ms;
    while (!done()) {
      if (stage().now() > end) return false;
      stage().stepFrame();
    }
    return true;
  }

  // To the title screen, with any full-screen advert of the loader break closed.
  bool toTitle() {
    if (!stepUntil([&] { return screen() == "a2"; })) return false;
    closeAdvert();
    return true;
  }
  bool toInstructions() {
    if (!toTitle()) return false;
    cmd("tap play_btn");
    return screen() == "a3";
  }
  bool toLevelSelect() {
    if (!toInstructions()) return false;
    cmd("tap next_btns");
    return screen() == "a4";
  }
  void closeAdvert() {
    const std::string on = ctx().adShowing ? ctx().adShowing() : "nothing";
    if (on == "interstitial" || on == "rewarded") ctx().adClose();
  }

  std::vector<std::string> played() const { return driver_->context().sound.played(); }

 private:
  std::unique_ptr<drive::Driver> driver_;
};

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(gameArt().library) << gameArt().error; }
};

// --- the art the shell looks up

// Every clip, label and frame the shell's scripts look for, checked on a bare stage (no game):
// a name missing from the art would make a screen silently do nothing.
TEST_F(ShellTest, ArtHoldsEveryNameTheShellUses) {
  Stage stage(gameArt().library);
  std::string partError;
  ASSERT_TRUE(stage.loadArtPart("play", partError)) << partError << ": the game screen's clips";
  const ClipRef root = stage.root();
  ASSERT_EQ(root->symbol().name, "GAME_MC");
  EXPECT_EQ(stage.width(), 800);
  EXPECT_EQ(stage.height(), 480);
  const auto labels = [](const ClipRef& c, std::vector<std::string> names) {
    for (std::size_t i = 0; i < names.size(); ++i)
      EXPECT_NE(c->frameOf(names[i]), 0) << c->name() << " has no label " << names[i];
  };
  labels(root, {"a1", "a2", "a3", "a4", "a5"});

  struct Screen {
    const char* label;
    std::vector<std::string> children;
  };
  const Screen screens[] = {
      {"a1", {"mainloadmc", "ext_level"}},
      {"a2", {"play_btn", "rateBtn", "ext_level"}},
      {"a3", {"PrivacyClip", "next_btns", "rateBtn", "ext_level"}},
      {"a4", {"L1", "L2", "L3", "level_ad", "level_ad.levelYes", "level_ad.levelNo", "ext_level"}},
      {"a5", {"Loadpan_mc", "StartGameMc", "nMc", "ext_level", "ext_level.exYes", "ext_level.exNo"}},
  };
  for (const Screen& s : screens) {
    root->gotoAndStop(s.label);
    for (const std::string& name : s.children)
      EXPECT_TRUE(root->find(name)) << "screen " << s.label << " has no " << name;
    // Both dialogs rest above the stage.
    EXPECT_EQ(root->child("ext_level")->y(), -800) << s.label;
  }

  root->gotoAndStop("a1");
  labels(root->child("mainloadmc"), {"a1", "a2", "a3", "a4", "a5"});
  root->gotoAndStop("a4");
  EXPECT_EQ(root->child("level_ad")->y(), -800);
  for (const char* b : {"L1", "L2", "L3"}) EXPECT_EQ(root->child(b)->totalFrames(), 2) << b;

  root->gotoAndStop("a5");
  labels(root->child("Loadpan_mc"), {"a1", "a2", "a3", "a4"});
  labels(root->child("StartGameMc"), {"a1", "a2", "a3"});
  // Each level's clip is there once its art is read, as the shell reads it: before the game
  // screen shows, one level at a time.
  for (int n = 1; n <= 3; ++n) {
    root->gotoAndStop("a4");
    const std::string part = "level" + std::to_string(n), name = "MainGameMc" + std::to_string(n);
    if (n > 1) stage.dropArtPart("level" + std::to_string(n - 1));
    std::string error;
    ASSERT_TRUE(stage.loadArtPart(part, error)) << error;
    root->gotoAndStop("a5");
    const ClipRef holder = root->child("StartGameMc");
    for (int f = 1; f <= 3; ++f) {
      holder->gotoAndStop(f);
      EXPECT_EQ(holder->numChildren(), f == n ? 1 : 0) << "frame " << f << " holds only its level, when read";
    }
    holder->gotoAndStop(n);
    EXPECT_EQ(holder->frameOf("a" + std::to_string(n)), n);
    ASSERT_TRUE(holder->child(name)) << "frame " << n;
    EXPECT_EQ(holder->child(name)->symbol().name, name);
  }
  const ClipRef end = root->child("nMc");
  labels(end, {"a1", "a2"});
  end->gotoAndStop("a2");
  ASSERT_TRUE(end->child("ins"));
  labels(end->child("ins"), {"a1", "a2", "a3", "a4"});
  EXPECT_LT(end->child("ins")->frameOf("a3"), end->child("ins")->frameOf("a4"));

  // Stacking on the game screen: curtain and level-end clip over the level, the exit dialog on top.
  const auto index = [&](const char* n) { return root->childIndex(*root->child(n)); };
  EXPECT_GT(index("Loadpan_mc"), index("StartGameMc"));
  EXPECT_GT(index("nMc"), index("StartGameMc"));
  EXPECT_EQ(index("ext_level"), root->numChildren() - 1);

  // The one sound the game plays is registered (the loader has checked that its file exists).
  ASSERT_TRUE(gameArt().library->sounds.contains("Button"));
}

// At rest the curtain and the level-end clip draw nothing and so take no taps from the level.
TEST_F(ShellTest, RestingCurtainAndLevelEndClipLetTapsThrough) {
  Stage stage(gameArt().library);
  std::string error;
  ASSERT_TRUE(stage.loadArtPart("play", error)) << error;
  const ClipRef root = stage.root();
  root->gotoAndStop("a5");
  ASSERT_TRUE(root->child("Loadpan_mc") && root->child("nMc"));
  root->child("Loadpan_mc")->gotoAndStop("a1");
  root->child("nMc")->gotoAndStop("a1");
  for (double x = 10; x < 800; x += 60) {
    for (double y = 10; y < 480; y += 60) {
      for (const Clip* c = stage.hitTest({x, y}); c; c = c->parent())
        EXPECT_TRUE(c->name() != "Loadpan_mc" && c->name() != "nMc") << "hit at " << x << "," << y;
    }
  }
}

// --- loader

TEST_F(ShellTest, LoaderRestsOneSecondThenPlaysWithInputLocked) {
  GameRun run("none");
  // The loader screen's script runs at the first frame step, the loader's own "a1" at the second.
  run.stage().advance(stepTime(2) + 999);
  const ClipRef loader = run.clip("mainloadmc");
  ASSERT_TRUE(loader);
  EXPECT_EQ(loader->currentLabel(), "a1");
  EXPECT_TRUE(run.inputEnabled());
  run.stage().advance(1);
  EXPECT_EQ(loader->currentLabel(), "a2");
  EXPECT_TRUE(loader->isPlaying());
  EXPECT_FALSE(run.inputEnabled());
  ASSERT_TRUE(run.stepUntil([&] { return loader->currentLabel() == "a3"; }));
  EXPECT_TRUE(run.shell().onLoaderStart);
  EXPECT_FALSE(run.inputEnabled());
}

TEST_F(ShellTest, LoaderBackOnItsA1AfterA3StartsNoSecondDelay) {
  GameRun run("none");
  const ClipRef loader = run.clip("mainloadmc");
  ASSERT_TRUE(run.stepUntil([&] { return loader->currentLabel() == "a3"; }));
  loader->gotoAndStop("a1");  // runs its "a1" script again
  run.stage().advance(2000);
  EXPECT_EQ(loader->currentLabel(), "a1");
  EXPECT_FALSE(loader->isPlaying());
  EXPECT_EQ(run.screen(), "a1");
}

struct BreakCase {
  const char* ads;
  bool followUp;  // the interstitial's follow-up comes (AdMob available), else the clip ends it
};

class LoaderOnGameArt : public ShellTest, public ::testing::WithParamInterface<BreakCase> {};

// The game's loader clip plays longer from "a4" to "a5" than the loader break's 1.4 s: with an
// ad service the break's follow-up brings the title, without one the clip's "a5" does; input is
// free on the title either way. (The break's own rules are tested on fixture art elsewhere.)
TEST_P(LoaderOnGameArt, TitleComesAfterTheFollowUpOrAtTheLoadersEnd) {
  GameRun run(GetParam().ads);
  const ClipRef loader = run.clip("mainloadmc");
  ASSERT_TRUE(run.stepUntil([&] { return loader->currentLabel() == "a4"; }));
  const std::int64_t a4 = run.stage().now();
  if (GetParam().followUp) {
    run.stage().advance(a4 + 1399 - run.stage().now());
    EXPECT_EQ(run.screen(), "a1");
    run.stage().advance(1);
    EXPECT_EQ(run.screen(), "a2");
    EXPECT_LT(loader->currentFrame(), loader->frameOf("a5"));
  } else {
    ASSERT_TRUE(run.stepUntil([&] { return run.screen() == "a2"; }));
    EXPECT_EQ(loader->currentFrame(), loader->frameOf("a5"));
    EXPECT_GT(run.stage().now(), a4 + 1400);
  }
  EXPECT_FALSE(loader->onStage());
  EXPECT_TRUE(run.inputEnabled());
}

INSTANTIATE_TEST_SUITE_P(AdModes, LoaderOnGameArt,
                         ::testing::Values(BreakCase{"sim", true}, BreakCase{"none", false}),
                         [](const auto& info) {
                           std::string n = info.param.ads;
                           for (char& c : n)
                             if (c == '-') c = '_';
                           return n;
                         });

// --- title and instructions buttons

struct ButtonCase {
  const char* screen;  // where the button is
  const char* button;
  const char* after;   // the screen after the tap
  bool opensPrivacy;
  bool detaches;       // the button's handler is gone after the first press
};

class ShellScreenButton : public ShellTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ShellScreenButton, PlaysTheClickAndDoesItsOneThing) {
  const ButtonCase& c = GetParam();
  GameRun run("none");
  ASSERT_TRUE(std::string(c.screen) == "a2" ? run.toTitle() : run.toInstructions());
  const ClipRef button = run.clip(c.button);
  ASSERT_TRUE(button);
  EXPECT_TRUE(button->buttonMode);
  const std::size_t soundsBefore = run.played().size();
  run.cmd(std::string("tap ") + c.button);
  const std::vector<std::string> played = run.played();
  ASSERT_EQ(played.size(), soundsBefore + 1);
  EXPECT_EQ(played.back(), "Button");
  EXPECT_EQ(run.screen(), c.after);
  const auto& pages = run.ctx().browser.opened();
  if (c.opensPrivacy) {
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].url, settings::kPrivacyUrl);
    EXPECT_EQ(pages[0].window, "_blank");
  } else {
    EXPECT_TRUE(pages.empty());
  }
  EXPECT_EQ(button->hasAnyListener(PointerEventType::Click), !c.detaches);
}

INSTANTIATE_TEST_SUITE_P(TitleAndInstructions, ShellScreenButton,
                         ::testing::Values(ButtonCase{"a2", "rateBtn", "a2", false, false},
                                           ButtonCase{"a2", "play_btn", "a3", false, true},
                                           ButtonCase{"a3", "rateBtn", "a3", false, false},
                                           ButtonCase{"a3", "PrivacyClip", "a3", true, false},
                                           ButtonCase{"a3", "next_btns", "a4", false, true}),
                         [](const auto& info) {
                           return std::string(info.param.screen) + "_" + info.param.button;
                         });

// --- game screen

TEST_F(ShellTest, CurtainLocksInputFromItsA2ToItsA3AndComesToRest) {
  GameRun run("none");
  ASSERT_TRUE(run.toLevelSelect());
  run.cmd("tap L1");
  ASSERT_EQ(run.screen(), "a5");
  const ClipRef curtain = run.clip("Loadpan_mc");
  ASSERT_TRUE(curtain);
  EXPECT_EQ(curtain->currentLabel(), "a2");
  int lockedSteps = 0;
  while (curtain->currentLabel() == "a2") {
    EXPECT_FALSE(run.inputEnabled()) << "frame " << curtain->currentFrame();
    // A tap anywhere on the level reaches nothing while the lock is on.
    EXPECT_EQ(run.stage().hitTest({400, 240}), nullptr);
    run.stage().stepFrame();
    ASSERT_LT(++lockedSteps, 1000);
  }
  EXPECT_GT(lockedSteps, 1);
  EXPECT_EQ(curtain->currentLabel(), "a3");
  EXPECT_TRUE(run.inputEnabled());
  ASSERT_TRUE(run.stepUntil([&] { return !curtain->isPlaying(); }));
  EXPECT_EQ(curtain->currentFrame(), 1);
  EXPECT_TRUE(run.inputEnabled());
  run.stage().advance(1000);
  EXPECT_EQ(curtain->currentFrame(), 1) << "the curtain plays once";
}

TEST_F(ShellTest, EnteringTheGameScreenAgainBuildsAFreshControllerOnAFreshClip) {
  GameRun run("none");
  ASSERT_TRUE(run.toLevelSelect());
  run.cmd("tap L1");
  run.stage().stepFrame();
  MainClass& shell = run.shell();
  ASSERT_TRUE(shell.Obj1);
  const ClipRef first = shell.Obj1->GAME_LEVEL;
  EXPECT_EQ(first, run.clip("StartGameMc.MainGameMc1"));
  run.stage().advance(3000);  // the curtain has opened and released input
  shell.GAME_MC->gotoAndStop("a4");
  run.cmd("tap L1");
  run.stage().stepFrame();
  ASSERT_TRUE(shell.Obj1);
  EXPECT_NE(shell.Obj1->GAME_LEVEL, first);
  EXPECT_EQ(shell.Obj1->GAME_LEVEL, run.clip("StartGameMc.MainGameMc1"));
  EXPECT_FALSE(first->onStage());
  EXPECT_FALSE(shell.Obj2);
  EXPECT_FALSE(shell.Obj3);
}

// --- level select

struct SelectCase {
  int level;
  bool open2, open3;  // unlocks granted before arriving on the screen
  bool starts;        // the tap opens the game screen (else the unlock dialog)
};

class ShellSelectLevel : public ShellTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(ShellSelectLevel, OpenLevelsStartAndLockedOnesAskFirst) {
  const SelectCase& c = GetParam();
  GameRun run("none");
  run.shell().LevelAdShow2 = c.open2;
  run.shell().LevelAdShow3 = c.open3;
  ASSERT_TRUE(run.toLevelSelect());
  EXPECT_EQ(run.clip("L1")->currentFrame(), 1);
  EXPECT_EQ(run.clip("L2")->currentFrame(), c.open2 ? 1 : 2);
  EXPECT_EQ(run.clip("L3")->currentFrame(), c.open3 ? 1 : 2);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(run.clip("L" + std::to_string(n))->num, n);

  const std::string name = "L" + std::to_string(c.level);
  const std::size_t soundsBefore = run.played().size();
  run.cmd("tap " + name);
  EXPECT_EQ(run.shell().LEVEL_NUM, c.level);
  ASSERT_TRUE(run.shell().SELECT_CLIP);
  EXPECT_EQ(run.shell().SELECT_CLIP->name(), name);
  EXPECT_EQ(run.played().size(), soundsBefore) << "level buttons play no sound";
  if (c.starts) {
    EXPECT_EQ(run.screen(), "a5");
    run.stage().stepFrame();
    EXPECT_EQ(run.clip("StartGameMc")->currentFrame(), c.level);
    EXPECT_EQ(run.shell().Obj1 != nullptr, c.level == 1);
    EXPECT_EQ(run.shell().Obj2 != nullptr, c.level == 2);
    EXPECT_EQ(run.shell().Obj3 != nullptr, c.level == 3);
  } else {
    EXPECT_EQ(run.screen(), "a4");
    EXPECT_EQ(run.clip("level_ad")->y(), 0);
    EXPECT_TRUE(run.inputEnabled());
    EXPECT_TRUE(run.clip("level_ad.levelYes")->hasAnyListener(PointerEventType::Click));
    EXPECT_TRUE(run.clip("level_ad.levelNo")->hasAnyListener(PointerEventType::Click));
    // The dialog covers the level buttons: a tap on one reaches the dialog, not the button.
    for (const Clip* hit = run.stage().hitTest({160, 200}); hit; hit = hit->parent())
      EXPECT_NE(hit->name(), "L1");
  }
}

INSTANTIATE_TEST_SUITE_P(Buttons, ShellSelectLevel,
                         ::testing::Values(SelectCase{1, false, false, true}, SelectCase{2, false, false, false},
                                           SelectCase{3, false, false, false}, SelectCase{2, true, false, true},
                                           SelectCase{3, false, true, true}, SelectCase{3, true, false, false},
                                           SelectCase{2, false, true, false}),
                         [](const auto& info) {
                           const SelectCase& c = info.param;
                           return "level" + std::to_string(c.level) + (c.open2 ? "_open2" : "") +
                                  (c.open3 ? "_open3" : "");
                         });

class ShellUnlock : public ShellTest, public ::testing::WithParamInterface<const char*> {};

// "Yes" opens the level whatever the ad service does: level 2 after one second with input
// locked meanwhile, level 3 at once.
TEST_P(ShellUnlock, YesOpensTheLevelWhateverTheVideoDoes) {
  GameRun run(GetParam());
  ASSERT_TRUE(run.toLevelSelect());
  const ClipRef l2 = run.clip("L2");
  run.cmd("tap L2");
  run.cmd("tap level_ad.levelYes");
  EXPECT_EQ(run.clip("level_ad")->y(), -800);
  EXPECT_FALSE(run.inputEnabled());
  run.stage().advance(999);
  EXPECT_EQ(l2->currentFrame(), 2);
  EXPECT_FALSE(run.shell().LevelAdShow2);
  EXPECT_FALSE(run.inputEnabled());
  run.stage().advance(1);
  EXPECT_EQ(l2->currentFrame(), 1);
  EXPECT_TRUE(run.shell().LevelAdShow2);
  EXPECT_TRUE(run.inputEnabled());
  run.closeAdvert();

  run.cmd("tap L3");
  ASSERT_EQ(run.clip("level_ad")->y(), 0);
  run.cmd("tap level_ad.levelYes");
  EXPECT_TRUE(run.shell().LevelAdShow3);
  EXPECT_EQ(run.clip("L3")->currentFrame(), 1);
  EXPECT_TRUE(run.inputEnabled());
  EXPECT_EQ(run.clip("level_ad")->y(), -800);
  run.closeAdvert();

  run.cmd("tap L2");
  EXPECT_EQ(run.screen(), "a5");
}

INSTANTIATE_TEST_SUITE_P(AdModes, ShellUnlock, ::testing::Values("sim", "sim-fail", "sim-never", "no-admob", "none"),
                         [](const auto& info) {
                           std::string n = info.param;
                           for (char& c : n)
                             if (c == '-') c = '_';
                           return n;
                         });

TEST_F(ShellTest, NoAndYesDuringAVideoLeaveTheLevelLocked) {
  GameRun run("sim");
  ASSERT_TRUE(run.toLevelSelect());
  for (const char* level : {"L2", "L3"}) {
    run.cmd(std::string("tap ") + level);
    run.cmd("tap level_ad.levelNo");
    EXPECT_EQ(run.clip("level_ad")->y(), -800) << level;
    EXPECT_EQ(run.clip(level)->currentFrame(), 2) << level;
    EXPECT_EQ(run.screen(), "a4");
  }
  // A rewarded video already on screen: "yes" only closes the dialog.
  run.shell().LevelAdShow = true;
  for (const char* level : {"L2", "L3"}) {
    run.cmd(std::string("tap ") + level);
    run.cmd("tap level_ad.levelYes");
    run.stage().advance(1500);
    EXPECT_EQ(run.clip("level_ad")->y(), -800) << level;
    EXPECT_EQ(run.clip(level)->currentFrame(), 2) << level;
    EXPECT_TRUE(run.inputEnabled()) << level;
  }
  EXPECT_FALSE(run.shell().LevelAdShow2);
  EXPECT_FALSE(run.shell().LevelAdShow3);
}

// An unlock lasts for the run: after opening level 3 only and playing level 1, level select
// shows level 3 open and level 2 still locked.
TEST_F(ShellTest, UnlocksLastForTheRunAcrossVisits) {
  GameRun run("none");
  ASSERT_TRUE(run.toLevelSelect());
  run.cmd("tap L3");
  run.cmd("tap level_ad.levelYes");
  run.cmd("tap L1");
  ASSERT_EQ(run.screen(), "a5");
  run.stage().advance(3000);
  run.shell().Level_next();
  ASSERT_EQ(run.screen(), "a4");
  EXPECT_EQ(run.clip("L1")->currentFrame(), 1);
  EXPECT_EQ(run.clip("L2")->currentFrame(), 2);
  EXPECT_EQ(run.clip("L3")->currentFrame(), 1);
  EXPECT_FALSE(run.shell().GAME_STARTED);

  // An unlock is not saved: the next launch shows the level locked again.
  GameRun next("none");
  ASSERT_TRUE(next.toLevelSelect());
  EXPECT_EQ(next.clip("L3")->currentFrame(), 2);
}

class ShellLevelNext : public ShellTest, public ::testing::WithParamInterface<int> {};

// The final page's next-level button: back on level select with the next level chosen but
// neither started nor unlocked.
TEST_P(ShellLevelNext, ReturnsToLevelSelectWithTheNextLevelChosen) {
  const int finished = GetParam();
  GameRun run("none");
  run.shell().LevelAdShow2 = run.shell().LevelAdShow3 = finished >= 2;
  if (finished == 2) run.shell().LevelAdShow3 = false;
  ASSERT_TRUE(run.toLevelSelect());
  run.cmd("tap L" + std::to_string(finished));
  ASSERT_EQ(run.screen(), "a5");
  run.stage().advance(3000);

  run.shell().Level_next();
  EXPECT_EQ(run.screen(), "a4");
  EXPECT_EQ(run.shell().LEVEL_NUM, finished + 1);
  ASSERT_TRUE(run.shell().SELECT_CLIP);
  if (finished < 3) {
    const std::string next = "L" + std::to_string(finished + 1);
    EXPECT_EQ(run.shell().SELECT_CLIP, run.clip(next));
    EXPECT_EQ(run.shell().SELECT_CLIP->num, finished + 1);
  } else {
    EXPECT_EQ(run.shell().SELECT_CLIP->name(), "L3");
  }
  EXPECT_EQ(run.clip("level_ad")->y(), -800);
  run.stage().advance(2000);
  EXPECT_EQ(run.screen(), "a4") << "the next level is not started";
  EXPECT_EQ(run.clip("L3")->currentFrame(), finished >= 3 ? 1 : 2) << "nor unlocked";
}

INSTANTIATE_TEST_SUITE_P(FinishedLevel, ShellLevelNext, ::testing::Values(1, 2, 3));

}  // namespace
}  // namespace morvane
