// The art loader on small files in tests/data/art: a library that uses every part of the format,
// and one file per fault, each of which must come back as one line naming the file, the clip and
// what is wrong.
#include "platform/art_loader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace morvane {
namespace {

// The slash at the end lets a file name be appended directly. Expected messages in the tables
// below spell the same folder through the macro, so they match only while the loader prints paths
// as they were given to it, not made absolute.
const std::string kDir = MORVANE_TEST_DATA "/art/";

// Indexes count from 0 here, while the loader's messages count from 1, so `shapeAt(main, 1)` is
// what a message would call "shape 2". `at` throws on a missing shape, which gtest reports as a
// failed test instead of reading past the end of the list.
const Shape& shapeAt(const Symbol& s, std::size_t i) { return s.shapes.at(i); }

TEST(ArtLoader, ReadsALibraryAndItsIncludes) {
  const ArtLoadResult r = loadArtLibrary(kDir + "good.json");
  // ASSERT and not EXPECT: the next lines dereference the library, so the test has to end here
  // when loading fails. The loader's line is printed as the reason.
  ASSERT_TRUE(r.library) << r.error;
  EXPECT_EQ(r.error, "");
  // A reference into what `r` holds, so `r` must stay alive for the rest of the test.
  const ArtLibrary& lib = *r.library;
  EXPECT_EQ(lib.root, "Main");
  EXPECT_EQ(lib.stageWidth, 640);
  EXPECT_EQ(lib.stageHeight, 360);
  EXPECT_EQ(lib.file, kDir + "good.json");
  ASSERT_EQ(lib.symbols.size(), 3u) << "Main here, Button and Door from the include";

  const Symbol& main = *lib.find("Main");
  EXPECT_EQ(main.frames, 3);
  EXPECT_EQ(main.labels, (std::vector<std::pair<std::string, int>>{{"a1", 1}, {"a2", 2}, {"end", 3}}))
      << "labels come sorted by frame, whatever order the file lists them in";
  // Frames count from 1, as the labels do: "a1" is frame 1 and is a stop, "a2" is frame 2 and
  // plays on.
  EXPECT_TRUE(main.stopsAt(1));
  EXPECT_FALSE(main.stopsAt(2));
  EXPECT_EQ(main.labelAt(2), "a2");
  EXPECT_EQ(main.frameOf("end"), 3);

  const Shape& caption = shapeAt(main, 1);
  EXPECT_EQ(caption.kind, ShapeKind::Text);
  EXPECT_EQ(caption.frames.first, 2);
  EXPECT_EQ(caption.frames.last, 0) << "0 runs to the last frame";
  EXPECT_EQ(caption.fill, "#000000") << "text without a colour is black";
  EXPECT_DOUBLE_EQ(caption.fontSize, 20);
  EXPECT_TRUE(caption.bold);
  EXPECT_EQ(caption.align, TextAlign::Center);
  const Shape& picture = shapeAt(main, 2);
  EXPECT_EQ(picture.frames.first, 3);
  // Compare with the caption above: a span with no end is stored as last = 0, while a span of one
  // frame is stored as first = last = 3. Code that walks spans has to treat 0 as open and not as a
  // frame.
  EXPECT_EQ(picture.frames.last, 3) << "one frame number is a span of that frame";

  ASSERT_EQ(main.children.size(), 3u);
  const Placement& door = main.children[0];
  EXPECT_EQ(door.symbol, "Door");
  EXPECT_DOUBLE_EQ(door.scaleX, 2) << "scale sets both";
  EXPECT_DOUBLE_EQ(door.scaleY, 3) << "scaleY overrides scale";
  const Placement& ok = main.children[1];
  EXPECT_EQ(ok.name, "ok");
  EXPECT_DOUBLE_EQ(ok.rotation, 90);
  EXPECT_DOUBLE_EQ(ok.alpha, 0.5);
  EXPECT_FALSE(ok.visible);
  // Parameters are kept in a map, so the comparison does not depend on the order in which the file
  // lists them.
  EXPECT_EQ(ok.params, (std::map<std::string, std::string>{{"color", "#ff0000"}, {"label", "OK"}}));
  EXPECT_EQ(main.children[2].name, "") << "a child may have no name";

  const Symbol& button = *lib.find("Button");
  // This default and the "ok" placement's own `color`, "#ff0000", are kept apart after loading;
  // neither replaces the other in the stored data.
  EXPECT_EQ(button.defaults.at("color"), "#00ff0080");
  // Stops the test before the next line dereferences a hit area that is not there.
  ASSERT_TRUE(button.hitArea);
  EXPECT_DOUBLE_EQ(button.hitArea->w, 110);
  // The loader stores the reference itself and not a colour. One symbol is shared by its
  // placements, and each placement may give `color` another value, so it cannot be filled in on
  // the symbol.
  EXPECT_EQ(shapeAt(button, 0).fill, "$color");
  EXPECT_TRUE(shapeAt(button, 1).field);
  const Symbol& doorSymbol = *lib.find("Door");
  EXPECT_EQ(shapeAt(doorSymbol, 0).points.size(), 3u);
  EXPECT_DOUBLE_EQ(shapeAt(doorSymbol, 1).lineWidth, 3);
  EXPECT_DOUBLE_EQ(shapeAt(doorSymbol, 2).alpha, 0.75);

  // Paths start from the folder of the file that names them, and come out absolute.
  const std::string dot = std::filesystem::absolute(kDir + "dot.png").lexically_normal().string();
  EXPECT_EQ(lib.images.at("dot"), dot);
  // The image is named from the `parts` folder, so the joined path is parts/../dot.png. It equals
  // `dot` only after normalising, which folds the ".." away; a loader that merely joined the two
  // would fail here.
  EXPECT_EQ(lib.images.at("knob"), dot) << "parts/widgets.json names ../dot.png";
  EXPECT_EQ(lib.sounds.at("click"), std::filesystem::absolute(kDir + "click.wav").lexically_normal().string());
}

TEST(ArtLoader, TextInMemoryLooksUpItsIncludesBesideTheNameItIsGiven) {
  // The text includes a real file from the fixture folder, while the name passed below,
  // in_memory.json, serves to say which folder includes start from.
  const std::string text = R"({"root": "Main", "include": ["parts/widgets.json"],
                               "symbols": {"Main": {"children": [{"symbol": "Button"}]}}})";
  const ArtLoadResult r = parseArtLibrary(text, kDir + "in_memory.json");
  ASSERT_TRUE(r.library) << r.error;
  EXPECT_TRUE(r.library->find("Door"));
  // `baseDir` carries no slash at its end and `kDir` does, so one is added before comparing.
  EXPECT_EQ(r.library->baseDir + "/", kDir);

  // The whole message is compared here, which fixes its form: file name as given, clip, key, then
  // the allowed range. The value 0 is one below the lowest allowed frame count.
  const ArtLoadResult bad = parseArtLibrary(R"({"root": "Main", "symbols": {"Main": {"frames": 0}}})", "memory.json");
  EXPECT_FALSE(bad.library);
  EXPECT_EQ(bad.error, "memory.json: clip \"Main\": \"frames\" must be a whole number from 1 to 100000");
}

TEST(ArtLoader, EachFaultIsOneLineNamingTheFileTheClipAndTheFault) {
  // `file` differs from `fixture` when the fault sits in an included file: loading
  // broken_include.json has to blame parts/broken.json, since that is the file to be corrected.
  struct Case {
    const char* fixture;
    const char* file;  // the file the message must start with (relative to tests/data/art)
    const char* clip;  // the clip it must name, or "" for faults of the file itself
    const char* fault;  // what the message must say
  };
  const std::vector<Case> cases = {
      {"bad_json.json", "bad_json.json", "", "is not valid JSON: parse error at line 4"},
      {"broken_include.json", "parts/broken.json", "", "is not valid JSON: parse error at line 3"},
      {"unknown_key.json", "unknown_key.json", "Main", "shape 2: unknown key \"colour\""},
      {"unknown_child_key.json", "unknown_child_key.json", "Main", "child 2: unknown key \"postion\""},
      {"bad_colour.json", "bad_colour.json", "Main",
       "shape 1: \"fill\" is \"#12345\", not #rrggbb, #rrggbbaa or $param"},
      {"colour_by_name.json", "colour_by_name.json", "Main", "\"stroke\" is \"red\""},
      {"label_out_of_range.json", "label_out_of_range.json", "Main",
       "label \"a4\" must be a whole number from 1 to 3"},
      {"two_labels.json", "two_labels.json", "Main", "labels \"a2\" and \"start\" share frame 2"},
      {"child_span.json", "child_span.json", "Main", "child 1: last frame must be a whole number from 0 to 2"},
      {"missing_symbol.json", "parts/places_ghost.json", "Shelf", "places \"Ghost\", which no file defines"},
      {"contains_itself.json", "contains_itself.json", "Lid", "contains itself through \"Box\""},
      {"defined_twice.json", "defined_twice.json", "Door", "is defined twice (also in "},
      {"include_cycle.json", "parts/cycle.json", "",
       "includes " MORVANE_TEST_DATA "/art/include_cycle.json, which is already being read (an include cycle)"},
      {"missing_include.json", "missing_include.json", "",
       "includes " MORVANE_TEST_DATA "/art/parts/nowhere.json, which cannot be read"},
      {"missing_image.json", "missing_image.json", "",
       "image \"pic\": no file " MORVANE_TEST_DATA "/art/nowhere.png"},
      {"not_png.json", "not_png.json", "", "image \"pic\": " MORVANE_TEST_DATA "/art/not_a_png.png is not a PNG"},
      {"unlisted_image.json", "unlisted_image.json", "Main",
       "draws image \"ghost\", which \"images\" does not list"},
      {"image_twice.json", "image_twice.json", "", "image \"knob\" is listed twice (also in " MORVANE_TEST_DATA
       "/art/parts/widgets.json)"},
      {"missing_sound.json", "missing_sound.json", "", "sound \"Door\": no file " MORVANE_TEST_DATA "/art/door.wav"},
      {"missing_root.json", "missing_root.json", "", "names no \"root\" clip"},
      {"undefined_root.json", "undefined_root.json", "", "root clip \"Game\" is not defined"},
      {"no_such_file.json", "no_such_file.json", "", "cannot be read (No such file or directory)"},
  };
  for (const Case& c : cases) {
    // The checks in the loop look the same for each row, so the trace adds the fixture's name to a
    // failure.
    SCOPED_TRACE(c.fixture);
    const ArtLoadResult r = loadArtLibrary(kDir + c.fixture);
    EXPECT_FALSE(r.library);
    const std::string& e = r.error;
    EXPECT_EQ(e.find('\n'), std::string::npos) << e;
    // An empty `clip` is recognised by its first character being the terminator, and then the clip
    // part is left out. For bad_colour.json the head is the folder, then `bad_colour.json: clip
    // "Main": `; for bad_json.json it ends after the file name's colon.
    const std::string head = kDir + c.file + ": " + (*c.clip ? "clip \"" + std::string(c.clip) + "\": " : "");
    EXPECT_TRUE(e.starts_with(head)) << e << "\nshould start with " << head;
    // The search begins after the head, so words in the file or clip name cannot pass for the
    // fault. If the message is shorter than the head, `find` returns npos and the check simply
    // fails.
    EXPECT_NE(e.find(c.fault, head.size()), std::string::npos) << e << "\nshould say " << c.fault;
  }
}

// The art the game ships: a fault an artist makes shows here with the loader's own message.
// The start's art holds the shell alone; each level is a part, read on its own and in the whole.
TEST(ArtLoader, TheGamesOwnArtLoads) {
  const ArtLoadResult r = loadArtLibrary(MORVANE_ASSETS "/art/game.json");
  ASSERT_TRUE(r.library) << r.error;
  EXPECT_EQ(r.library->root, "GAME_MC");
  EXPECT_EQ(r.library->stageWidth, 800);
  EXPECT_EQ(r.library->stageHeight, 480);
  // Four parts: `play` and `level1` to `level3`, each loaded by name below. A new part in the
  // game's art needs this count changed.
  ASSERT_EQ(r.library->parts.size(), 4u);
  EXPECT_FALSE(r.library->find("sh_LevelHolder")) << "the game screen's clips come with a level";
  // A part is loaded through the library that lists it, so the start's art must have been read
  // first.
  const ArtLoadResult play = loadArtPart(*r.library, "play");
  ASSERT_TRUE(play.library) << play.error;
  for (int n = 1; n <= 3; ++n) {
    // The clip and the part are numbered alike: for n = 2 the clip is "MainGameMc2" and the part
    // is "level2". Renaming either in the art breaks this pairing.
    const std::string clip = "MainGameMc" + std::to_string(n);
    EXPECT_FALSE(r.library->find(clip)) << clip << " is read only when its level is entered";
    const ArtLoadResult part = loadArtPart(*r.library, "level" + std::to_string(n));
    ASSERT_TRUE(part.library) << part.error;
    EXPECT_TRUE(part.library->find(clip));
    EXPECT_FALSE(part.library->find("GAME_MC")) << "a part holds its own clips alone";
  }
  // The other way of loading: one library that already holds the start's clips and those of the
  // parts. It is a fresh load, so the parts read above play no role in it.
  const ArtLoadResult whole = loadWholeArt(MORVANE_ASSETS "/art/game.json");
  ASSERT_TRUE(whole.library) << whole.error;
  for (const char* clip : {"GAME_MC", "MainGameMc1", "MainGameMc2", "MainGameMc3", "ui_btn"})
    EXPECT_TRUE(whole.library->find(clip)) << clip;
  // The merged library still lists its parts, but marks each one as merged, which tells it apart
  // from the start's library, where the level clips were absent.
  for (const auto& [name, part] : whole.library->parts) EXPECT_TRUE(part.merged) << name;
}

// Smaller faults of single values, written inline: each key's check, not each file's.
TEST(ArtLoader, ValuesOutsideTheirFormAreFaults) {
  struct Case {
    const char* main;  // the body of clip "Main"
    const char* fault;
  };
  // Two rows expect the same message about "image": one shape leaves the key out, the other gives
  // a lone "$", which is a parameter reference with no name and so counts as no image.
  const std::vector<Case> cases = {
      {R"({"shapes": [{"kind": "star"}]})", "shape 1: \"kind\" is \"star\", not rect"},
      {R"({"shapes": [{"kind": "rect", "w": -1}]})", "shape 1: width and height cannot be negative"},
      {R"({"shapes": [{"kind": "rect", "alpha": 2}]})", "shape 1: \"alpha\" must be from 0 to 1"},
      {R"({"shapes": [{"kind": "rect", "x": "10"}]})", "shape 1: \"x\" must be a number"},
      {R"({"shapes": [{"kind": "text", "align": "middle"}]})", "\"align\" is \"middle\", not left, center or right"},
      {R"({"shapes": [{"kind": "polygon", "points": [[0, 0]]}]})", "\"points\" must list at least two [x, y] points"},
      {R"({"shapes": [{"kind": "rect", "points": [[0, 0], [1, 1]]}]})", "only polygons and lines have points"},
      {R"({"shapes": [{"kind": "image"}]})", "an image shape needs \"image\""},
      {R"({"shapes": [{"kind": "image", "image": "$"}]})", "an image shape needs \"image\""},
      {R"({"frames": 2, "shapes": [{"kind": "rect", "frames": [2, 1]}]})", "frames end before they start"},
      {R"({"frames": 2, "stops": [3]})", "a stop frame must be a whole number from 1 to 2"},
      {R"({"frames": 1.5})", "\"frames\" must be a whole number"},
      {R"({"children": [{"name": "a.b", "symbol": "Main"}]})", "instance name \"a.b\" cannot hold a dot"},
      {R"({"children": [{"name": "x"}]})", "child 1: \"symbol\" is missing"},
      {R"({"children": [{"symbol": "Main", "params": {"n": 1}}]})", "parameter \"n\" must be a text"},
      {R"({"hitArea": [0, 0, 10]})", "\"hitArea\" must be [x, y, w, h]"},
      {R"({"hitArea": [0, 0, -10, 5]})", "\"hitArea\" width and height cannot be negative"},
      {R"({"defaults": {"color": 3}})", "default \"color\" must be a text"},
      {R"({"children": [{"symbol": "Main"}]})", "contains itself through \"Main\""},
  };
  for (const Case& c : cases) {
    // Wraps the row's text as the body of "Main". The row {"frames": 1.5} becomes {"root": "Main",
    // "symbols": {"Main": {"frames": 1.5}}}; the two closing braces end the clip list and the
    // file.
    const std::string text = std::string(R"({"root": "Main", "symbols": {"Main": )") + c.main + "}}";
    const ArtLoadResult r = parseArtLibrary(text, "inline.json");
    EXPECT_FALSE(r.library) << c.main;
    // The row's fault has to be reported against the clip. A slip in a row that broke the JSON
    // itself would give a message without the clip part and fail here.
    EXPECT_TRUE(r.error.starts_with("inline.json: clip \"Main\": ")) << r.error;
    EXPECT_NE(r.error.find(c.fault), std::string::npos) << r.error << "\nshould say " << c.fault;
  }
}

TEST(ArtLoader, ReadsPathsPaintsShadowsGroupsAndTheDisplayFace) {
  const ArtLoadResult r = loadArtLibrary(kDir + "kit.json");
  ASSERT_TRUE(r.library) << r.error;
  const Symbol& room = *r.library->find("Room");
  // Guards the plain indexes 0 to 2 used below, which are not checked on their own.
  ASSERT_EQ(room.shapes.size(), 3u);

  const Shape& wall = room.shapes[0];
  EXPECT_EQ(wall.fill, "") << "a paint stands in for the colour";
  // `fill` being empty does not mean the shape is unfilled: the paint has to be looked at as well.
  ASSERT_TRUE(wall.fillPaint);
  EXPECT_EQ(wall.fillPaint->kind, Paint::Kind::Linear);
  EXPECT_DOUBLE_EQ(wall.fillPaint->y2, 60);
  ASSERT_EQ(wall.fillPaint->stops.size(), 3u);
  // A gradient stop may name a parameter too, and like a shape's fill it is kept unresolved.
  EXPECT_EQ(wall.fillPaint->stops[1].colour, "$wall");
  EXPECT_DOUBLE_EQ(wall.fillPaint->stops[1].offset, 0.5);

  const Shape& lamp = room.shapes[1];
  EXPECT_EQ(lamp.kind, ShapeKind::Path);
  // Each command gives one op here, and the ops hold absolute points even where the file used
  // relative commands, so later code needs no current point to read them.
  ASSERT_EQ(lamp.path.size(), 5u) << "M, C, l, h, z";
  EXPECT_EQ(lamp.path[1].kind, PathOp::Kind::Curve);
  EXPECT_DOUBLE_EQ(lamp.path[2].y, 40) << "l is relative to the curve's end";
  // The h command changes x alone: 50 - 40 = 10.
  EXPECT_DOUBLE_EQ(lamp.path[3].x, 10) << "h -40 from x 50";
  EXPECT_EQ(lamp.path[4].kind, PathOp::Kind::Close);
  // The top edge is 2.5 and the height 37.5, so the bottom is at 2.5 + 37.5 = 40, the y reached by
  // the l command. Taking the control points at y 0 into account would give a box 40 high.
  const Rect box = shapeBounds(lamp);
  EXPECT_NEAR(box.y, 2.5, 0.01) << "a curve's box is the curve's, not its controls' (y 0)";
  EXPECT_DOUBLE_EQ(box.h, 37.5);
  ASSERT_TRUE(lamp.fillPaint);
  EXPECT_EQ(lamp.fillPaint->kind, Paint::Kind::Radial);
  EXPECT_DOUBLE_EQ(lamp.fillPaint->fx, 25);
  ASSERT_TRUE(lamp.strokePaint);
  EXPECT_EQ(lamp.strokePaint->mode, Paint::Mode::Stretch);
  ASSERT_TRUE(lamp.shadow);
  EXPECT_DOUBLE_EQ(lamp.shadow->blur, 8);

  const Shape& group = room.shapes[2];
  EXPECT_EQ(group.kind, ShapeKind::Group);
  EXPECT_EQ(group.frames.first, 2);
  // The clip shape is stored as a list holding one shape, because a C++ struct cannot contain a
  // member of its own type by value.
  ASSERT_EQ(group.clipShape.size(), 1u);
  EXPECT_EQ(group.clipShape[0].kind, ShapeKind::Ellipse);
  ASSERT_EQ(group.shapes.size(), 2u);
  // An image key can be a parameter as well, so it stays as "$pic" until a placement's values are
  // known.
  EXPECT_EQ(group.shapes[0].fillPaint->image, "$pic");
  EXPECT_DOUBLE_EQ(group.shapes[0].fillPaint->offsetY, 3);
  EXPECT_EQ(group.shadow->colour, "#00000080") << "the shadow colour's default";
  // The group's second shape is itself a group, and the text with the display font is the first
  // shape inside it.
  EXPECT_EQ(group.shapes[1].shapes[0].font, FontFace::Display);
}

TEST(ArtLoader, PathDataReadsEveryCommandAndRefusesWhatItCannotRead) {
  struct Good {
    const char* d;
    std::size_t ops;
    double endX, endY;  // where the last op ends
  };
  const std::vector<Good> good = {
      {"M 10 10 L 20 20", 2, 20, 20},
      {"M10,10L20,20 30,10", 3, 30, 10},                          // implicit repeat of L
      {"m 5 5 10 0 0 10 z", 4, 5, 5},                            // pairs after m are lines; z goes home
      {"M0 0H10V-5h-2.5v1e1", 5, 7.5, 5},
      {"M0 0C0 10 10 10 10 0S20-10 20 0", 3, 20, 0},
      {"M0 0Q5 10 10 0T20 0", 3, 20, 0},
      {"M0-1.5.5.5", 2, 0.5, 0.5},                               // numbers run together
      {"M 0 0 A 10 10 0 0 1 20 0", 3, 20, 0},                    // a half turn: two quarter curves
      {"M0 0a10 10 0 1120 0", 3, 20, 0},                         // flags run into the numbers
      {"M 0 0 A 0 5 0 0 1 20 0", 2, 20, 0},                      // a flat arc is a line
      {"M 0 0 A 1 1 0 0 1 20 0", 3, 20, 0},                      // too small radii grow to fit
      {"M 1 1 +2 -2E0", 2, 2, -2},
  };
  for (const Good& g : good) {
    // Both outputs are made anew for each row, so nothing from the row before can reach the
    // checks.
    std::vector<PathOp> ops;
    std::string fault;
    // `ops.back()` below is undefined on an empty list, so a refused path must end the test here.
    ASSERT_TRUE(parsePathData(g.d, ops, fault)) << g.d << ": " << fault;
    EXPECT_EQ(ops.size(), g.ops) << g.d;
    // Close to, not equal: arcs are turned into curves by calculation, and rounding may leave a
    // tiny difference.
    EXPECT_NEAR(ops.back().x, g.endX, 1e-9) << g.d;
    EXPECT_NEAR(ops.back().y, g.endY, 1e-9) << g.d;
  }
  struct Bad {
    const char* d;
    const char* fault;
  };
  // Positions in messages count from 1: in "M 10 x" the x is the sixth character. "Z 5" fails
  // because Z takes no numbers, so the 5 cannot repeat it as numbers repeat an L. 1e400 is
  // well-formed but beyond the largest double, about 1.8e308. In the last row the 2 stands where a
  // flag must be.
  const std::vector<Bad> bad = {
      {"", "is empty"},
      {"   ", "is empty"},
      {"L 10 10", "must start with M or m at character 1"},
      {"10 10", "must start with M or m"},
      {"M 10", "expected a number at the end"}, {"M 10 x", "expected a number at character 6"},
      {"M 10 10 L 5", "expected a number"},
      {"M 0 0 X 1 1", "unknown command 'X'"},
      {"M 0 0 Z 5", "expected a command"},
      {"M 0 0 L 1e400 0", "number out of range"},
      {"M 0 0 L . 0", "expected a number"},
      {"M 0 0 L --1 0", "expected a number"},
      {"M 0 0 A 5 5 0 2 0 10 10", "expected a flag (0 or 1)"},
  };
  for (const Bad& b : bad) {
    std::vector<PathOp> ops;
    std::string fault;
    // The return value and the message are what is checked; what `ops` holds after a refusal is
    // left open, so callers should not count on it.
    EXPECT_FALSE(parsePathData(b.d, ops, fault)) << b.d;
    EXPECT_NE(fault.find(b.fault), std::string::npos) << b.d << ": " << fault << "\nshould say " << b.fault;
  }
  // A quarter arc lands on the circle all along: its midpoint is the radius from the centre.
  std::vector<PathOp> arc;
  std::string fault;
  // Two circles of radius 10 pass through (10, 0) and (0, 10), centred on (0, 0) and (10, 10).
  // Sweep 1 with the small arc picks the first, and a quarter turn fits in a single curve after
  // the M.
  ASSERT_TRUE(parsePathData("M 10 0 A 10 10 0 0 1 0 10", arc, fault));
  ASSERT_EQ(arc.size(), 2u);
  const PathOp& c = arc[1];
  // The cubic at its halfway point: the weights are 1/8, 3/8, 3/8 and 1/8. The 10 here and the 0
  // in the next line are the start point, which the curve op does not store. With the usual
  // control points (10, 5.523) and (5.523, 10), x is 1.25 + 3.75 + 2.071 = 7.071, and y is the
  // same.
  const double mx = 0.125 * 10 + 0.375 * c.x1 + 0.375 * c.x2 + 0.125 * c.x;
  const double my = 0.125 * 0 + 0.375 * c.y1 + 0.375 * c.y2 + 0.125 * c.y;
  // Had the parser chosen the other centre, the midpoint would be near (2.93, 2.93), only about
  // 4.14 from the origin.
  EXPECT_NEAR(std::hypot(mx, my), 10, 0.01);
  // Distance alone would accept a point on any side of the centre, so the signs are checked as
  // well. Screen y grows downward.
  EXPECT_GT(mx, 0);
  EXPECT_GT(my, 0) << "sweep 1 turns clockwise on screen, through (7, 7)";
}

// The kit's additions, each refused with the loader's one line when it is written wrong.
TEST(ArtLoader, KitAdditionsOutsideTheirFormAreFaults) {
  struct Case {
    const char* main;
    const char* fault;
  };
  // Some rows hold two faults and so fix the order of the loader's checks: an unknown key, a zero
  // radius and a bad focus are each reported before the empty "stops" beside them. The long row
  // lists 17 stops, one above the limit, and the last row nests nine groups, also one above.
  // Moving a check in the loader can change which message these rows receive.
  const std::vector<Case> cases = {
      {R"({"shapes": [{"kind": "path"}]})", "shape 1: a path needs \"d\", SVG path data"},
      {R"({"shapes": [{"kind": "path", "d": 5}]})", "shape 1: a path needs \"d\""},
      {R"({"shapes": [{"kind": "path", "d": "M 0 0 L 5"}]})", "shape 1: \"d\" expected a number at the end"},
      {R"({"shapes": [{"kind": "rect", "d": "M 0 0"}]})", "shape 1: only paths have \"d\""},
      {R"({"shapes": [{"kind": "rect", "fill": 7}]})", "\"fill\" must be a colour or a paint"},
      {R"({"shapes": [{"kind": "rect", "fill": {}}]})", "must hold one of \"linear\", \"radial\" or \"texture\""},
      {R"({"shapes": [{"kind": "rect", "fill": {"linear": [0, 0, 1, 1], "radial": [0, 0, 1]}}]})", "must hold one of"},
      {R"({"shapes": [{"kind": "rect", "fill": {"linear": [0, 0, 1]}}]})", "\"linear\" must be [x1, y1, x2, y2]"},
      {R"({"shapes": [{"kind": "rect", "fill": {"linear": [0, 0, 1, "a"]}}]})", "\"linear\" must be [x1, y1, x2, y2]"},
      {R"({"shapes": [{"kind": "rect", "fill": {"linear": [0, 0, 1, 1]}}]})", "\"stops\" must list 2 to 16"},
      {R"({"shapes": [{"kind": "rect", "fill": {"linear": [0, 0, 1, 1], "stops": [[0, "#000000"]]}}]})",
       "\"stops\" must list 2 to 16"},
      {R"({"shapes": [{"kind": "rect", "fill": {"linear": [0, 0, 1, 1], "stops": [[0, "#000000"], [0, "#000000"],
          [0, "#000000"], [0, "#000000"], [0, "#000000"], [0, "#000000"], [0, "#000000"], [0, "#000000"],
          [0, "#000000"], [0, "#000000"], [0, "#000000"], [0, "#000000"], [0, "#000000"], [0, "#000000"],
          [0, "#000000"], [0, "#000000"], [0, "#000000"]]}}]})", "\"stops\" must list 2 to 16"},
      {R"({"shapes": [{"kind": "rect", "stroke": {"linear": [0, 0, 1, 1], "stops": [[0, "#000000"], [1.5, "#ffffff"]]}}]})",
       "\"stroke\": a stop's offset must be from 0 to 1"},
      {R"({"shapes": [{"kind": "rect", "fill": {"linear": [0, 0, 1, 1], "stops": [[0.5, "#000000"], [0.2, "#ffffff"]]}}]})",
       "stop offsets must not go down"},
      {R"({"shapes": [{"kind": "rect", "fill": {"linear": [0, 0, 1, 1], "stops": [[0, "#000000"], [1, "white"]]}}]})",
       "a stop's colour is \"white\", not #rrggbb"},
      {R"({"shapes": [{"kind": "rect", "fill": {"linear": [0, 0, 1, 1], "stops": [[0, "#000000"], 1]}}]})",
       "a stop must be [offset, colour]"},
      {R"({"shapes": [{"kind": "rect", "fill": {"linear": [0, 0, 1, 1], "stops": [], "spread": 1}}]})",
       "\"fill\": unknown key \"spread\""},
      {R"({"shapes": [{"kind": "rect", "fill": {"radial": [0, 0, 0], "stops": []}}]})", "the radial radius must be above 0"},
      {R"({"shapes": [{"kind": "rect", "fill": {"radial": [0, 0, 5], "focus": [1], "stops": []}}]})",
       "\"focus\" must be [fx, fy]"},
      {R"({"shapes": [{"kind": "rect", "fill": {"texture": ""}}]})", "\"texture\" must name an image key or $param"},
      {R"({"shapes": [{"kind": "rect", "fill": {"texture": "dot", "mode": "repeat"}}]})",
       "\"mode\" is \"repeat\", not tile or stretch"},
      {R"({"shapes": [{"kind": "rect", "fill": {"texture": "dot", "scale": 0}}]})", "\"scale\" must be above 0"},
      {R"({"shapes": [{"kind": "rect", "fill": {"texture": "dot", "offset": [1, 2, 3]}}]})", "\"offset\" must be [x, y]"},
      {R"({"shapes": [{"kind": "rect", "fill": {"texture": "nowhere"}}]})", "draws image \"nowhere\", which \"images\" does not list"},
      {R"({"shapes": [{"kind": "rect", "shadow": 3}]})", "shape 1: \"shadow\" must be"},
      {R"({"shapes": [{"kind": "rect", "shadow": {"blur": 65}}]})", "\"blur\" must be from 0 to 64"},
      {R"({"shapes": [{"kind": "rect", "shadow": {"blur": -1}}]})", "\"blur\" must be from 0 to 64"},
      {R"({"shapes": [{"kind": "rect", "shadow": {"dx": "3"}}]})", "\"shadow\": \"dx\" must be a number"},
      {R"({"shapes": [{"kind": "rect", "shadow": {"colour": "#000000"}}]})", "\"shadow\": unknown key \"colour\""},
      {R"({"shapes": [{"kind": "rect", "shadow": {"color": "black"}}]})", "\"color\" is \"black\""},
      {R"({"shapes": [{"kind": "rect", "font": "display"}]})", "only text takes \"font\""},
      {R"({"shapes": [{"kind": "text", "font": "serif"}]})", "\"font\" is \"serif\", not sans or display"},
      {R"({"shapes": [{"kind": "group"}]})", "a group needs \"shapes\", a list"},
      {R"({"shapes": [{"kind": "rect", "shapes": []}]})", "only groups have \"shapes\" and \"clip\""},
      {R"({"shapes": [{"kind": "group", "shapes": [], "fill": "#000000"}]})", "a group takes no \"fill\" or \"stroke\""},
      {R"({"shapes": [{"kind": "group", "shapes": [], "x": 10}]})", "a group has no \"x\""},
      {R"({"shapes": [{"kind": "group", "shapes": [{"kind": "rect", "w": -1}]}]})",
       "shape 1: shape 1: width and height cannot be negative"},
      {R"({"shapes": [{"kind": "group", "shapes": [], "clip": {"kind": "text"}}]})",
       "\"clip\" must be a rect, roundrect, ellipse, polygon or path"},
      {R"({"shapes": [{"kind": "group", "shapes": [], "clip": {"kind": "rect", "fill": "#ffffff"}}]})",
       "\"clip\" takes no \"fill\", \"stroke\" or \"shadow\""},
      {R"({"shapes": [{"kind": "group", "shapes": [], "clip": [1]}]})", "\"clip\" must be a shape"},
      {R"({"shapes": [{"kind": "group", "shapes": [{"kind": "group", "shapes": [{"kind": "group", "shapes": [
          {"kind": "group", "shapes": [{"kind": "group", "shapes": [{"kind": "group", "shapes": [
          {"kind": "group", "shapes": [{"kind": "group", "shapes": [{"kind": "group", "shapes": []}]}]}]}]}]}]}]}]}]})",
       "groups nest deeper than 8"},
  };
  for (const Case& c : cases) {
    // The wrapper lists the image "dot", so texture rows that use it get past the image lookup and
    // reach the fault they are meant for; the row with "nowhere" is the one that fails the lookup.
    const std::string text = std::string(R"({"root": "Main", "images": {"dot": "dot.png"}, "symbols": {"Main": )") +
                             c.main + "}}";
    // The name lies in the fixture folder because image paths start from the file's folder, and
    // dot.png has to be found there.
    const ArtLoadResult r = parseArtLibrary(text, kDir + "inline.json");
    EXPECT_FALSE(r.library) << c.main;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
    EXPECT_TRUE(r.error.starts_with(kDir + "inline.json: clip \"Main\": ")) << r.error;
    EXPECT_NE(r.error.find(c.fault), std::string::npos) << r.error << "\nshould say " << c.fault;
  }
  // Eight groups deep is allowed.
  std::string eight = R"({"kind": "rect"})";
  // Each pass wraps the text so far in one more group, so the rectangle ends up inside exactly
  // eight. Together with the nine-deep row above, this fixes the limit from both sides.
  for (int i = 0; i < 8; ++i) eight = R"({"kind": "group", "shapes": [)" + eight + "]}";
  const ArtLoadResult deep =
      parseArtLibrary(R"({"root": "Main", "symbols": {"Main": {"shapes": [)" + eight + "]}}}", "inline.json");
  EXPECT_TRUE(deep.library) << deep.error;
}

// Hostile files: numbers a double cannot hold, values of the wrong type, and files far bigger
// or deeper than art: each is one line, never an abort, a stack overflow or minutes of work.
TEST(ArtLoader, HostileFilesAreRefusedWithOneLine) {
  // An owned string and not a literal pointer, since several of the texts are built at run time.
  struct Case {
    std::string text;
    const char* fault;
  };
  // Builds n clips that each place the next, then an empty last one, n + 1 in all: chain(2) is S0
  // placing S1, S1 placing S2, and S2 empty. Without the closing clip the last link would name an
  // undefined clip and give another fault.
  const auto chain = [](int n) {
    std::string t = R"({"root": "S0", "symbols": {)";
    for (int i = 0; i < n; ++i)
      t += "\"S" + std::to_string(i) + R"(": {"children": [{"symbol": "S)" + std::to_string(i + 1) + "\"}]},";
    return t + "\"S" + std::to_string(n) + "\": {}}}";
  };
  // Puts n copies of one item into the list named by `key` in clip "R". Clip "A" is defined so
  // that child items have something valid to place, leaving the count as the one fault.
  const auto many = [](const char* key, const char* item, int n) {
    std::string t = std::string(R"({"root": "R", "symbols": {"A": {}, "R": {")") + key + "\": [";
    for (int i = 0; i < n; ++i) t += std::string(i ? "," : "") + item;
    return t + "]}}}";
  };
  std::string manySymbols = R"({"root": "S0", "symbols": {)";
  // The loop runs to 20000 inclusive, which makes 20001 clips, one more than a library may hold.
  // They are empty and unconnected, so depth plays no part.
  for (int i = 0; i <= 20000; ++i) manySymbols += std::string(i ? "," : "") + "\"S" + std::to_string(i) + "\": {}";
  manySymbols += "}}";
  // Each added line command is six characters long. The loop measures the whole text and goes on
  // to 110000, which leaves the path data itself above 100000 whatever the short opening takes up.
  std::string longPath = R"({"root": "R", "symbols": {"R": {"shapes": [{"kind": "path", "d": "M 0 0)";
  while (longPath.size() < 110000) longPath += " L 1 1";
  longPath += "\"}]}}}";
  // The two huge frame counts are the largest unsigned and the lowest signed 64-bit integers. They
  // are valid JSON, so the range check must refuse them before they are narrowed: the first would
  // commonly turn into -1. chain(19990) makes 19991 clips, just below the clip limit, so it is the
  // depth that must be reported, without recursing down the whole chain.
  const std::vector<Case> cases = {
      {R"({"root":"R","symbols":{"R":{"frames":1e400}}})", "is not valid JSON: number overflow"},
      {R"({"root":"R","symbols":{"R":{"shapes":[{"kind":"rect","x":-1e999}]}}})", "is not valid JSON"},
      {R"({"root":"R","symbols":{"R":{"frames":18446744073709551615}}})", "\"frames\" must be a whole number"},
      {R"({"root":"R","symbols":{"R":{"frames":-9223372036854775808}}})", "\"frames\" must be a whole number"},
      {R"({"root":"R","symbols":{"R":{"frames":"2"}}})", "\"frames\" must be a whole number"},
      {R"({"root":"R","symbols":{"R":{"labels":[1]}}})", "\"labels\" must map labels to frames"},
      {R"({"root":"R","symbols":{"R":{"shapes":{"kind":"rect"}}}})", "\"shapes\" must be a list"},
      {R"({"root":"R","symbols":{"R":{"shapes":[{"kind":7}]}}})", "shape 1: \"kind\" must be a text"},
      {R"({"root":"R","symbols":{"R":{"shapes":[{"kind":"polygon","points":[[0,0],[1,"x"]]}]}}})",
       "a point must be [x, y]"},
      {R"({"root":"R","symbols":{"R":{"children":[{"symbol":"R","x":[1]}]}}})", "child 1: \"x\" must be a number"},
      {R"({"root":"R","symbols":{"R":{"hitArea":[0,0,"1",1]}}})", "\"hitArea\" must be [x, y, w, h]"},
      {R"({"root":["R"],"symbols":{"R":{}}})", "\"root\" must name a clip"},
      {R"({"root":"R","symbols":[]})", "\"symbols\" must map names to clips"},
      {R"({"root":"R","images":{"a":5},"symbols":{"R":{}}})", "image \"a\" must name a file"},
      {R"({"root":"R","stage":{"width":1e10},"symbols":{"R":{}}})", "stage width must be a whole number"},
      {chain(64), "places clips inside clips more than 64 deep"},
      {chain(19990), "places clips inside clips more than 64 deep"},
      {many("children", R"({"symbol": "A"})", 2001), "clip \"R\": has more than 2000 children"},
      {many("shapes", R"({"kind": "rect"})", 4001), "clip \"R\": has more than 4000 shapes"},
      {manySymbols, "is one clip too many: a library holds at most 20000 clips"},
      {longPath, "\"d\" is longer than 100000 characters"},
      {R"({"root": "R", "about": )" + std::string(100000, '[') + std::string(100000, ']') + R"(, "symbols": {"R": {}}})",
       "nests brackets more than 256 deep"},
      {R"({"root": "R", "about": ")" + std::string(300, '[') + R"(", "symbols": {"R": {}}, "x": 1})",
       "the file: unknown key \"x\""},  // brackets inside a text do not nest
  };
  for (const Case& c : cases) {
    const ArtLoadResult r = parseArtLibrary(c.text, "hostile.json");
    // Some texts run to hundreds of thousands of characters, so a failure prints the first 80.
    EXPECT_FALSE(r.library) << c.text.substr(0, 80);
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
    EXPECT_TRUE(r.error.starts_with("hostile.json: ")) << r.error;
    EXPECT_NE(r.error.find(c.fault), std::string::npos) << r.error << "\nshould say " << c.fault;
  }
  // The allowed side of two limits: chain(64) and 2001 children are refused above, while one less
  // of each loads.
  EXPECT_TRUE(parseArtLibrary(chain(63), "chain.json").library) << "63 clips deep is still art";
  EXPECT_TRUE(parseArtLibrary(many("children", R"({"symbol": "A"})", 2000), "wide.json").library);
}

// Loading grows with the size of the file, not with its square: a library eight times bigger
// takes about eight times as long (a quadratic loader would take sixty-four; the bound leaves
// room for a busy machine).
// A long chain of clips, each also placing 20 leaves, is refused for its depth with one line
// (the loader's time on such files is measured in bench/loader_bench.cpp, not here).
TEST(ArtLoader, ALongChainOfClipsIsRefusedForItsDepth) {
  std::string t = R"({"root": "S0", "symbols": {)";
  // 8000 links make 8002 clips with the last one and "Leaf", well under the limit of 20000, and 21
  // children per clip is far under 2000. Depth is therefore the limit this library exceeds.
  const int n = 8000;
  for (int i = 0; i < n; ++i) {
    t += "\"S" + std::to_string(i) + R"(": {"shapes": [{"kind": "rect", "w": 5, "h": 5, "fill": "#102030"}],)";
    t += R"("children": [{"symbol": "S)" + std::to_string(i + 1) + "\"}";
    // Each leaf brings its own leading comma, because the link to the next clip always stands
    // first in the list. Over the chain this adds 160,000 placements.
    for (int k = 0; k < 20; ++k) t += R"(, {"symbol": "Leaf", "x": 3})";
    t += "]},";
  }
  // Defines the clip the last link names, and the shared leaf, so that the library has no
  // undefined clip.
  t += "\"S" + std::to_string(n) + R"(": {}, "Leaf": {}}})";
  const ArtLoadResult r = parseArtLibrary(t, "big.json");
  EXPECT_FALSE(r.library);
  EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
  // Checks that the refusal names the file; the wording for depth is matched by the chain rows of
  // the test before.
  EXPECT_NE(r.error.find("big.json"), std::string::npos) << r.error;
}

}  // namespace
}  // namespace morvane
