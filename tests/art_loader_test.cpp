// The art loader on small files in tests/data/art: a library that uses every part of the format,
// and one file per fault, each of which must come back as one line naming the file, the clip and
// what is wrong.
#include "platform/art_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace morvane {
namespace {

// MORVANE_TEST_DATA is a string literal from the build, joined to "/art/" at compile time. The
// closing slash lets tests append a file name directly.
const std::string kDir = MORVANE_TEST_DATA "/art/";

// at() throws when the index is past the end, so a shape the loader dropped fails the test with an
// exception instead of reading outside the vector.
const Shape& shapeAt(const Symbol& s, std::size_t i) { return s.shapes.at(i); }

TEST(ArtLoader, ReadsALibraryAndItsIncludes) {
  const ArtLoadResult r = loadArtLibrary(kDir + "good.json");
  // An assertion, because the lines below dereference the library, which is empty after a fault.
  // `lib` refers into `r`, so `r` has to stay alive for the whole test.
  ASSERT_TRUE(r.library) << r.error;
  EXPECT_EQ(r.error, "");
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
  // Frames are numbered from 1, in stops as in labels.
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
  EXPECT_EQ(picture.frames.last, 3) << "one frame number is a span of that frame";

  ASSERT_EQ(main.children.size(), 3u);
  const Placement& door = main.children[0];
  EXPECT_EQ(door.symbol, "Door");
  EXPECT_DOUBLE_EQ(door.scaleX, 2) << "scale sets both";
  // The file gives one "scale" for both axes and a separate "scaleY"; the more specific key wins,
  // leaving 2 across and 3 down.
  EXPECT_DOUBLE_EQ(door.scaleY, 3) << "scaleY overrides scale";
  const Placement& ok = main.children[1];
  EXPECT_EQ(ok.name, "ok");
  EXPECT_DOUBLE_EQ(ok.rotation, 90);
  EXPECT_DOUBLE_EQ(ok.alpha, 0.5);
  EXPECT_FALSE(ok.visible);
  // Parameters are held in a map, so they compare in key order however the file lists them.
  EXPECT_EQ(ok.params, (std::map<std::string, std::string>{{"color", "#ff0000"}, {"label", "OK"}}));
  EXPECT_EQ(main.children[2].name, "") << "a child may have no name";

  const Symbol& button = *lib.find("Button");
  EXPECT_EQ(button.defaults.at("color"), "#00ff0080");
  ASSERT_TRUE(button.hitArea);
  EXPECT_DOUBLE_EQ(button.hitArea->w, 110);
  // The loader keeps "$color" as written and does not put the default "#00ff0080" in its place,
  // because each placement may supply its own value, as the child "ok" does.
  EXPECT_EQ(shapeAt(button, 0).fill, "$color");
  EXPECT_TRUE(shapeAt(button, 1).field);
  const Symbol& doorSymbol = *lib.find("Door");
  EXPECT_EQ(shapeAt(doorSymbol, 0).points.size(), 3u);
  EXPECT_DOUBLE_EQ(shapeAt(doorSymbol, 1).lineWidth, 3);
  EXPECT_DOUBLE_EQ(shapeAt(doorSymbol, 2).alpha, 0.75);

  // Paths start from the folder of the file that names them, and come out absolute.
  const std::string dot = std::filesystem::absolute(kDir + "dot.png").lexically_normal().string();
  EXPECT_EQ(lib.images.at("dot"), dot);
  // The include names its picture relative to parts/, giving parts/../dot.png. Normalising the
  // path folds that to the same text as "dot", so the two entries can be compared as strings.
  EXPECT_EQ(lib.images.at("knob"), dot) << "parts/widgets.json names ../dot.png";
  EXPECT_EQ(lib.sounds.at("click"), std::filesystem::absolute(kDir + "click.wav").lexically_normal().string());
}

TEST(ArtLoader, TextInMemoryLooksUpItsIncludesBesideTheNameItIsGiven) {
  const std::string text = R"({"root": "Main", "include": ["parts/widgets.json"],
                               "symbols": {"Main": {"children": [{"symbol": "Button"}]}}})";
  // The second argument is the name used for messages and for finding includes:
  // "parts/widgets.json" is looked up in the folder part of that name, kDir. The text itself comes
  // from the first argument.
  const ArtLoadResult r = parseArtLibrary(text, kDir + "in_memory.json");
  ASSERT_TRUE(r.library) << r.error;
  EXPECT_TRUE(r.library->find("Door"));
  // baseDir carries no closing slash while kDir does, so one is added for the comparison.
  EXPECT_EQ(r.library->baseDir + "/", kDir);

  // With nothing to include, a bare name is enough. It appears unchanged at the head of the
  // message, and the whole line is compared to fix the exact wording once.
  const ArtLoadResult bad = parseArtLibrary(R"({"root": "Main", "symbols": {"Main": {"frames": 0}}})", "memory.json");
  EXPECT_FALSE(bad.library);
  EXPECT_EQ(bad.error, "memory.json: clip \"Main\": \"frames\" must be a whole number from 1 to 100000");
}

TEST(ArtLoader, EachFaultIsOneLineNamingTheFileTheClipAndTheFault) {
  // `file` can differ from `fixture`: broken_include.json is the file loaded, but the message must
  // start with parts/broken.json, where the fault really is. An artist is thus sent to the right
  // file.
  struct Case {
    const char* fixture;
    const char* file;  // the file the message must start with (relative to tests/data/art)
    const char* clip;  // the clip it must name, or "" for faults of the file itself
    const char* fault;  // what the message must say
  };
  // `fault` may be a fragment. "is defined twice (also in " stops before the path, and "\"stroke\"
  // is \"red\"" leaves out the list of allowed forms, so the wording around it can change without
  // breaking the case.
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
    // Adds the fixture's name to any failure in this pass. The checks in the loop are EXPECTs, so
    // one bad case does not hide those after it.
    SCOPED_TRACE(c.fixture);
    const ArtLoadResult r = loadArtLibrary(kDir + c.fixture);
    EXPECT_FALSE(r.library);
    const std::string& e = r.error;
    EXPECT_EQ(e.find('\n'), std::string::npos) << e;
    // *c.clip is the first character, which is zero for "", so file faults get no clip part. For
    // two_labels.json the head is the path, then ": clip \"Main\": "; for bad_json.json it is the
    // path and ": " alone.
    const std::string head = kDir + c.file + ": " + (*c.clip ? "clip \"" + std::string(c.clip) + "\": " : "");
    EXPECT_TRUE(e.starts_with(head)) << e << "\nshould start with " << head;
    // The search begins after the head, so words in the path or the clip's name cannot pass for
    // the fault. A message shorter than the head gives npos and fails too.
    EXPECT_NE(e.find(c.fault, head.size()), std::string::npos) << e << "\nshould say " << c.fault;
  }
}

// The art the game ships: a fault an artist makes shows here with the loader's own message.
TEST(ArtLoader, TheGamesOwnArtLoads) {
  // The loader's error is printed if this fails, so the message names the file and the clip to
  // mend. The size checked below is the 800x480 stage that the layout of the game relies on.
  const ArtLoadResult r = loadArtLibrary(MORVANE_ASSETS "/art/game.json");
  ASSERT_TRUE(r.library) << r.error;
  EXPECT_EQ(r.library->root, "GAME_MC");
  EXPECT_EQ(r.library->stageWidth, 800);
  EXPECT_EQ(r.library->stageHeight, 480);
}

// Smaller faults of single values, written inline: each key's check, not each file's.
TEST(ArtLoader, ValuesOutsideTheirFormAreFaults) {
  // No file column is needed: the texts are parsed from memory under one name, and each fault lies
  // in the clip "Main".
  struct Case {
    const char* main;  // the body of clip "Main"
    const char* fault;
  };
  // Each body breaks one rule and keeps the rest valid, so the message can be traced to a single
  // check. The last case is the shortest possible cycle, a clip that places itself; the
  // self-reference in the "a.b" case must be reported for its name first.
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
    // The body is wrapped into a complete library, so {"frames": 1.5} becomes {"root": "Main",
    // "symbols": {"Main": {"frames": 1.5}}}. The two closing braces end "symbols" and the outer
    // object; each body must bring its own pair.
    const std::string text = std::string(R"({"root": "Main", "symbols": {"Main": )") + c.main + "}}";
    const ArtLoadResult r = parseArtLibrary(text, "inline.json");
    EXPECT_FALSE(r.library) << c.main;
    EXPECT_TRUE(r.error.starts_with("inline.json: clip \"Main\": ")) << r.error;
    // The fault is looked for anywhere in the message, since some entries leave out the "shape 1:
    // " or "child 1: " that comes before it, or the end of a list such as the one after "not
    // rect".
    EXPECT_NE(r.error.find(c.fault), std::string::npos) << r.error << "\nshould say " << c.fault;
  }
}

}  // namespace
}  // namespace morvane
