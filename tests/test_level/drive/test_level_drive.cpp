// morvane-drive-test-level: the test driver running the test level instead of the game, so that
// scenario scripts can drag, tap and ask about the level engine on a small level of its own.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/driver/driver.h"
#include "tests/test_level/test_level.h"

int main(int argc, char** argv) {
  using namespace morvane;
  const std::vector<std::string> args(argv + 1, argv + argc);
  drive::GameHooks hooks;
  hooks.defaultArt = testLevelArtPath();
  hooks.startGame = [](drive::DriverContext& ctx) {
    auto game = std::make_shared<TestLevelGame>(*ctx.stage, ctx.log, ctx.sound, *ctx.stores, ctx.browser,
                                                ctx.lifecycle, ctx.network);
    TestLevel* level = game->level.get();
    if (level) ctx.fields = [level](std::string_view name) { return level->field(name); };
    ctx.game = std::move(game);
  };
  return drive::driveMain(args, std::cin, std::cout, std::cerr, hooks);
}
