// The ad service controller: sets up the AdMob network through the device's advertising
// extension, owns the one banner view, interstitial and rewarded video, and holds the ad flags
// through which the ad breaks, the rewarded unlock, the exit flow and the level reset coordinate.
// The shell derives from it; the levels reach these operations through the shell.
// Flags, log lines and the simulated network's timings: docs/ads.md.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/shell_flags.h"
#include "platform/ad_extension.h"
#include "platform/services.h"
#include "platform/stage.h"

namespace morvane {

class AdController {
 public:
  // The interstitial's follow-up runs this long after showPendingInterstitial acted.
  static constexpr std::int64_t kFollowUpDelayMs = 700;

  // A controller on the stage's clock, using `ads`, logging to `log`, reading the shell's flags.
  AdController(Stage& stage, AdExtension& ads, Log& log, const ShellFlags& shellFlags);
  virtual ~AdController();
  AdController(const AdController&) = delete;
  AdController& operator=(const AdController&) = delete;

  // --- ad flags (all false at launch; nothing about ads is stored)
  bool OnAdComplete = false;  // a break asked for the interstitial, or it was discarded
  bool addisposed = false;    // the interstitial was destroyed and has not been replaced
  bool FinalAdShow = false;   // the level-end ad break is under way
  bool ExitAdShow = false;    // the next interstitial's follow-up opens the exit dialog
  bool LevelAdShow = false;   // a rewarded video is on screen
  bool LevelAdShow2 = false;  // level 2 is unlocked for this run
  bool LevelAdShow3 = false;  // level 3 is unlocked for this run

  // --- handles (none until created)
  std::unique_ptr<BannerView> _adView;
  std::unique_ptr<InterstitialAd> _interstitial;
  std::unique_ptr<RewardedVideoAd> _rewardedVideoAd;

  // --- ad unit identifiers, from the build settings, given to the network unchanged
  std::string _adUnitId;
  std::string _interstitialUnitId;
  std::string _rewardedVideoAdUnitId;

  // True when the ad service works and serves the AdMob platform on this device.
  bool adMobAvailable() const;

  // Not an example: the production set-up of the ad service, once at start-up;
  // initialisedHandler follows the initialised notice.
  void AdMobExample();
  // Initialisation finished: logs and preloads an interstitial and a rewarded video.
  void initialisedHandler();

  // Creates, loads and shows a fresh banner at the bottom edge (the same as createAdView).
  void banner_new();
  // Creates, loads and shows a fresh banner at the bottom edge.
  void createAdView();
  // Destroys the banner, if there is one.
  void destroyAd();

  // Logs and asks for an interstitial (createInterstitial).
  void preloadInterstitialAd();
  // Creates the interstitial if there is none and asks it to load.
  void createInterstitial();
  // Shows the interstitial if loaded, raises OnAdComplete and runs the follow-up 700 ms later;
  // does nothing at all without AdMob, while the exit dialog is up or while the app is inactive.
  void showPendingInterstitial();
  // Raises addisposed and OnAdComplete and destroys the interstitial.
  void disposeInterstitial();

  // Asks for a rewarded video when AdMob is available (createRewardAd).
  void preloadRewardAd();
  // Creates the rewarded video once and asks it to load.
  void createRewardAd();
  // Shows the rewarded video if loaded; logs "Not loaded" if it exists and is not.
  void showPendingReward();
  // The rewarded video is on screen: raises LevelAdShow.
  void rewardedVideoAd_showHandler();
  // The rewarded video was closed: lowers LevelAdShow.
  void rewardedVideoAd_dismissedHandler();

  // --- the interstitial's follow-up, run in this order; the shell's ad breaks fill them in
  // First step of the follow-up (it plays nothing): the loader break gives way to the title,
  // the exit break opens the exit dialog.
  virtual void PlayGoFun() {}
  // Second step of the follow-up: the level-end break.
  virtual void FinalPlayGoFun() {}

 protected:
  // The stage whose clock serves the controller's delays.
  Stage& adStage() const { return stage_; }
  // The advertising extension in use.
  AdExtension& adExtension() const { return ads_; }
  // Where the controller's debug lines go.
  Log& adLog() const { return log_; }

 private:
  Stage& stage_;
  AdExtension& ads_;
  Log& log_;
  const ShellFlags& shell_;
  TimerScope timers_;
  LifeToken life_;
};

}  // namespace morvane
