// The ad service controller on the simulated ad network, in each of the network's modes, on a
// stage whose clock the tests advance by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_controller.h"
#include "build_settings.h"
#include "platform/sim_ads.h"
#include "platform/stage.h"

namespace morvane {
namespace {

// An empty root and a 100x100 button that the game could place under an advert.
std::shared_ptr<ArtLibrary> adsLibrary() {
  // The root symbol gets neither shapes nor children, so a test can expect stage.root() to be
  // empty and notice anything an advert adds to it. The button is registered but not placed; a
  // test that needs it calls stage.create("Button") itself.
  auto lib = std::make_shared<ArtLibrary>();
  Symbol root;
  root.name = "Root";
  lib->symbols["Root"] = root;
  Symbol button;
  button.name = "Button";
  Shape box;
  box.kind = ShapeKind::Rect;
  box.w = box.h = 100;
  box.fill = "#ffffff";
  button.shapes = {box};
  lib->symbols["Button"] = button;
  lib->root = "Root";
  return lib;
}

// Lines are kept in the order they arrive, and most tests compare the whole vector, so an extra
// line, a missing one or a swapped pair fails them.
struct RecordingLog : Log {
  std::vector<std::string> lines;
  void debug(const std::string& line) override { lines.push_back(line); }
};

// The controller as the shell would extend it: the follow-up is recorded with its time.
class RecordingController : public AdController {
 public:
  using AdController::AdController;
  // One break adds two entries, PlayGoFun and then FinalPlayGoFun, which is why tests count 2
  // rather than 1. The time comes from the simulated clock, so it can be compared exactly.
  std::vector<std::string> followUps;
  void PlayGoFun() override { followUps.push_back("PlayGoFun@" + std::to_string(adStage().now())); }
  void FinalPlayGoFun() override { followUps.push_back("FinalPlayGoFun@" + std::to_string(adStage().now())); }
};

// Member order matters here. Members are destroyed from last to first, so the controller goes
// before the network it refers to, and both go before the log, the flags and the stage. A new
// member that the controller uses must be declared above it.
class Ads : public ::testing::Test {
 protected:
  Stage stage{adsLibrary()};
  ShellFlags flags;
  RecordingLog log;
  std::unique_ptr<SimulatedAdNetwork> net;
  std::unique_ptr<RecordingController> ads;
  std::vector<std::string> covers;

  void make(AdMode mode) {
    // The old controller holds a reference to the old network, so it has to go first. Without this
    // reset, the assignment below would delete the network while a controller still pointed at it.
    // A test may therefore call make or ready more than once.
    ads.reset();
    net = std::make_unique<SimulatedAdNetwork>(stage, mode);
    // The hooks stamp the stage's time at the moment they run, which lets tests tell when a notice
    // was due as well as that it came.
    net->onCoverStart([this] { covers.push_back("start@" + std::to_string(stage.now())); });
    net->onCoverEnd([this] { covers.push_back("end@" + std::to_string(stage.now())); });
    ads = std::make_unique<RecordingController>(stage, *net, log, flags);
  }
  // Set-up done and the first interstitial and rewarded video loaded (300 + 500 ms).
  void ready(AdMode mode = AdMode::Sim) {
    make(mode);
    // The order is fixed: AdMobExample starts set-up, the clock then carries it through, and the
    // log is cleared last, so a test's expected lines hold just what the test itself causes.
    ads->AdMobExample();
    stage.advance(800);
    log.lines.clear();
  }
  // Press and release at the same point, which the stage turns into a click for whatever is on top
  // there.
  void tap(Point p) {
    stage.pointerDown(p);
    stage.pointerUp(p);
  }
  // Copies the lines from index `from` to the end. An index equal to the size gives an empty list,
  // which is how a step that logs nothing is checked.
  std::vector<std::string> logSince(std::size_t from) const {
    return {log.lines.begin() + static_cast<long>(from), log.lines.end()};
  }
};

using Lines = std::vector<std::string>;

// A mode's name as a test name may hold it.
std::string testName(AdMode mode) {
  // GoogleTest accepts just letters, digits and underscores in a parameter's test name, so the
  // dashes go: "no-admob" becomes "noadmob".
  std::string n(adModeName(mode));
  std::erase(n, '-');
  return n;
}

// --- set-up, in every mode

struct SetUpCase {
  // The three lists are consecutive slices of one log, so together they must account for each line
  // written in the first 800 ms.
  AdMode mode;
  Lines atOnce;      // logged by AdMobExample itself
  Lines afterInit;   // by 300 ms (the initialised notice)
  Lines afterLoads;  // by 800 ms (the first loads' answers)
};

class AdsSetUp : public Ads, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(AdsSetUp, LogsAndPreloadsAsTheModeAnswers) {
  const SetUpCase& c = GetParam();
  // make is used instead of ready because ready would run the set-up itself and clear the very
  // lines under test.
  make(c.mode);
  ads->AdMobExample();
  EXPECT_EQ(log.lines, c.atOnce) << "the initialised notice must not come inside AdMobExample";
  stage.advance(300);
  // The lines already checked are skipped by count. In Sim mode atOnce has 0 lines and afterInit
  // has 3, so this slice starts at index 0 and the next one at index 3.
  EXPECT_EQ(logSince(c.atOnce.size()), c.afterInit);
  stage.advance(500);
  EXPECT_EQ(logSince(c.atOnce.size() + c.afterInit.size()), c.afterLoads);
  // True for Sim, SimFail and SimNever: the ad objects exist once AdMob is there, even if no
  // advert ever arrives for them.
  const bool adMob = c.mode != AdMode::None && c.mode != AdMode::NoAdMob;
  EXPECT_EQ(ads->adMobAvailable(), adMob);
  EXPECT_EQ(ads->_interstitial != nullptr, adMob);
  EXPECT_EQ(ads->_rewardedVideoAd != nullptr, adMob);
  // The pointer is tested first because it is null without AdMob; the expression is then false,
  // which is also what the right side gives for those modes.
  EXPECT_EQ(ads->_interstitial && ads->_interstitial->isLoaded(), c.mode == AdMode::Sim);
  EXPECT_EQ(ads->_rewardedVideoAd && ads->_rewardedVideoAd->isLoaded(), c.mode == AdMode::Sim);
  // Nothing about ads is raised by set-up.
  EXPECT_FALSE(ads->OnAdComplete || ads->addisposed || ads->LevelAdShow);
}

// The order is part of the check: the initialised notice comes first and starts the two preloads,
// interstitial before rewarded video.
const Lines kPreloads = {"setup complete", "preloadInterstitialAd", "createRewardAd"};

INSTANTIATE_TEST_SUITE_P(
    Modes, AdsSetUp,
    ::testing::Values(SetUpCase{AdMode::None, {"Ads not supported on this platform"}, {}, {}},
                      SetUpCase{AdMode::NoAdMob, {"AdMob not supported"}, {}, {}},
                      SetUpCase{AdMode::Sim, {}, kPreloads, {}},
                      SetUpCase{AdMode::SimFail, {}, kPreloads,
                                {"interstitial_errorHandler: 3", "rewardedVideoAd_errorHandler3"}},
                      SetUpCase{AdMode::SimNever, {}, kPreloads, {}}),
    [](const auto& info) { return testName(info.param.mode); });

TEST_F(Ads, EachKindGetsItsOwnUnitIdFromTheBuildSettings) {
  ready();
  // Set-up creates the interstitial and the rewarded video but no banner, so one has to be asked
  // for before its unit id can be read.
  ads->banner_new();
  EXPECT_EQ(net->unitId(SimAdKind::Banner), settings::kBannerUnitId);
  EXPECT_EQ(net->unitId(SimAdKind::Interstitial), settings::kInterstitialUnitId);
  EXPECT_EQ(net->unitId(SimAdKind::Rewarded), settings::kRewardUnitId);
  // The settings themselves must tell the three apart, or a swap above could not show.
  EXPECT_NE(std::string(settings::kBannerUnitId), settings::kInterstitialUnitId);
  // Wrapping one side in std::string makes the comparison go by text and not by the address of a
  // character array.
  EXPECT_NE(std::string(settings::kInterstitialUnitId), settings::kRewardUnitId);
  EXPECT_NE(std::string(settings::kBannerUnitId), settings::kRewardUnitId);
}

// --- banner

struct BannerCase {
  AdMode mode;
  std::string shown;  // what the network draws 500 ms after banner_new
  Lines logged;
};

class AdsBanner : public Ads, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(AdsBanner, BannerNewLoadsAndShowsAtTheBottom) {
  const BannerCase& c = GetParam();
  // ready has already cleared the set-up lines, so `logged` lists the banner's own lines alone,
  // even in SimFail, where the first loads have failed by now.
  ready(c.mode);
  ads->banner_new();
  EXPECT_EQ(net->showing(), "nothing") << "drawn only once an ad has arrived";
  stage.advance(500);
  EXPECT_EQ(net->showing(), c.shown);
  EXPECT_EQ(log.lines, c.logged);
  // A view is held in NoAdMob, SimFail and SimNever too, although nothing is drawn. Having a view
  // and having a banner on screen are separate facts.
  EXPECT_EQ(ads->_adView != nullptr, c.mode != AdMode::None);
}

INSTANTIATE_TEST_SUITE_P(Modes, AdsBanner,
                         ::testing::Values(BannerCase{AdMode::None, "nothing", {}},
                                           BannerCase{AdMode::NoAdMob, "nothing", {}},
                                           BannerCase{AdMode::Sim, "banner", {"adView_loadedHandler"}},
                                           BannerCase{AdMode::SimFail, "nothing", {"adView_errorHandler: 3"}},
                                           BannerCase{AdMode::SimNever, "nothing", {}}),
                         [](const auto& info) { return testName(info.param.mode); });

TEST_F(Ads, BannerIsAStripCentredAtTheBottomOverTheGame) {
  ready();
  ads->banner_new();
  stage.advance(500);
  // The banner lives in the overlay, a layer apart from the game's root. An assertion is used
  // because the next line takes child 0.
  ASSERT_EQ(stage.overlay()->numChildren(), 1);
  const Rect box = stage.overlay()->childAt(0)->stageBounds();
  EXPECT_DOUBLE_EQ(box.w, 320);
  EXPECT_DOUBLE_EQ(box.h, 50);
  // On the 800x480 stage this puts the left edge at 240, and the check below puts the top edge at
  // 480 - 50 = 430.
  EXPECT_DOUBLE_EQ(box.x, (800 - 320) / 2.0);
  EXPECT_DOUBLE_EQ(box.y + box.h, 480);
  // The game's drawing is not moved.
  EXPECT_EQ(stage.root()->x(), 0);
  EXPECT_EQ(stage.root()->y(), 0);
  // The library's root is empty, so a banner wrongly added to the game's own tree would show here
  // as a child.
  EXPECT_EQ(stage.root()->numChildren(), 0);
}

TEST_F(Ads, DestroyAdRemovesTheBannerAndBannerNewBringsAFreshOne) {
  ready();
  ads->destroyAd();  // before any banner: nothing happens
  EXPECT_EQ(ads->_adView, nullptr);
  EXPECT_EQ(net->created(SimAdKind::Banner), 0);
  EXPECT_TRUE(log.lines.empty());

  ads->banner_new();
  stage.advance(500);
  ASSERT_EQ(net->showing(), "banner");
  ads->destroyAd();
  EXPECT_EQ(net->showing(), "nothing");
  EXPECT_EQ(ads->_adView, nullptr);
  ads->destroyAd();  // twice: still nothing
  ads->banner_new();
  stage.advance(500);
  EXPECT_EQ(net->showing(), "banner");
  // A count of 2 means the second banner is a new view and not the destroyed one brought back; the
  // repeated destroyAd created nothing.
  EXPECT_EQ(net->created(SimAdKind::Banner), 2);
}

// A service that offers everything but gives no banner view.
class NoBannerExtension final : public AdExtension {
 public:
  // The service claims support so that the controller passes its availability checks and reaches
  // the null banner view. Both full-screen kinds are declined, which makes their null factories
  // consistent with the answers.
  bool isSupported() const override { return true; }
  bool isPlatformSupported(AdPlatform) const override { return true; }
  void selectPlatform(AdPlatform) override {}
  void onInitialised(AdNotice) override {}
  void initialise() override {}
  std::unique_ptr<BannerView> createBannerView() override { return nullptr; }
  bool interstitialsSupported() const override { return false; }
  std::unique_ptr<InterstitialAd> createInterstitial() override { return nullptr; }
  bool rewardedVideosSupported() const override { return false; }
  std::unique_ptr<RewardedVideoAd> createRewardedVideoAd() override { return nullptr; }
};

TEST_F(Ads, NoBannerViewIsLoggedAndTheGameGoesOn) {
  // Declared before the controller so that it outlives it. The fixture's own `net` and `ads` stay
  // null in this test, since neither make nor ready is called.
  NoBannerExtension none;
  RecordingController controller(stage, none, log, flags);
  controller.banner_new();
  EXPECT_EQ(log.lines, Lines{"FAILED TO CREATE ADVIEW"});
  EXPECT_EQ(controller._adView, nullptr);
  controller.destroyAd();
  controller.preloadInterstitialAd();  // no interstitial kind: nothing to create
  EXPECT_EQ(controller._interstitial, nullptr);
  controller.showPendingInterstitial();  // acts (AdMob is there) with nothing to show
  stage.advance(700);
  // Both follow-up methods run although no interstitial exists: the game continues from the
  // follow-up, so it cannot depend on an advert having been shown.
  EXPECT_EQ(controller.followUps.size(), 2u);
}

TEST_F(Ads, BannerNewOverAnExistingBannerLeavesOneOnScreen) {
  ready();
  ads->banner_new();
  stage.advance(500);
  ads->banner_new();
  stage.advance(500);
  // The controller keeps one _adView pointer. If the first banner were not destroyed before that
  // pointer was replaced, the overlay would hold two strips here, and the destroyAd below could
  // remove just the newer one.
  EXPECT_EQ(stage.overlay()->numChildren(), 1);
  ads->destroyAd();
  EXPECT_EQ(net->showing(), "nothing") << "the first banner must not stay behind, out of reach";
}

// --- interstitial

TEST_F(Ads, ShowPendingInterstitialShowsRaisesAndFollowsUpAfter700ms) {
  ready();
  // Times are taken relative to the moment of the call, so the checks do not depend on how long
  // set-up took.
  const std::int64_t t0 = stage.now();
  ads->showPendingInterstitial();
  EXPECT_EQ(log.lines, Lines{"showPendingInterstitial"});
  EXPECT_TRUE(ads->OnAdComplete);
  EXPECT_FALSE(ads->addisposed);
  EXPECT_EQ(net->showing(), "interstitial");
  EXPECT_TRUE(covers.empty()) << "notices never come inside the call that caused them";
  // One millisecond is enough to deliver notices queued for "now". The stage runs them at the time
  // they were due, which is why the cover start below is stamped t0 and not t0 + 1.
  stage.advance(1);
  EXPECT_EQ(log.lines, (Lines{"showPendingInterstitial", "interstitial_showHandler"}));
  EXPECT_EQ(covers, Lines{"start@" + std::to_string(t0)});
  EXPECT_FALSE(ads->_interstitial->isLoaded()) << "an interstitial is shown once per load";

  // 1 + 698 = 699 ms since the call, the last moment at which nothing may have run; the next
  // millisecond reaches 700. Together the two steps pin the delay exactly.
  stage.advance(698);
  EXPECT_TRUE(ads->followUps.empty());
  stage.advance(1);
  const std::string at = std::to_string(t0 + 700);
  EXPECT_EQ(ads->followUps, (Lines{"PlayGoFun@" + at, "FinalPlayGoFun@" + at}));

  // closeAdvert takes the surface down at once and returns true because one was up. The dismissal
  // notice and the cover end arrive with the next advance.
  ASSERT_TRUE(net->closeAdvert());
  EXPECT_EQ(net->showing(), "nothing");
  stage.advance(1);
  EXPECT_EQ(log.lines.back(), "interstitial_dismissedHandler");
  EXPECT_EQ(covers.size(), 2u);
  EXPECT_EQ(ads->followUps.size(), 2u) << "the follow-up runs once";
}

TEST_F(Ads, DisposeRaisesBothFlagsAndABreakAfterItShowsNothingButFollowsUp) {
  ready();
  ads->disposeInterstitial();
  EXPECT_EQ(log.lines, Lines{"disposeInterstitial"});
  EXPECT_TRUE(ads->addisposed);
  EXPECT_TRUE(ads->OnAdComplete);
  EXPECT_EQ(ads->_interstitial, nullptr);

  // Lowered by hand because the dispose has just raised it; otherwise the check after the next
  // call would pass even if showPendingInterstitial left it alone.
  ads->OnAdComplete = false;
  const std::int64_t t0 = stage.now();
  ads->showPendingInterstitial();
  EXPECT_TRUE(ads->OnAdComplete);
  stage.advance(700);
  EXPECT_EQ(net->showing(), "nothing");
  const std::string at = std::to_string(t0 + 700);
  EXPECT_EQ(ads->followUps, (Lines{"PlayGoFun@" + at, "FinalPlayGoFun@" + at}));
}

TEST_F(Ads, InterstitialStillLoadingIsSkippedWithoutAWord) {
  // In this mode a load request gets no answer, neither success nor failure, so the interstitial
  // exists but stays unloaded for good.
  ready(AdMode::SimNever);
  ads->showPendingInterstitial();
  stage.advance(700);
  EXPECT_EQ(net->showing(), "nothing");
  // The sole line is the call's own. A rewarded video in the same state does log "Not loaded", so
  // the two kinds differ here on purpose of the test.
  EXPECT_EQ(log.lines, Lines{"showPendingInterstitial"});
  EXPECT_TRUE(ads->OnAdComplete);
  EXPECT_EQ(ads->followUps.size(), 2u);
}

class AdsDispose : public Ads, public ::testing::WithParamInterface<AdMode> {};

TEST_P(AdsDispose, DisposeAlwaysRaisesItsFlags) {
  ready(GetParam());
  // A second preload makes the dispose follow a fresh request, so in the modes with AdMob it drops
  // an interstitial that may still be loading.
  ads->preloadInterstitialAd();
  ads->disposeInterstitial();
  EXPECT_TRUE(ads->addisposed);
  EXPECT_TRUE(ads->OnAdComplete);
  // Without AdMob the flags are still raised, since callers wait on them; the pointer is checked
  // just where an interstitial could have been created.
  if (ads->adMobAvailable()) {
    EXPECT_EQ(ads->_interstitial, nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, AdsDispose,
                         ::testing::Values(AdMode::None, AdMode::NoAdMob, AdMode::Sim, AdMode::SimFail,
                                           AdMode::SimNever),
                         [](const auto& info) { return testName(info.param); });

// The gates of showPendingInterstitial. The back press is not one of them: the exit break asks
// for its interstitial with BackPressed raised.
struct GateCase {
  // Used directly as the test's name, so it must be unique within the table and hold letters,
  // digits or underscores.
  std::string name;
  AdMode mode;
  bool isBackground, GAME_DEACTIVE, BackPressed;
  bool acts;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in messages,
// where it would otherwise dump the struct's bytes.
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class AdsGate : public Ads, public ::testing::WithParamInterface<GateCase> {};

TEST_P(AdsGate, ShowPendingInterstitialActsOnlyWhenAllowed) {
  const GateCase& c = GetParam();
  ready(c.mode);
  // Set after ready so that set-up and the first loads run with no gate closed. The controller was
  // built earlier, so it must read these flags at the moment of the call.
  flags.isBackground = c.isBackground;
  flags.GAME_DEACTIVE = c.GAME_DEACTIVE;
  flags.BackPressed = c.BackPressed;
  ads->showPendingInterstitial();
  stage.advance(1);
  // The condition groups as (acts && Sim) ? "interstitial" : "nothing". LoadsFailStillFollowsUp is
  // the case that separates the two: the break acts, yet there is nothing to show.
  EXPECT_EQ(net->showing(), c.acts && c.mode == AdMode::Sim ? "interstitial" : "nothing");
  EXPECT_EQ(ads->OnAdComplete, c.acts);
  // Well past the 700 ms delay, so a count of 0 means that no follow-up was scheduled and not that
  // it is merely late.
  stage.advance(2000);
  EXPECT_EQ(ads->followUps.size(), c.acts ? 2u : 0u);
  // The call is logged before the gates are checked, so even a refused break leaves this line
  // first.
  EXPECT_EQ(log.lines.front(), "showPendingInterstitial");
}

INSTANTIATE_TEST_SUITE_P(
    Gates, AdsGate,
    ::testing::Values(GateCase{"Clear", AdMode::Sim, false, false, false, true},
                      GateCase{"ExitDialogUp", AdMode::Sim, true, false, false, false},
                      GateCase{"AppInactive", AdMode::Sim, false, true, false, false},
                      GateCase{"BackPressedStillActs", AdMode::Sim, false, false, true, true},
                      GateCase{"NoService", AdMode::None, false, false, false, false},
                      GateCase{"NoAdMob", AdMode::NoAdMob, false, false, false, false},
                      GateCase{"LoadsFailStillFollowsUp", AdMode::SimFail, false, false, false, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(Ads, TwoPreloadsAfterADisposeMakeOneInterstitialWithTwoRequests) {
  ready();
  ads->disposeInterstitial();
  // Set-up has already made a request of its own, so the check counts from here and not from zero.
  const int loads = net->loadRequests(SimAdKind::Interstitial);
  // What the end of a break does after a dispose: both flags are raised, both ask.
  ads->preloadInterstitialAd();
  ads->preloadInterstitialAd();
  EXPECT_EQ(net->loadRequests(SimAdKind::Interstitial), loads + 2);
  // The first preload finds no interstitial and creates the replacement; the second finds that one
  // and sends another request through it.
  EXPECT_EQ(net->created(SimAdKind::Interstitial), 2);  // the first one and its replacement
  EXPECT_EQ(log.lines, (Lines{"disposeInterstitial", "preloadInterstitialAd", "preloadInterstitialAd"}));
  stage.advance(499);
  EXPECT_FALSE(ads->_interstitial->isLoaded());
  stage.advance(1);
  EXPECT_TRUE(ads->_interstitial->isLoaded()) << "ready 500 ms after the first request";
  ads->showPendingInterstitial();
  EXPECT_EQ(net->showing(), "interstitial");
}

TEST_F(Ads, LoaderInterstitialIsReadyByTheTimeTheLoaderShowsIt) {
  // Start-up asks for one at set-up; the loader asks again on its "a2" a second later.
  make(AdMode::Sim);
  ads->AdMobExample();
  // The first interstitial is loaded at 800 ms, so at 1000 ms the new request meets one that is
  // already loaded.
  stage.advance(1000);
  ads->createInterstitial();
  EXPECT_TRUE(ads->_interstitial->isLoaded()) << "a new request keeps a loaded interstitial loaded";
  ads->showPendingInterstitial();
  EXPECT_EQ(net->showing(), "interstitial");
}

TEST_F(Ads, DeactivationDisposingTheShownInterstitialLeavesTheAdvertUpUntilClosed) {
  // As the app wires it: the cover deactivates the app, which disposes of the interstitial.
  ready();
  // These hooks replace the ones set in make, so `covers` will hold no "start@" or "end@" entries
  // in this test.
  net->onCoverStart([this] {
    flags.GAME_DEACTIVE = true;
    // This destroys the interstitial from inside a notice about its own advert, the order of
    // events that a real deactivation would bring.
    ads->disposeInterstitial();
  });
  net->onCoverEnd([this] {
    flags.GAME_DEACTIVE = false;
    covers.push_back("activated");
  });
  ads->showPendingInterstitial();
  stage.advance(1);
  EXPECT_EQ(ads->_interstitial, nullptr);
  // The surface on screen belongs to the network, not to the handle the controller just dropped,
  // so it stays until it is closed or times out.
  EXPECT_EQ(net->showing(), "interstitial");
  // Both the break and the dispose raised this flag, so it is lowered to show that the gated call
  // below leaves it untouched.
  ads->OnAdComplete = false;
  ads->showPendingInterstitial();  // a second break while inactive: nothing at all
  EXPECT_FALSE(ads->OnAdComplete);
  ASSERT_TRUE(net->closeAdvert());
  stage.advance(1);
  EXPECT_EQ(covers, Lines{"activated"});
  EXPECT_FALSE(flags.GAME_DEACTIVE);
  EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "interstitial_dismissedHandler"), 0)
      << "a destroyed ad sends no more notices";
}

TEST_F(Ads, ControllerGoneBeforeItsFollowUpIsSafe) {
  ready();
  ads->showPendingInterstitial();
  ads.reset();
  // 6000 ms passes both the follow-up due at 700 and the advert's own end at 5000, so a timer or
  // notice still aimed at the deleted controller would fire in this step.
  stage.advance(6000);
  EXPECT_EQ(net->showing(), "nothing") << "the advert ended by itself";
}

// --- rewarded video

TEST_F(Ads, RewardedVideoRaisesLevelAdShowUntilDismissed) {
  ready();
  ads->showPendingReward();
  EXPECT_EQ(net->showing(), "rewarded");
  // The flag follows the shown notice and not the call, so it is still down here although the
  // video is already on screen.
  EXPECT_FALSE(ads->LevelAdShow);
  stage.advance(1);
  EXPECT_TRUE(ads->LevelAdShow);
  EXPECT_EQ(log.lines, Lines{"rewardedVideoAd_showHandler"});
  // 3001 ms in all, short of the 5000 at which an advert ends by itself, so the dismissal below
  // comes from closeAdvert.
  stage.advance(3000);
  EXPECT_TRUE(ads->LevelAdShow);
  ASSERT_TRUE(net->closeAdvert());
  stage.advance(1);
  EXPECT_FALSE(ads->LevelAdShow);
  EXPECT_EQ(log.lines.back(), "rewardedVideoAd_dismissedHandler");

  // Kept for the life of the app: the next preload reuses it.
  ads->preloadRewardAd();
  // Unlike the interstitial after a dispose, the rewarded object is kept. Showing it used up its
  // load, so it needs a new one, ready after another 500 ms.
  EXPECT_EQ(net->created(SimAdKind::Rewarded), 1);
  stage.advance(500);
  EXPECT_TRUE(ads->_rewardedVideoAd->isLoaded());
}

TEST_F(Ads, RewardedVideoNotLoadedOrMissing) {
  ready(AdMode::SimNever);
  ads->showPendingReward();
  stage.advance(1);
  EXPECT_EQ(log.lines, Lines{"Not loaded"});
  EXPECT_FALSE(ads->LevelAdShow);

  // Calling ready again replaces the network and the controller and clears the log, so the second
  // half starts afresh in another mode.
  ready(AdMode::NoAdMob);
  ads->preloadRewardAd();  // without AdMob it is never created
  ads->showPendingReward();
  EXPECT_EQ(ads->_rewardedVideoAd, nullptr);
  // A missing video is passed over in silence, while one that exists but is not loaded gives "Not
  // loaded", as above.
  EXPECT_TRUE(log.lines.empty());
}

// --- the advert on screen

class AdsAdvert : public Ads, public ::testing::WithParamInterface<std::string> {
 protected:
  // Shows an advert of the kind under test.
  void showAdvert() {
    // The parameter doubles as the string net->showing() returns, so it both picks the call and
    // serves as the expected answer.
    if (GetParam() == "interstitial")
      ads->showPendingInterstitial();
    else
      ads->showPendingReward();
    // An ASSERT needs a function returning void, and it leaves this helper alone: the calling test
    // goes on after a failure here.
    ASSERT_EQ(net->showing(), GetParam());
  }
};

TEST_P(AdsAdvert, TakesTheTapsAndClosesByItsButton) {
  ready();
  ClipRef button = stage.create("Button");
  // The 100x100 button covers 350 to 450 across and 190 to 290 down, so the taps at (400, 240)
  // land on its centre.
  button->setPosition(350, 190);
  int clicks = 0;
  button->addListener(PointerEventType::Click, "count", [&](const PointerEvent&) { ++clicks; });
  stage.root()->addChild(button);
  ads->banner_new();
  stage.advance(500);
  showAdvert();
  EXPECT_EQ(net->showing(), GetParam()) << "a full-screen advert wins over the banner";

  tap({400, 240});
  EXPECT_EQ(clicks, 0) << "the game under the advert gets nothing";
  EXPECT_EQ(net->showing(), GetParam());

  // The close button works even while the game's input lock is set.
  stage.root()->setInputEnabled(false);
  // The last child is the topmost one. The banner is already in the overlay, so the advert has to
  // be taken from the end and not from index 0.
  const ClipRef advert = stage.overlay()->childAt(stage.overlay()->numChildren() - 1);
  const ClipRef close = advert->child("closeBtn");
  ASSERT_NE(close, nullptr);
  const Rect box = close->stageBounds();
  EXPECT_GT(box.x, 800 / 2.0) << "top right";
  EXPECT_LT(box.y, 480 / 2.0);
  // The tap goes to the centre of the button's measured box, so the test holds if the button is
  // moved or resized within the top right corner.
  tap({box.x + box.w / 2, box.y + box.h / 2});
  EXPECT_EQ(net->showing(), "banner");
  stage.advance(1);
  EXPECT_EQ(covers.size(), 2u);
  stage.root()->setInputEnabled(true);
  tap({400, 240});
  // With the advert gone, the same tap as before now counts. That shows the earlier 0 was the
  // advert's doing and not a misplaced button.
  EXPECT_EQ(clicks, 1);
}

TEST_P(AdsAdvert, EndsByItselfAfterFiveSecondsWithCoverHooksAround) {
  ready();
  const std::int64_t t0 = stage.now();
  showAdvert();
  // Still up at 4999 ms and gone at 5000, which pins the duration to the millisecond. The extra 1
  // ms after that delivers the cover end, stamped with the time it was due.
  stage.advance(4999);
  EXPECT_EQ(net->showing(), GetParam());
  stage.advance(1);
  EXPECT_EQ(net->showing(), "nothing");
  stage.advance(1);
  EXPECT_EQ(covers, (Lines{"start@" + std::to_string(t0), "end@" + std::to_string(t0 + 5000)}));
  // False because no advert is up any more; a caller can use the result to tell whether there was
  // anything to close.
  EXPECT_FALSE(net->closeAdvert());
}

INSTANTIATE_TEST_SUITE_P(Kinds, AdsAdvert, ::testing::Values("interstitial", "rewarded"),
                         [](const auto& info) { return info.param; });

// --- the network itself

TEST_F(Ads, NetworkRefusesASecondAdvertAndAnUnloadedShow) {
  // AdMobExample is not called, so the controller stays idle and the test drives the network's
  // set-up and its ad objects directly.
  make(AdMode::Sim);
  net->selectPlatform(AdPlatform::AdMob);
  net->initialise();
  auto first = net->createInterstitial();
  auto second = net->createInterstitial();
  std::vector<int> failed;
  second->onFailedToShow([&](AdErrorCode code) { failed.push_back(code); });
  second->show();  // not loaded
  EXPECT_TRUE(failed.empty()) << "not inside the call";
  stage.advance(1);
  EXPECT_EQ(failed, std::vector<int>{kSimNotReady});

  // Loads asked for before set-up finished wait for it: 300 + 500 ms.
  first->load({});
  second->load({});
  // 1 ms has already passed since initialise, so this reaches 799 and the next step reaches 800,
  // when set-up (300) and the load (500) are both done.
  stage.advance(798);
  EXPECT_FALSE(first->isLoaded());
  stage.advance(1);
  EXPECT_TRUE(first->isLoaded());
  first->show();
  // This one is loaded, but the first advert holds the screen. The refusal comes with the same
  // code as an unloaded show and does not use up the load.
  second->show();
  stage.advance(1);
  EXPECT_EQ(failed, (std::vector<int>{kSimNotReady, kSimNotReady}));
  EXPECT_TRUE(second->isLoaded()) << "the refused ad is still there to show later";
  EXPECT_EQ(stage.overlay()->numChildren(), 1);
}

TEST_F(Ads, HandlesOutlivingTheNetworkDoNothing) {
  make(AdMode::Sim);
  // The controller goes before the network it refers to, because the network is destroyed halfway
  // through this test.
  ads.reset();
  net->selectPlatform(AdPlatform::AdMob);
  net->initialise();
  auto banner = net->createBannerView();
  auto interstitial = net->createInterstitial();
  int notices = 0;
  banner->onLoaded([&] { ++notices; });
  interstitial->onShown([&] { ++notices; });
  banner->load({});
  banner->show();
  interstitial->load({});
  stage.advance(800);
  // The one notice is the banner's load. The interstitial reports just its showing, which has not
  // been asked for yet.
  ASSERT_EQ(notices, 1);
  // The network is destroyed before the clock moves, so the shown notice is still waiting at that
  // point. It must be dropped, which the unchanged count after the next advance confirms.
  interstitial->show();
  net.reset();
  EXPECT_EQ(stage.overlay()->numChildren(), 0) << "the network takes its surfaces with it";
  stage.advance(1000);
  EXPECT_EQ(notices, 1);
  EXPECT_FALSE(interstitial->isLoaded());
  // The handles are still owned by the test and may be called in any order after the network has
  // gone; each call has to find that out for itself and do nothing.
  interstitial->load({});
  interstitial->show();
  banner->show();
  banner->destroy();
  stage.advance(1000);
  EXPECT_EQ(notices, 1);
}

TEST(AdModeNames, ParseTheBuildSettingsNames) {
  // Each mode must survive the trip to its name and back, so a mode added to one function but not
  // the other would fail once it is listed here.
  for (AdMode m : {AdMode::None, AdMode::NoAdMob, AdMode::Sim, AdMode::SimFail, AdMode::SimNever})
    EXPECT_EQ(parseAdMode(adModeName(m)), m);
  EXPECT_EQ(parseAdMode("no-admob"), AdMode::NoAdMob);
  EXPECT_EQ(parseAdMode("sim-never"), AdMode::SimNever);
  // Names must match exactly: the empty text, other letter case, a trailing space and a missing
  // dash each give no mode instead of a near match.
  for (const char* bad : {"", "SIM", "admob", "sim ", "simfail"}) EXPECT_FALSE(parseAdMode(bad)) << bad;
}

}  // namespace
}  // namespace morvane
