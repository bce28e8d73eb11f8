// The three ad breaks of the screen flow (the loader break, the exit break and the level-end
// break), run in the whole game on a small root clip (tests/data/ads/breaks.json) with the
// simulated ad network in each mode, on a clock the tests advance by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "engine/level_engine.h"
#include "levels/level1/level1.h"
#include "platform/art_loader.h"
#include "platform/headless/device.h"
#include "platform/headless/fake_network.h"
#include "platform/headless/fakes.h"
#include "platform/headless/memory_store.h"

namespace morvane {
namespace {

using Lines = std::vector<std::string>;

const std::string kArt = std::string(MORVANE_TEST_DATA) + "/ads/breaks.json";

// The fixture art with the loader and the level-end clip's inner clip of the chosen lengths.
std::shared_ptr<ArtLibrary> breaksArt(const std::string& loader, const std::string& ins) {
  std::ifstream in(kArt);
  std::stringstream buf;
  buf << in.rdbuf();
  std::string text = buf.str();
  const auto swap = [&](const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
  };
  swap("\"symbol\": \"LoaderLong\"", "\"symbol\": \"" + loader + "\"");
  swap("\"symbol\": \"InsLong\"", "\"symbol\": \"" + ins + "\"");
  ArtLoadResult art = parseArtLibrary(text, kArt);
  EXPECT_TRUE(art.library) << art.error;
  return art.library;
}

class AdBreaks : public ::testing::Test, public HeadlessDevice {
 protected:
  std::unique_ptr<Stage> stage;
  std::unique_ptr<RunningGame> game;
  MainClass* shell = nullptr;
  SimulatedAdNetwork* net = nullptr;

  ~AdBreaks() override {
    game.reset();  // before the stage
  }

  void start(AdMode mode, const std::string& loader = "LoaderLong", const std::string& ins = "InsLong") {
    game.reset();
    stage = std::make_unique<Stage>(breaksArt(loader, ins));
    game = startGame(*stage, log, sound, stores, browser, lifecycle, network, mode);
    shell = game->shell.get();
    net = game->ads.get();
  }

  std::string rootLabel() const { return shell->GAME_MC->currentLabel(); }
  ClipRef loaderClip() const { return shell->GAME_MC->child("mainloadmc"); }
  ClipRef levelClip() const { return shell->GAME_MC_SUB_LEVEL1; }
  ClipRef dialog() const { return shell->GAME_MC->child("ext_level"); }
  bool dialogUp() const { return dialog() && dialog()->y() == 0; }

  // Advances the clock a millisecond at a time until `done` holds; the time it first held, or
  // -1 when it did not within `limitMs`.
  std::int64_t until(const std::function<bool()>& done, std::int64_t limitMs = 10000) {
    for (std::int64_t i = 0; i <= limitMs; ++i) {
      if (done()) return stage->now();
      stage->advance(1);
    }
    return -1;
  }

  // The loader break to its end, with any advert closed: the title screen is up.
  void throughLoader() {
    ASSERT_NE(until([&] { return rootLabel() == "a2"; }), -1);
    if (net->showing() != "nothing" && net->showing() != "banner") net->closeAdvert();
    stage->advance(10);
  }

  // The game screen of level 1 as level select would open it, then the level play page.
  void openLevel1() {
    shell->LEVEL_NUM = 1;
    shell->GAME_MC->gotoAndStop("a5");
    ASSERT_NE(until([&] { return shell->Obj1 != nullptr; }, 200), -1);
    stage->advance(600);  // the curtain has played and the level reset's interstitial has loaded
  }

  // What the exit door's "a3" does: the level-end break starts.
  void startLevelEndBreak() {
    const ClipRef ad = shell->ADSCLIP;
    ASSERT_NE(ad, nullptr);
    ad->setVisible(true);
    ad->gotoAndStop("a2");
    const ClipRef ins = ad->child("ins");
    ASSERT_NE(ins, nullptr);
    ins->gotoAndPlay("a2");
  }

  std::vector<std::string> logFrom(std::size_t from) const {
    return {log.lines().begin() + static_cast<long>(from), log.lines().end()};
  }
};

std::string testName(AdMode mode) {
  std::string n(adModeName(mode));
  std::erase(n, '-');
  return n;
}

// --- the loader break

struct LoaderCase {
  std::string name;
  AdMode mode;
  std::string loader;
  std::int64_t titleAfterA4;  // ms from the loader reaching "a4" to the title screen
  std::string adShown;        // what the network shows on the title screen
  Lines logAtTitle;           // logged from "a4" until the title screen's script ran
  std::string gate = {};      // "", "dialog", "back" or "inactive": what holds at "a4"
};

void PrintTo(const LoaderCase& c, std::ostream* os) { *os << c.name; }

// Raises the flag that keeps a break's ad label from asking for the interstitial.
void raiseGate(ShellFlags& flags, const std::string& gate) {
  if (gate == "dialog") flags.isBackground = true;
  if (gate == "back") flags.BackPressed = true;
  if (gate == "inactive") flags.GAME_DEACTIVE = true;
}

class AdLoaderBreak : public AdBreaks, public ::testing::WithParamInterface<LoaderCase> {};

// LoaderLong plays 70 frames (2333 ms) from "a4" to "a5", LoaderShort 10 (333 ms).
TEST_P(AdLoaderBreak, TitleComesAfterTheFollowUpOrAtTheLoadersEnd) {
  const LoaderCase& c = GetParam();
  start(c.mode, c.loader);
  // The gates are read by the script of "a4": they are set on the frame before it.
  ASSERT_NE(until([&] { return loaderClip() && loaderClip()->currentFrame() == loaderClip()->frameOf("a4") - 1; }),
            -1);
  raiseGate(*shell, c.gate);
  const std::size_t mark = log.lines().size();
  const std::int64_t a4 = until([&] { return loaderClip()->currentLabel() == "a4"; });
  ASSERT_NE(a4, -1);
  EXPECT_FALSE(shell->GAME_MC->inputEnabled()) << "the loader locks input from its \"a2\"";
  EXPECT_TRUE(shell->onLoaderStart);
  const std::int64_t title = until([&] { return rootLabel() == "a2"; });
  ASSERT_NE(title, -1);
  EXPECT_EQ(title - a4, c.titleAfterA4);
  EXPECT_EQ(net->showing(), c.adShown);
  EXPECT_EQ(logFrom(mark), c.logAtTitle);
  EXPECT_TRUE(shell->GAME_MC->inputEnabled()) << "the title screen releases the input lock";
  EXPECT_FALSE(shell->OnLoaderComplete);
}

const Lines kFollowUpTitle = {"showPendingInterstitial", "PlayGoFun", "PlayGoFun came 1st", "disposeInterstitial"};
// Through "a5": its dispose, the title's dispose, then InterstitialAdFun's two requests.
const Lines kLoaderEndTitle = {"disposeInterstitial", "disposeInterstitial", "preloadInterstitialAd",
                               "preloadInterstitialAd"};

INSTANTIATE_TEST_SUITE_P(
    Cases, AdLoaderBreak,
    ::testing::Values(
        // The advert covers the app, which disposes of the interstitial as the app goes inactive.
        LoaderCase{"SimLong", AdMode::Sim, "LoaderLong", 1400, "interstitial",
                   {"showPendingInterstitial", "interstitial_showHandler", "disposeInterstitial", "PlayGoFun",
                    "PlayGoFun came 1st", "disposeInterstitial"}},
        LoaderCase{"NeverLoadsLong", AdMode::SimNever, "LoaderLong", 1400, "nothing", kFollowUpTitle},
        // The loader's own request (at its "a2") fails after "a4".
        LoaderCase{"FailsLong", AdMode::SimFail, "LoaderLong", 1400, "nothing",
                   {"showPendingInterstitial", "interstitial_errorHandler: 3", "PlayGoFun", "PlayGoFun came 1st",
                    "disposeInterstitial"}},
        LoaderCase{"NoAdMobLong", AdMode::NoAdMob, "LoaderLong", 2333, "nothing",
                   [] {
                     Lines l = {"showPendingInterstitial"};
                     l.insert(l.end(), kLoaderEndTitle.begin(), kLoaderEndTitle.end());
                     return l;
                   }()},
        LoaderCase{"NoServiceLong", AdMode::None, "LoaderLong", 2333, "nothing",
                   [] {
                     Lines l = {"showPendingInterstitial"};
                     l.insert(l.end(), kLoaderEndTitle.begin(), kLoaderEndTitle.end());
                     return l;
                   }()},
        LoaderCase{"ExitDialogUpLong", AdMode::Sim, "LoaderLong", 2333, "nothing", kLoaderEndTitle, "dialog"},
        LoaderCase{"BackPressedLong", AdMode::Sim, "LoaderLong", 2333, "nothing", kLoaderEndTitle, "back"},
        LoaderCase{"InactiveLong", AdMode::Sim, "LoaderLong", 2333, "nothing", kLoaderEndTitle, "inactive"},
        LoaderCase{"NeverLoadsShort", AdMode::SimNever, "LoaderShort", 333, "nothing",
                   [] {
                     Lines l = {"showPendingInterstitial"};
                     l.insert(l.end(), kLoaderEndTitle.begin(), kLoaderEndTitle.end());
                     return l;
                   }()}),
    [](const auto& info) { return info.param.name; });

TEST_F(AdBreaks, ShortLoaderFollowUpFindsTheTitleAndDoesNothing) {
  start(AdMode::SimNever, "LoaderShort");
  ASSERT_NE(until([&] { return rootLabel() == "a2"; }), -1);
  const std::size_t mark = log.lines().size();
  stage->advance(2000);
  EXPECT_EQ(logFrom(mark), Lines{"PlayGoFun"});
  EXPECT_EQ(rootLabel(), "a2");
}

// LoaderMid reaches "a5" 1000 ms after "a4": after the follow-up's check (700 ms) and before its
// delayed step (1400 ms). A player who is on the instructions screen by then stays there.
TEST_F(AdBreaks, LoaderFollowUpDoesNotPullThePlayerBackToTheTitle) {
  start(AdMode::SimNever, "LoaderMid");
  const std::int64_t a4 = until([&] { return loaderClip() && loaderClip()->currentLabel() == "a4"; });
  ASSERT_NE(until([&] { return rootLabel() == "a2"; }), -1);
  EXPECT_LT(stage->now() - a4, 1400);
  const ClipRef play = shell->GAME_MC->child("play_btn");
  ASSERT_NE(play, nullptr);
  const Rect box = play->stageBounds();
  stage->pointerDown({box.x + 5, box.y + 5});
  stage->pointerUp({box.x + 5, box.y + 5});
  ASSERT_EQ(rootLabel(), "a3");
  stage->advance(1000);
  EXPECT_EQ(rootLabel(), "a3") << "the follow-up's delayed step must not jump back to the title";
}

TEST_F(AdBreaks, DeactivationDuringTheLoaderBreakDoesNotStopTheTitle) {
  start(AdMode::SimNever);
  const std::int64_t a4 = until([&] { return loaderClip() && loaderClip()->currentLabel() == "a4"; });
  stage->advance(100);
  lifecycle.deactivate();
  EXPECT_TRUE(shell->OnLoaderComplete);
  EXPECT_FALSE(loaderClip()->isPlaying());
  const std::int64_t title = until([&] { return rootLabel() == "a2"; });
  EXPECT_EQ(title - a4, 1400);
  EXPECT_FALSE(shell->OnLoaderComplete) << "lowered by the follow-up's delayed step";
}

// --- the exit break

struct ExitCase {
  AdMode mode;
  std::string adShown;  // what covers the game when the dialog comes
};

class AdExitBreak : public AdBreaks, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(AdExitBreak, DialogComes1200msAfterTheBackKey) {
  start(GetParam().mode);
  throughLoader();
  openLevel1();
  ASSERT_EQ(rootLabel(), "a5");
  const std::int64_t pressed = stage->now();
  lifecycle.pressKey(Key::Back);
  EXPECT_TRUE(shell->ExitAdShow);
  EXPECT_TRUE(shell->BackPressed);
  stage->advance(699);
  EXPECT_TRUE(shell->ExitAdShow);
  stage->advance(1);
  EXPECT_FALSE(shell->ExitAdShow) << "lowered by the follow-up";
  EXPECT_FALSE(shell->OnAdComplete);
  EXPECT_FALSE(dialogUp());
  const std::int64_t up = until([&] { return dialogUp(); }, 2000);
  EXPECT_EQ(up - pressed, 1200);
  EXPECT_EQ(net->showing(), GetParam().adShown);
  EXPECT_TRUE(shell->isBackground);
}

INSTANTIATE_TEST_SUITE_P(Modes, AdExitBreak,
                         ::testing::Values(ExitCase{AdMode::Sim, "interstitial"},
                                           ExitCase{AdMode::SimNever, "nothing"},
                                           ExitCase{AdMode::SimFail, "nothing"}),
                         [](const auto& info) { return testName(info.param.mode); });

// --- the level-end break

struct LevelEndCase {
  std::string name;
  AdMode mode;
  std::string ins;
  std::string gate;            // "", "dialog", "back" or "inactive": what holds at the ad label
  std::int64_t pageAfterA3;    // ms from ins reaching "a3" to the final page
  std::string adShown;         // what the network shows on the final page
  bool finalAdShowAfter;       // FinalAdShow once the break is over
  bool addisposedAfter;        // still raised unless the break ended through "a4"
};

void PrintTo(const LevelEndCase& c, std::ostream* os) { *os << c.name; }

class AdLevelEndBreak : public AdBreaks, public ::testing::WithParamInterface<LevelEndCase> {};

// InsLong plays 60 frames (2000 ms) from "a3" to "a4", InsShort 10 (333 ms).
TEST_P(AdLevelEndBreak, FinalPageComesAfterTheFollowUpOrAtTheClipsEnd) {
  const LevelEndCase& c = GetParam();
  start(c.mode, "LoaderLong", c.ins);
  throughLoader();
  openLevel1();
  shell->Obj1->Score = 322;
  shell->GAME_STARTED = true;
  shell->LevelCompletbg = true;  // the door has opened
  stores.open("Morvane_01").write("Score", 322.0);
  shell->addisposed = true;  // as the title screen's dispose left it
  startLevelEndBreak();
  EXPECT_TRUE(shell->FinalAdShow);
  EXPECT_FALSE(shell->GAME_MC->inputEnabled()) << "the break locks input";
  const ClipRef ins = shell->ADS_SUBCLIP;
  ASSERT_NE(ins, nullptr);
  // The gates are read by the script of "a3": they are set on the frame before it.
  ASSERT_NE(until([&] { return ins->currentFrame() == ins->frameOf("a3") - 1; }), -1);
  raiseGate(*shell, c.gate);
  const std::int64_t a3 = until([&] { return ins->currentLabel() == "a3"; });
  ASSERT_NE(a3, -1);
  const std::int64_t page = until([&] { return levelClip()->currentLabel() == "FinalPage"; }, 3000);
  ASSERT_NE(page, -1);
  EXPECT_EQ(page - a3, c.pageAfterA3);
  stage->advance(2000);  // whatever else the break has pending

  EXPECT_EQ(levelClip()->currentLabel(), "FinalPage");
  EXPECT_EQ(levelClip()->child("total_txt")->text(), "322");
  EXPECT_EQ(shell->ADSCLIP->currentLabel(), "a1");
  EXPECT_TRUE(shell->ADSCLIP->visible()) << "ready for the next break";
  EXPECT_TRUE(shell->GAME_MC->inputEnabled());
  EXPECT_FALSE(shell->GAME_STARTED);
  EXPECT_EQ(stores.open("Morvane_01").size(), 0u) << "a won level leaves no saved game";
  EXPECT_EQ(shell->FinalAdShow, c.finalAdShowAfter);
  EXPECT_EQ(shell->addisposed, c.addisposedAfter) << "InterstitialAdFun ends a break through its clip";
  EXPECT_EQ(net->showing(), c.adShown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdLevelEndBreak,
    ::testing::Values(LevelEndCase{"SimLong", AdMode::Sim, "InsLong", "", 1400, "interstitial", false, true},
                      LevelEndCase{"NeverLoadsLong", AdMode::SimNever, "InsLong", "", 1400, "nothing", false, true},
                      LevelEndCase{"NeverLoadsShort", AdMode::SimNever, "InsShort", "", 333, "nothing", false, false},
                      LevelEndCase{"NoAdMobLong", AdMode::NoAdMob, "InsLong", "", 2000, "nothing", true, false},
                      LevelEndCase{"DialogUpLong", AdMode::Sim, "InsLong", "dialog", 2000, "nothing", true, false},
                      LevelEndCase{"BackPressedLong", AdMode::Sim, "InsLong", "back", 2000, "nothing", true, false},
                      LevelEndCase{"InactiveLong", AdMode::Sim, "InsLong", "inactive", 2000, "nothing", true, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(AdBreaks, ShortLevelEndBreakPreparesTheFinalPageTwiceWithTheSameResult) {
  start(AdMode::SimNever, "LoaderLong", "InsShort");
  throughLoader();
  openLevel1();
  shell->Obj1->Score = 49;
  startLevelEndBreak();
  ASSERT_NE(until([&] { return levelClip()->currentLabel() == "FinalPage"; }), -1);
  const std::size_t mark = log.lines().size();
  stage->advance(2000);
  EXPECT_NE(std::find(log.lines().begin() + static_cast<long>(mark), log.lines().end(), "FinalPlayGoFun"),
            log.lines().end())
      << "the follow-up still came";
  EXPECT_EQ(levelClip()->currentLabel(), "FinalPage");
  EXPECT_EQ(levelClip()->child("total_txt")->text(), "49");
  EXPECT_TRUE(shell->ADSCLIP->visible());
  EXPECT_EQ(shell->Obj1->TIMECNT, 480);
}

TEST_F(AdBreaks, LevelEndBreakWithoutItsControllerStillEndsAtRest) {
  start(AdMode::SimNever, "LoaderLong", "InsShort");
  throughLoader();
  openLevel1();
  shell->Obj1.reset();
  startLevelEndBreak();
  stage->advance(3000);
  EXPECT_EQ(shell->ADSCLIP->currentLabel(), "a1");
  EXPECT_EQ(levelClip()->currentLabel(), "PLAYPAGE") << "no final page without a controller";
  EXPECT_TRUE(shell->GAME_MC->inputEnabled());
}

TEST_F(AdBreaks, GameScreenPutsTheLevelEndClipAtRest) {
  start(AdMode::SimNever);
  throughLoader();
  openLevel1();
  ASSERT_NE(shell->ADSCLIP, nullptr);
  EXPECT_EQ(shell->ADSCLIP, shell->GAME_MC->child("nMc"));
  EXPECT_EQ(shell->ADSCLIP->currentLabel(), "a1");
  EXPECT_FALSE(shell->ADSCLIP->isPlaying());
  EXPECT_FALSE(shell->FinalAdShow);
}

// --- ending a break through its clip

struct EndCase {
  std::string name;
  bool OnAdComplete, addisposed;
  int requests;  // interstitial load requests InterstitialAdFun makes
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class AdBreakEnd : public AdBreaks, public ::testing::WithParamInterface<EndCase> {};

TEST_P(AdBreakEnd, ReleasesTheLockAndRequestsPerRaisedFlag) {
  const EndCase& c = GetParam();
  start(AdMode::SimNever);
  throughLoader();
  shell->Main_DisabledFunc();
  shell->OnAdComplete = c.OnAdComplete;
  shell->addisposed = c.addisposed;
  const int before = net->loadRequests(SimAdKind::Interstitial);
  shell->InterstitialAdFun();
  EXPECT_TRUE(shell->GAME_MC->inputEnabled());
  EXPECT_FALSE(shell->OnAdComplete);
  EXPECT_FALSE(shell->addisposed);
  EXPECT_EQ(net->loadRequests(SimAdKind::Interstitial) - before, c.requests);
}

INSTANTIATE_TEST_SUITE_P(Flags, AdBreakEnd,
                         ::testing::Values(EndCase{"Neither", false, false, 0}, EndCase{"AdComplete", true, false, 1},
                                           EndCase{"Disposed", false, true, 1}, EndCase{"Both", true, true, 2}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace morvane
