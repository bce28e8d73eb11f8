// A launch of the real shell and level 1 on a small stand-in art (tests/data/save/game.json),
// driven by driver commands: the fixture of the saved-progress, dialog and lifecycle tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/driver/driver.h"
#include "app/driven_game.h"
#include "engine/level_engine.h"
#include "platform/art_loader.h"

namespace morvane::stand_in {

using nlohmann::json;

inline constexpr const char* kLevel = "StartGameMc.MainGameMc1";

inline std::shared_ptr<const ArtLibrary> fixtureArt() {
  static const std::shared_ptr<const ArtLibrary> library = [] {
    ArtLoadResult loaded = loadArtLibrary(MORVANE_TEST_DATA "/save/game.json");
    EXPECT_TRUE(loaded.library) << loaded.error;
    return std::shared_ptr<const ArtLibrary>(loaded.library);
  }();
  return library;
}

// One launch of the game on the stand-in art, driven by driver commands.
class Launch {
 public:
  explicit Launch(std::unique_ptr<StoreProvider> stores, std::string ads = "sim",
                  std::shared_ptr<const ArtLibrary> art = fixtureArt())
      : driver_(options(std::move(ads)), std::move(art), std::move(stores)) {
    driver_.start(drive::startDrivenGame);
  }

  // Runs driver commands, one a line; each must succeed.
  void operator()(const std::string& script) {
    std::istringstream lines(script);
    std::string line;
    while (std::getline(lines, line)) {
      std::ostringstream out;
      std::string error;
      ASSERT_TRUE(driver_.execute(line, out, error)) << line << ": " << error;
    }
  }
  json field(std::string_view name) {
    auto value = driver_.context().fields(name);
    return value ? *value : json("(no field)");
  }
  MainClass& shell() { return *std::static_pointer_cast<RunningGame>(driver_.context().game)->shell; }
  LevelEngine* level() { return shell().levelInPlay(); }
  ClipRef clip(const std::string& path) { return driver_.context().stage->root()->find(path); }
  drive::DriverContext& context() { return driver_.context(); }

  // Loader, title and instructions, to the level-select screen.
  void toLevelSelect() {
    (*this)("wait 3000");
    // The loader break's advert covers the title until it is closed.
    if (driver_.context().adShowing() == "interstitial") (*this)("ad close");
    (*this)("frames 1\ntap play_btn\nframes 2\ntap next_btns\nframes 2");
  }
  // Level 1's play page, once the curtain has gone.
  void openLevel1() { (*this)("tap L1\nwait 2500"); }
  void newGame() { (*this)(std::string("tap ") + kLevel + ".Play_level\nframes 2"); }
  void continueGame() { (*this)(std::string("tap ") + kLevel + ".LOADBTN\nframes 2"); }
  void homeYes(const std::string& level = kLevel) {
    (*this)("tap " + level + ".HOME_BTN\nframes 1\ntap " + level + ".HomeMc.hmeYesBtn\nframes 2");
  }

 private:
  static drive::DriverOptions options(std::string ads) {
    drive::DriverOptions o;
    o.ads = std::move(ads);
    return o;
  }
  drive::Driver driver_;
};

}  // namespace morvane::stand_in
