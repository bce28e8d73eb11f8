/*
 * Simulates an advertising service on the stage's overlay layer, drawing sample banners and
 * full-screen adverts and using timers in place of network delays. A shared core holds the set-up
 * state, the one advert on screen and the counters. Each handle given to the game owns its ad's
 * state and reaches the core through a weak pointer, so either side may go first. A platform must
 * be selected before a load can fill, and loads made before set-up completes wait for it. Ad
 * notices reach the game from timer callbacks, which first check that the ad has not been
 * destroyed.
 */
#include "platform/sim_ads.h"

#include <utility>
#include <vector>

namespace morvane {

namespace {

constexpr const char* kAdvertSymbol = "sim_ads.advert";
constexpr const char* kCloseSymbol = "sim_ads.close";
constexpr const char* kBannerSymbol = "sim_ads.banner";
// Names given to the clips, apart from the symbol names above that create() takes. The banner name
// is also a search key: ~Core and showing() find drawn strips by it.
constexpr const char* kAdvertName = "sim_advert";
constexpr const char* kBannerName = "sim_banner";
// Used both for the banner's art and for its placement, so a strip aligned right or bottom ends
// exactly at the stage edge.
constexpr double kBannerW = 320, kBannerH = 50;
constexpr double kCloseW = 120, kCloseH = 40, kCloseMargin = 12;

Shape rect(double x, double y, double w, double h, std::string fill, std::string stroke = {}) {
  Shape s;
  s.kind = ShapeKind::Rect;
  s.x = x;
  s.y = y;
  s.w = w;
  s.h = h;
  s.fill = std::move(fill);
  s.stroke = std::move(stroke);
  s.lineWidth = 2;
  return s;
}

Shape text(double x, double y, double w, double h, std::string what, double size, std::string fill) {
  Shape s;
  s.kind = ShapeKind::Text;
  s.x = x;
  s.y = y;
  s.w = w;
  s.h = h;
  s.text = std::move(what);
  s.fontSize = size;
  s.bold = true;
  s.align = TextAlign::Center;
  s.fill = std::move(fill);
  return s;
}

// The art of the device's own surfaces, registered once per stage.
void registerSymbols(Stage& stage) {
  if (stage.create(kAdvertSymbol)) return;  // a network built earlier on this stage did it
  const double w = stage.width(), h = stage.height();

  Symbol advert;
  advert.name = kAdvertSymbol;
  // The full-stage backdrop is what keeps taps from reaching the game below.
  advert.shapes = {rect(0, 0, w, h, "#1d2440"),
                   rect(24, 24, w - 48, h - 48, "", "#ffd75e"),
                   text(0, h / 2 - 70, w, 70, "SAMPLE ADVERT", 56, "#ffffff"),
                   text(0, h / 2 + 10, w, 34, "$kind", 26, "#ffd75e"),
                   text(0, h - 80, w, 24, "Simulated ad network", 16, "#9aa4c8")};
  // Fills the "$kind" line of the art until present() sets the parameter for the ad being shown.
  advert.defaults = {{"kind", "Interstitial"}};
  stage.addOverlaySymbol(std::move(advert));

  Symbol close;
  close.name = kCloseSymbol;
  close.shapes = {rect(0, 0, kCloseW, kCloseH, "#ffffff", "#1d2440"),
                  text(0, 8, kCloseW, 24, "\u2715 Close", 18, "#1d2440")};
  stage.addOverlaySymbol(std::move(close));

  Symbol banner;
  banner.name = kBannerSymbol;
  // The 24-high text at y 13 leaves 13 below it in the 50-high strip, so it sits in the middle.
  banner.shapes = {rect(0, 0, kBannerW, kBannerH, "#fff4c2", "#806000"),
                   text(0, 13, kBannerW, 24, "Sample banner", 18, "#403000")};
  stage.addOverlaySymbol(std::move(banner));
}

// What one handle's ad is doing. Owned by its handle; the network refers to it weakly.
struct AdState {
  SimAdKind kind;
  std::string unitId;
  bool destroyed = false;
  // True from an accepted load() until its fill timer fires, including any wait for set-up.
  bool loading = false;
  // Set by a fill; a full-screen ad loses it when shown, a banner keeps it until destroyed.
  bool loaded = false;
  // Banners only.
  bool shown = false;
  BannerHAlign hAlign = BannerHAlign::Centre;
  BannerVAlign vAlign = BannerVAlign::Bottom;
  // Set only while the strip has been drawn; drawBanner() relies on it to avoid adding a second
  // one.
  ClipRef clip;
  // Notices.
  AdNotice loadedN, shownN, dismissedN;
  // errorN reports a load that failed, failedN a show that could not happen.
  AdErrorNotice errorN, failedN;

  explicit AdState(SimAdKind k) : kind(k) {}
  void dropNotices() {
    loadedN = shownN = dismissedN = {};
    errorN = failedN = {};
  }
};

// Index into loads, made and units, which have three slots, so the kinds must keep the values 0 to
// 2.
int index(SimAdKind k) { return static_cast<int>(k); }

}  // namespace

// Owned by the network object; handles and the close button hold it weakly. The timer callbacks
// capture a bare `this`, so they must be started through `timers`, which lives and dies with this
// object.
struct SimulatedAdNetwork::Core : std::enable_shared_from_this<Core> {
  struct Advert {
    ClipRef clip;
    // Weak, because the advert stays up after its handle is gone; `kind` is copied beside it so
    // showing() can still name the advert.
    std::weak_ptr<AdState> owner;
    SimAdKind kind;
    TimerId autoClose;
  };

  Stage& stage;
  AdMode mode;
  SimTimings t;
  TimerScope timers;
  bool platformSelected = false;
  // Stays true once set, which makes initialise() a one-time step.
  bool initialising = false;
  bool initialised = false;
  AdNotice initialisedN;
  std::vector<std::weak_ptr<AdState>> waiting;  // loads asked for before set-up finished
  std::optional<Advert> advert;
  std::function<void()> coverStart, coverEnd;
  // Requests and handles counted per kind; `loads` includes requests that are dropped or joined to
  // one under way.
  std::array<int, 3> loads{}, made{};
  std::array<std::string, 3> units;

  Core(Stage& s, AdMode m, SimTimings timings) : stage(s), mode(m), t(timings), timers(s) {}

  ~Core() {
    // The stage outlives the network: take our surfaces off it.
    if (advert) stage.overlay()->removeChild(*advert->clip);
    // The banners are collected first because removing a child while walking the overlay's list
    // would disturb the walk. They are found by name since the core keeps no list of banner
    // states.
    std::vector<ClipRef> banners;
    for (const ClipRef& c : stage.overlay()->children())
      if (c->name() == kBannerName) banners.push_back(c);
    for (const ClipRef& c : banners) stage.overlay()->removeChild(*c);
  }

  // NoAdMob passes this test but not adMob(): handles can be created and set-up completes, yet no
  // platform can be selected, so loads do not fill.
  bool service() const { return mode != AdMode::None; }
  bool adMob() const { return mode == AdMode::Sim || mode == AdMode::SimFail || mode == AdMode::SimNever; }

  // Calls an error notice of an ad later, on the app's thread, if the ad is still there.
  void laterError(const std::shared_ptr<AdState>& s, AdErrorNotice AdState::*which, AdErrorCode code) {
    timers.delay(0, [w = std::weak_ptr<AdState>(s), which, code] {
      const auto s = w.lock();
      if (!s || s->destroyed) return;
      // Copied before the call, since the handler may destroy the ad, and that clears the stored
      // notice while it would still be running.
      const AdErrorNotice n = (*s).*which;
      if (n) n(code);
    });
  }

  // Counts the request before any check. Three calls on one ad before set-up completes add 3 to
  // the count but leave one entry in `waiting` and lead to one fill. A request made before a
  // platform is selected is not queued, so it has to be repeated afterwards.
  void load(const std::shared_ptr<AdState>& s) {
    ++loads[static_cast<std::size_t>(index(s->kind))];
    // Without a served network, or in SimNever, a request simply never fills.
    if (!platformSelected || mode == AdMode::SimNever) return;
    if (s->loading) return;  // joins the request under way
    s->loading = true;
    if (!initialised) {
      waiting.push_back(s);
      return;
    }
    scheduleFill(s);
  }

  void scheduleFill(const std::shared_ptr<AdState>& s) {
    timers.delay(t.loadMs, [this, w = std::weak_ptr<AdState>(s)] {
      const auto s = w.lock();
      if (!s || s->destroyed) return;
      // Cleared before the notices, so a handler can call load() again at once and start a new
      // request.
      s->loading = false;
      if (mode == AdMode::SimFail) {
        const AdErrorNotice n = s->errorN;
        if (n) n(kSimNoFill);
        return;
      }
      s->loaded = true;  // a fresh fill of an ad already loaded keeps it loaded
      // Covers a show() that came before the fill; if the banner is not shown yet, this draws
      // nothing and show() does it later.
      if (s->kind == SimAdKind::Banner) drawBanner(*s);
      const AdNotice n = s->loadedN;
      if (n) n();
    });
  }

  void initialise() {
    if (!service() || initialising) return;
    initialising = true;
    timers.delay(t.initialiseMs, [this] {
      // Set before the notice runs, so a load made inside that handler is scheduled directly.
      // Waiting loads start their own delay only now: with 100 ms for set-up and 50 ms for a load,
      // one asked for at 0 fills at about 150.
      initialised = true;
      for (const auto& w : waiting)
        if (const auto s = w.lock(); s && !s->destroyed) scheduleFill(s);
      waiting.clear();
      const AdNotice n = initialisedN;
      if (n) n();
    });
  }

  // --- banners

  void placeBanner(AdState& s) {
    // Without a strip there is nothing to move; the alignment stays in the state and drawBanner()
    // applies it.
    if (!s.clip) return;
    const double w = stage.width(), h = stage.height();
    // On an 800 by 480 stage, the default centre and bottom give x = (800 - 320) / 2 = 240 and y =
    // 480 - 50 = 430.
    const double x = s.hAlign == BannerHAlign::Left ? 0 : s.hAlign == BannerHAlign::Right ? w - kBannerW : (w - kBannerW) / 2;
    const double y = s.vAlign == BannerVAlign::Top ? 0 : s.vAlign == BannerVAlign::Middle ? (h - kBannerH) / 2 : h - kBannerH;
    s.clip->setPosition(x, y);
  }

  // A banner is drawn once it is both shown and loaded, below any full-screen advert.
  void drawBanner(AdState& s) {
    // Both show() and a fill lead here, in either order, and whichever completes the pair draws
    // the strip. A later fill finds the clip set and leaves it alone.
    if (s.destroyed || !s.shown || !s.loaded || s.clip) return;
    s.clip = stage.create(kBannerSymbol);
    if (!s.clip) return;
    s.clip->setName(kBannerName);
    placeBanner(s);
    stage.overlay()->addChild(s.clip);
    // A fill can land while an advert is up, so the new strip is moved to the bottom of the
    // overlay.
    stage.overlay()->setChildIndex(*s.clip, 0);
  }

  void removeBanner(AdState& s) {
    if (!s.clip) return;
    stage.overlay()->removeChild(*s.clip);
    s.clip.reset();
  }

  // --- full-screen adverts

  bool present(const std::shared_ptr<AdState>& s) {
    // One advert at a time; the caller's ad stays loaded and can be shown later.
    if (advert) return false;
    ClipRef a = stage.create(kAdvertSymbol);
    ClipRef x = stage.create(kCloseSymbol);
    // Checked before anything is added, so a failure leaves the overlay as it was.
    if (!a || !x) return false;
    a->setName(kAdvertName);
    a->setParam("kind", s->kind == SimAdKind::Rewarded ? "Rewarded video" : "Interstitial");
    x->setName("closeBtn");
    x->buttonMode = true;
    // On a stage 800 wide the button starts at x = 800 - 120 - 12 = 668, 12 from the top.
    x->setPosition(stage.width() - kCloseW - kCloseMargin, kCloseMargin);
    // The listener belongs to a clip that others may still hold, so it must not keep the core
    // alive or assume it exists.
    x->addListener(PointerEventType::Click, "close", [w = weak_from_this()](const PointerEvent&) {
      if (const auto core = w.lock()) core->close();
    });
    a->addChild(x);
    stage.overlay()->addChild(a);
    const TimerId autoClose = timers.delay(t.advertMs, [this] { close(); });
    advert = Advert{a, s, s->kind, autoClose};
    // Deferred so that show() has returned and the ad's loaded flag is cleared before any handler
    // runs; a handler may then ask for the next load. The ad's notice comes before the cover hook,
    // which runs even if the ad is gone.
    timers.delay(0, [this, w = std::weak_ptr<AdState>(s)] {
      if (const auto s = w.lock(); s && !s->destroyed) {
        const AdNotice n = s->shownN;
        if (n) n();
      }
      const auto hook = coverStart;
      if (hook) hook();
    });
    return true;
  }

  // Shared by the close button, the automatic timer and closeAdvert(). Returns false when no
  // advert is up, so a repeated close sends no second notice.
  bool close() {
    if (!advert) return false;
    // Moved out and cleared first, so the core already counts as free when the deferred handlers
    // run and they can show another ad.
    const Advert a = std::move(*advert);
    advert.reset();
    // Without this, the timer of an advert closed early could later close the next one.
    timers.cancel(a.autoClose);
    stage.overlay()->removeChild(*a.clip);
    // An ad destroyed while on screen stays up until closed; only its notice is gone.
    timers.delay(0, [this, w = a.owner] {
      if (const auto s = w.lock(); s && !s->destroyed) {
        const AdNotice n = s->dismissedN;
        if (n) n();
      }
      const auto hook = coverEnd;
      if (hook) hook();
    });
    return true;
  }
};

namespace {

using Core = SimulatedAdNetwork::Core;

// What the three handles share: the ad's state and a weak link to the network.
class HandleBase {
 public:
  HandleBase(const std::shared_ptr<Core>& core, SimAdKind kind)
      : core_(core), s_(std::make_shared<AdState>(kind)) {}

 protected:
  // The core keeps a copy by kind, so unitId() reports the id set last by any handle of that kind,
  // even after the handle is gone.
  void setUnit(std::string_view id) {
    if (s_->destroyed) return;
    s_->unitId = std::string(id);
    if (const auto core = core_.lock()) core->units[static_cast<std::size_t>(index(s_->kind))] = s_->unitId;
  }
  void requestLoad() {
    if (s_->destroyed) return;
    if (const auto core = core_.lock()) core->load(s_);
  }
  // Also false once the network is gone, since nothing could show the ad then.
  bool loaded() const { return !s_->destroyed && s_->loaded && !core_.expired(); }
  // Puts a loaded full-screen ad on screen; false if it could not be shown.
  bool present() {
    const auto core = core_.lock();
    if (!core || s_->destroyed || !s_->loaded || core->advert) return false;
    if (!core->present(s_)) return false;
    s_->loaded = false;  // a full-screen ad is shown once per load
    return true;
  }
  // Does not touch the overlay: a banner removes its strip before calling this, and a full-screen
  // advert stays until closed. Pending timers may briefly hold the state, so the flag is what
  // silences them.
  void release() {
    if (s_->destroyed) return;
    s_->destroyed = true;
    s_->loaded = false;
    s_->dropNotices();
  }

  std::weak_ptr<Core> core_;
  std::shared_ptr<AdState> s_;
};

class SimBanner final : public BannerView, HandleBase {
 public:
  explicit SimBanner(const std::shared_ptr<Core>& core) : HandleBase(core, SimAdKind::Banner) {}
  ~SimBanner() override { destroy(); }
  void setAdUnitId(std::string_view unitId) override { setUnit(unitId); }
  void setAdaptiveSize() override {}  // the sample strip has the one size of a phone banner
  // Works before or after the strip is drawn: the alignment is stored, and a strip already on the
  // overlay moves at once.
  void setPlacement(BannerHAlign h, BannerVAlign v) override {
    s_->hAlign = h;
    s_->vAlign = v;
    if (const auto core = core_.lock()) core->placeBanner(*s_);
  }
  void onLoaded(AdNotice notice) override { s_->loadedN = std::move(notice); }
  void onError(AdErrorNotice notice) override { s_->errorN = std::move(notice); }
  void load(const AdRequest&) override { requestLoad(); }
  void show() override {
    if (s_->destroyed) return;
    s_->shown = true;
    if (const auto core = core_.lock()) core->drawBanner(*s_);
  }
  // The strip must go here, because the core has no link back to a banner's state to remove it
  // later.
  void destroy() override {
    if (s_->destroyed) return;
    if (const auto core = core_.lock()) core->removeBanner(*s_);
    release();
  }
};

class SimInterstitial final : public InterstitialAd, HandleBase {
 public:
  explicit SimInterstitial(const std::shared_ptr<Core>& core) : HandleBase(core, SimAdKind::Interstitial) {}
  ~SimInterstitial() override { destroy(); }
  void setAdUnitId(std::string_view unitId) override { setUnit(unitId); }
  void onLoaded(AdNotice notice) override { s_->loadedN = std::move(notice); }
  void onError(AdErrorNotice notice) override { s_->errorN = std::move(notice); }
  void onShown(AdNotice notice) override { s_->shownN = std::move(notice); }
  void onFailedToShow(AdErrorNotice notice) override { s_->failedN = std::move(notice); }
  void onDismissed(AdNotice notice) override { s_->dismissedN = std::move(notice); }
  void load(const AdRequest&) override { requestLoad(); }
  bool isLoaded() const override { return loaded(); }
  void show() override {
    // A destroyed ad stays silent. Any other failure, such as no fill yet or another advert on
    // screen, is reported after show() has returned.
    if (s_->destroyed || present()) return;
    if (const auto core = core_.lock()) core->laterError(s_, &AdState::failedN, kSimNotReady);
  }
  void destroy() override { release(); }
};

// Unlike the interstitial, a show that cannot happen passes without a notice, so callers need
// isLoaded() to tell beforehand.
class SimRewarded final : public RewardedVideoAd, HandleBase {
 public:
  explicit SimRewarded(const std::shared_ptr<Core>& core) : HandleBase(core, SimAdKind::Rewarded) {}
  ~SimRewarded() override { destroy(); }
  void setAdUnitId(std::string_view unitId) override { setUnit(unitId); }
  void onLoaded(AdNotice notice) override { s_->loadedN = std::move(notice); }
  void onError(AdErrorNotice notice) override { s_->errorN = std::move(notice); }
  void onShown(AdNotice notice) override { s_->shownN = std::move(notice); }
  void onDismissed(AdNotice notice) override { s_->dismissedN = std::move(notice); }
  void load(const AdRequest&) override { requestLoad(); }
  bool isLoaded() const override { return loaded(); }
  void show() override { present(); }  // a rewarded video has no failed-to-show notice
  void destroy() override { release(); }
};

}  // namespace

// --- modes

std::optional<AdMode> parseAdMode(std::string_view name) {
  // Compares against adModeName(), so each spelling is written once; a new mode must be added to
  // this list and to that switch. The match is exact, and an unknown name gives no value.
  for (AdMode m : {AdMode::None, AdMode::NoAdMob, AdMode::Sim, AdMode::SimFail, AdMode::SimNever})
    if (adModeName(m) == name) return m;
  return std::nullopt;
}

std::string_view adModeName(AdMode mode) {
  switch (mode) {
    case AdMode::None: return "none";
    case AdMode::NoAdMob: return "no-admob";
    case AdMode::Sim: return "sim";
    case AdMode::SimFail: return "sim-fail";
    case AdMode::SimNever: return "sim-never";
  }
  return "none";
}

// --- the network

SimulatedAdNetwork::SimulatedAdNetwork(Stage& stage, AdMode mode, SimTimings timings)
    : core_(std::make_shared<Core>(stage, mode, timings)) {
  // Done before any handle can exist, because drawing an ad creates its clips from these symbols.
  registerSymbols(stage);
}

// Releases the only lasting reference to the core, whose destructor takes the ads off the stage.
// Handles that remain then find their weak link expired.
SimulatedAdNetwork::~SimulatedAdNetwork() = default;

bool SimulatedAdNetwork::isSupported() const { return core_->service(); }

bool SimulatedAdNetwork::isPlatformSupported(AdPlatform platform) const {
  return platform == AdPlatform::AdMob && core_->adMob();
}

void SimulatedAdNetwork::selectPlatform(AdPlatform platform) {
  // An unsupported platform is ignored, and loads then stay unfilled.
  if (isPlatformSupported(platform)) core_->platformSelected = true;
}

void SimulatedAdNetwork::onInitialised(AdNotice notice) { core_->initialisedN = std::move(notice); }

void SimulatedAdNetwork::initialise() { core_->initialise(); }

std::unique_ptr<BannerView> SimulatedAdNetwork::createBannerView() {
  // Null in the mode without a service, and such a call is not counted as created.
  if (!core_->service()) return nullptr;
  ++core_->made[static_cast<std::size_t>(index(SimAdKind::Banner))];
  return std::make_unique<SimBanner>(core_);
}

bool SimulatedAdNetwork::interstitialsSupported() const { return core_->service(); }

std::unique_ptr<InterstitialAd> SimulatedAdNetwork::createInterstitial() {
  if (!core_->service()) return nullptr;
  ++core_->made[static_cast<std::size_t>(index(SimAdKind::Interstitial))];
  return std::make_unique<SimInterstitial>(core_);
}

bool SimulatedAdNetwork::rewardedVideosSupported() const { return core_->service(); }

std::unique_ptr<RewardedVideoAd> SimulatedAdNetwork::createRewardedVideoAd() {
  if (!core_->service()) return nullptr;
  ++core_->made[static_cast<std::size_t>(index(SimAdKind::Rewarded))];
  return std::make_unique<SimRewarded>(core_);
}

void SimulatedAdNetwork::onCoverStart(std::function<void()> hook) { core_->coverStart = std::move(hook); }

void SimulatedAdNetwork::onCoverEnd(std::function<void()> hook) { core_->coverEnd = std::move(hook); }

AdMode SimulatedAdNetwork::mode() const { return core_->mode; }

std::string SimulatedAdNetwork::showing() const {
  // An advert takes precedence over a banner that may still lie beneath it.
  if (core_->advert) return core_->advert->kind == SimAdKind::Rewarded ? "rewarded" : "interstitial";
  for (const ClipRef& c : core_->stage.overlay()->children())
    if (c->name() == kBannerName) return "banner";
  return "nothing";
}

bool SimulatedAdNetwork::closeAdvert() { return core_->close(); }

int SimulatedAdNetwork::loadRequests(SimAdKind kind) const {
  return core_->loads[static_cast<std::size_t>(index(kind))];
}

int SimulatedAdNetwork::created(SimAdKind kind) const {
  return core_->made[static_cast<std::size_t>(index(kind))];
}

std::string SimulatedAdNetwork::unitId(SimAdKind kind) const {
  return core_->units[static_cast<std::size_t>(index(kind))];
}

}  // namespace morvane
