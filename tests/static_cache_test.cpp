// Clips kept as pictures must draw what plain drawing draws, to the bit: the levels'
// walkthroughs (every room, close-up and zoom view) drawn with kept pictures and without, frame
// after frame; and art that the game can change is not kept, or is kept by what it shows.
#include "platform/render/static_cache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "app/driven_game.h"
#include "app/driver/driver.h"
#include "platform/art_loader.h"
#include "platform/headless/memory_store.h"
#include "platform/render/renderer.h"
#include "platform/stage.h"
#include "tests/pixel_difference.h"
#include "tests/sanitizers.h"
#include "tests/scenario_script.h"

namespace morvane {
namespace {

constexpr std::uint64_t kEvery = kUnderSanitizers ? 7 : 1;

// Plays a walkthrough frame by frame; each frame that changed is drawn by a renderer that keeps
// pictures (it draws every frame, so its pictures are made and used) and by one that does not.
void compareOver(const std::string& name) {
  ScenarioGame game;
  ASSERT_NO_FATAL_FAILURE(startScenario(name, game));
  Stage& stage = game.stage();
  Renderer kept(stage.width(), stage.height()), plain(stage.width(), stage.height());
  plain.setKeepStatics(false);
  int compared = 0, failures = 0;
  std::size_t lineNo = 0, mostKept = 0;
  const auto check = [&] {
    kept.draw(stage);
    mostKept = std::max(mostKept, kept.keptStatics());
    if (stage.frameCount() % kEvery != 0 || failures > 3) return;
    plain.draw(stage);
    ++compared;
    if (const std::string diff = pixelDifference(kept, plain); !diff.empty()) {
      ++failures;
      ADD_FAILURE() << name << " line " << lineNo << ", frame " << stage.frameCount() << ": " << diff;
    }
  };
  ASSERT_NO_FATAL_FAILURE(playStepByStep(
      *game.driver, game.script, name,
      [&](bool afterLine) {
        if (afterLine || stage.dirty()) check();
        stage.clearDirty();
      },
      [&](std::size_t n) { lineNo = n; }));
  EXPECT_GT(compared, 50) << name;
  EXPECT_GT(mostKept, 5u) << name << ": the rooms are kept as pictures";
}

TEST(KeptPictures, Level1WalkthroughDrawsTheSameAsPlainDrawing) { compareOver("level1_walkthrough"); }
TEST(KeptPictures, Level2WalkthroughDrawsTheSameAsPlainDrawing) { compareOver("level2_walkthrough"); }
TEST(KeptPictures, Level3WalkthroughDrawsTheSameAsPlainDrawing) { compareOver("level3_walkthrough"); }

// A room of soft, see-through and gradient shapes (enough to be worth keeping) with a child.
struct KeptFixture : ::testing::Test {
  ArtLibrary art;
  std::unique_ptr<Stage> stage;
  Renderer kept{160, 100}, plain{160, 100};

  static Shape rect(double x, double y, double w, double h, std::string fill) {
    Shape s;
    s.kind = ShapeKind::Rect;
    s.x = x, s.y = y, s.w = w, s.h = h;
    s.fill = std::move(fill);
    return s;
  }
  Symbol& symbol(const std::string& name) {
    Symbol& s = art.symbols[name];
    s.name = name;
    s.shapes.push_back(rect(0, 0, 130, 85, "#506070"));  // a wall, as rooms have
    for (int i = 0; i < 7; ++i) {
      Shape r = rect(3 + i * 9.5, 4 + i * 3.25, 40, 30, i % 3 ? "#c08040" : "#4080c0a0");
      if (i % 2) r.shadow = Shadow{2, 3, 2, "#00000080"};
      s.shapes.push_back(r);
    }
    return s;
  }
  KeptFixture() {
    art.root = "root";
    art.stageWidth = 160;
    art.stageHeight = 100;
    plain.setKeepStatics(false);
  }
  Stage& start(const std::string& childName, bool backdrop = false) {
    Symbol& root = art.symbols["root"];
    root.name = "root";
    if (backdrop) {  // a named clip under the room, which the game may change
      Symbol& back = art.symbols["back"];
      back.name = "back";
      back.shapes.push_back(rect(0, 0, 160, 100, "$tint"));
      back.defaults["tint"] = "#203040";
      Placement b;
      b.symbol = "back";
      b.name = "back";
      root.children.push_back(b);
      roomIndex = 1;
    }
    Placement room;
    room.symbol = "room";
    room.x = 10.5;
    room.y = 5.25;
    root.children.push_back(room);
    symbol("room");
    Symbol& doorSymbol = art.symbols["door"];
    doorSymbol.name = "door";
    doorSymbol.shapes.push_back(rect(0, 0, 20, 30, "$tint"));
    art.symbols["door"].defaults["tint"] = "#ffffff";
    Placement door;
    door.symbol = "door";
    door.name = childName;
    door.x = 60;
    door.y = 40;
    art.symbols["room"].children.push_back(door);
    stage = std::make_unique<Stage>(std::make_shared<const ArtLibrary>(art));
    return *stage;
  }
  int roomIndex = 0;
  ClipRef room() { return stage->root()->childAt(roomIndex); }
  // Draws three times (a picture is made on the second draw and used on the third) and compares.
  std::string drawBoth() {
    for (int i = 0; i < 3; ++i) kept.draw(*stage);
    plain.draw(*stage);
    return pixelDifference(kept, plain);
  }
};

TEST_F(KeptFixture, ANamedChildKeepsItsParentOutOfThePictures) {
  start("door");
  EXPECT_FALSE(fixedSubtree(*room())) << "a script can find the door and change it";
  EXPECT_EQ(drawBoth(), "");
  // The room's own shapes are kept, by what they show; the door is drawn over them each time.
  EXPECT_EQ(kept.keptStatics(), 1u);
  ClipRef door = room()->child("door");
  ASSERT_TRUE(door);
  door->setX(70);
  EXPECT_EQ(drawBoth(), "") << "the door moved";
  door->setParam("tint", "#ff000080");
  EXPECT_EQ(drawBoth(), "") << "the door's colour changed";
  door->setVisible(false);
  EXPECT_EQ(drawBoth(), "") << "the door was hidden";
}

TEST_F(KeptFixture, AnUnnamedChildIsKeptWithItsParent) {
  start("");
  EXPECT_TRUE(fixedSubtree(*room()));
  EXPECT_EQ(drawBoth(), "");
  EXPECT_EQ(kept.keptStatics(), 1u) << "the room and its door as one picture";
  // Still kept by what it shows: a changed room (even changed by hand) is drawn anew.
  room()->childAt(0)->setY(10);
  EXPECT_EQ(drawBoth(), "");
  room()->setAlpha(0.5);
  EXPECT_EQ(drawBoth(), "") << "a faded room is drawn the usual way";
}

TEST_F(KeptFixture, WhatLiesUnderAKeptPictureMayChange) {
  start("", true);
  EXPECT_EQ(drawBoth(), "");
  EXPECT_EQ(kept.keptStatics(), 1u);
  // The room's edges and soft shadows blend with the backdrop: they follow its new colour.
  stage->root()->child("back")->setParam("tint", "#c0a080");
  EXPECT_EQ(drawBoth(), "");
  stage->root()->child("back")->setVisible(false);
  EXPECT_EQ(drawBoth(), "");
}

TEST_F(KeptFixture, MovingArtIsNeverKept) {
  start("");
  for (int i = 0; i < 6; ++i) {
    room()->setX(10 + i * 1.5);
    kept.draw(*stage);
    plain.draw(*stage);
    EXPECT_EQ(pixelDifference(kept, plain), "") << "step " << i;
  }
  EXPECT_EQ(kept.keptStatics(), 0u) << "a picture is made only of what was drawn twice in one place";
  EXPECT_EQ(drawBoth(), "") << "once it rests";
  EXPECT_EQ(kept.keptStatics(), 1u);
}

TEST_F(KeptFixture, FieldTextAndNamedClipsBelowAreNotFixed) {
  start("");
  Shape field;
  field.kind = ShapeKind::Text;
  field.field = true;
  art.symbols["door"].shapes.push_back(field);
  stage = std::make_unique<Stage>(std::make_shared<const ArtLibrary>(art));
  EXPECT_FALSE(fixedSubtree(*room())) << "the game writes the door's text";
  EXPECT_FALSE(fixedShapesOf(*room()->childAt(0)));
  EXPECT_TRUE(fixedShapesOf(*room()));
}

}  // namespace
}  // namespace morvane
