#include "tests/test_level/test_level.h"

namespace morvane {

using namespace test_flags;

const LevelDefinition& testLevelDefinition() {
  static const LevelDefinition definition{
      .level = 9,
      .storeName = "Morvane_test",
      .GME_TOTAL = 14,
      .flagCount = 17,
      .zoomSpotCount = 7,
      .GME_FRAME = 2,
      .TIMECNT = 480,
      .scenes =
          {
              // Spot 4 stands in Clip1 outside the range 1 to 3: a scene target only.
              {"a1", 2, "Clip1", 1, 3, {1, 4, 6, 7, 8, 10}},
              {"a2", 3, "Clip2", 5, 7, {5, 9, 11, 12, 13, 14}},
          },
      .multiPieceItems = {{3, 2}},
      .initiallyComplete = {7},
      .GME_BTNARR =
          {
              {},
              {},
              {kPlaceholder, 1, 0, 1, 0},  // frame 2: right, and an up arrow that does nothing
              {kPlaceholder, 0, 1, 0, 0},  // frame 3: left
          },
      .GME_LBLARR =
          {
              {},
              {},
              {"", "a2", kNoTarget, kNoTarget, kNoTarget},
              {"", kNoTarget, "a1", kNoTarget, kNoTarget},
          },
      .OBJECT_PROC_ARR =
          {
              {},
              {{"", 1, 1, 1, 1, list("", kChestOpened), list("", 1), list("", "a1")}},
              {{"", 4, 1, 1, 1, list("", kCoinIn), list("", 2), list("", "a1")}},
              {{"", 1, 2, 1, 1, 1, list("", kPiece1, kPiece2), list("", "p", "p"), list("", 3, 3),
                list("", "a1", "a1"), kRackOpen}},
              {{""}},
              {{""}},
              {{""}},
              {{"", 2, 1, 1, list("", kBoxWritten), list("", 2), list("", "a1")}},
              {{"", 5, 1, 1, list("", kLensOnLetter), list("", 1), list("", "a1")}},
              {{"", 3, 1, 1, 1, list("", kOilOnLetter), list("", 1), list("", "a1"), list("", kOilInMachine),
                list("", 2), list("", "a1")}},
              {{"", 1, 1, 1, 2, list("", kGearPlaced), list("", 4), list("", "a1"), list("", 2)}},
              {{"", 1, 1, 2, 1, 1, 1, list("", kRodIn), list("", 5), list("", "a1"), list("", "a1"), 1}},
              {{"", 1, 1, 2, 1, 2, 2, list("", kRedGem), list("", 6), list("", "a1"), list("", kStatueBows),
                list("", kRedGem, kBlueGem), 1}},
              {{"", 1, 1, 2, 1, 2, 2, list("", kBlueGem), list("", 6), list("", "a1"), list("", kStatueBows),
                list("", kRedGem, kBlueGem), 1}},
              {{"", 1, 3, 3, 3, list("", kStone), list("", 1), list("", "a1")}},
          },
      .ZOOM_CONDITION_ARR =
          {
              {},
              {itemTaken(2)},           // chest: its coin taken
              {},                       // slot machine: never complete
              {eventFlag(kRackOpen)},   // rack
              {eventFlag(kGearPlaced)}, // gear box (never opened)
              {eventFlag(kRodIn)},      // machine
              {eventFlag(kStatueBows)}, // statue
              {eventFlag(kHatch)},      // hatch: starts complete
          },
      .GME_IN_WIN_ARR = {kPlaceholder, 4, 6},
      .GME_IN_WIN_OBJ_ARR =
          {
              {},
              {{0}, {Cell(5)}},      // the letter goes once the stamp is taken
              {{2}, {Cell("3_2")}},  // the box goes once piece 2 of the rod is taken
          },
  };
  return definition;
}

// --- content scripts

void TestLevel::sceneEntry(int k) {
  if (k >= 1 && k <= 2) ++sceneEntries[static_cast<std::size_t>(k)];
  LevelEngine::sceneEntry(k);
}

void TestLevel::ZOOM_SHOTS(int k) {
  const ClipRef container = sceneContainer(k);
  if (!container) return;
  if (k == 1) scene1Spots(container);
  if (k == 2) scene2Spots(container);
}

void TestLevel::showDraggedIcon() {
  if (GME_DRAG_CLIP) GME_DRAG_CLIP->setVisible(true);
}

void TestLevel::zoomSpot(const ClipRef& container, int n, std::function<void(Clip&)> content) {
  const ClipRef spot = container->child("m" + std::to_string(n));
  if (!spot) return;
  Clip* s = spot.get();  // scripts live on the clip itself: a plain pointer cannot dangle
  spot->addFrameScript("a1", guarded([s] { s->gotoAndStop("a1"); }));
  spot->addFrameScript("a2", guarded([s, n, content] {
    s->gotoAndStop("a2");
    if (const ClipRef c = s->child("m" + std::to_string(n) + "_1")) content(*c);
  }));
}

void TestLevel::scene1Spots(const ClipRef& container) {
  // Spot 1, the chest: the key opens it (a2), then it rests open (a3) with the coin inside.
  zoomSpot(container, 1, [this](Clip& c) {
    c.addFrameScript("a1", guarded([this, &c] {
      ++chestA1Runs;
      c.gotoAndStop(isFlagSet(*this, kChestOpened) ? "a3" : "a1");
    }));
    c.addFrameScript("a2", guarded([this] { setFlag(kChestOpened); }));
    c.addFrameScript("a3", guarded([this, &c] {
      c.gotoAndStop("a3");
      EnabledFunc();
      SINGLE_OBJECT_PROC_FUN(c.shared_from_this(), {2});
    }));
  });
  // Spot 2, the slot machine: takes the coin again and again (kind 4) and the oil once (kind 3).
  zoomSpot(container, 2, [this](Clip& c) {
    c.addFrameScript("a1", guarded([&c] { c.gotoAndStop("a1"); }));
    c.addFrameScript("a2", guarded([this, &c] {
      if (GME_DRAG_CLIP && GME_DRAG_CLIP->num == 9) ++oilInMachine;
      else ++coinUses;
      EnabledFunc();
      showDraggedIcon();
      c.gotoAndStop("a1");
    }));
  });
  // Spot 3, the rack: the two rod pieces, then it swings open.
  zoomSpot(container, 3, [this](Clip& c) {
    c.addFrameScript("a1", guarded([this, &c] {
      c.gotoAndStop("a1");
      if (const ClipRef p = c.child("p1")) p->setVisible(isFlagSet(*this, kPiece1));
      if (const ClipRef p = c.child("p2")) p->setVisible(isFlagSet(*this, kPiece2));
      if (isFlagSet(*this, kRackOpen)) c.gotoAndStop("a2");
    }));
    c.addFrameScript("a2", guarded([this, &c] {
      c.gotoAndStop("a2");
      EnabledFunc();
    }));
  });
  // Spot 4, the gear box: never opened, a scene target; it shows the gear once placed.
  if (const ClipRef box = container->child("m4")) {
    Clip* b = box.get();
    box->addFrameScript("a1", guarded([this, b] { b->gotoAndStop(isFlagSet(*this, kGearPlaced) ? "a2" : "a1"); }));
    box->addFrameScript("a2", guarded([this, b] {
      b->gotoAndStop("a2");
      EnabledFunc();
    }));
  }
}

void TestLevel::scene2Spots(const ClipRef& container) {
  MULTIPLE_OBJECT_PROC_FUN(container, {3}, {{1, 2}});
  // Spot 5, the machine: the rod goes into its socket s_11; its panel opens a sub-view.
  zoomSpot(container, 5, [this](Clip& c) {
    c.addFrameScript("a1", guarded([this, &c] {
      c.gotoAndStop("a1");
      if (const ClipRef socket = c.child("s_11")) {
        Clip* s = socket.get();
        s->addFrameScript("a1", guarded([this, s] { s->gotoAndStop(isFlagSet(*this, kRodIn) ? "a2" : "a1"); }));
        s->addFrameScript("a2", guarded([this, s] {
          s->gotoAndStop("a2");
          EnabledFunc();
        }));
      }
      clickable(c.child("panel"), "panel", [this, &c](const PointerEvent&) {
        c.gotoAndStop("a2");
        DOWN_CLIP = c.shared_from_this();
        DOWN_PRESS = true;
        BTN_VISIBLE_FUN();
      });
    }));
    c.addFrameScript("a2", guarded([&c] { c.gotoAndStop("a2"); }));
  });
  // Spot 6, the statue: one eye per gem; with both it bows.
  zoomSpot(container, 6, [this](Clip& c) {
    c.addFrameScript("a1", guarded([this, &c] {
      c.gotoAndStop("a1");
      if (const ClipRef g = c.child("s_12")) g->setVisible(isFlagSet(*this, kRedGem));
      if (const ClipRef g = c.child("s_13")) g->setVisible(isFlagSet(*this, kBlueGem));
      if (isFlagSet(*this, kStatueBows)) c.gotoAndStop("a2");
    }));
    c.addFrameScript("a2", guarded([this, &c] {
      c.gotoAndStop("a2");
      EnabledFunc();
    }));
  });
  // Spot 7, the hatch: shut until a script opens it.
  zoomSpot(container, 7, [](Clip&) {});
}

void TestLevel::IN_WIN_PAN_FUN() {
  const ClipRef window = levelChild("IN_WIN_PAN");
  if (!window) return;
  Clip* w = window.get();
  // Frame 1, the letter: reading it sets a flag; the lens and the oil can be held to it.
  window->addFrameScript("a1", guarded([this, w] {
    w->gotoAndStop("a1");
    ++letterOpened;
    const ClipRef in = w->child("in_1");
    if (!in) return;
    Clip* c = in.get();
    c->addFrameScript("a1", guarded([this, c] {
      c->gotoAndStop("a1");
      setFlag(kLetterRead);
    }));
    c->addFrameScript("a2", guarded([this, c] {
      ++windowTargetUses;
      EnabledFunc();
      showDraggedIcon();
      c->gotoAndStop("a1");
    }));
  }));
  // Frame 2, the box: the pen writes on it once.
  window->addFrameScript("a2", guarded([this, w] {
    w->gotoAndStop("a2");
    const ClipRef in = w->child("in_2");
    if (!in) return;
    Clip* c = in.get();
    c->addFrameScript("a1", guarded([this, c] { c->gotoAndStop(isFlagSet(*this, kBoxWritten) ? "a2" : "a1"); }));
    c->addFrameScript("a2", guarded([this, c] {
      c->gotoAndStop("a2");
      EnabledFunc();
    }));
  }));
}

// --- the level on a stage

TestLevelGame::TestLevelGame(Stage& stage, Log& log, Sound& sound, StoreProvider& stores, Browser& browser,
                             Lifecycle& lifecycle, NetworkInfo& network)
    : ads(stage, AdMode::None),
      services{log, sound, stores, browser, lifecycle, network, ads},
      host(stage, services) {
  stage.root()->setController(&host);
  const ClipRef holder = stage.root()->child("StartGameMc");
  const ClipRef levelClip = holder ? holder->child("MainGameMc") : nullptr;
  if (levelClip) level = std::make_unique<TestLevel>(levelClip, host);
}

TestLevelGame::~TestLevelGame() {
  level.reset();
  if (host.hostStage().root()->controller() == &host) host.hostStage().root()->setController(nullptr);
}

std::string testLevelArtPath() { return std::string(MORVANE_TEST_DATA) + "/test_level/test_level.json"; }

}  // namespace morvane
