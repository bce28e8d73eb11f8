// The in-level dialogs: the home button and its dialog, the hint's walkthrough link, and the
// no-connection popup with the connection check behind it. The game runs on a small stand-in art
// (tests/data/save/game.json) through the test driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/driver/driver.h"
#include "app/game_setup.h"
#include "tests/stand_in_game.h"
#include "build_settings.h"
#include "engine/level_engine.h"
#include "platform/art_loader.h"
#include "platform/headless/memory_store.h"

namespace morvane {
namespace {

using nlohmann::json;

using stand_in::kLevel;
using stand_in::Launch;


// Joins the number straight onto the prefix, so levelPath(2) gives "StartGameMc.MainGameMc2".
std::string levelPath(int n) { return "StartGameMc.MainGameMc" + std::to_string(n); }

// A path that finds no clip counts as not visible. An EXPECT_FALSE on a misspelt path would
// therefore pass, so tests also check the same path while it should be showing.
bool visible(Launch& game, const std::string& path) {
  const ClipRef c = game.clip(path);
  return c && c->visible();
}

// Callers take calls().size() before the action and pass it as the start, which keeps earlier
// stops out of the count. The start must not exceed the current size.
int stopAllsSince(Launch& game, std::size_t from) {
  const auto& calls = game.context().sound.calls();
  return static_cast<int>(std::count_if(calls.begin() + static_cast<long>(from), calls.end(),
                                        [](const SoundCall& s) { return s.kind == SoundCall::Kind::StopAll; }));
}

class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    auto owned = std::make_unique<MemoryStoreProvider>();
    // The raw pointer is taken before ownership moves into the launch. It lets a test count
    // flushes and read stores, and it must not be used once game is destroyed.
    stores = owned.get();
    game = std::make_unique<Launch>(std::move(owned), "sim");
  }
  // Brings the game from launch to one second into a new game on level 1. The steps depend on each
  // other in this order, and the final wait means the score and countdown have already begun to
  // move.
  void play() {
    game->toLevelSelect();
    game->openLevel1();
    game->newGame();
    (*game)("wait 1000");
  }
  MemoryStoreProvider* stores = nullptr;
  std::unique_ptr<Launch> game;
};

TEST_F(Dialogs, HomeNoResumesTheScoreWhereItStopped) {
  play();
  const std::string home = std::string(kLevel) + ".HomeMc";
  EXPECT_FALSE(visible(*game, home));
  (*game)("sounds\ntap " + std::string(kLevel) + ".HOME_BTN");
  EXPECT_TRUE(visible(*game, home));
  EXPECT_EQ(game->field("HOME_PRESSED"), true);
  EXPECT_TRUE(game->clip(".")->inputEnabled()) << "the home dialog sets no input lock";
  EXPECT_EQ(game->context().sound.played().back(), "Button");
  // Both numbers are read with the dialog already open, so the three seconds that follow must
  // leave them exactly as they are.
  const int score = game->field("Score").get<int>();
  const int countdown = game->field("TIMECNT").get<int>();
  (*game)("wait 3000");
  EXPECT_EQ(game->field("Score"), score) << "the open dialog pauses the score";
  EXPECT_EQ(game->field("TIMECNT"), countdown);

  (*game)("tap " + home + ".hmeNoBtn\nframes 1");
  EXPECT_FALSE(visible(*game, home));
  EXPECT_EQ(game->field("HOME_PRESSED"), false);
  EXPECT_EQ(stores->flushCount("Morvane_01"), 0) << "no saves nothing";
  (*game)("wait 1000");
  // One second of play is worth 7 points and one count of the timer. Exact sums show that the
  // score resumes from the held value, with nothing added for the three seconds of pause.
  EXPECT_EQ(game->field("Score"), score + 7);
  EXPECT_EQ(game->field("TIMECNT"), countdown - 1);
}

TEST_F(Dialogs, HomeYesSavesTheScoreOfThatMomentAndGoesToLevelSelect) {
  play();
  // The score is set directly, to a number far from what one second of play gives, so the value
  // found in the store later can only be this one.
  game->level()->Score = 350;
  game->homeYes();
  EXPECT_EQ(game->clip(".")->currentLabel(), "a4");
  EXPECT_EQ(game->field("Obj1"), false);
  EXPECT_EQ(game->field("GAME_STARTED"), false);
  EXPECT_EQ(game->field("HOME_PRESSED"), false);
  EXPECT_EQ(stores->flushCount("Morvane_01"), 1);
  (*game)("wait 3000");  // the level's timers went with it
  // Read after three more seconds: a timer that had outlived the level could have changed the
  // stored score by now.
  EXPECT_EQ(stores->open("Morvane_01").read("Score"), json(350));
  game->openLevel1();
  game->continueGame();
  EXPECT_EQ(game->field("Score"), 350);
}

TEST_F(Dialogs, TheHintOpensTheWalkthroughOfTheLevelInPlayEveryTime) {
  game->shell().LevelAdShow2 = true;  // unlocked for this run
  game->shell().LevelAdShow3 = true;
  game->toLevelSelect();
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    // Forgets the pages opened for the previous level, so the comparison below sees just this
    // level's two.
    game->context().browser.clear();
    (*game)("tap L" + std::to_string(level) + "\nwait 2500\ntap " + levelPath(level) + ".Play_level\nframes 2");
    ASSERT_EQ(game->field("LEVEL_NUM"), level);
    const int score = game->field("Score").get<int>();
    // Two taps, each followed by a frame step, show that the hint works again after its first use.
    for (int tap = 0; tap < 2; ++tap) (*game)("tap " + levelPath(level) + ".HINT_BTN\nframes 1");
    // The address table is indexed by the level number itself, so level 1 reads entry 1, not entry
    // 0.
    const std::vector<OpenedPage> expected(2, OpenedPage{settings::kWalkUrls[level], "_blank"});
    EXPECT_EQ(game->context().browser.opened(), expected);
    EXPECT_EQ(game->field("HINT_PRESSED"), false);
    EXPECT_FALSE(visible(*game, levelPath(level) + ".watch_vid"));
    (*game)("wait 1000");
    EXPECT_EQ(game->field("Score"), score + 7) << "the hint itself does not pause the score";
    // Returns to level select, where the next round finds its L button.
    game->homeYes(levelPath(level));
  }
}

TEST_F(Dialogs, NoConnectionPausesAtOnceAndShowsThePopupOneSecondLater) {
  play();
  const std::string popup = std::string(kLevel) + ".popUp";
  struct Step {
    const char* what;
    const char* commands;
    bool paused;      // gameInterPause
    bool popupShown;
  };
  // The steps run in order on one game, each starting from the state the last one left. The waits
  // add up: 990 ms is still short of the one-second delay and 20 more make 1010, just past it. In
  // the second outage the connection returns after 500 ms, and the later 1000 ms wait runs past
  // the moment the popup would have been due.
  const std::vector<Step> steps = {
      {"online", "frames 1", false, false},
      {"all interfaces off", "network off", true, false},
      {"just under a second", "wait 990", true, false},
      {"a second after", "wait 20", true, true},
      {"one comes back", "network on", false, false},
      {"off again", "network off", true, false},
      {"back within the second", "wait 500\nnetwork on", false, false},
      {"the delay that ends afterwards shows nothing", "wait 1000", false, false},
  };
  for (const Step& step : steps) {
    // Marks the end of the sound log before the step's commands, so just the stops they cause are
    // counted.
    const std::size_t sounds = game->context().sound.calls().size();
    (*game)(step.commands);
    EXPECT_EQ(game->field("gameInterPause"), step.paused) << step.what;
    EXPECT_EQ(visible(*game, popup), step.popupShown) << step.what;
    if (step.popupShown) { EXPECT_EQ(stopAllsSince(*game, sounds), 1) << "sounds stop as the popup comes"; }
  }
}

TEST_F(Dialogs, ScoreHoldsWhileOfflineAndTheBannerIsRenewedOnReturn) {
  play();
  (*game)("wait 1000");
  ASSERT_EQ(game->context().adShowing(), "banner");
  (*game)("network off\nwait 1500");
  // Taken 1.5 seconds into the outage, when the popup's delay has also passed. The next three
  // seconds compare against it.
  const json score = game->field("Score");
  (*game)("wait 3000");
  EXPECT_EQ(game->field("Score"), score);
  (*game)("network on\nframes 1");
  EXPECT_EQ(game->context().adShowing(), "nothing") << "the old banner is destroyed";
  (*game)("wait 1000");
  EXPECT_EQ(game->context().adShowing(), "banner") << "and a new one shown";
  // One second online adds a single step of 7, so the 4.5 seconds offline are not made up for
  // afterwards.
  EXPECT_EQ(game->field("Score"), score.get<int>() + 7);
}

TEST_F(Dialogs, TheFirstActiveInterfaceDecidesAndAnEmptyListChangesNothing) {
  play();
  struct Case {
    const char* what;
    std::vector<NetworkInterfaceInfo> list;
    bool online;
  };
  // The order matters. Each empty list follows a case that set the opposite state, so "keeps
  // offline" is tried after an offline result and "keeps online" after an online one.
  const std::vector<Case> cases = {
      {"an inactive one before an active one", {{"lo", false}, {"wlan0", true}}, true},
      {"only inactive ones", {{"lo", false}, {"wlan0", false}}, false},
      {"no list keeps offline", {}, false},
      {"the first active one", {{"eth0", true}, {"wlan0", false}}, true},
      {"no list keeps online", {}, true},
  };
  for (const Case& c : cases) {
    // No frame step runs between the new list and the checks, so the level has to react within
    // this call.
    game->context().network.setInterfaces(c.list);
    EXPECT_EQ(game->level()->hasWifi, c.online) << c.what;
    EXPECT_EQ(game->field("gameInterPause"), !c.online) << c.what;
  }
}

TEST_F(Dialogs, OfflineOnThePlayPageWaitsForPlayAndOkEndsTheApp) {
  // The list is emptied before the level is opened, so its controller never gets a list to decide
  // from.
  game->context().network.setInterfaces({});  // a device without network information
  game->toLevelSelect();
  game->openLevel1();
  (*game)("wait 2000");
  EXPECT_EQ(game->field("gameInterPause"), false) << "the play page is not paused";
  game->newGame();
  EXPECT_EQ(game->field("gameInterPause"), true) << "a fresh controller without a list is offline";
  (*game)("wait 1000");
  const std::string popup = std::string(kLevel) + ".popUp";
  ASSERT_TRUE(visible(*game, popup));
  // Checked before the tap, so the exit seen afterwards comes from the OK button and not from the
  // popup appearing.
  EXPECT_FALSE(game->context().lifecycle.exitRequested());
  (*game)("sounds\ntap " + popup + ".okBtn");
  EXPECT_TRUE(game->context().lifecycle.exitRequested());
  EXPECT_EQ(game->context().sound.played().back(), "Button");
  EXPECT_EQ(stores->flushCount("Morvane_01"), 0) << "the popup saves nothing";
}

}  // namespace
}  // namespace morvane
