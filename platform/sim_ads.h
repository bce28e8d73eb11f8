// The simulated ad network: the ad service of every build without a real one, and of the tests.
// It answers like a phone's network would, on the stage's clock: set-up finishes a moment later,
// loads arrive after a short delay, and full-screen adverts are drawn over the whole stage on the
// overlay layer as plainly marked samples that take the taps until they are closed.
// Timings and modes are described in docs/ads.md.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ad_extension.h"
#include "platform/stage.h"

namespace morvane {

// How the simulated service answers.
enum class AdMode {
  None,      // no ad service on the device
  NoAdMob,   // a service, but the AdMob platform is not available
  Sim,       // everything works
  SimFail,   // every load fails with kSimNoFill
  SimNever,  // loads never complete
};

// The mode of a name: "none", "no-admob", "sim", "sim-fail" or "sim-never".
std::optional<AdMode> parseAdMode(std::string_view name);
// The name of a mode, as parseAdMode reads it.
std::string_view adModeName(AdMode mode);

// Error codes of the simulated network.
inline constexpr AdErrorCode kSimNoFill = 3;    // a load found no ad
inline constexpr AdErrorCode kSimNotReady = 4;  // a show without a loaded ad, or over another advert

// Delays of the simulated network, in ms of the stage's clock.
struct SimTimings {
  std::int64_t initialiseMs = 300;  // from initialise() to the initialised notice
  std::int64_t loadMs = 500;        // from a load request to its loaded (or error) notice
  std::int64_t advertMs = 5000;     // a full-screen advert ends by itself after this long
};

// The kinds of ad, for the counters that tests read.
enum class SimAdKind { Banner = 0, Interstitial = 1, Rewarded = 2 };

class SimulatedAdNetwork final : public AdExtension {
 public:
  // A network drawing on `stage`'s overlay; it must not outlive the stage.
  SimulatedAdNetwork(Stage& stage, AdMode mode, SimTimings timings = {});
  ~SimulatedAdNetwork() override;
  SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
  SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

  // True unless the mode is None.
  bool isSupported() const override;
  // True for AdMob in the Sim modes.
  bool isPlatformSupported(AdPlatform platform) const override;
  // Selects AdMob when it is available; without a selected platform no load ever fills.
  void selectPlatform(AdPlatform platform) override;
  // Sets the initialised notice.
  void onInitialised(AdNotice notice) override;
  // Finishes set-up SimTimings::initialiseMs later; loads asked for before then wait for it.
  void initialise() override;
  // A banner drawn as a 320x50 strip once loaded and shown; nullptr without a service.
  std::unique_ptr<BannerView> createBannerView() override;
  // True unless the mode is None.
  bool interstitialsSupported() const override;
  // A new interstitial; nullptr without a service.
  std::unique_ptr<InterstitialAd> createInterstitial() override;
  // True unless the mode is None.
  bool rewardedVideosSupported() const override;
  // A new rewarded video; nullptr without a service.
  std::unique_ptr<RewardedVideoAd> createRewardedVideoAd() override;

  // Called when a full-screen advert starts covering the app (a phone deactivates the app then).
  void onCoverStart(std::function<void()> hook);
  // Called when that advert has closed (a phone activates the app again then).
  void onCoverEnd(std::function<void()> hook);

  // The mode this network was built with.
  AdMode mode() const;
  // The topmost thing drawn: "nothing", "banner", "interstitial" or "rewarded".
  std::string showing() const;
  // Closes the full-screen advert on screen as its close button would; false if none is up.
  bool closeAdvert();
  // Number of load requests made so far for a kind of ad (all handles together).
  int loadRequests(SimAdKind kind) const;
  // Number of handles created so far for a kind of ad.
  int created(SimAdKind kind) const;
  // The ad unit identifier last given to a handle of that kind ("" before any).
  std::string unitId(SimAdKind kind) const;

  struct Core;  // shared with the handles, which may outlive the network

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace morvane
