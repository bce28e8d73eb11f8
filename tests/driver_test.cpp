// The test driver over a small clip tree built in code: what the pointer commands send to the
// stage, what the queries print, and how errors stop a script.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/driver/driver.h"

namespace morvane::drive {
namespace {

using nlohmann::json;

// The position is in the symbol's own coordinates. box(0, 0, 50, 50) placed at (100, 100) covers
// 100 to 150 on the stage both ways, so its centre, where a tap is expected to land, is (125,
// 125).
Shape box(double x, double y, double w, double h) {
  Shape s;
  s.kind = ShapeKind::Rect;
  s.x = x;
  s.y = y;
  s.w = w;
  s.h = h;
  s.fill = "#808080";
  return s;
}

// x and y are relative to the parent clip: the knob at (10, 20) inside the panel at (300, 200)
// lands at stage (310, 220). The name is what clip paths and find() look for; the symbol must be a
// key of the library's symbols.
Placement place(std::string name, std::string symbol, double x, double y) {
  Placement p;
  p.name = std::move(name);
  p.symbol = std::move(symbol);
  p.x = x;
  p.y = y;
  return p;
}

// Root (one frame) holding:
//   btn: Button (50x50) at (100, 100);   piece: Button at (100, 300);   target: Button at (600, 400)
//   panel: Panel at (300, 200), two frames labelled p1/p2, stopped, with knob: Button at (10, 20)
//   hidden: Panel at (0, 0), placed invisible;   caption: Caption at (20, 440), text "Hello"
std::shared_ptr<ArtLibrary> library() {
  // Built anew on each call, so two drivers in these tests do not share a library.
  auto lib = std::make_shared<ArtLibrary>();
  Symbol button;
  button.name = "Button";
  button.shapes = {box(0, 0, 50, 50)};
  lib->symbols["Button"] = button;

  Symbol panel;
  panel.name = "Panel";
  panel.frames = 2;
  // Frames are numbered from 1, so p2 is the panel's last frame.
  panel.labels = {{"p1", 1}, {"p2", 2}};
  // The stop holds the panel on p1 while frame steps run, so a test sees p2 only after it has sent
  // the clip there itself.
  panel.stops = {1};
  panel.shapes = {box(0, 0, 100, 80)};
  // The panel symbol is placed twice in the root, so this one placement gives two separate clips,
  // panel.knob and hidden.knob, with listeners of their own.
  panel.children = {place("knob", "Button", 10, 20)};
  lib->symbols["Panel"] = panel;

  Symbol caption;
  caption.name = "Caption";
  Shape text;
  text.kind = ShapeKind::Text;
  // A field takes its text from the placement's "text" parameter, so the symbol itself holds none.
  text.field = true;
  text.w = 200;
  text.h = 20;
  caption.shapes = {text};
  lib->symbols["Caption"] = caption;

  Symbol root;
  root.name = "Root";
  // The other placements all lie inside this box, so the root's bounds come out as exactly (0, 0,
  // 800, 480), which the get test relies on. Moving a clip past the stage's edge would change that
  // answer.
  root.shapes = {box(0, 0, 800, 480)};
  Placement hidden = place("hidden", "Panel", 0, 0);
  hidden.visible = false;
  Placement label = place("caption", "Caption", 20, 440);
  label.params["text"] = "Hello";
  root.children = {place("btn", "Button", 100, 100), place("piece", "Button", 100, 300),
                   place("target", "Button", 600, 400), place("panel", "Panel", 300, 200), hidden,
                   label};
  // lib->root names a key of symbols, so the two must stay the same.
  lib->symbols["Root"] = root;
  lib->root = "Root";
  return lib;
}

// Output that remembers what had been written each time it was flushed.
class FlushRecorder : public std::stringbuf {
 public:
  // Each entry is the whole text so far, not just what was added since the flush before: the first
  // entry is what a reader would have seen at the first flush.
  std::vector<std::string> flushes;

 protected:
  // The stream calls this when it is flushed. Returning 0 reports success; -1 would set the
  // stream's bad bit and stop later output.
  int sync() override {
    flushes.push_back(str());
    return 0;
  }
};

// What one script run left behind. The status starts at -1 so that a result which was not filled
// in does not pass for a successful run.
struct RunResult {
  int status = -1;
  std::vector<json> answers;  // one per printed line
  std::string err;
};

// The order of the members matters: stage and root are taken from the driver, so it must be
// declared before them, and root is then released before the driver goes. Tests attach listeners
// to clips first and run a script afterwards, on the same stage.
class DriverTest : public ::testing::Test {
 protected:
  Driver driver{DriverOptions{}, library()};
  Stage& stage = *driver.context().stage;
  ClipRef root = stage.root();

  // Runs a whole script on the fixture's driver and collects its output. The driver is kept
  // between calls, so the clock, the pointer and the clips carry on from where the last script
  // left them.
  RunResult drive(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    RunResult r;
    r.status = driver.run(in, out, err);
    r.err = err.str();
    std::istringstream lines(out.str());
    // With exceptions off, a line that is not JSON becomes a discarded value instead of throwing.
    // It still takes its place in answers, so the count stays that of the printed lines and the
    // comparison with the expected answer fails.
    for (std::string line; std::getline(lines, line);) r.answers.push_back(json::parse(line, nullptr, false));
    return r;
  }
};

// The listeners note the frame count at press and release, so the test can tell a press and
// release in the same frame step from ones a step apart.
TEST_F(DriverTest, TapPressesAndReleasesAtTheCentreWithOneFrameStepBetween) {
  std::vector<std::string> events;
  std::uint64_t pressFrame = 0, releaseFrame = 0;
  ClipRef btn = root->find("btn");
  btn->addListener(PointerEventType::Press, "t", [&](const PointerEvent& e) {
    pressFrame = stage.frameCount();
    events.push_back("press " + std::to_string(e.stage.x) + "," + std::to_string(e.stage.y));
  });
  btn->addListener(PointerEventType::Release, "t", [&](const PointerEvent&) {
    releaseFrame = stage.frameCount();
    events.push_back("release");
  });
  btn->addListener(PointerEventType::Click, "t", [&](const PointerEvent&) { events.push_back("click"); });

  const RunResult r = drive("tap btn\n");
  ASSERT_EQ(r.status, kExitOk) << r.err;
  // The button covers 100 to 150 both ways, so its centre is 125; std::to_string writes a double
  // with six decimals. The order of the list also fixes that the click comes after the release.
  EXPECT_EQ(events, (std::vector<std::string>{"press 125.000000,125.000000", "release", "click"}));
  EXPECT_EQ(releaseFrame, pressFrame + 1);
  EXPECT_FALSE(stage.pointerIsDown());
  EXPECT_TRUE(r.answers.empty()) << "actions print nothing";
}

TEST_F(DriverTest, TapOnANestedClipUsesItsStagePosition) {
  int clicks = 0;
  root->find("panel.knob")->addListener(PointerEventType::Click, "t", [&](const PointerEvent&) { ++clicks; });
  ASSERT_EQ(drive("tap panel.knob\n").status, kExitOk);
  EXPECT_EQ(clicks, 1);
  // Panel, knob within the panel, then half of the 50-pixel button. The pointer stays where it
  // tapped after the release, so it can be read once the script is over.
  EXPECT_DOUBLE_EQ(stage.pointer().x, 300 + 10 + 25);
  EXPECT_DOUBLE_EQ(stage.pointer().y, 200 + 20 + 25);
}

TEST_F(DriverTest, DragPressesMovesOverSeveralFrameStepsAndReleasesOverTheTarget) {
  ClipRef piece = root->find("piece");
  ClipRef target = root->find("target");
  // Off the stage, so a press that does not arrive cannot pass for one at the expected place.
  Point pressedAt{-1, -1};
  std::vector<Point> seenPerFrame;  // where the pointer was at each frame step of the drag
  bool releasedOnTarget = false;
  piece->addListener(PointerEventType::Press, "t", [&](const PointerEvent& e) {
    pressedAt = e.stage;
    // Added on the press, so frame steps before it are not recorded, and removed on the release.
    // What is left is the path of the drag alone.
    piece->addFrameListener("follow", [&] { seenPerFrame.push_back(stage.pointer()); });
  });
  target->addListener(PointerEventType::Release, "t", [&](const PointerEvent& e) {
    // By the time the release listeners run the stage must already count the pointer as up, and
    // the event must name the clip under the pointer, not the one that was pressed.
    releasedOnTarget = e.target == target.get() && !stage.pointerIsDown();
    piece->removeFrameListener("follow");
  });

  const RunResult r = drive("drag piece target\n");
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_DOUBLE_EQ(pressedAt.x, 125);
  EXPECT_DOUBLE_EQ(pressedAt.y, 325);
  ASSERT_GE(seenPerFrame.size(), 5u) << "the move is spread over frame steps";
  // The drag goes from (125, 325) to (625, 425), so neither coordinate may ever step back. Equal
  // neighbours are let through here; the check after the loop asks for real movement between the
  // first two steps.
  for (std::size_t i = 1; i < seenPerFrame.size(); ++i) {
    EXPECT_GE(seenPerFrame[i].x, seenPerFrame[i - 1].x) << "step " << i;
    EXPECT_GE(seenPerFrame[i].y, seenPerFrame[i - 1].y) << "step " << i;
  }
  EXPECT_GT(seenPerFrame[1].x, seenPerFrame[0].x);
  EXPECT_LT(seenPerFrame.front().x, 625) << "the pointer starts moving before the end";
  EXPECT_DOUBLE_EQ(seenPerFrame.back().x, 625) << "the last step sees the pointer on the target";
  EXPECT_DOUBLE_EQ(seenPerFrame.back().y, 425);
  EXPECT_TRUE(releasedOnTarget);
}

TEST_F(DriverTest, PressMoveReleaseByHand) {
  std::vector<std::string> events;
  root->find("btn")->addListener(PointerEventType::Press, "t", [&](const PointerEvent&) { events.push_back("press"); });
  root->find("target")->addListener(PointerEventType::Release, "t",
                                    [&](const PointerEvent&) { events.push_back("release on target"); });
  // (110, 110) is inside btn, (300, 300) is just below the panel, which ends at y 280, and (610,
  // 410) is inside target. The release is heard by target although btn took the press.
  const RunResult r = drive("press 110 110\nmove 300 300\nmove 610 410\nrelease\n");
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(events, (std::vector<std::string>{"press", "release on target"}));
}

TEST_F(DriverTest, GetPrintsTheClipsState) {
  root->find("panel")->gotoAndStop("p2");
  root->find("btn")->addListener(PointerEventType::Click, "t", [](const PointerEvent&) {});
  ClipRef hiddenKnob = root->find("hidden.knob");
  // A press listener alone is enough for a clip to count as clickable; it needs no click listener.
  hiddenKnob->addListener(PointerEventType::Press, "t", [](const PointerEvent&) {});
  ClipRef knob = root->find("panel.knob");
  knob->addListener(PointerEventType::Click, "t", [](const PointerEvent&) {});
  // Only the panel's input is turned off. The knob keeps its own listener, so its answer shows
  // that an ancestor's setting counts.
  root->find("panel")->setInputEnabled(false);

  // One answer per query, in this order; the numbers in the cases below index into it. The missing
  // clip nope.x is answered like the others and does not stop the script.
  const RunResult r = drive("get panel.knob\nget panel\nget hidden.knob\nget btn\nget caption\nget nope.x\nget .\n");
  ASSERT_EQ(r.status, kExitOk) << r.err;
  ASSERT_EQ(r.answers.size(), 7u);
  // x and y are in the parent's coordinates and bounds on the stage: 300 + 10 and 200 + 20 give
  // 310 and 220. A frame without a label answers with an empty text.
  const json knobAnswer = {{"path", "panel.knob"}, {"exists", true},      {"visible", true},
                           {"frame", 1},           {"label", ""},         {"totalFrames", 1},
                           {"x", 10.0},            {"y", 20.0},           {"bounds", {310.0, 220.0, 50.0, 50.0}},
                           {"text", ""},           {"clickable", false}};
  EXPECT_EQ(r.answers[0], knobAnswer) << "input disabled on an ancestor: not clickable";

  struct Case {
    std::size_t answer;
    const char* key;
    json value;
  };
  const std::vector<Case> cases = {
      {1, "frame", 2},          {1, "label", "p2"},     {1, "totalFrames", 2},
      {1, "bounds", {300.0, 200.0, 100.0, 80.0}},
      {2, "visible", false},    {2, "clickable", true},  // hidden, but listening and taking input
      {3, "clickable", true},   {3, "visible", true},
      {4, "text", "Hello"},
      {5, "exists", false},
      {6, "exists", true},      {6, "bounds", {0.0, 0.0, 800.0, 480.0}},
  };
  for (const Case& c : cases) {
    // r is const, and reading a missing key from a const json object is undefined, so the key must
    // be known to be there before the next line uses it.
    ASSERT_TRUE(r.answers[c.answer].contains(c.key)) << r.answers[c.answer].dump();
    EXPECT_EQ(r.answers[c.answer][c.key], c.value) << r.answers[c.answer].dump() << " " << c.key;
  }
  // Compared whole, so a missing clip's answer may carry nothing beyond its path and exists.
  EXPECT_EQ(r.answers[5], (json{{"path", "nope.x"}, {"exists", false}}));
}

TEST_F(DriverTest, OverlayPathsReachTheOverlayLayer) {
  Symbol advert;
  advert.name = "Advert";
  advert.shapes = {box(0, 0, 320, 50)};
  // The advert is not in the art library, so its symbol has to be given to the stage before
  // create() can find it by name.
  stage.addOverlaySymbol(advert);
  ClipRef ad = stage.create("Advert");
  // The name is what makes the path overlay.ad work; without it the clip could not be reached from
  // a script.
  ad->setName("ad");
  // Centred at the stage's bottom edge: 240 + 320 + 240 = 800 and 430 + 50 = 480. The tap lands at
  // (400, 455), a point the root's own box covers as well.
  ad->setPosition(240, 430);
  stage.overlay()->addChild(ad);
  int clicks = 0;
  ad->addListener(PointerEventType::Click, "t", [&](const PointerEvent&) { ++clicks; });
  root->setInputEnabled(false);  // the game's input lock does not cover the overlay

  const RunResult r = drive("get overlay.ad\ntap overlay.ad\n");
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(r.answers[0]["bounds"], (json{240.0, 430.0, 320.0, 50.0}));
  EXPECT_EQ(r.answers[0]["clickable"], true);
  EXPECT_EQ(clicks, 1);
}

TEST_F(DriverTest, ExpectComparesQueryAnswers) {
  root->find("panel")->setX(300.0000001);  // within the printed precision
  // The driver asks the game for its fields through this hook; an empty optional means there is no
  // field of that name.
  driver.context().fields = [](std::string_view name) -> std::optional<json> {
    if (name == "GAME_STARTED") return json(true);
    if (name == "ORDER") return json{1, 2, 3};
    return std::nullopt;
  };
  // Each expect runs the query that follows it and compares the answer instead of printing it, so
  // only the last line prints. For a clip that does not exist, exists can still be compared;
  // another property, such as visible, is an error.
  const RunResult r = drive(
      "expect get panel x 300\n"
      "expect get panel label \"p1\"\n"
      "expect get panel bounds [300, 200, 100, 80]\n"
      "expect-not get panel label \"p2\"\n"
      "expect get nope exists false\n"
      "expect field GAME_STARTED true\n"
      "expect field ORDER [1, 2, 3]\n"
      "expect-not field ORDER [1, 2]\n"
      "expect app pointerDown false\n"
      "field ORDER\n");
  ASSERT_EQ(r.status, kExitOk) << r.err;
  ASSERT_EQ(r.answers.size(), 1u) << "expectations print nothing";
  EXPECT_EQ(r.answers[0], (json{{"field", "ORDER"}, {"value", {1, 2, 3}}}));
}

TEST_F(DriverTest, ErrorsNameTheLineAndStopTheScript) {
  struct Case {
    std::string script;
    std::string message;  // the whole first line of stderr
  };
  // Line numbers count blank lines and notes too: in the first case the failing expect is the
  // fourth line. The limits are tried just past the edge: 108000 frame steps at 30 a second are
  // 3600 seconds, so 108001 is refused, and so are 65 nested lists where 64 are allowed.
  const std::vector<Case> cases = {
      {"wait 10\n\n# note\nexpect get panel label \"p2\"\nget .\n",
       "line 4: expected label of panel to be \"p2\", got \"p1\""},
      {"expect-not get btn x 100\n", "line 1: expected x of btn not to be 100"},
      {"expect get nope visible true\n", "line 1: expected visible of nope to be true, got no such clip"},
      {"jump btn\n", "line 1: unknown command 'jump'"},
      {"tap nope\n", "line 1: no clip at nope"},
      {"drag btn nope\n", "line 1: no clip at nope"},
      {"tap panel..knob\n", "line 1: bad clip path 'panel..knob' (names joined by dots, or . for the root)"},
      {"wait soon\n", "line 1: wait takes a whole number of milliseconds, not 'soon'"},
      {"wait -5\n", "line 1: wait takes a whole number of milliseconds, not '-5'"},
      {"frames\n", "line 1: frames takes a number of frame steps"},
      {"press 10 ten\n", "line 1: press takes stage coordinates X Y, not '10' 'ten'"},
      {"release\n", "line 1: release without a press"},
      {"press btn\ntap btn\n", "line 2: tap while the pointer is down (release first)"},
      {"key home\n", "line 1: key takes back, menu or search, not 'home'"},
      {"network maybe\n", "line 1: network takes on or off, not 'maybe'"},
      {"expect get btn colour 1\n",
       "line 1: unknown clip property 'colour' (exists, visible, frame, label, totalFrames, x, y, bounds, "
       "text, clickable)"},
      {"expect get btn label a3\n", "line 1: bad value 'a3' (a JSON value: 1, true, \"a3\", [1,2])"},
      {"expect get btn label\n", "line 1: expect get needs two names and a JSON value"},
      {"field GAME_STARTED\n", "line 1: no game fields in this run (field GAME_STARTED)"},
      {"store save\n", "line 1: no stores in this run"},
      {"ad\n", "line 1: no ad network in this run"},
      {"ad close\n", "line 1: no ad network in this run"},
      {"ad open\n", "line 1: ad takes no arguments (or \"close\")"},
      // Time is bounded to an hour of game time a line: these would run for hours or wrap the clock.
      {"wait 99999999999\n",
       "line 1: wait takes at most 3600000 milliseconds (an hour of game time) a line, not '99999999999'"},
      {"wait 9223372036854775807\n",
       "line 1: wait takes at most 3600000 milliseconds (an hour of game time) a line, not "
       "'9223372036854775807'"},
      {"frames 108001\n", "line 1: frames takes at most 108000 frame steps (an hour of game time) a line, not '108001'"},
      {"expect get btn label " + std::string(100000, '[') + std::string(100000, ']') + "\n",
       "line 1: value nested deeper than 64 lists or objects"},
      {"expect-not field X " + std::string(65, '[') + std::string(65, ']') + "\n",
       "line 1: value nested deeper than 64 lists or objects"},
      // A bad path is bad even when its first step names no clip.
      {"get nope..b\n", "line 1: bad clip path 'nope..b' (names joined by dots, or . for the root)"},
      {"tap nope..b\n", "line 1: bad clip path 'nope..b' (names joined by dots, or . for the root)"},
  };
  for (const Case& c : cases) {
    // A driver of its own for each case, as some stop halfway: the one that presses btn and then
    // taps leaves the pointer down, which would change the errors of the cases after it.
    Driver fresh{DriverOptions{}, library()};
    std::istringstream in(c.script);
    std::ostringstream out, err;
    EXPECT_EQ(fresh.run(in, out, err), kExitFailed) << c.script;
    // The whole of stderr is compared, so one message and its newline are all a failed script may
    // write there.
    EXPECT_EQ(err.str(), c.message + "\n") << c.script;
    // The first case has a get after its failing line, which would print if the script went on.
    EXPECT_EQ(out.str(), "") << "nothing after the error runs: " << c.script;
  }
}

TEST_F(DriverTest, UnknownFieldIsAnError) {
  // A hook that knows no field gives a different error from having no hook at all, which the table
  // of errors above covers as "no game fields in this run".
  driver.context().fields = [](std::string_view) -> std::optional<json> { return std::nullopt; };
  const RunResult r = drive("field nothing\n");
  EXPECT_EQ(r.status, kExitFailed);
  EXPECT_EQ(r.err, "line 1: unknown field 'nothing'\n");
}

TEST_F(DriverTest, EachAnswerIsFlushedBeforeTheNextCommand) {
  std::istringstream in("get btn\nwait 100\nget panel\n");
  FlushRecorder buf;
  std::ostream out(&buf);
  std::ostringstream err;
  ASSERT_EQ(driver.run(in, out, err), kExitOk);
  // Must stop the test when it fails, as the lines below read the first entry.
  ASSERT_GE(buf.flushes.size(), 2u);
  // Exactly one line at the first flush: the first answer was sent out on its own, before the wait
  // and the second get ran. An answer held back until the end would show two.
  EXPECT_EQ(std::count(buf.flushes[0].begin(), buf.flushes[0].end(), '\n'), 1) << buf.flushes[0];
  EXPECT_EQ(buf.flushes[0].back(), '\n');
  // One copy of the text: begin() and end() of two separate str() copies would walk off the end.
  const std::string all = buf.str();
  EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 2);
}

TEST_F(DriverTest, WaitAndFramesRunTheHandClock) {
  int fired = 0;
  stage.setTimeout(500, [&] { ++fired; });
  // The clock stands at exactly 499 after the first wait, not at the last whole frame step, so the
  // two waits together reach the 500 of the timeout.
  const RunResult r = drive("wait 499\nexpect app time 499\nwait 1\nframes 3\napp\n");
  ASSERT_EQ(r.status, kExitOk) << r.err;
  // Once and no more: the timeout does not repeat during the three frame steps that follow.
  EXPECT_EQ(fired, 1);
  // 500 ms is 15 frame steps at 30 per second; then three more.
  EXPECT_EQ(r.answers[0]["frames"], 18);
}

// The device fakes as a game would use them, and what the queries report.
TEST_F(DriverTest, DeviceEventsReachTheGameAndItsRequestsAreReported) {
  std::vector<std::string> heard;
  int networkChanges = 0;
  // The callback stands in for a game's start. Its handlers are run later, by the script, and
  // capture c by reference, so the context must outlive the callback, not just the call to
  // start().
  driver.start([&](DriverContext& c) {
    c.lifecycle.setHandlers({.activate = [&] { heard.push_back("activate"); },
                             .deactivate = [&] { heard.push_back("deactivate"); },
                             .invoke = [&] { heard.push_back("invoke"); },
                             .stageActivate = [&] { heard.push_back("stage activate"); },
                             .key = [&heard, &c](KeyEvent& e) {
                               heard.push_back(std::string(keyName(e.key)));
                               // Set for each key in turn, so the script can see keyPrevented go
                               // true for back and false again for menu.
                               e.defaultPrevented = e.key == Key::Back;
                               // Leaving the app is only recorded here: the script runs on and
                               // asks for it with "expect app exited true".
                               if (e.key == Key::Menu) c.lifecycle.exitApp();
                             }});
    c.network.setChangeHandler([&] { ++networkChanges; });
    c.stage->root()->find("btn")->addListener(PointerEventType::Click, "game", [&c](const PointerEvent&) {
      c.sound.play("click");
      c.sound.stopAll();
      c.browser.open("https://example.test/walk", "_blank");
      c.log.debug("btn tapped");
      c.lifecycle.keepAwake(true);
      c.stage->root()->find("panel")->gotoAndStop("nolabel");  // the runtime's warning joins the log
    });
  });

  // sounds, opened and log hand over what has gathered since they were last asked. The second
  // sounds is therefore empty, and "expect log []" passes because the log before it took both
  // entries. The four plain queries are the only lines that print.
  const RunResult r = drive(
      "deactivate\nactivate\ninvoke\n"
      "key back\nexpect app keyPrevented true\n"
      "key menu\nexpect app keyPrevented false\nexpect app exited true\n"
      "expect app network true\nnetwork off\nexpect app network false\n"
      "tap btn\nsounds\nsounds\nopened\nlog\nexpect log []\nexpect app keepAwake true\n");
  ASSERT_EQ(r.status, kExitOk) << r.err;
  // One activate command reaches the game twice, first as the app's activation and then as the
  // stage's.
  EXPECT_EQ(heard, (std::vector<std::string>{"deactivate", "activate", "stage activate", "invoke", "back", "menu"}));
  // The network starts connected, so "network off" is the single change.
  EXPECT_EQ(networkChanges, 1);
  ASSERT_EQ(r.answers.size(), 4u);
  EXPECT_EQ(r.answers[0], (json{{"sounds", {"click", "(stop all)"}}}));
  EXPECT_EQ(r.answers[1], (json{{"sounds", json::array()}})) << "each answer holds only what is new";
  // Spelt out as arrays: a braced list of two texts would be read as an object.
  EXPECT_EQ(r.answers[2],
            (json{{"opened", json::array({json::array({"https://example.test/walk", "_blank"})})}}));
  ASSERT_EQ(r.answers[3]["log"].size(), 2u);
  EXPECT_EQ(r.answers[3]["log"][0], "btn tapped");
  // Only the label is looked for, so the rest of the warning's wording may change.
  EXPECT_NE(r.answers[3]["log"][1].get<std::string>().find("nolabel"), std::string::npos);
}

TEST_F(DriverTest, AdQueryAndCloseGoToTheAdNetwork) {
  std::string showing = "interstitial";
  int closes = 0;
  driver.context().adShowing = [&] { return showing; };
  // Returning false says there was nothing to close, which the driver turns into an error of the
  // script.
  driver.context().adClose = [&] {
    ++closes;
    if (showing == "nothing") return false;
    showing = "nothing";
    return true;
  };
  const RunResult r = drive("ad\nexpect ad \"interstitial\"\nad close\nexpect ad \"nothing\"\nad close\n");
  EXPECT_EQ(r.status, kExitFailed);
  EXPECT_EQ(r.err, "line 5: ad close: no advert on screen\n");
  EXPECT_EQ(closes, 2);
  ASSERT_EQ(r.answers.size(), 1u);
  EXPECT_EQ(r.answers[0], (json{{"ad", "interstitial"}}));
}

TEST_F(DriverTest, FailedExpectationShowsBothValues) {
  // Played before the script begins, and still part of the first sounds answer.
  driver.context().sound.play("door");
  const RunResult r = drive("expect sounds [\"click\"]\n");
  EXPECT_EQ(r.status, kExitFailed);
  EXPECT_EQ(r.err, "line 1: expected sounds to be [\"click\"], got [\"door\"]\n");
}

TEST(DriverOptions, ParsesTheCommandLine) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    std::string error;
  };
  const std::vector<Case> cases = {
      {{"--art", "a.json", "--network", "off", "--ads", "sim-fail", "--store-dir", "/tmp/s", "run.drive"}, true, ""},
      {{"--ads", "lots"}, false, "--ads takes one of none, no-admob, sim, sim-fail, sim-never, not 'lots'"},
      {{"--network", "up"}, false, "--network takes on or off, not 'up'"},
      {{"--art"}, false, "--art needs a value"},
      {{"--art", ""}, false, "--art needs a non-empty value"},
      {{"--store-dir", ""}, false, "--store-dir needs a non-empty value"},
      {{"--fast"}, false, "unknown option '--fast'"},
      {{"a.drive", "b.drive"}, false, "only one script may be given ('a.drive' and 'b.drive')"},
  };
  for (const Case& c : cases) {
    DriverOptions o;
    std::string error;
    // Each case gets fresh options and a fresh error text, so a success must leave the error
    // empty. args[0] needs each case to have at least one argument.
    EXPECT_EQ(parseOptions(c.args, o, error), c.ok) << c.args[0];
    EXPECT_EQ(error, c.error);
  }
  DriverOptions o;
  std::string error;
  // The first case sets every option away from its default, so a value that was parsed but not
  // stored would show below.
  ASSERT_TRUE(parseOptions(cases[0].args, o, error));
  EXPECT_EQ(o.artPath, "a.json");
  EXPECT_FALSE(o.networkOn);
  EXPECT_EQ(o.ads, "sim-fail");
  EXPECT_EQ(o.storeDir, "/tmp/s");
  EXPECT_EQ(o.scriptPath, "run.drive");
  DriverOptions defaults;
  EXPECT_TRUE(defaults.networkOn);
  EXPECT_EQ(defaults.ads, "sim");
}

TEST(DriverProgram, WithoutArtOrGameThereIsNothingToDrive) {
  std::istringstream in("get .\n");
  std::ostringstream out, err;
  // Hooks left empty offer no default art, and no --art is given, so there is nothing to build a
  // stage from. That counts as wrong usage, not as a failed script.
  EXPECT_EQ(driveMain({}, in, out, err, GameHooks{}), kExitUsage);
  EXPECT_EQ(err.str(), "morvane-drive: no game yet: use --art FILE\n");
  EXPECT_EQ(out.str(), "");
  std::ostringstream out2, err2;
  EXPECT_EQ(driveMain({"--bogus"}, in, out2, err2, GameHooks{}), kExitUsage);
  EXPECT_NE(err2.str().find("unknown option '--bogus'"), std::string::npos);
}

TEST(DriverProgram, AFolderIsNoScript) {
  const std::string folder = ::testing::TempDir();
  GameHooks hooks;
  // The two literals are joined by the compiler, so MORVANE_TEST_DATA must be a string literal.
  // With art supplied, the folder given as the script is the one thing left to fail.
  hooks.defaultArt = MORVANE_TEST_DATA "/art/good.json";
  std::istringstream in;
  std::ostringstream out, err;
  EXPECT_EQ(driveMain({folder}, in, out, err, hooks), kExitFailed);
  EXPECT_EQ(err.str(), "morvane-drive: " + folder + " is a folder, not a script\n");
}

TEST_F(DriverTest, AnHourOfGameTimeALineIsAllowed) {
  // Both lines sit exactly on their limit, and 108000 steps at 30 a second are another 3600000 ms,
  // so the clock ends at 7200000. The limit holds for each line, not for the whole script.
  const RunResult r = drive("wait 3600000\nframes 108000\napp\n");
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(r.answers.back()["time"], 7'200'000);
}

TEST(DriverProgram, NetworkOptionSetsTheStartingState) {
  DriverOptions offline;
  offline.networkOn = false;
  // The option has to take effect as the driver is built: no script runs here, so no network
  // command could set it.
  Driver off{offline, library()};
  EXPECT_FALSE(off.context().network.connected());
  Driver on{DriverOptions{}, library()};
  EXPECT_TRUE(on.context().network.connected());
}

}  // namespace
}  // namespace morvane::drive
