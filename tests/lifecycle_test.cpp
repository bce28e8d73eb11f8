// The app's lifecycle and keys: the back key on every screen and in every state of the exit
// flow, the exit dialog's two answers, and what deactivation pauses and activation resumes. The
// game runs on a small stand-in art (tests/data/save/game.json) through the test driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/driver/driver.h"
#include "app/game_setup.h"
#include "tests/stand_in_game.h"
#include "engine/level_engine.h"
#include "platform/art_loader.h"
#include "platform/file_store.h"
#include "platform/headless/memory_store.h"

namespace morvane {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

using stand_in::kLevel;
using stand_in::Launch;


// Judged by position alone: the dialog counts as up only when ext_level stands at y 0 exactly, and
// any other y reads as closed.
bool dialogUp(Launch& game) { return game.clip("ext_level")->y() == 0; }

// Closes a full-screen advert if one covers the app, as its close button would.
void closeAdvert(Launch& game) {
  // The guard makes this callable in any advert state: with a banner or nothing showing it does
  // nothing, so tests can call it without knowing whether an advert came.
  if (game.context().adShowing() == "interstitial") game("ad close");
}

// Gives the caller two pointers with different rules: the returned Launch is owned by the caller,
// and each test puts it straight into a unique_ptr, while stores only borrows the provider that
// the Launch took over.
Launch* launching(std::string ads, MemoryStoreProvider*& stores) {
  auto owned = std::make_unique<MemoryStoreProvider>();
  // Taken before the move below, which leaves owned null.
  stores = owned.get();
  return new Launch(std::move(owned), std::move(ads));
}

// --- the back key, state by state

struct BackCase {
  // Also becomes the test's name, so two cases must still differ once spaces are turned into
  // underscores.
  const char* what;
  const char* ads;
  std::function<void(Launch&)> reach;  // brings the game into the state
  // When true the test returns early, and the two expectations below are not looked at.
  bool ends;                           // the app ends without a dialog
  bool dialogAtOnce;                   // else it comes with the exit advert's follow-up
  // Only true is checked; false does not claim that nothing was saved.
  bool saves;                          // the level is saved by the time the dialog is up
};

void PrintTo(const BackCase& c, std::ostream* os) { *os << c.what; }

// Needs a fresh launch, since it walks the whole way from the loader through level select into a
// new game, then lets one second of play pass.
void play(Launch& g) {
  g.toLevelSelect();
  g.openLevel1();
  g.newGame();
  g("wait 1000");
}

const std::vector<BackCase>& backCases() {
  static const std::vector<BackCase> cases = {
      {"loader before its a3", "no-admob", [](Launch& g) { g("wait 500"); }, true, false, false},
      {"loader in its a4 stretch", "no-admob", [](Launch& g) { g("wait 1600"); }, false, true, false},
      {"title", "sim", [](Launch& g) { g("wait 3000"); }, false, true, false},
      {"level select", "sim", [](Launch& g) { g.toLevelSelect(); }, false, true, false},
      {"level play page", "sim", [](Launch& g) { g.toLevelSelect(); g.openLevel1(); }, false, false, true},
      {"play with the exit advert", "sim", play, false, false, true},
      {"play with an advert that never loads", "sim-never", play, false, false, true},
      {"play without the AdMob platform", "no-admob", play, false, true, true},
      {"play without an ad service", "none", play, false, true, true},
      {"play while the app is inactive", "sim", [](Launch& g) { play(g); g("deactivate"); }, false, true, true},
      {"play after the exit door opened", "sim",
       [](Launch& g) {
         // The only difference from "play with the exit advert": with this flag set the same press
         // brings the dialog at once instead of after the advert.
         play(g);
         g.shell().LevelCompletbg = true;
       },
       false, true, true},
  };
  return cases;
}

// The plain TEST(BackKey, ...) cases further down do not use this fixture; the parameterized ones
// are registered as States/BackKey, so the two groups do not clash.
class BackKey : public ::testing::TestWithParam<BackCase> {};

// Checks each case at three moments: right after the press, 1250 ms later when a delayed follow-up
// must have run, and after the answer no.
TEST_P(BackKey, LeadsOutOrToTheExitDialogAndNoBringsTheGameBack) {
  const BackCase& c = GetParam();
  MemoryStoreProvider* stores = nullptr;
  std::unique_ptr<Launch> game(launching(c.ads, stores));
  c.reach(*game);
  // Counted after reach, so saves made on the way do not help. In the inactive case the
  // deactivation has already saved, and the press must still add a flush of its own.
  const int flushesBefore = stores->flushCount("Morvane_01");
  // Pressed directly rather than through the "key back" command because the return value is
  // needed: whether the system's own action was suppressed.
  const bool prevented = game->context().lifecycle.pressKey(Key::Back);

  EXPECT_EQ(game->context().lifecycle.exitRequested(), c.ends);
  EXPECT_EQ(prevented, !c.ends) << "once the loader passed its a3 the system's action is suppressed";
  if (c.ends) {
    (*game)("wait 1500");
    EXPECT_FALSE(dialogUp(*game));
    return;
  }
  // This and the next check are opposites: the title gives dialog up and flag down, the level play
  // page gives dialog down and flag up.
  EXPECT_EQ(dialogUp(*game), c.dialogAtOnce);
  EXPECT_EQ(game->field("ExitAdShow"), !c.dialogAtOnce) << "raised only while its follow-up is due";
  (*game)("wait 1250");
  EXPECT_TRUE(dialogUp(*game)) << "a back press always leads to the exit dialog";
  EXPECT_EQ(game->field("ExitAdShow"), false);
  EXPECT_EQ(game->field("isBackground"), true);
  if (c.saves) { EXPECT_GT(stores->flushCount("Morvane_01"), flushesBefore); }
  // Only the banner is ruled out; an interstitial may still be showing here, which is why it is
  // closed next.
  EXPECT_EQ(game->context().adShowing() == "banner", false) << "the key press destroyed the banner";

  closeAdvert(*game);
  (*game)("activate\ntap ext_level.exNo\nframes 1");
  EXPECT_FALSE(dialogUp(*game));
  EXPECT_EQ(game->field("isBackground"), false);
  EXPECT_EQ(game->field("BackPressed"), false);
  (*game)("wait 2000");
  // Two seconds is well beyond the 1250 ms allowed for a follow-up above, so a stale one would
  // have shown itself by now.
  EXPECT_FALSE(dialogUp(*game)) << "nothing left over opens the dialog again";
  EXPECT_EQ(game->field("ExitAdShow"), false);
  EXPECT_FALSE(game->context().lifecycle.exitRequested());
}

INSTANTIATE_TEST_SUITE_P(States, BackKey, ::testing::ValuesIn(backCases()),
                         [](const ::testing::TestParamInfo<BackCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "loader before its a3" becomes "loader_before_its_a3".
                           std::string name;
                           // The cast in the loop matters because std::isalnum is undefined for
                           // negative char values.
                           for (const char c : std::string(info.param.what))
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

TEST(BackKey, APressWhileTheDialogIsUpLeavesNoFlagForALaterAdvert) {
  MemoryStoreProvider* stores = nullptr;
  std::unique_ptr<Launch> game(launching("sim", stores));
  play(*game);
  (*game)("key back\nwait 1250");
  ASSERT_TRUE(dialogUp(*game));
  ASSERT_EQ(game->context().adShowing(), "interstitial") << "the exit advert still covers the app";
  // The keys again while the dialog is up: no advert can be shown now, so none is asked for.
  for (const char* key : {"key back", "key menu", "key search"}) {
    (*game)(key);
    EXPECT_TRUE(dialogUp(*game)) << key;
    // Checked at the press and again after 1250 ms, so a flag raised late would be caught as well.
    EXPECT_EQ(game->field("ExitAdShow"), false) << key;
    (*game)("wait 1250");
    EXPECT_EQ(game->field("ExitAdShow"), false) << key;
  }
  // The advert closes and activates the app, which lowers isBackground under the open dialog; a
  // press now gets its advert again and its follow-up lowers the flag.
  closeAdvert(*game);
  (*game)("key back");
  EXPECT_EQ(game->field("ExitAdShow"), true);
  (*game)("wait 1250");
  EXPECT_EQ(game->field("ExitAdShow"), false);
  EXPECT_TRUE(dialogUp(*game));
  // The second press brought its own advert, which has to go before the dialog can be answered.
  closeAdvert(*game);

  (*game)("tap ext_level.exNo\nframes 1");
  // An assertion, because the last check proves nothing unless the dialog is down first.
  ASSERT_FALSE(dialogUp(*game));
  // Some other advert later on the game screen: its follow-up must not bring up the dialog.
  game->shell().showPendingInterstitial();
  (*game)("wait 1500");
  EXPECT_FALSE(dialogUp(*game));
}

// Here the follow-up comes due on another screen: it must still lower the flag, or the next advert
// on the game screen would be taken for the exit advert.
TEST(BackKey, LeavingTheGameScreenBeforeTheFollowUpLeavesNoFlagEither) {
  MemoryStoreProvider* stores = nullptr;
  std::unique_ptr<Launch> game(launching("sim", stores));
  play(*game);
  (*game)("key back");
  ASSERT_EQ(game->field("ExitAdShow"), true);
  // Moves the screen directly, with no time passing, so the follow-up is certain to be still
  // pending.
  game->shell().GAME_MC->gotoAndStop("a4");  // level select before the follow-up
  (*game)("wait 1250");
  EXPECT_EQ(game->field("ExitAdShow"), false);
  closeAdvert(*game);
  (*game)("wait 1000");
  game->openLevel1();
  game->shell().showPendingInterstitial();
  (*game)("wait 1500");
  EXPECT_FALSE(dialogUp(*game)) << "an unrelated advert on the game screen opens nothing";
}

// Three rounds show that answering no resets everything the next press depends on.
TEST(BackKey, WithoutAdMobEveryPressDuringPlayOpensTheDialog) {
  MemoryStoreProvider* stores = nullptr;
  std::unique_ptr<Launch> game(launching("no-admob", stores));
  play(*game);
  for (int press = 1; press <= 3; ++press) {
    const int before = stores->flushCount("Morvane_01");
    (*game)("key back");
    EXPECT_TRUE(dialogUp(*game)) << "press " << press;
    // Exactly one more flush, read with no wait after the press, so a doubled or delayed save
    // fails.
    EXPECT_EQ(stores->flushCount("Morvane_01"), before + 1) << "saved as the dialog comes up";
    (*game)("tap ext_level.exNo\nframes 1");
    EXPECT_FALSE(dialogUp(*game));
    (*game)("wait 1500");
    EXPECT_FALSE(dialogUp(*game)) << "press " << press;
  }
}

// Uses real files instead of the memory store, so that the second launch can only know the score
// from what the first one wrote.
TEST(ExitDialog, YesSavesAndEndsTheAppAndTheNextLaunchContinues) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("morvane_exit_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  MemoryLog log;
  {
    // The inner scope destroys the first launch before the second opens the same folder.
    Launch first(std::make_unique<FileStoreProvider>(folder.string(), log), "no-admob");
    play(first);
    first.level()->Score = 500;
    first("key back");
    ASSERT_TRUE(dialogUp(first));
    first.level()->Score = 510;  // play moved on under the dialog: yes saves again
    first("tap ext_level.exYes\nframes 1");
    EXPECT_TRUE(first.context().lifecycle.exitRequested());
    EXPECT_FALSE(dialogUp(first));
    EXPECT_EQ(first.field("onLoaderStart"), false);
  }
  Launch second(std::make_unique<FileStoreProvider>(folder.string(), log), "no-admob");
  second.toLevelSelect();
  second.openLevel1();
  EXPECT_EQ(second.clip(std::string(kLevel) + ".LOADBTN")->currentFrame(), 2);
  // 510 and not 500: the save made by the back press has been replaced by the one made by yes.
  EXPECT_EQ(second.field("Score"), 510);
  fs::remove_all(folder);
}

TEST(ExitDialog, NoOnLevelSelectBringsANewBanner) {
  MemoryStoreProvider* stores = nullptr;
  std::unique_ptr<Launch> game(launching("sim", stores));
  game->toLevelSelect();
  (*game)("wait 1000");
  ASSERT_EQ(game->context().adShowing(), "banner");
  (*game)("key back");
  // Read straight after the press: the banner goes at once, while its replacement is given a
  // second after no.
  EXPECT_EQ(game->context().adShowing(), "nothing");
  (*game)("tap ext_level.exNo\nwait 1000");
  EXPECT_EQ(game->context().adShowing(), "banner");
}

// --- deactivation and activation

struct PauseCase {
  const char* what;
  std::function<void(Launch&)> reach;
  // reach must leave this clip animating, since a clip that stands still anyway would fail the
  // check after activation.
  std::string clip;  // the clip that must stand still while the app is inactive
};

void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.what; }

class Deactivation : public ::testing::TestWithParam<PauseCase> {};

TEST_P(Deactivation, PausesWhatAnimatesUntilActivation) {
  const PauseCase& c = GetParam();
  MemoryStoreProvider* stores = nullptr;
  std::unique_ptr<Launch> game(launching("no-admob", stores));
  c.reach(*game);
  const ClipRef clip = game->clip(c.clip);
  ASSERT_TRUE(clip) << c.clip;
  (*game)("deactivate");
  // Read after deactivating, so a frame change caused by the deactivation itself is not taken for
  // movement.
  const int frame = clip->currentFrame();
  (*game)("wait 400");
  EXPECT_EQ(clip->currentFrame(), frame) << "paused";
  (*game)("activate\nframes 3");
  // Three frames on, the clip must stand on a different frame, so a case's clip may not loop back
  // to the same one in that time.
  EXPECT_NE(clip->currentFrame(), frame) << "playing on";
  EXPECT_TRUE(game->context().lifecycle.keepingAwake());
}

INSTANTIATE_TEST_SUITE_P(
    Clips, Deactivation,
    ::testing::Values(
        PauseCase{"loader", [](Launch& g) { g("wait 1600"); }, "mainloadmc"},
        PauseCase{"curtain", [](Launch& g) { g.toLevelSelect(); g("tap L1\nframes 25"); }, "Loadpan_mc"},
        PauseCase{"level end advert",
                  [](Launch& g) {
                    play(g);
                    // Sets up the advert clip by hand, so the case need not play a level to its
                    // end.
                    g.shell().ADSCLIP->gotoAndStop("a2");
                    g.shell().ADSCLIP->child("ins")->gotoAndPlay(2);
                    g("frames 2");
                  },
                  "nMc.ins"}),
    [](const ::testing::TestParamInfo<PauseCase>& info) {
      std::string name;
      for (const char c : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

// Shows that a pause holds clips but not the timed follow-up: at 1790 ms the loader still stands
// on its frame, and by 2990 ms the title is reached with the advert still open.
TEST(Deactivation, TheLoaderPausedInItsA4StretchStillReachesTheTitle) {
  MemoryStoreProvider* stores = nullptr;
  std::unique_ptr<Launch> game(launching("sim", stores));
  // The loader break's advert covers the app, which deactivates it in the loader's "a4".
  (*game)("wait 1490");
  ASSERT_EQ(game->context().adShowing(), "interstitial");
  EXPECT_EQ(game->field("OnLoaderComplete"), true);
  const int frame = game->clip("mainloadmc")->currentFrame();
  (*game)("wait 300");
  EXPECT_EQ(game->clip("mainloadmc")->currentFrame(), frame);
  (*game)("wait 1200");
  EXPECT_EQ(game->clip(".")->currentLabel(), "a2") << "the break's follow-up moves on to the title";
  EXPECT_EQ(game->field("OnLoaderComplete"), false);
  (*game)("ad close\nwait 1000");
  // Closing the advert activates the app, which must not move it on a second time.
  EXPECT_EQ(game->clip(".")->currentLabel(), "a2");
  EXPECT_EQ(game->field("GAME_DEACTIVE"), false);
}

TEST(Deactivation, DuringPlaySavesSilencesAndHoldsScoreAndCountdown) {
  MemoryStoreProvider* stores = nullptr;
  std::unique_ptr<Launch> game(launching("sim", stores));
  play(*game);
  // Both baselines are taken after play has started, so earlier saves and sounds do not count.
  const int before = stores->flushCount("Morvane_01");
  const std::size_t sounds = game->context().sound.calls().size();
  (*game)("deactivate");
  EXPECT_EQ(stores->flushCount("Morvane_01"), before + 1);
  const auto& calls = game->context().sound.calls();
  // Starts at the first call made since the baseline; a StopAll from before the deactivation would
  // not satisfy it.
  EXPECT_TRUE(std::any_of(calls.begin() + static_cast<long>(sounds), calls.end(),
                          [](const SoundCall& s) { return s.kind == SoundCall::Kind::StopAll; }));
  const json score = game->field("Score");
  const json countdown = game->field("TIMECNT");
  (*game)("wait 3000");
  EXPECT_EQ(game->field("Score"), score);
  EXPECT_EQ(game->field("TIMECNT"), countdown);
  (*game)("activate\nwait 2000");
  // Two active seconds add 14 to the score and take 2 off the countdown. Had the three inactive
  // seconds counted too, the countdown would have dropped by about 5.
  EXPECT_EQ(game->field("Score"), score.get<int>() + 14);
  EXPECT_EQ(game->field("TIMECNT"), countdown.get<int>() - 2);
}

}  // namespace
}  // namespace morvane
