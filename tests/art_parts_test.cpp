// Art read in parts: a level's clips are read when the level is entered and let go on level
// select. The loader's checks of a part, what the stage makes of a part loaded, missing and let
// go, the renderer forgetting a part's pictures, and the shell's way into and out of a level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/art_loader.h"
#include "platform/headless/memory_store.h"
#include "platform/render/renderer.h"
#include "platform/stage.h"
#include "tests/pixel_difference.h"
#include "tests/stand_in_game.h"

namespace morvane {
namespace {

const std::string kDir = std::string(MORVANE_TEST_DATA) + "/art/levels/";

// A start's art with one part `p` made of `file`, providing Room, which Main places; the start
// has its own Frame and the picture "dot".
std::string startWithPart(const std::string& file, const std::string& provides = R"(["Room"])") {
  return R"({"root": "Main", "images": {"dot": "../dot.png"},
             "parts": {"p": {"include": [")" +
         file + R"("], "provides": )" + provides + R"(}},
             "symbols": {"Main": {"children": [{"symbol": "Room"}]}, "Frame": {}}})";
}

TEST(ArtParts, TheLoaderChecksAPartAsStrictlyAsTheStart) {
  struct Case {
    const char* what;
    std::string start;  // the start's art, read from kDir
    const char* part;   // the part then read; null: the fault is the start's
    std::string fault;
  };
  const std::vector<Case> cases = {
      {"the start places a clip no part provides",
       R"({"root": "Main", "symbols": {"Main": {"children": [{"symbol": "Ghost"}]}}})", nullptr,
       R"(clip "Main": places "Ghost", which no file defines)"},
      {"a part's file is missing", startWithPart("nowhere.json"), nullptr, "part \"p\": no file " + kDir + "nowhere.json"},
      {"a part provides nothing", startWithPart("red.json", "[]"), nullptr, R"(part "p": "provides" must list)"},
      {"a part redefines a clip of the start", startWithPart("clash.json"), "p",
       "clash.json: clip \"Frame\": is defined twice (also in the art loaded at start"},
      {"a part lacks the clip it provides", startWithPart("unprovided.json"), "p",
       R"(part "p" provides "Room", which its files do not define)"},
      {"a part names a root", startWithPart("rooted.json"), "p", R"("root" belongs in the art loaded at start)"},
      {"a part places an unknown clip", startWithPart("ghost.json"), "p",
       R"(ghost.json: clip "Room": places "Ghost", which no file defines)"},
      {"a part's clips contain themselves", startWithPart("loop.json"), "p", "contains itself through"},
      {"a part lists a picture of the start's", startWithPart("image_twice.json"), "p",
       R"(image "dot" is listed twice (also in the art loaded at start))"},
      {"a part the start does not declare", startWithPart("red.json"), "q", R"(inline.json: no part "q")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ArtLoadResult start = parseArtLibrary(c.start, kDir + "inline.json");
    if (!c.part) {
      EXPECT_FALSE(start.library);
      EXPECT_NE(start.error.find(c.fault), std::string::npos) << start.error;
      continue;
    }
    ASSERT_TRUE(start.library) << start.error;
    const ArtLoadResult part = loadArtPart(*start.library, c.part);
    EXPECT_FALSE(part.library);
    EXPECT_NE(part.error.find(c.fault), std::string::npos) << part.error;
    EXPECT_EQ(part.error.find('\n'), std::string::npos) << "one line";
  }
  // The whole art finds a part's fault too, and reads a file that two parts share once.
  const ArtLoadResult ghost = loadWholeArt(kDir + "whole_ghost.json");
  EXPECT_NE(ghost.error.find(R"(ghost.json: clip "Room": places "Ghost")"), std::string::npos) << ghost.error;
  const ArtLoadResult shared = loadWholeArt(kDir + "whole_shared.json");
  ASSERT_TRUE(shared.library) << shared.error;
  EXPECT_TRUE(shared.library->find("Room") && shared.library->find("Lamp"));
}

class StageParts : public ::testing::Test {
 protected:
  void SetUp() override {
    const ArtLoadResult r = loadArtLibrary(kDir + "start.json");
    ASSERT_TRUE(r.library) << r.error;
    stage = std::make_unique<Stage>(r.library);
  }
  std::unique_ptr<Stage> stage;
};

TEST_F(StageParts, APartsPlaceStaysEmptyUntilItIsLoadedAndItsClipsOutliveIt) {
  const ClipRef& main = stage->root();
  main->gotoAndStop(2);
  EXPECT_FALSE(main->child("room")) << "the part is not read yet";
  EXPECT_FALSE(stage->create("Room"));

  std::string error;
  ASSERT_TRUE(stage->loadArtPart("red", error)) << error;
  EXPECT_TRUE(stage->hasArtPart("red"));
  main->gotoAndStop(1);
  main->gotoAndStop(2);
  const ClipRef room = main->child("room");
  ASSERT_TRUE(room);
  EXPECT_TRUE(room->child("frame")) << "a part's clip places the start's clips";
  EXPECT_EQ(room->library().images.count("tile"), 1u);

  const std::weak_ptr<const ArtLibrary> partArt = stage->findSymbol("Room").library;
  const std::uint64_t generation = stage->artGeneration();
  main->gotoAndStop(1);  // the room leaves the stage, but the test still holds it
  stage->dropArtPart("red");
  EXPECT_NE(stage->artGeneration(), generation);
  EXPECT_FALSE(stage->hasArtPart("red"));
  EXPECT_FALSE(stage->create("Room")) << "no new clip from a part let go";
  ASSERT_FALSE(partArt.expired()) << "a clip still held keeps its art";
  EXPECT_EQ(room->symbol().name, "Room");
  EXPECT_EQ(room->child("lamp")->symbol().shapes.size(), 1u);
  main->gotoAndStop(2);
  EXPECT_FALSE(main->child("room"));
  EXPECT_TRUE(partArt.lock()) << "still held";
  const std::weak_ptr<Clip> gone = room;
  ASSERT_EQ(room.use_count(), 1);
  const_cast<ClipRef&>(room).reset();
  EXPECT_TRUE(gone.expired());
  EXPECT_TRUE(partArt.expired()) << "the part's art goes with its last clip";
}

TEST_F(StageParts, AFaultyOrClashingPartLeavesTheStageAsItWas) {
  std::string error;
  EXPECT_FALSE(stage->loadArtPart("nowhere", error));
  EXPECT_NE(error.find("no part \"nowhere\""), std::string::npos) << error;

  ASSERT_TRUE(stage->loadArtPart("red", error)) << error;
  error.clear();
  EXPECT_FALSE(stage->loadArtPart("blue", error)) << "both hold Room";
  EXPECT_NE(error.find("clip \"Lamp\" is also in part \"red\""), std::string::npos) << error;
  EXPECT_FALSE(stage->hasArtPart("blue"));
  EXPECT_EQ(stage->findSymbol("Lamp").symbol->shapes[0].fill, "#ffe080") << "red's, as before";

  // Loaded again: nothing to read.
  EXPECT_TRUE(stage->loadArtPart("red", error));
}

// The renderer keeps pictures by the address of the shapes they show; a part let go and another
// read in its place may reuse those addresses, so its pictures must go with the part.
TEST_F(StageParts, TheRendererForgetsThePicturesOfAPartLetGo) {
  std::string error;
  const ClipRef& main = stage->root();
  Renderer renderer(stage->width(), stage->height());
  const std::vector<std::string> order = {"red", "blue", "red"};
  std::string before;
  for (const std::string& name : order) {
    main->gotoAndStop(1);
    if (!before.empty()) stage->dropArtPart(before);
    ASSERT_TRUE(stage->loadArtPart(name, error)) << error;
    main->gotoAndStop(2);
    renderer.draw(*stage);
    renderer.draw(*stage);  // from what it kept

    Renderer fresh(stage->width(), stage->height());
    fresh.draw(*stage);
    EXPECT_EQ(pixelDifference(renderer, fresh), "") << "after " << before << ", " << name;
    before = name;
  }
}

// --- the shell: a level's art read as the level is entered, let go on level select

using stand_in::kLevel;
using stand_in::Launch;

TEST(LevelArt, IsReadOnEnteringAndLetGoOnLevelSelect) {
  Launch game(std::make_unique<MemoryStoreProvider>(), "none");
  Stage& stage = *game.context().stage;
  game.toLevelSelect();
  EXPECT_FALSE(stage.findSymbol("LevelClip").symbol) << "nothing of a level at start";
  game.openLevel1();
  ASSERT_TRUE(stage.hasArtPart("level1"));
  ASSERT_TRUE(game.clip(kLevel));
  const std::weak_ptr<const ArtLibrary> art = stage.findSymbol("LevelClip").library;
  game.newGame();
  game.homeYes();
  game("frames 2");
  EXPECT_EQ(game.context().stage->root()->currentLabel(), "a4");
  EXPECT_FALSE(stage.hasArtPart("level1"));
  EXPECT_FALSE(game.level()) << "the level's controller is gone";
  EXPECT_TRUE(art.expired()) << "nothing holds the level's clips once it is left";
  // And in again, afresh.
  game.openLevel1();
  EXPECT_TRUE(stage.hasArtPart("level1"));
  game.newGame();
  EXPECT_TRUE(game.level());
}

// The same with the game's own art and level 1's controller: nothing of the level stays behind.
TEST(LevelArt, TheGamesLevelGoesWholeOnLevelSelect) {
  const ArtLoadResult art = loadArtLibrary(std::string(MORVANE_ASSETS) + "/art/game.json");
  ASSERT_TRUE(art.library) << art.error;
  drive::DriverOptions options;
  options.ads = "none";
  drive::Driver driver(options, art.library, std::make_unique<MemoryStoreProvider>());
  driver.start(drive::startDrivenGame);
  const auto run = [&](const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      std::ostringstream out;
      std::string error;
      ASSERT_TRUE(driver.execute(line, out, error)) << line << ": " << error;
    }
  };
  const std::string level = "StartGameMc.MainGameMc1";
  run({"frames 2", "wait 6000", "tap play_btn", "wait 500", "tap next_btns", "wait 1000", "tap L1", "wait 2000",
       "tap " + level + ".Play_level", "wait 2000", "tap " + level + ".RightBtn", "frames 2"});
  Stage& stage = *driver.context().stage;
  const std::weak_ptr<const ArtLibrary> levelArt = stage.findSymbol("MainGameMc1").library;
  ASSERT_FALSE(levelArt.expired());
  run({"tap " + level + ".HOME_BTN", "frames 1", "tap " + level + ".HomeMc.hmeYesBtn", "frames 2",
       "expect get . label \"a4\""});
  EXPECT_TRUE(levelArt.expired());
}

TEST(LevelArt, ALevelThatCannotBeReadLeavesThePlayerOnLevelSelectWithANotice) {
  // The stand-in's shell with a level part whose clip places a clip no file defines (level 2 and 3
  // have no part: their clips would be the start's).
  const ArtLoadResult art = parseArtLibrary(
      R"({"root": "Game", "stage": {"width": 800, "height": 480}, "include": ["shell.json"],
          "parts": {"level1": {"include": ["level_broken.json"], "provides": ["LevelClip"]}},
          "symbols": {}})",
      std::string(MORVANE_TEST_DATA) + "/save/broken_level.json");
  ASSERT_TRUE(art.library) << art.error;
  Launch game(std::make_unique<MemoryStoreProvider>(), "none", art.library);
  game.toLevelSelect();
  game.context().log.takeNew();
  game("tap L1\nframes 2");
  EXPECT_EQ(game.context().stage->root()->currentLabel(), "a4") << "still on level select";
  const ClipRef notice = game.context().stage->overlay()->child("levelNotice");
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->text(), "Level 1 could not be loaded");
  const Rect box = notice->stageBounds();
  EXPECT_NEAR(box.x + box.w / 2, 400, 1) << "centred on level select, which has no bar";
  const std::vector<std::string> lines = game.context().log.takeNew();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.starts_with("level 1: its art could not be loaded: ") && l.find("places \"Ghost\"") != std::string::npos;
  })) << "the loader's line in the debug log";
  // The notice goes by itself and the buttons still answer.
  game("wait 3100");
  EXPECT_FALSE(game.context().stage->overlay()->child("levelNotice"));
  game("tap L2\nframes 2");
  EXPECT_EQ(game.clip("level_ad")->y(), 0) << "level 2's unlock dialog";
}

}  // namespace
}  // namespace morvane
