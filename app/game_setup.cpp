#include "app/game_setup.h"

#include "build_settings.h"
#include "platform/art_loader.h"
#include "platform/data_folder.h"
#include "platform/file_store.h"

namespace morvane {

namespace {

// Stands between the game and the device's lifecycle so that the simulated ad network can
// deactivate and activate the app around a full-screen advert, as a phone's does.
class CoveredLifecycle final : public Lifecycle {
 public:
  explicit CoveredLifecycle(Lifecycle& device) : device_(device) {}
  void setHandlers(LifecycleHandlers handlers) override {
    handlers_ = handlers;
    // The device's own notices pass through here so that we know whether the app is in front.
    handlers.activate = [this] {
      deviceActive_ = true;
      if (auto fn = handlers_.activate) fn();
    };
    handlers.deactivate = [this] {
      deviceActive_ = false;
      if (auto fn = handlers_.deactivate) fn();
    };
    device_.setHandlers(std::move(handlers));
  }
  void exitApp() override { device_.exitApp(); }
  void keepAwake(bool on) override { device_.keepAwake(on); }
  void cover() {
    if (auto fn = handlers_.deactivate) fn();
  }
  // Coming back to the front activates the app, then its stage (onResume), as on a phone. An
  // advert that ends while the app is in the background (minimised) leaves it inactive: the
  // device's own activation brings it back.
  void uncover() {
    if (!deviceActive_) return;
    if (auto fn = handlers_.activate) fn();
    if (auto fn = handlers_.stageActivate) fn();
  }

 private:
  Lifecycle& device_;
  LifecycleHandlers handlers_;
  bool deviceActive_ = true;
};

struct Game final : RunningGame {
  std::unique_ptr<CoveredLifecycle> lifecycle;
  ~Game() override {
    // The shell goes before the services it holds by reference.
    shell.reset();
    services.reset();
    ads.reset();
  }
};

}  // namespace

std::string defaultArtPath() { return findDataFolder() + "/art/game.json"; }

std::unique_ptr<RunningGame> startGame(Stage& stage, Log& log, Sound& sound, StoreProvider& stores,
                                       Browser& browser, Lifecycle& lifecycle, NetworkInfo& network,
                                       AdMode adMode) {
  auto game = std::make_unique<Game>();
  game->lifecycle = std::make_unique<CoveredLifecycle>(lifecycle);
  game->ads = std::make_unique<SimulatedAdNetwork>(stage, adMode);
  CoveredLifecycle* covered = game->lifecycle.get();
  game->ads->onCoverStart([covered] { covered->cover(); });
  game->ads->onCoverEnd([covered] { covered->uncover(); });
  game->services = std::make_unique<AppServices>(
      AppServices{log, sound, stores, browser, *game->lifecycle, network, *game->ads});
  game->shell = std::make_unique<MainClass>(stage, *game->services);
  return game;
}

}  // namespace morvane
