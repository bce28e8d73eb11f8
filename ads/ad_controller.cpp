/*
 * Creates, loads, shows and destroys a banner, an interstitial and a rewarded video through one
 * advertising extension, and keeps the flags that other code reads to follow an ad's progress.
 * AdMobExample comes first: its initialised notice leads to the first interstitial and rewarded
 * requests. An ad object is made on demand, gets its unit identifier and handlers, and is then
 * asked to load. Showing the interstitial raises OnAdComplete and queues a delayed follow-up,
 * where control passes to the derived shell's PlayGoFun and FinalPlayGoFun.
 */
#include "ads/ad_controller.h"

#include "build_settings.h"

namespace morvane {

AdController::AdController(Stage& stage, AdExtension& ads, Log& log, const ShellFlags& shellFlags)
    : _adUnitId(settings::kBannerUnitId),
      _interstitialUnitId(settings::kInterstitialUnitId),
      _rewardedVideoAdUnitId(settings::kRewardUnitId),
      stage_(stage),
      ads_(ads),
      log_(log),
      shell_(shellFlags),
      timers_(stage) {}

// The handles go first: no notice of theirs may reach a controller that is being taken down.
AdController::~AdController() {
  _adView.reset();
  _interstitial.reset();
  _rewardedVideoAd.reset();
}

bool AdController::adMobAvailable() const {
  return ads_.isSupported() && ads_.isPlatformSupported(AdPlatform::AdMob);
}

// --- set-up

void AdController::AdMobExample() {
  if (!ads_.isSupported()) {
    log_.debug("Ads not supported on this platform");
    return;
  }
  if (!ads_.isPlatformSupported(AdPlatform::AdMob)) {
    log_.debug("AdMob not supported");
    return;
  }
  ads_.selectPlatform(AdPlatform::AdMob);
  // The extension may outlive the controller: its notice must not reach a dead one.
  ads_.onInitialised(life_.guard(std::function<void()>([this] { initialisedHandler(); })));
  // The handler is registered before this call, so a notice sent while initialise is still running
  // finds it in place.
  ads_.initialise();
}

void AdController::initialisedHandler() {
  log_.debug("setup complete");
  preloadInterstitialAd();
  preloadRewardAd();
}

// --- banner

void AdController::banner_new() { createAdView(); }

void AdController::createAdView() {
  if (!ads_.isSupported()) return;
  // Replacing the handle destroys a banner still up, so none stays on screen out of reach.
  _adView = ads_.createBannerView();
  if (!_adView) {
    log_.debug("FAILED TO CREATE ADVIEW");
    return;
  }
  // Identifier, size, placement and handlers are set before load, so the request and its notices
  // meet a banner already configured.
  _adView->setAdUnitId(_adUnitId);
  _adView->setAdaptiveSize();
  _adView->setPlacement(BannerHAlign::Centre, BannerVAlign::Bottom);
  _adView->onLoaded([this] { log_.debug("adView_loadedHandler"); });
  _adView->onError([this](AdErrorCode code) { log_.debug("adView_errorHandler: " + std::to_string(code)); });
  _adView->load(AdRequest{});
  _adView->show();
}

void AdController::destroyAd() {
  if (!_adView) return;
  _adView->destroy();
  _adView.reset();
}

// --- interstitial

void AdController::preloadInterstitialAd() {
  log_.debug("preloadInterstitialAd");
  createInterstitial();
}

void AdController::createInterstitial() {
  if (!ads_.isSupported() || !ads_.interstitialsSupported()) return;
  // Identifier and handlers are set once per object; later calls reuse it and go straight to load.
  // After disposeInterstitial the handle is null, so the next call builds and configures a new
  // one.
  if (!_interstitial) {
    _interstitial = ads_.createInterstitial();
    if (!_interstitial) return;
    _interstitial->setAdUnitId(_interstitialUnitId);
    _interstitial->onLoaded([] {});
    _interstitial->onError(
        [this](AdErrorCode code) { log_.debug("interstitial_errorHandler: " + std::to_string(code)); });
    _interstitial->onShown([this] { log_.debug("interstitial_showHandler"); });
    _interstitial->onFailedToShow(
        [this](AdErrorCode code) { log_.debug("interstitial_showHandler: " + std::to_string(code)); });
    _interstitial->onDismissed([this] { log_.debug("interstitial_dismissedHandler"); });
  }
  // Also when it exists: callers in a row each issue their own request.
  _interstitial->load(AdRequest{});
}

void AdController::showPendingInterstitial() {
  log_.debug("showPendingInterstitial");
  // The back press itself is not a gate here: the exit break asks for its ad while it is raised.
  if (!adMobAvailable() || shell_.isBackground || shell_.GAME_DEACTIVE) return;
  // An ad that is not loaded is skipped, yet the flag and the follow-up below still come, so a
  // break does not hang on it. Called at 1000 ms on the stage's clock, the follow-up is due at
  // 1700 ms.
  if (_interstitial && _interstitial->isLoaded()) _interstitial->show();
  OnAdComplete = true;
  timers_.delay(kFollowUpDelayMs, [this] {
    PlayGoFun();
    FinalPlayGoFun();
  });
}

void AdController::disposeInterstitial() {
  log_.debug("disposeInterstitial");
  // Both flags go up before the availability test, so they are raised without AdMob too. With
  // AdMob, InterstitialAdFun then preloads twice: the first call creates and loads the
  // interstitial, the second loads the same object again.
  addisposed = true;
  OnAdComplete = true;
  if (adMobAvailable() && _interstitial) {
    _interstitial->destroy();
    _interstitial.reset();
  }
}

// --- rewarded video

void AdController::preloadRewardAd() {
  if (adMobAvailable()) createRewardAd();
}

void AdController::createRewardAd() {
  log_.debug("createRewardAd");
  if (!ads_.isSupported() || !ads_.rewardedVideosSupported()) return;
  if (!_rewardedVideoAd) {
    _rewardedVideoAd = ads_.createRewardedVideoAd();
    if (!_rewardedVideoAd) return;
    _rewardedVideoAd->onLoaded([] {});
    _rewardedVideoAd->onError(
        [this](AdErrorCode code) { log_.debug("rewardedVideoAd_errorHandler" + std::to_string(code)); });
    _rewardedVideoAd->onShown([this] { rewardedVideoAd_showHandler(); });
    _rewardedVideoAd->onDismissed([this] { rewardedVideoAd_dismissedHandler(); });
    _rewardedVideoAd->setAdUnitId(_rewardedVideoAdUnitId);
  }
  _rewardedVideoAd->load(AdRequest{});
}

void AdController::showPendingReward() {
  if (!_rewardedVideoAd) return;
  if (_rewardedVideoAd->isLoaded())
    _rewardedVideoAd->show();
  else
    log_.debug("Not loaded");
}

// LevelAdShow follows the network's notices and not the call to show, so it stays false when
// showPendingReward finds no loaded video.
void AdController::rewardedVideoAd_showHandler() {
  log_.debug("rewardedVideoAd_showHandler");
  LevelAdShow = true;
}

void AdController::rewardedVideoAd_dismissedHandler() {
  log_.debug("rewardedVideoAd_dismissedHandler");
  LevelAdShow = false;
}

}  // namespace morvane
