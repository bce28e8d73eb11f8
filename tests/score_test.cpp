// Score, countdown and level end on a one-scene level (tests/data/score/level.json) whose only
// zoom spot holds the exit door, driven by a stand-in shell on a clock the tests advance by hand.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/level_engine.h"
#include "platform/app_services.h"
#include "platform/art_loader.h"
#include "platform/headless/device.h"
#include "platform/headless/fake_network.h"
#include "platform/headless/fakes.h"
#include "platform/headless/memory_store.h"
#include "platform/sim_ads.h"

namespace morvane {
namespace {

using nlohmann::json;

// Event flags of the door: ready (the in-place clip shows the door), unlocked, opened.
constexpr int kReady = 1, kUnlocked = 2, kOpened = 3;

// Built on the first call and kept until the program ends, so each DoorLevel starts from the same
// object. Rows 0 and 1 of the tables by frame are empty because the one scene sits on frame 2, the
// value of GME_FRAME. Flags count from 1, so a flagCount of 3 just takes in kOpened.
const LevelDefinition& doorLevelDefinition() {
  static const LevelDefinition definition{
      .level = 1,
      .storeName = "Morvane_01",
      .GME_TOTAL = 2,
      .flagCount = 3,
      .zoomSpotCount = 1,
      .GME_FRAME = 2,
      .TIMECNT = 480,
      .scenes = {{"a1", 2, "Clip1", 1, 1, {}}},
      .multiPieceItems = {},
      .initiallyComplete = {},
      .GME_BTNARR = {{}, {}, {kPlaceholder, 1, 1, 0, 0}},
      .GME_LBLARR = {{}, {}, {"", kNoTarget, kNoTarget, kNoTarget, kNoTarget}},
      .OBJECT_PROC_ARR = {{}, {{""}}, {{""}}},
      .ZOOM_CONDITION_ARR = {{}, {}},
      .GME_IN_WIN_ARR = {kPlaceholder},
      .GME_IN_WIN_OBJ_ARR = {{}},
  };
  return definition;
}

// The level content of the fixture: the door spot's in-place script, as each level has one.
class DoorLevel : public LevelEngine {
 public:
  DoorLevel(const ClipRef& clip, LevelHost& host) : LevelEngine(clip, doorLevelDefinition(), host) {}

 protected:
  // Does nothing until kReady is set and the whole clip path exists; a missing clip passes null
  // down the chain and ends at the check. The clip goes to "a2" before the door is looked up,
  // since that frame is where the door appears.
  void ZOOM_SHOTS(int k) override {
    const ClipRef container = sceneContainer(k);
    const ClipRef spot = container ? container->child("m1") : nullptr;
    const ClipRef inPlace = spot ? spot->child("m1_2") : nullptr;
    if (!inPlace || !isFlagSet(*this, kReady)) return;
    inPlace->gotoAndStop("a2");
    // The opened flag goes before the unlocked one. Both are plain ints, so a swap would still
    // compile.
    DOOR_SCRIPTS_FUN(inPlace->child("door"), kOpened, kUnlocked);
  }
};

// What the level uses of the shell, recorded.
class StandInShell final : public LevelHost {
 public:
  StandInShell(Stage& stage, AppServices& services) : stage_(stage), services_(services), timers_(stage) {}

  // Tests raise and lower these directly, and the level works on the same object through
  // shellFlags().
  ShellFlags flags;
  // The shell owns the controller. It is null between screens and after a drop has run.
  std::unique_ptr<DoorLevel> level;
  int preloads = 0, levelNext = 0, drops = 0;

  ShellFlags& shellFlags() override { return flags; }
  Stage& hostStage() override { return stage_; }
  AppServices& hostServices() override { return services_; }
  void playSound(std::string_view name) override { services_.sound.play(name); }
  void stopAllSounds() override { services_.sound.stopAll(); }
  void rateBtnFun(const PointerEvent&) override { playSound("Button"); }
  void preloadInterstitialAd() override { ++preloads; }
  void destroyAd() override {}
  void banner_new() override {}
  void HINT_CHECK_FUN() override {}
  void Level_next() override { ++levelNext; }
  void soundFun_new() override {}
  ClipRef levelEndClip() override { return stage_.root()->child("nMc"); }
  // The call can come out of the controller's own tap handler, as with "NextLevel", so destroying
  // it here would pull the object away under its running method. The zero delay puts that off
  // until the stage clock next runs; until then drops is already 1 and level is still set.
  void dropLevel() override {
    ++drops;
    timers_.delay(0, [this] { level.reset(); });
  }
  void exitApp() override {}

 private:
  Stage& stage_;
  AppServices& services_;
  TimerScope timers_;
};

// EXPECT is used because the fatal ASSERT cannot stand in a function that returns a value.
std::shared_ptr<ArtLibrary> scoreArt() {
  ArtLoadResult art = loadArtLibrary(std::string(MORVANE_TEST_DATA) + "/score/level.json");
  EXPECT_TRUE(art.library) << art.error;
  return art.library;
}

// Member order matters: ads needs the stage, services needs ads, and shell needs both. The
// recorders and fakes that services refers to come from the HeadlessDevice base, which is built
// before any of them.
class LevelScore : public ::testing::Test, public HeadlessDevice {
 protected:
  Stage stage{scoreArt()};
  SimulatedAdNetwork ads{stage, AdMode::None};
  AppServices services{log, sound, stores, browser, lifecycle, network, ads};
  StandInShell shell{stage, services};

  LevelScore() { enterGameScreen(); }
  // Ends the controller while the shell is still whole. Left to member destruction, it would go
  // only after the shell's timers_ had gone.
  ~LevelScore() override { shell.level.reset(); }

  // The game screen comes up afresh with a new controller on a new level clip.
  void enterGameScreen() {
    // The old controller goes first, before its clip leaves the stage. The step through frame 1
    // makes frame 2 come up anew. A game saved before this call is read back by the play page,
    // which is how the tests stand in for a return visit.
    shell.level.reset();
    stage.root()->gotoAndStop(1);
    stage.root()->gotoAndStop(2);
    shell.level = std::make_unique<DoorLevel>(levelClip(), shell);
    stage.stepFrame();  // the play page's script
    stage.root()->setInputEnabled(true);  // as the shell's curtain leaves it
  }

  ClipRef levelClip() const { return stage.root()->child("MainGameMcT"); }
  ClipRef child(const std::string& name) const { return levelClip()->child(name); }
  // Looked up on each call, because the clips are replaced when the screen comes up again. It
  // finds a door only once ZOOM_SHOTS has moved the in-place clip to "a2".
  ClipRef door() const { return stage.root()->find("MainGameMcT.Clip1.m1.m1_2.door"); }
  ClipRef adClip() const { return stage.root()->child("nMc"); }
  DoorLevel& level() const { return *shell.level; }
  // The name must match storeName in doorLevelDefinition(), or the tests would look at a store
  // that the level never writes.
  KeyValueStore& store() { return stores.open("Morvane_01"); }

  // Sends press and release to the centre of the clip's box by stage position, with no clock time
  // between them. For a box at x 100 and 40 wide, that is x 120. A failed ASSERT leaves only this
  // helper, and the calling test goes on.
  void tap(const std::string& name) {
    const ClipRef c = child(name);
    ASSERT_NE(c, nullptr) << name;
    const Rect box = c->stageBounds();
    stage.pointerDown({box.x + box.w / 2, box.y + box.h / 2});
    stage.pointerUp({box.x + box.w / 2, box.y + box.h / 2});
  }

  // New game from the play page: play begins and both timers start.
  void newGame() {
    tap("Play_level");
    ASSERT_TRUE(shell.flags.GAME_STARTED);
    ASSERT_EQ(levelClip()->currentLabel(), "a1");
  }

  // Raises door flags and shows the scene again, as the level's own scripts would.
  void withDoor(std::initializer_list<int> flags) {
    // The flags must be up before sceneEntry, because ZOOM_SHOTS returns early without kReady and
    // no door would show.
    for (int f : flags) level().HIT_ID_ARR[static_cast<std::size_t>(f)] = 1;
    level().sceneEntry(1);
    ASSERT_NE(door(), nullptr) << "the in-place clip shows the door once the door is ready";
  }
};

// --- the two timers

TEST_F(LevelScore, SixtyCountedSecondsAdd420AndTakeTheCountdownTo420) {
  newGame();
  EXPECT_EQ(child("Scoretxt")->text(), "0") << "the texts show from the start of play";
  EXPECT_EQ(child("TimeTxt")->text(), "480");
  stage.advance(999);
  EXPECT_EQ(level().Score, 0);
  stage.advance(1);
  EXPECT_EQ(level().Score, 7) << "the first tick comes one second after play begins";
  EXPECT_EQ(child("Scoretxt")->text(), "7");
  EXPECT_EQ(child("TimeTxt")->text(), "479");
  // With the first 1000 ms this makes 60 ticks: 60 * 7 = 420 points, and 480 - 60 = 420 seconds
  // left. That the two numbers agree is chance.
  stage.advance(59000);
  EXPECT_EQ(level().Score, 420);
  EXPECT_EQ(level().TIMECNT, 420);
  EXPECT_EQ(child("Scoretxt")->text(), "420");
  EXPECT_EQ(child("TimeTxt")->text(), "420");
}

// One change made during play; counts says whether score and countdown both go on after it.
struct PauseCase {
  std::string name;
  std::function<void(ShellFlags&, FakeNetworkInfo&)> apply;
  bool counts;
};

void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

// LevelScore is already a Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class LevelScorePause : public LevelScore, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(LevelScorePause, OnlyTheFiveConditionsStopTheSeconds) {
  const PauseCase& c = GetParam();
  newGame();
  stage.advance(2000);
  // Applied after two ticks, at 14 points and 478 seconds, so a pause has to stop timers that
  // already run. If they go on, five more ticks give 7 * 7 = 49 and 480 - 7 = 473.
  c.apply(shell.flags, network);
  stage.advance(5000);
  EXPECT_EQ(level().Score, c.counts ? 49 : 14);
  EXPECT_EQ(level().TIMECNT, c.counts ? 473 : 478);
  EXPECT_EQ(child("Scoretxt")->text(), c.counts ? "49" : "14");
  EXPECT_EQ(child("TimeTxt")->text(), c.counts ? "473" : "478");
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Conditions, LevelScorePause,
    ::testing::Values(
        PauseCase{"Nothing", [](ShellFlags&, FakeNetworkInfo&) {}, true},
        PauseCase{"NotStarted", [](ShellFlags& f, FakeNetworkInfo&) { f.GAME_STARTED = false; }, false},
        PauseCase{"HintPending", [](ShellFlags& f, FakeNetworkInfo&) { f.HINT_PRESSED = true; }, false},
        PauseCase{"AppInactive", [](ShellFlags& f, FakeNetworkInfo&) { f.GAME_DEACTIVE = true; }, false},
        PauseCase{"HomeDialog", [](ShellFlags& f, FakeNetworkInfo&) { f.HOME_PRESSED = true; }, false},
        PauseCase{"NoConnection", [](ShellFlags&, FakeNetworkInfo& n) { n.setConnected(false); }, false},
        // Nothing else pauses them: the exit dialog, an opened door.
        PauseCase{"ExitDialog", [](ShellFlags& f, FakeNetworkInfo&) { f.isBackground = true; }, true},
        PauseCase{"BackPressed", [](ShellFlags& f, FakeNetworkInfo&) { f.BackPressed = true; }, true},
        PauseCase{"DoorOpened", [](ShellFlags& f, FakeNetworkInfo&) { f.LevelCompletbg = true; }, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(LevelScore, APauseTakesEffectFromTheNextTickAndEndsWithIt) {
  newGame();
  stage.advance(1500);
  // The ticks at 2000 and 3000 ms fall in the pause and are lost, not made up later. The timer
  // keeps its beat meanwhile: a restart on resuming at 3500 would bring the next tick at 4500, not
  // 4000.
  shell.flags.HOME_PRESSED = true;
  stage.advance(2000);
  EXPECT_EQ(level().Score, 7);
  shell.flags.HOME_PRESSED = false;
  stage.advance(500);  // t = 4000: the fourth tick counts again
  EXPECT_EQ(level().Score, 14);
  EXPECT_EQ(level().TIMECNT, 478);
}

TEST_F(LevelScore, CountdownAtOneShows480AtTheNextSecondAndGoesOnASecondLater) {
  newGame();
  level().TIMECNT = 2;
  std::vector<std::string> shown;
  // The countdown goes from 1 straight to 480 and never shows 0. The score has its own timer, so
  // all four ticks count: 4 * 7 = 28.
  for (int s = 0; s < 4; ++s) {
    stage.advance(1000);
    shown.push_back(child("TimeTxt")->text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"1", "480", "479", "478"}));
  EXPECT_EQ(level().Score, 28) << "the score timer goes on through the wrap";

  // The fresh countdown timer ticks a full second after the wrap, not earlier or twice.
  level().TIMECNT = 1;
  stage.advance(1000);
  EXPECT_EQ(level().TIMECNT, 480);
  stage.advance(999);
  EXPECT_EQ(level().TIMECNT, 480);
  stage.advance(1);
  EXPECT_EQ(level().TIMECNT, 479);
  stage.advance(1000);
  EXPECT_EQ(level().TIMECNT, 478);
}

TEST_F(LevelScore, CountdownWrapsWhenItWasLeftAtZeroOrBelow) {
  newGame();
  // A wrap that looked for exactly 1 would miss this value and count on to -1 and below.
  level().TIMECNT = 0;  // e.g. a saved game written by an older build
  stage.advance(1000);
  EXPECT_EQ(level().TIMECNT, 480);
  EXPECT_EQ(child("TimeTxt")->text(), "480");
}

// From the play page of a saved game, both ways into play carry on its score and countdown.
class LevelScoreFromSave : public LevelScore, public ::testing::WithParamInterface<std::string> {};

TEST_P(LevelScoreFromSave, KeepsTheSavedScoreAndCountdown) {
  newGame();
  stage.advance(3000);
  // Values that three seconds of play could not give (21 and 477), so finding them later proves
  // they came from the store. One more tick then makes 707 and 99.
  level().Score = 700;
  level().TIMECNT = 100;
  level().SAVE_FUN();
  enterGameScreen();
  EXPECT_EQ(level().Score, 700) << "the play page read the saved game";
  EXPECT_EQ(child("LOADBTN")->currentFrame(), 2) << "continue is offered";
  tap(GetParam());
  ASSERT_TRUE(shell.flags.GAME_STARTED);
  stage.advance(1000);
  EXPECT_EQ(level().Score, 707);
  EXPECT_EQ(level().TIMECNT, 99);
}

// A score near the integer limit, however it reached the store, saturates instead of wrapping,
// and the game saved after it loads again.
TEST_F(LevelScore, AScoreNearTheLimitSaturatesAndStaysLoadable) {
  // The first value reaches the int limit exactly on one tick (2147483640 + 7) and would overflow
  // on the next. The second is the limit itself. The others do not fit an int at all and come as
  // signed, unsigned and floating-point JSON numbers.
  const json stored[] = {2147483640, 2147483647, 9000000000LL, 18446744073709551615ULL, 1e12};
  for (const json& value : stored) {
    SCOPED_TRACE(value.dump());
    newGame();
    level().SAVE_FUN();
    // Written straight into the store, since the int field could not hold the larger values.
    // SAVE_FUN has just written the other keys, so Score alone is out of the ordinary.
    ASSERT_TRUE(store().write("Score", value));
    ASSERT_TRUE(store().flush());
    enterGameScreen();
    ASSERT_EQ(child("LOADBTN")->currentFrame(), 2) << "the saved game is offered";
    tap("LOADBTN");
    stage.advance(3000);
    EXPECT_EQ(level().Score, std::numeric_limits<int>::max());
    level().SAVE_FUN();
    enterGameScreen();
    EXPECT_EQ(child("LOADBTN")->currentFrame(), 2) << "the game saved after it loads again";
    EXPECT_EQ(level().Score, std::numeric_limits<int>::max());
    // Leaves no saved game behind, so the next value starts from an empty store.
    level().GAME_RESET_FUN();
    store().clear();
    enterGameScreen();
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, LevelScoreFromSave, ::testing::Values("LOADBTN", "Play_level"),
                         [](const auto& info) { return info.param; });

// --- the exit door

TEST_F(LevelScore, ClosedDoorStaysClosed) {
  newGame();
  withDoor({kReady});
  stage.advance(1000);
  EXPECT_EQ(door()->currentLabel(), "a1");
  EXPECT_FALSE(door()->isPlaying());
  EXPECT_FALSE(isFlagSet(level(), kOpened));
  EXPECT_FALSE(shell.flags.LevelCompletbg);
}

TEST_F(LevelScore, UnlockedDoorOpensAndStartsTheLevelEndBreak) {
  newGame();
  withDoor({kReady, kUnlocked});
  stage.stepFrame();  // the door's "a1" runs: it plays from "a2"
  EXPECT_TRUE(isFlagSet(level(), kOpened));
  EXPECT_TRUE(shell.flags.LevelCompletbg);
  EXPECT_FALSE(stage.root()->inputEnabled());
  EXPECT_FALSE(child("RightBtn")->visible());
  EXPECT_FALSE(child("LeftBtn")->visible());
  EXPECT_FALSE(adClip()->visible() && adClip()->currentLabel() == "a2") << "not before \"a3\"";
  // Hidden by hand, so that finding it visible below shows that the door's "a3" brought it up.
  adClip()->setVisible(false);

  // The limit of 40 frames makes a door that never reaches "a3" fail the next check, not hang the
  // test.
  for (int i = 0; i < 40 && door()->currentLabel() != "a3"; ++i) stage.stepFrame();
  ASSERT_EQ(door()->currentLabel(), "a3");
  EXPECT_TRUE(adClip()->visible());
  EXPECT_EQ(adClip()->currentLabel(), "a2");
  const ClipRef ins = adClip()->child("ins");
  ASSERT_NE(ins, nullptr);
  EXPECT_EQ(ins->currentLabel(), "a2");
  EXPECT_TRUE(ins->isPlaying());
  stage.advance(1000);
  EXPECT_EQ(door()->currentLabel(), "a3");
  EXPECT_FALSE(door()->isPlaying()) << "the door rests open at \"a3\"";
  EXPECT_TRUE(shell.flags.GAME_STARTED) << "the level is shut down by the break's end, not the door";
  EXPECT_EQ(levelClip()->currentLabel(), "a1");
}

TEST_F(LevelScore, SavedGameWhoseDoorHadOpenedGoesStraightToTheFinalPage) {
  newGame();
  withDoor({kReady, kUnlocked});
  stage.stepFrame();
  ASSERT_TRUE(isFlagSet(level(), kOpened));
  level().Score = 350;
  level().SAVE_FUN();  // saved during the door's opening (deactivation, exit dialog)

  enterGameScreen();
  tap("LOADBTN");
  stage.stepFrame();  // the door's "a1" finds it opened
  EXPECT_EQ(levelClip()->currentLabel(), "FinalPage");
  EXPECT_EQ(child("total_txt")->text(), "350");
  EXPECT_FALSE(adClip()->visible() && adClip()->currentLabel() == "a2") << "no ad break";
  EXPECT_TRUE(stage.root()->inputEnabled());
  EXPECT_FALSE(shell.flags.GAME_STARTED);
  EXPECT_EQ(store().size(), 0u);
  // Five more ticks would have made it 385.
  stage.advance(5000);
  EXPECT_EQ(level().Score, 350) << "the timers were stopped";
}

// --- shutting the level down and the final page

TEST_F(LevelScore, RemoveListStopsTimersIconsAndSounds) {
  newGame();
  stage.advance(2000);
  // Checked first, so that the missing listener after REMOVE_LIST means it was taken off.
  const ClipRef md1 = level().GME_PAN_CLIP->child("md1");
  ASSERT_TRUE(md1->hasListener(PointerEventType::Press, "PAN_DOWN_FUN"));
  sound.clear();
  level().REMOVE_LIST();
  EXPECT_FALSE(shell.flags.GAME_STARTED);
  for (const char* name : {"md1", "md2"}) {
    const ClipRef ic = level().GME_PAN_CLIP->child(name);
    EXPECT_FALSE(ic->hasListener(PointerEventType::Press, "PAN_DOWN_FUN")) << name;
    EXPECT_FALSE(ic->buttonMode) << name;
  }
  EXPECT_EQ(sound.calls(), (std::vector<SoundCall>{{SoundCall::Kind::StopAll, ""}}));
  // A lowered GAME_STARTED alone would hold the count still, so it is raised to show that the
  // timers themselves are gone.
  shell.flags.GAME_STARTED = true;  // even with the flag up again, nothing ticks
  stage.advance(5000);
  EXPECT_EQ(level().Score, 14);
  EXPECT_EQ(level().TIMECNT, 478);
}

TEST_F(LevelScore, FinalPageShowsTheScoreResetsAndClearsTheStore) {
  newGame();
  stage.advance(3000);
  // The flag, the hidden clip and the disabled input are set opposite to what the final page
  // should leave, so each check below sees a real change.
  level().HIT_ID_ARR[kOpened] = 1;
  level().SAVE_FUN();
  adClip()->setVisible(false);
  stage.root()->setInputEnabled(false);
  const int preloads = shell.preloads;
  level().REMOVE_LIST();
  level().FINAL_PAGE_FUN();
  level().FINAL_PAGE_FUN();  // the break's second ending: the same page
  EXPECT_EQ(levelClip()->currentLabel(), "FinalPage");
  EXPECT_EQ(child("total_txt")->text(), "21");
  EXPECT_TRUE(stage.root()->inputEnabled());
  EXPECT_GT(shell.preloads, preloads) << "the level reset preloads an interstitial";
  EXPECT_FALSE(isFlagSet(level(), kOpened)) << "the tables were reset";
  EXPECT_EQ(adClip()->currentLabel(), "a1");
  EXPECT_TRUE(adClip()->visible());
  EXPECT_EQ(level().TIMECNT, 480);
  EXPECT_EQ(level().Score, 21) << "the score is kept";
  EXPECT_EQ(store().size(), 0u);
  for (const char* name : {"again_btn", "NextLevel", "rateBtn"}) EXPECT_TRUE(child(name)->buttonMode) << name;
  sound.clear();
  // The tap comes back through the shell's rateBtnFun, which records the "Button" sound and leaves
  // the page as it is.
  tap("rateBtn");
  EXPECT_EQ(sound.played(), std::vector<std::string>{"Button"});
  EXPECT_EQ(levelClip()->currentLabel(), "FinalPage");
}

TEST_F(LevelScore, AgainStartsTheNextGameWithTheScoreTheFinalPageShowed) {
  newGame();
  stage.advance(4000);
  level().REMOVE_LIST();
  level().FINAL_PAGE_FUN();
  sound.clear();
  tap("again_btn");
  EXPECT_TRUE(sound.played().empty()) << "no button sound";
  EXPECT_EQ(levelClip()->currentLabel(), "PLAYPAGE");
  EXPECT_EQ(child("LOADBTN")->currentFrame(), 1) << "with the store empty, no continue";
  EXPECT_FALSE(child("LOADBTN")->buttonMode);
  newGame();
  stage.advance(1000);
  // The four seconds before gave 28 and the new game adds 7. Only the countdown began again, from
  // 480.
  EXPECT_EQ(level().Score, 35);
  EXPECT_EQ(level().TIMECNT, 479);
}

TEST_F(LevelScore, NextLevelDropsTheControllerAndGoesToLevelSelect) {
  newGame();
  stage.advance(2000);
  // Raised so that the check below can see the button lower it.
  shell.flags.HOME_PRESSED = true;
  level().REMOVE_LIST();
  level().FINAL_PAGE_FUN();
  sound.clear();
  tap("NextLevel");
  EXPECT_EQ(shell.levelNext, 1);
  EXPECT_EQ(shell.drops, 1);
  EXPECT_FALSE(shell.flags.HOME_PRESSED);
  EXPECT_FALSE(shell.flags.GAME_STARTED);
  EXPECT_EQ(store().size(), 0u);
  EXPECT_EQ(sound.calls(), (std::vector<SoundCall>{{SoundCall::Kind::StopAll, ""}})) << "no button sound";
  // Lets the zero delay set by dropLevel run; the controller exists until this point.
  stage.advance(1);
  EXPECT_EQ(shell.level, nullptr);
  stage.advance(3000);  // no timer of the dropped controller is left to fire
}

}  // namespace
}  // namespace morvane
