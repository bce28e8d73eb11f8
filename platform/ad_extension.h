// The device's advertising extension: set-up of an ad network and its three kinds of ad (banner
// view, interstitial, rewarded video). The game holds each ad through a handle it owns; dropping
// a handle destroys the ad. Every notice is a callback served later on the app's one thread,
// never from inside the call that caused it.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace morvane {

// The ad networks an extension may serve; the game uses only AdMob.
enum class AdPlatform { AdMob };

// An error code as the network reports it (load errors, failures to show).
using AdErrorCode = int;

// A default ad request: no targeting, no keywords, no test-device settings.
struct AdRequest {};

enum class BannerHAlign { Left, Centre, Right };
enum class BannerVAlign { Top, Middle, Bottom };

using AdNotice = std::function<void()>;
using AdErrorNotice = std::function<void(AdErrorCode)>;

// A banner view. The platform places and draws it over the app; the app's drawing is not moved.
class BannerView {
 public:
  virtual ~BannerView() = default;
  // Sets the ad unit identifier, given to the network unchanged.
  virtual void setAdUnitId(std::string_view unitId) = 0;
  // Asks for the network's adaptive banner size (full adaptive width of the device).
  virtual void setAdaptiveSize() = 0;
  // Places the banner on the screen's edges.
  virtual void setPlacement(BannerHAlign h, BannerVAlign v) = 0;
  // Notice: an ad arrived.
  virtual void onLoaded(AdNotice notice) = 0;
  // Notice: a load failed, with the network's code.
  virtual void onError(AdErrorNotice notice) = 0;
  // Requests an ad.
  virtual void load(const AdRequest& request) = 0;
  // Makes the view visible; it is drawn once an ad has arrived.
  virtual void show() = 0;
  // Takes the banner off the screen for good; later calls do nothing.
  virtual void destroy() = 0;
};

// An interstitial: a full-screen ad, shown once per load.
class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  // Sets the ad unit identifier, given to the network unchanged.
  virtual void setAdUnitId(std::string_view unitId) = 0;
  // Notice: an ad arrived and can be shown.
  virtual void onLoaded(AdNotice notice) = 0;
  // Notice: a load failed, with the network's code.
  virtual void onError(AdErrorNotice notice) = 0;
  // Notice: the ad is on screen.
  virtual void onShown(AdNotice notice) = 0;
  // Notice: a show was refused, with the network's code.
  virtual void onFailedToShow(AdErrorNotice notice) = 0;
  // Notice: the player closed the ad.
  virtual void onDismissed(AdNotice notice) = 0;
  // Requests an ad; a request while one is under way or loaded is the network's business.
  virtual void load(const AdRequest& request) = 0;
  // True when an ad has arrived and has not been shown yet; answers at once.
  virtual bool isLoaded() const = 0;
  // Draws the ad over the app.
  virtual void show() = 0;
  // Releases the ad; no notice follows. An ad on screen is the network's business.
  virtual void destroy() = 0;
};

// A rewarded video: a full-screen video ad, shown once per load.
class RewardedVideoAd {
 public:
  virtual ~RewardedVideoAd() = default;
  // Sets the ad unit identifier, given to the network unchanged.
  virtual void setAdUnitId(std::string_view unitId) = 0;
  // Notice: a video arrived and can be shown.
  virtual void onLoaded(AdNotice notice) = 0;
  // Notice: a load failed, with the network's code.
  virtual void onError(AdErrorNotice notice) = 0;
  // Notice: the video is on screen.
  virtual void onShown(AdNotice notice) = 0;
  // Notice: the video was closed.
  virtual void onDismissed(AdNotice notice) = 0;
  // Requests a video.
  virtual void load(const AdRequest& request) = 0;
  // True when a video has arrived and has not been shown yet; answers at once.
  virtual bool isLoaded() const = 0;
  // Draws the video over the app.
  virtual void show() = 0;
  // Releases the video; no notice follows.
  virtual void destroy() = 0;
};

// The extension itself.
class AdExtension {
 public:
  virtual ~AdExtension() = default;
  // True when the extension works on this device.
  virtual bool isSupported() const = 0;
  // True when the extension can serve that network on this device.
  virtual bool isPlatformSupported(AdPlatform platform) const = 0;
  // Makes the service serve that network.
  virtual void selectPlatform(AdPlatform platform) = 0;
  // Sets the notice that initialisation has finished.
  virtual void onInitialised(AdNotice notice) = 0;
  // Starts initialisation; one initialised notice follows later.
  virtual void initialise() = 0;
  // A new banner view, or nullptr when the platform gives none.
  virtual std::unique_ptr<BannerView> createBannerView() = 0;
  // True when the service offers interstitials.
  virtual bool interstitialsSupported() const = 0;
  // A new interstitial, or nullptr when not offered.
  virtual std::unique_ptr<InterstitialAd> createInterstitial() = 0;
  // True when the service offers rewarded videos.
  virtual bool rewardedVideosSupported() const = 0;
  // A new rewarded video, or nullptr when not offered.
  virtual std::unique_ptr<RewardedVideoAd> createRewardedVideoAd() = 0;
};

}  // namespace morvane
