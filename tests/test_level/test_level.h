// A small level made to walk the level engine through everything it offers: two scenes, seven
// zoom spots, fourteen items, every use kind and every target form, a multi-piece item, two
// inspection items with consumption rules, a sub-view, a spot outside its scene's range used as a
// scene target and a spot that starts complete. Its art is tests/data/test_level/test_level.json.
//
// Items (N: what, where it lies, how it is used):
//   1 key       Clip1          kind 1 zoom view: spot 1 (chest) at "a1", flag 1; reveals item 2
//   2 coin      in the chest   kind 4 repeatable zoom view: spot 2 (slot machine) at "a1", flag 2
//   3 rod piece Clip2, 2 pcs   kind 1 piece target: spot 3 (rack), flags 3, 4, children p1 p2, final 5
//   4 letter    Clip1          inspection frame 1; used up once item 5 is taken while it is shown
//   5 stamp     Clip2          no use
//   6 box       Clip1          inspection frame 2; used up once piece 2 of item 3 is taken while shown
//   7 pen       Clip1          kind 2 inspection target: in_2 at "a1", flag 6
//   8 lens      Clip1          kind 5 repeatable inspection target: in_1 at "a1", flag 7
//   9 oil       Clip2          kind 3: in_1 at "a1" flag 8 (window open), spot 2 at "a1" flag 9 (shut)
//  10 gear      Clip1          kind 1 scene target: spot 4 (gear box, outside the range) in scene 1, flag 10
//  11 rod       Clip2          kind 1 sub-clip target: s_11 of spot 5 (machine) at "a1"/"a1", flag 11
//  12 red gem   Clip2          kind 1 sub-clip group: spot 6 (statue), flag 12, final 14, group 12, 13
//  13 blue gem  Clip2          kind 1 sub-clip group: spot 6 (statue), flag 13, final 14, group 12, 13
//  14 stone     Clip2          kind 1 with markers that fit no form: never used
// Spot 5's panel opens a sub-view (DOWN_CLIP); spot 7 (hatch) starts complete; flag 16 opens it
// (condition only), flag 17 records that the letter was read.
#pragma once

#include <array>
#include <memory>

#include "engine/level_engine.h"
#include "platform/app_services.h"
#include "platform/headless/fake_network.h"
#include "platform/headless/fakes.h"
#include "platform/headless/memory_store.h"
#include "platform/sim_ads.h"

namespace morvane {

// The constant tables of the test level.
const LevelDefinition& testLevelDefinition();

// Event flags of the test level by name.
namespace test_flags {
inline constexpr int kChestOpened = 1, kCoinIn = 2, kPiece1 = 3, kPiece2 = 4, kRackOpen = 5, kBoxWritten = 6,
                     kLensOnLetter = 7, kOilOnLetter = 8, kOilInMachine = 9, kGearPlaced = 10, kRodIn = 11,
                     kRedGem = 12, kBlueGem = 13, kStatueBows = 14, kStone = 15, kHatch = 16, kLetterRead = 17;
}

class TestLevel : public LevelEngine {
 public:
  TestLevel(const ClipRef& levelClip, LevelHost& host) : LevelEngine(levelClip, testLevelDefinition(), host) {}

  void sceneEntry(int k) override;
  void IN_WIN_PAN_FUN() override;

  // What the content scripts saw, for the tests.
  std::array<int, 3> sceneEntries{};  // runs of the entry script of scene 1 and 2
  int coinUses = 0;                   // the slot machine took the coin
  int oilInMachine = 0;               // the slot machine took the oil
  int letterOpened = 0;               // runs of inspection frame 1's script
  int windowTargetUses = 0;           // in_1 took an item (lens or oil)
  int chestA1Runs = 0;                // runs of the chest content's "a1" script

  // The engine's protected helpers, for the tests.
  using LevelEngine::icon;
  using LevelEngine::levelChild;
  using LevelEngine::sceneContainer;
  using LevelEngine::openZoomContent;

 protected:
  void ZOOM_SHOTS(int k) override;

 private:
  void scene1Spots(const ClipRef& container);
  void scene2Spots(const ClipRef& container);
  // The spot's "a1" script stops it in place; its "a2" script stops it on the view and hands the
  // fresh zoom content clip to `content`.
  void zoomSpot(const ClipRef& container, int n, std::function<void(Clip&)> content);
  // Shows the icon left hidden by a kept hit (the dragged item's).
  void showDraggedIcon();
};

// The shell as the test level sees it: flags, services and counters of what was asked of it.
class FakeLevelHost final : public ClipController, public LevelHost {
 public:
  FakeLevelHost(Stage& stage, AppServices& services) : stage_(stage), services_(services) {}

  ShellFlags& shellFlags() override { return flags; }
  Stage& hostStage() override { return stage_; }
  AppServices& hostServices() override { return services_; }
  void playSound(std::string_view name) override { services_.sound.play(name); }
  void stopAllSounds() override { services_.sound.stopAll(); }
  void rateBtnFun(const PointerEvent&) override { playSound("Button"); }
  void preloadInterstitialAd() override { ++preloads; }
  void destroyAd() override {}
  void banner_new() override {}
  void HINT_CHECK_FUN() override {}
  void Level_next() override {}
  void soundFun_new() override {}
  ClipRef levelEndClip() override { return nullptr; }
  void dropLevel() override { ++drops; }
  void exitApp() override { services_.lifecycle.exitApp(); }

  ShellFlags flags;
  int preloads = 0;
  int drops = 0;

 private:
  Stage& stage_;
  AppServices& services_;
};

// The test level running on a stage: its services, the fake shell on the root clip, and the
// level on the root's StartGameMc.MainGameMc. Members end bottom-up: the level goes first.
struct TestLevelGame {
  TestLevelGame(Stage& stage, Log& log, Sound& sound, StoreProvider& stores, Browser& browser,
                Lifecycle& lifecycle, NetworkInfo& network);
  ~TestLevelGame();

  SimulatedAdNetwork ads;
  AppServices services;
  FakeLevelHost host;
  std::unique_ptr<TestLevel> level;
};

// Path of the test level's art.
std::string testLevelArtPath();

}  // namespace morvane
