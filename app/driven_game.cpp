/*
 * Starts the game for the script driver and ties the driver's queries to it: field names go to the
 * shell, ad queries to the simulated network.
 */
#include "app/driven_game.h"

#include "platform/file_store.h"

namespace morvane::drive {

void startDrivenGame(DriverContext& ctx) {
  const AdMode mode = parseAdMode(ctx.options.ads).value_or(AdMode::Sim);
  std::shared_ptr<RunningGame> game =
      startGame(*ctx.stage, ctx.log, ctx.sound, *ctx.stores, ctx.browser, ctx.lifecycle, ctx.network, mode);
  // These bare pointers serve the lambdas below, so ctx.game, which holds both objects, must
  // outlive their last call.
  MainClass* shell = game->shell.get();
  SimulatedAdNetwork* ads = game->ads.get();
  ctx.fields = [shell](std::string_view name) { return shell->field(name); };
  ctx.adShowing = [ads] { return ads->showing(); };
  ctx.adClose = [ads] { return ads->closeAdvert(); };
  ctx.game = std::move(game);
}

GameHooks gameHooks() {
  GameHooks hooks;
  hooks.defaultArt = defaultArtPath();
  hooks.startGame = startDrivenGame;
  hooks.makeStores = [](const DriverOptions& options, Log& log) -> std::unique_ptr<StoreProvider> {
    if (options.storeDir.empty()) return nullptr;  // in memory
    return std::make_unique<FileStoreProvider>(options.storeDir, log);
  };
  return hooks;
}

}  // namespace morvane::drive
