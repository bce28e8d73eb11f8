// The timeline rules of the clip runtime, each pinned by a tiny clip tree built in code.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

#include <string>
#include <vector>

#include "platform/stage.h"

namespace morvane {
namespace {

// Small builders assemble an art library by hand, and the Timeline fixture makes a new Stage from
// it for each test, with the root stopped on frame 1. Tests then act on clips directly, by pointer
// calls or by moving the clock, and check either clip state or the trace, a list of strings that
// scripts, handlers and timers append to in the order they run. Pointer adds listeners and taps to
// that fixture, and Clock reuses it unchanged for timers and tweens. Time moves only when a test
// calls stepFrame or advance, so a jump or a tap can be checked before any frame step has run.
Shape box(double x, double y, double w, double h, FrameSpan span = {}) {
  Shape s;
  s.kind = ShapeKind::Rect;
  s.x = x;
  s.y = y;
  s.w = w;
  s.h = h;
  s.fill = "#ffffff";
  s.frames = span;
  return s;
}

// With the default span the child stands on every frame of its parent, as "always" and "button"
// do. A given span such as {3, 4} makes the runtime create and remove the child as the playhead
// crosses its ends.
Placement place(std::string name, std::string symbol, FrameSpan span = {}, double x = 0, double y = 0) {
  Placement p;
  p.name = std::move(name);
  p.symbol = std::move(symbol);
  p.frames = span;
  p.x = x;
  p.y = y;
  return p;
}

// Root (6 frames, labels a1@1 a2@3 a3@5) holding:
//   "always": Ball on every frame; "span": Ball on frames 3-4; "button": Button at (100, 100).
// Ball: 4 frames, art stop on frame 3. Button: a 50x50 box.
std::shared_ptr<ArtLibrary> library() {
  // The numbers built here are the ones the tests count on. Cap sits at (10, 10) in Button, which
  // stands at (100, 100), so on the stage Button covers 100..150 and Cap 110..120 on both axes.
  // The root's own 800x480 box gives it a hit area, so a pointer that misses the button lands on
  // the root. The order of the root's children is their display order, bottom first, with "span"
  // between the other two while it exists.
  auto lib = std::make_shared<ArtLibrary>();
  Symbol ball;
  ball.name = "Ball";
  ball.frames = 4;
  ball.labels = {{"b1", 1}, {"b3", 3}};
  ball.stops = {3};
  ball.shapes = {box(0, 0, 10, 10)};
  lib->symbols["Ball"] = ball;

  Symbol button;
  button.name = "Button";
  button.shapes = {box(0, 0, 50, 50)};
  button.children = {place("cap", "Cap")};
  lib->symbols["Button"] = button;

  Symbol cap;
  cap.name = "Cap";
  cap.shapes = {box(10, 10, 10, 10)};
  lib->symbols["Cap"] = cap;

  Symbol root;
  root.name = "Root";
  root.frames = 6;
  root.labels = {{"a1", 1}, {"a2", 3}, {"a3", 5}};
  root.shapes = {box(0, 0, 800, 480)};
  root.children = {place("always", "Ball"), place("span", "Ball", {3, 4}, 20, 30),
                   place("button", "Button", {}, 100, 100)};
  lib->symbols["Root"] = root;
  lib->root = "Root";
  return lib;
}

class Timeline : public ::testing::Test {
 protected:
  // The members are initialised in the order they are declared, so stage has to stay above root,
  // which is read from it.
  Stage stage{library()};
  ClipRef root = stage.root();
  std::vector<std::string> trace;
  // The root has six frames and would otherwise move on with each step. Ball has a playhead of its
  // own that this does not stop, so tests that need Ball still stop it themselves.
  void SetUp() override { root->stop(); }
  // Attaches a script that records its run in the trace. The text is copied into the script,
  // because the script runs long after the caller's argument is gone.
  void mark(ClipRef c, int frame, std::string what) {
    c->addFrameScript(frame, [this, what] { trace.push_back(what); });
  }
};

// Labels stand on frames 1, 3 and 5 only, so the frames between them take the label before: on
// frame 4 the latest label not past the playhead is a2, from frame 3.
TEST_F(Timeline, CurrentLabelIsTheLatestLabelAtOrBeforeThePlayhead) {
  const std::vector<std::pair<int, std::string>> cases = {
      {1, "a1"}, {2, "a1"}, {3, "a2"}, {4, "a2"}, {5, "a3"}, {6, "a3"}};
  for (const auto& [frame, label] : cases) {
    root->gotoAndStop(frame);
    EXPECT_EQ(root->currentFrame(), frame);
    EXPECT_EQ(root->currentLabel(), label) << "frame " << frame;
  }
  EXPECT_EQ(root->totalFrames(), 6);
  const std::map<std::string, int> labels{{"a1", 1}, {"a2", 3}, {"a3", 5}};
  EXPECT_EQ(root->labelMap(), labels);
  EXPECT_EQ(root->frameOf("a3"), 5);
  EXPECT_EQ(root->frameOf("nope"), 0);
}

// Each case starts stopped on frame 1, so a playing state of true can come only from the action
// itself. An unknown label therefore shows as frame 1, stopped, and frame 99 ends on 6, the last
// one.
TEST_F(Timeline, JumpsStopsAndPlays) {
  struct Case {
    const char* what;
    std::function<void(Clip&)> act;
    int frame;
    bool playing;
  };
  const std::vector<Case> cases = {
      {"stop on label", [](Clip& c) { c.gotoAndStop("a2"); }, 3, false},
      {"play from label", [](Clip& c) { c.gotoAndPlay("a3"); }, 5, true},
      {"stop on frame", [](Clip& c) { c.gotoAndStop(4); }, 4, false},
      {"play from frame", [](Clip& c) { c.gotoAndPlay(2); }, 2, true},
      {"frame past the end is the last", [](Clip& c) { c.gotoAndStop(99); }, 6, false},
      {"unknown label changes nothing", [](Clip& c) { c.gotoAndStop("zz"); }, 1, false},
      {"next frame stops", [](Clip& c) { c.play(); c.nextFrame(); }, 2, false},
      {"next frame on the last stays", [](Clip& c) { c.gotoAndStop(6); c.nextFrame(); }, 6, false},
  };
  for (const Case& k : cases) {
    root->gotoAndStop(1);
    k.act(*root);
    EXPECT_EQ(root->currentFrame(), k.frame) << k.what;
    EXPECT_EQ(root->isPlaying(), k.playing) << k.what;
  }
}

// Starting on 5, the four steps show 6, then wrap to 1, then 2 and 3. The step after stop() must
// leave the playhead on 3.
TEST_F(Timeline, PlayingClipAdvancesOneFramePerStepAndWraps) {
  root->gotoAndPlay(5);
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    stage.stepFrame();
    seen.push_back(root->currentFrame());
  }
  EXPECT_EQ(seen, (std::vector<int>{6, 1, 2, 3}));
  root->stop();
  stage.stepFrame();
  EXPECT_EQ(root->currentFrame(), 3);
}

TEST_F(Timeline, FrameScriptRunsOnEveryEntryByPlayOrJump) {
  mark(root, 3, "enter a2");
  root->gotoAndPlay(1);
  stage.stepFrame();  // 2
  EXPECT_TRUE(trace.empty());
  stage.stepFrame();  // 3, by playing
  EXPECT_EQ(trace, (std::vector<std::string>{"enter a2"}));
  // Leaves frame 3 first, because a jump to the frame already shown would not enter it and so
  // would run no script.
  root->gotoAndStop(1);
  root->gotoAndStop("a2");  // by a jump
  EXPECT_EQ(trace.size(), 2u);
  root->gotoAndPlay(6);
  for (int i = 0; i < 3; ++i) stage.stepFrame();  // 1, 2, 3: wrapped round
  EXPECT_EQ(trace.size(), 3u);
}

// The script has to run inside gotoAndStop, with no frame step in between. Code after a jump may
// then rely on what the landed frame's script has set up.
TEST_F(Timeline, JumpRunsTheLandedScriptBeforeItReturns) {
  mark(root, 5, "landed");
  root->gotoAndStop("a3");
  trace.push_back("after jump");
  EXPECT_EQ(trace, (std::vector<std::string>{"landed", "after jump"}));
}

TEST_F(Timeline, JumpToTheFrameAlreadyShownRunsNothing) {
  root->gotoAndStop(3);
  mark(root, 3, "again");
  stage.stepFrame();  // the pending run of a script attached to the frame shown
  trace.clear();
  root->gotoAndStop(3);
  // This also sets the clip playing, but no step follows, so the playhead stays on 3 and the label
  // jump below, a2 being frame 3, is again a jump to the shown frame.
  root->gotoAndPlay(3);
  root->gotoAndStop("a2");
  EXPECT_TRUE(trace.empty());
}

TEST_F(Timeline, ScriptAttachedToTheShownFrameRunsOnceAtTheNextStep) {
  root->gotoAndStop(3);
  mark(root, 3, "pending");
  EXPECT_TRUE(trace.empty());  // not at once
  stage.stepFrame();
  EXPECT_EQ(trace, (std::vector<std::string>{"pending"}));
  stage.stepFrame();
  EXPECT_EQ(trace.size(), 1u);  // once
}

// The scripts due in one frame step run in one pass in display order (a parent before its
// children, children bottom to top), whether their frame was entered by playing or the script
// was attached to the frame already shown. So a child's script has the last word over its
// parent's in the same step: a level's exit door keeps the arrows hidden that its scene's
// entry script shows.
TEST_F(Timeline, ScriptsOfOneStepRunInDisplayOrderWhetherPlayedIntoOrAttached) {
  ClipRef ball = root->child("always");
  ClipRef button = root->child("button");
  ClipRef cap = button->child("cap");
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::vector<std::string> order;
  };
  // The second case runs on what the first one left. The root still shows frame 1, so its
  // gotoAndStop(1) runs nothing, and the button's script has already had its one run, which is why
  // it is missing from the second order. The cap's script is attached anew and so is due again.
  const std::vector<Case> cases = {
      {"attached parent, played-into child",
       [&] {
         ball->gotoAndStop(1);
         ball->play();
         mark(root, 1, "root attached");
         mark(ball, 2, "ball played into");
         mark(button, 1, "button attached");
         mark(cap, 1, "cap attached");
       },
       {"root attached", "ball played into", "button attached", "cap attached"}},
      {"played-into parent, attached child",
       [&] {
         ball->stop();
         root->gotoAndStop(1);
         root->play();
         mark(root, 2, "root played into");
         mark(cap, 1, "cap attached");
       },
       {"root played into", "cap attached"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    trace.clear();
    c.arrange();
    stage.stepFrame();
    EXPECT_EQ(trace, c.order);
    root->stop();
  }

  // What the order means for the game: the scene's script shows the arrow, the door's hides it.
  ball->gotoAndStop(1);
  ball->play();
  button->setVisible(false);
  root->addFrameScript(root->currentFrame(), [&] { button->setVisible(true); });
  ball->addFrameScript(2, [&] { button->setVisible(false); });
  stage.stepFrame();
  EXPECT_FALSE(button->visible());
}

// A script attached during the script phase to a clip's shown frame waits for the next step,
// even when that clip comes later in display order than the script that attached it.
TEST_F(Timeline, ScriptAttachedWhileScriptsRunWaitsForTheNextStep) {
  ClipRef cap = root->child("button")->child("cap");
  root->addFrameScript(1, [&] {
    trace.push_back("root");
    mark(cap, 1, "cap");
  });
  stage.stepFrame();
  EXPECT_EQ(trace, (std::vector<std::string>{"root"}));
  stage.stepFrame();
  EXPECT_EQ(trace, (std::vector<std::string>{"root", "cap"}));
}

// The stage is marked for drawing by what changes the picture, and only by that: a window
// redraws only when marked.
TEST_F(Timeline, RedrawFlagIsRaisedByChangesOnly) {
  ClipRef ball = root->child("always");
  ClipRef button = root->child("button");
  // A playing clip raises the flag on a step, so both Ball and the root must stand still before
  // the cases that expect no redraw.
  ball->stop();
  root->gotoAndStop(1);
  struct Case {
    const char* name;
    std::function<void()> act;
    bool redraw;
  };
  // The cases share their state and depend on their order. The jump to frame 2 counts as a change
  // because Ball is still on 1 by then. Hiding leaves the button hidden, so the later moves and
  // the new text show that changes to a hidden clip raise the flag as well. The last case clears
  // the flag after entering frame 3, so that only the removal of "span" on the way to 5 is
  // measured, and it takes no frame step, so the unfinished tween cannot raise it.
  const std::vector<Case> cases = {
      {"a frame step with nothing playing", [&] { stage.stepFrame(); }, false},
      {"a jump to the frame already shown", [&] { ball->gotoAndStop(ball->currentFrame()); }, false},
      {"a look set to what it is", [&] {
         button->setVisible(button->visible());
         button->setPosition(button->x(), button->y());
         button->setText(button->text());
       }, false},
      {"an unknown label", [&] { root->gotoAndStop("nope"); }, false},
      {"a timer that changes nothing", [&] { stage.setTimeout(10, [] {}); stage.advance(10); }, false},
      {"a jump", [&] { ball->gotoAndStop(2); }, true},
      {"a playing clip's step", [&] { ball->play(); stage.stepFrame(); ball->stop(); }, true},
      {"hiding", [&] { button->setVisible(!button->visible()); }, true},
      {"moving", [&] { button->setX(button->x() + 1); }, true},
      {"new text", [&] { button->setText(button->text() + "!"); }, true},
      {"a tween's step", [&] { stage.tween(button, button->x() + 50, std::nullopt, 100, Ease::Linear); stage.stepFrame(); }, true},
      {"a child leaving with its span", [&] { root->gotoAndStop(3); stage.clearDirty(); root->gotoAndStop(5); }, true},
  };
  for (const Case& c : cases) {
    stage.clearDirty();
    c.act();
    EXPECT_EQ(stage.dirty(), c.redraw) << c.name;
  }
}

// A label the clip does not have: a debug line naming the clip, its symbol and the label, and
// nothing else happens, whichever operation asked for it.
TEST_F(Timeline, MissingLabelWritesOneWarningAndChangesNothing) {
  std::vector<std::string> warnings;
  stage.setWarningSink([&](const std::string& line) { warnings.push_back(line); });
  ClipRef ball = root->child("always");
  ball->gotoAndStop(2);
  // Ball is put on frame 2 and playing, so that a failed gotoAndStop which still stopped the clip,
  // or a failed jump which still moved it, would show up.
  ball->play();
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"gotoAndStop", [&] { ball->gotoAndStop("nope"); }},
      {"gotoAndPlay", [&] { ball->gotoAndPlay("nope"); }},
      {"addFrameScript", [&] { ball->addFrameScript("nope", [&] { trace.push_back("ran"); }); }},
  };
  for (const auto& [name, act] : cases) {
    warnings.clear();
    act();
    EXPECT_EQ(warnings, (std::vector<std::string>{"clip \"always\" (Ball): no label \"nope\""})) << name;
    EXPECT_EQ(ball->currentFrame(), 2) << name;
    EXPECT_TRUE(ball->isPlaying()) << name;
  }
  // Frame 3 is included although the art stops there: the art's own stop does not count as an
  // attached script.
  for (int f = 1; f <= ball->totalFrames(); ++f) EXPECT_FALSE(ball->hasFrameScript(f)) << f;
  warnings.clear();
  // Ball has four frames. A jump past the end goes to the last frame, but a script for a frame
  // that does not exist is reported with a warning instead of being moved to frame 4.
  ball->addFrameScript(9, [] {});
  EXPECT_EQ(warnings, (std::vector<std::string>{"clip \"always\" (Ball): no frame 9"}));
}

TEST_F(Timeline, ArtStopIsReplacedByAnAttachedScript) {
  ClipRef ball = root->child("always");
  ball->gotoAndPlay(1);
  stage.stepFrame();
  stage.stepFrame();
  EXPECT_EQ(ball->currentFrame(), 3);
  EXPECT_FALSE(ball->isPlaying());  // the art's own stop
  // Even an empty script takes the place of the art's stop. Code that attaches a script to such a
  // frame must call stop() in it if the clip is still to halt there. Here three steps from frame 1
  // reach 2, 3 and then 4.
  ball->addFrameScript(3, [] {});
  ball->gotoAndPlay(1);
  for (int i = 0; i < 3; ++i) stage.stepFrame();
  EXPECT_EQ(ball->currentFrame(), 4);  // played through frame 3
}

TEST_F(Timeline, SpanChildIsRemovedOnLeavingAndCreatedAfreshOnReturn) {
  EXPECT_EQ(root->child("span"), nullptr);
  root->gotoAndStop(3);
  ClipRef first = root->child("span");
  ASSERT_NE(first, nullptr);
  // These changes belong to this one instance. The checks at the end expect the placement's values
  // again, position (20, 30), frame 1, visible and num 0, so state that must outlive the span
  // cannot be kept on such a child.
  first->num = 7;
  first->setX(400);
  first->setVisible(false);
  first->gotoAndStop(4);
  root->gotoAndStop(4);  // still inside the span: the same instance
  EXPECT_EQ(root->child("span"), first);
  root->gotoAndStop(5);
  EXPECT_EQ(root->child("span"), nullptr);
  EXPECT_FALSE(first->onStage());
  root->gotoAndStop(3);
  ClipRef again = root->child("span");
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, first);
  EXPECT_EQ(again->num, 0);
  EXPECT_EQ(again->x(), 20);
  EXPECT_EQ(again->y(), 30);
  EXPECT_TRUE(again->visible());
  EXPECT_EQ(again->currentFrame(), 1);
}

// The frames are visited forwards, backwards and across the span of another child, and the
// instance and its num must survive all of it.
TEST_F(Timeline, ChildOnEveryFrameKeepsOneInstance) {
  ClipRef always = root->child("always");
  always->num = 3;
  for (int f : {2, 5, 6, 1, 4}) {
    root->gotoAndStop(f);
    EXPECT_EQ(root->child("always"), always);
  }
  EXPECT_EQ(always->num, 3);
}

TEST_F(Timeline, ChildrenByBuiltNamesIndexAndLook) {
  const int n = 1;
  // The name is put together at run time, so the lookup must compare the text and not the pointer.
  // On frame 1 "span" is absent, which makes the button index 1.
  EXPECT_EQ(root->child("butt" + std::string("on")), root->childAt(n));
  EXPECT_EQ(root->find("button.cap")->name(), "cap");
  EXPECT_EQ(root->find("."), root);
  EXPECT_EQ(root->find("button.nope"), nullptr);
  ClipRef button = root->child("button");
  EXPECT_EQ(root->childIndex(*button), 1);
  // Moving the button to the bottom pushes "always" up to index 1.
  root->setChildIndex(*button, 0);
  EXPECT_EQ(root->childIndex(*button), 0);
  EXPECT_EQ(root->childAt(1)->name(), "always");
  root->setChildIndex(*button, 99);  // clamped to the top
  EXPECT_EQ(root->childIndex(*button), root->numChildren() - 1);
  // a span child returning takes its place below the code-raised button
  root->gotoAndStop(3);
  EXPECT_LT(root->childIndex(*root->child("span")), root->childIndex(*button));

  button->setPosition(12, 34);
  button->setText("Go");
  button->setGlow(Glow{});
  button->setVisible(false);
  button->ind = 2;
  button->count = 5;
  button->dx = 1.5;
  button->dy = -2;
  button->fm = 9;
  EXPECT_EQ(button->x(), 12);
  EXPECT_EQ(button->y(), 34);
  EXPECT_EQ(button->text(), "Go");
  EXPECT_TRUE(button->glow().has_value());
  EXPECT_FALSE(button->visible());
  // The three fields were set to 2, 5 and 9, which add up to 16.
  EXPECT_EQ(button->ind + button->count + button->fm, 16);
}

class Pointer : public Timeline {
 protected:
  // The base fixture is built in full before these members, so root is ready here. Both clips
  // stand on every root frame and stay the same instances.
  ClipRef button = root->child("button");
  ClipRef cap = button->find("cap");
  // The name is also the key under which the handler is attached: a second call with the same
  // clip, type and name adds nothing. The record holds the target, which is the clip that was hit,
  // and the current target, which is the clip whose handler is running.
  void listen(ClipRef c, PointerEventType type, std::string name) {
    c->addListener(type, name, [this, name](const PointerEvent& e) {
      trace.push_back(name + " target=" + e.target->name() + " at=" + e.currentTarget->name());
    });
  }
  // Presses and releases at one point without a frame step, so the whole dispatch is over when it
  // returns.
  void tapAt(double x, double y) {
    stage.pointerDown({x, y});
    stage.pointerUp({x, y});
  }
};

TEST_F(Pointer, TopmostClipIsHitAndEventsBubbleToAncestors) {
  listen(cap, PointerEventType::Press, "cap-press");
  listen(button, PointerEventType::Press, "button-press");
  listen(button, PointerEventType::Click, "button-click");
  listen(root, PointerEventType::Release, "root-release");
  tapAt(115, 115);  // over cap (110..120)
  // The hit clip is cap throughout, and the event climbs from it, so the button's handlers see cap
  // as their target. The click comes after the release has bubbled up to the root.
  EXPECT_EQ(trace, (std::vector<std::string>{"cap-press target=cap at=cap", "button-press target=cap at=button",
                                             "root-release target=cap at=root",
                                             "button-click target=cap at=button"}));
}

TEST_F(Pointer, ClickNeedsPressAndReleaseOnTheSameClip) {
  listen(button, PointerEventType::Click, "click");
  stage.pointerDown({105, 105});
  stage.pointerUp({300, 300});  // released on the root
  stage.pointerDown({300, 300});
  stage.pointerUp({105, 105});
  EXPECT_TRUE(trace.empty());
  // (140, 140) lies on the button but outside cap, so the button itself is the clip hit.
  tapAt(140, 140);
  EXPECT_EQ(trace.size(), 1u);
}

TEST_F(Pointer, AttachingAnAttachedHandlerHasNoFurtherEffect) {
  listen(button, PointerEventType::Click, "click");
  listen(button, PointerEventType::Click, "click");
  tapAt(140, 140);
  EXPECT_EQ(trace.size(), 1u);
  // One removal is enough, because the second listen call above did not add a second entry.
  button->removeListener(PointerEventType::Click, "click");
  tapAt(140, 140);
  EXPECT_EQ(trace.size(), 1u);
}

TEST_F(Pointer, InputSwitchMakesAClipAndItsDescendantsIgnorePointers) {
  listen(button, PointerEventType::Click, "button");
  listen(root, PointerEventType::Click, "root");
  button->setInputEnabled(false);
  tapAt(115, 115);  // passes through the button to the root beneath
  EXPECT_EQ(trace, (std::vector<std::string>{"root target=root at=root"}));
  trace.clear();
  root->setInputEnabled(false);  // the app's input lock
  tapAt(115, 115);
  tapAt(500, 400);
  EXPECT_TRUE(trace.empty());
  root->setInputEnabled(true);
  button->setInputEnabled(true);
  tapAt(115, 115);
  // With input back on, the click hits cap and bubbles through the button to the root, which makes
  // two records.
  EXPECT_EQ(trace.size(), 2u);
}

TEST_F(Pointer, HandCursorOverClickableClipsAndFocusOrder) {
  listen(button, PointerEventType::Click, "click");
  button->buttonMode = true;
  stage.pointerMove({120, 120});
  EXPECT_TRUE(stage.handCursor());
  stage.pointerMove({600, 300});
  EXPECT_FALSE(stage.handCursor());
  // Nothing here sets tabEnabled, so this pins its default: a clickable clip stays out of the
  // focus order.
  EXPECT_FALSE(button->tabEnabled);
}

TEST_F(Pointer, InvisibleClipsAreNotHit) {
  listen(button, PointerEventType::Click, "click");
  button->setVisible(false);
  tapAt(140, 140);
  EXPECT_TRUE(trace.empty());
}

TEST_F(Pointer, HandlerRemovingOthersDuringDispatchIsSafe) {
  button->addListener(PointerEventType::Click, "first", [&](const PointerEvent&) {
    trace.push_back("first");
    // The second handler is removed while the click that would reach it is being dispatched. It
    // must not run, so a dispatcher that works from a copy of the list has to check that each
    // handler is still attached.
    button->removeListener(PointerEventType::Click, "second");
  });
  listen(button, PointerEventType::Click, "second");
  tapAt(140, 140);
  EXPECT_EQ(trace, (std::vector<std::string>{"first"}));
}

TEST_F(Pointer, PerFrameEventRunsEachStepUntilRemoved) {
  int n = 0;
  button->addFrameListener("tick", [&] { ++n; });
  // The count tells the outcomes apart: two steps give 2 if the first handler is kept, 200 if the
  // second replaced it and 202 if both ran.
  button->addFrameListener("tick", [&] { n += 100; });  // already attached
  stage.stepFrame();
  stage.stepFrame();
  button->removeFrameListener("tick");
  stage.stepFrame();
  EXPECT_EQ(n, 2);
}

TEST_F(Pointer, OverlapAndPointerPositionInStageCoordinates) {
  ClipRef always = root->child("always");  // 10x10 at (0, 0)
  EXPECT_FALSE(always->overlaps(*button));
  always->setPosition(95, 95);  // touches the button's box at 100..105
  EXPECT_TRUE(always->overlaps(*button));
  EXPECT_TRUE(cap->overlaps(*button));
  // Scaling works from the button's origin at (100, 100), so cap's offset of 10 becomes 20 and its
  // left edge 120, while its width of 10 becomes 20. The pointer is mapped back the other way:
  // (150 - 100) / 2 is 25 and (130 - 100) / 2 is 15.
  button->setScale(2, 2);
  EXPECT_EQ(cap->stageBounds().x, 120);
  EXPECT_EQ(cap->stageBounds().w, 20);
  stage.pointerMove({150, 130});
  const Point p = button->pointerPosition();
  EXPECT_DOUBLE_EQ(p.x, 25);
  EXPECT_DOUBLE_EQ(p.y, 15);
}

// --- time

class Clock : public Timeline {};

TEST_F(Clock, DelaysEndInDueOrderAndTiesInStartOrder) {
  stage.setTimeout(100, [&] { trace.push_back("b100"); });
  stage.setTimeout(50, [&] { trace.push_back("a50"); });
  stage.setTimeout(100, [&] { trace.push_back("c100"); });
  const TimerId gone = stage.setTimeout(70, [&] { trace.push_back("cancelled"); });
  stage.cancel(gone);
  // One millisecond short of the two equal delays. The last step then makes both due at once, and
  // they must run in the order they were started.
  stage.advance(99);
  EXPECT_EQ(trace, (std::vector<std::string>{"a50"}));
  stage.advance(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"a50", "b100", "c100"}));
}

// A delay too long for the clock waits for ever instead of wrapping into the past.
TEST_F(Clock, ADelayPastTheClocksEndNeverComes) {
  // The clock has to be past zero for this test: from 5, both due times exceed the largest 64-bit
  // value, the interval's by 3. A plain sum would overflow, so the due time is held at the
  // maximum.
  stage.advance(5);
  stage.setTimeout(std::numeric_limits<std::int64_t>::max(), [&] { trace.push_back("never"); });
  stage.setInterval(std::numeric_limits<std::int64_t>::max() - 2, [&] { trace.push_back("never either"); });
  stage.advance(100);
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(stage.nextTimerTime(), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(stage.now(), 105);
}

TEST_F(Clock, RepeatingTimerRunsEachPeriodUntilCancelled) {
  int ticks = 0;
  // Declared before the timer starts so that the callback can capture it by reference and cancel
  // its own timer. Ten periods fit in the time advanced, but the third run is the last.
  TimerId id = 0;
  id = stage.setInterval(1000, [&] {
    if (++ticks == 3) stage.cancel(id);
  });
  stage.advance(10'000);
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(stage.active(id));
}

TEST_F(Clock, FrameStepsAtAFixedRate) {
  const auto before = stage.frameCount();
  stage.advance(1000);
  EXPECT_EQ(stage.frameCount() - before, static_cast<std::uint64_t>(Stage::kDefaultFps));
}

TEST_F(Clock, TweenEndsExactlyOnTargetAndCallsBack) {
  ClipRef ball = root->child("always");
  ball->setPosition(0, 0);
  bool done = false;
  stage.tween(ball, 735.0, 95.0, 500, Ease::SineIn, [&] { done = true; });
  stage.advance(250);
  // tweens move on frame steps: the last one was at 233 ms; sine ease-in lags behind linear
  const double p = 233.0 / 500.0;
  // The position is that of the last frame step, not of the 250 ms on the clock. With p = 0.466
  // the ease gives about 188, where a linear tween would be at about 342.
  EXPECT_NEAR(ball->x(), 735 * (1 - std::cos(p * M_PI / 2)), 1e-6);
  EXPECT_LT(ball->x(), 735 * p);
  EXPECT_FALSE(done);
  stage.advance(300);
  EXPECT_TRUE(done);
  // Compared exactly, with no tolerance: the closing step sets the target itself and not a value
  // computed from the curve.
  EXPECT_EQ(ball->x(), 735);
  EXPECT_EQ(ball->y(), 95);
  ClipRef other = root->child("button");
  stage.tween(other, std::nullopt, 300.0, 200, Ease::Linear);
  stage.advance(300);
  EXPECT_EQ(other->x(), 100);  // y alone
  EXPECT_EQ(other->y(), 300);
}

TEST_F(Clock, TimerScopeCancelsEverythingItStartedWhenItEnds) {
  int fired = 0;
  {
    // The inner block ends the scope before the clock moves. Delay, repeat and tween must all be
    // gone by then, along with the tween's completion callback.
    TimerScope scope(stage);
    scope.delay(100, [&] { ++fired; });
    scope.repeat(100, [&] { ++fired; });
    scope.tween(root->child("always"), 500.0, std::nullopt, 200, Ease::Linear, [&] { ++fired; });
  }
  stage.advance(1000);
  EXPECT_EQ(fired, 0);
}

TEST_F(Clock, OrderOfWorkWithinOneFrameStep) {
  // timer due on the frame's moment, then playheads, per-frame event, tweens, scripts
  ClipRef ball = root->child("always");
  ball->gotoAndPlay(1);
  ball->addFrameScript(2, [&] { trace.push_back("script frame=" + std::to_string(ball->currentFrame())); });
  ball->addFrameListener("tick", [&] { trace.push_back("per-frame frame=" + std::to_string(ball->currentFrame())); });
  // The tween is shorter than a frame step, so it starts and ends within the single step this test
  // takes.
  stage.tween(root->child("button"), 200.0, std::nullopt, 10, Ease::Linear,
              [&] { trace.push_back("tween done"); });
  const std::int64_t frameAt = stage.nextFrameTime();
  // setTimeout takes a delay, so the current time is subtracted to make the timer due exactly on
  // the frame's moment. It still sees frame 1, because timers run before the playheads move. The
  // per-frame handler already sees 2, although the script of frame 2 has yet to run.
  stage.setTimeout(frameAt - stage.now(), [&] { trace.push_back("timer frame=" + std::to_string(ball->currentFrame())); });
  stage.stepFrame();
  EXPECT_EQ(trace, (std::vector<std::string>{"timer frame=1", "per-frame frame=2", "tween done", "script frame=2"}));
}

TEST_F(Clock, ClipsHeldAfterTheTimelineRemovedThemStaySafe) {
  root->gotoAndStop(3);
  ClipRef span = root->child("span");
  span->addFrameScript(2, [&] { trace.push_back("off-stage script"); });
  // Frame 1 lies outside the span of frames 3 to 4, so the clip leaves the stage, and only the
  // reference held here still reaches it.
  root->gotoAndStop(1);
  span->gotoAndPlay(2);  // a jump still runs its script, as on the stage
  stage.advance(500);     // but an off-stage clip does not play
  // On the stage Ball would have gone on to frame 3 and halted at the art's stop. Staying on 2
  // shows that the steps passed it by.
  EXPECT_EQ(span->currentFrame(), 2);
  EXPECT_EQ(trace.size(), 1u);
}

}  // namespace
}  // namespace morvane
