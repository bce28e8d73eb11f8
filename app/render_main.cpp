// morvane-render: draws one frame of an art file (the stage, or one symbol) to a PNG, for
// checking art without running the game.
#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/art_loader.h"
#include "platform/render/renderer.h"
#include "platform/stage.h"

namespace {

// Turns the arguments into an Options, loads the art, builds a Stage on it and picks one clip: the
// stage's root, or a new instance of the named symbol. That clip is sent to its frame or label,
// the stage is stepped, and a Renderer draws the result and writes it out. The order matters: a
// named symbol has to join the stage before the steps, and the steps have to follow the jump to
// the frame. Each failure prints a message and returns at once with a non-zero status.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

constexpr const char* kUsage =
    "usage: morvane-render ART.json [--clip SYMBOL] [--frame N | --label L] [--frames K] -o OUT.png\n"
    "  ART.json       the art file to load\n"
    "  --clip SYMBOL  draw only this symbol, alone on a grey background (default: the whole stage)\n"
    "  --frame N      show frame N (default 1)\n"
    "  --label L      show the frame labelled L\n"
    "  --frames K     then run K frame steps, so that playing children move on (default 0)\n"
    "  -o OUT.png     where to write the picture\n";

// An empty string means the option was not given. `frame` is optional so that parse can tell an
// explicit `--frame 1` from the default, and `steps` holds `--frames`, not `--frame`.
struct Options {
  std::string art;
  std::string clip;
  std::optional<int> frame;
  std::string label;
  int steps = 0;
  std::string out;
  bool help = false;
};

// The whole text must be a number that fits an int: "12" gives 12, while "12x", "+3", "" and an
// overflowing value give nullopt. A minus sign is accepted, so the caller checks the range.
std::optional<int> parseCount(std::string_view s) {
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Reads the arguments; false with a message on anything it does not understand.
bool parse(const std::vector<std::string_view>& args, Options& o, std::string& error) {
  // Tells `--label ""` from no `--label`, since both leave the label empty.
  bool haveLabel = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    // Returns before the checks at the end, so help needs neither an art file nor an output. A bad
    // argument ahead of it still fails.
    if (a == "-h" || a == "--help") {
      o.help = true;
      return true;
    }
    const bool takesValue = a == "--clip" || a == "--frame" || a == "--label" || a == "--frames" || a == "-o";
    if (takesValue) {
      if (i + 1 >= args.size()) {
        error = std::string(a) + " needs a value";
        return false;
      }
      // The next argument is taken as the value even if it starts with a dash.
      const std::string_view v = args[++i];
      if (a == "--clip") {
        o.clip = v;
      } else if (a == "--label") {
        o.label = v;
        haveLabel = true;
      } else if (a == "-o") {
        o.out = v;
      } else {
        const auto n = parseCount(v);
        // Frames count from 1 but steps from 0: `--frame 0` is refused, `--frames 0` accepted.
        if (!n || (a == "--frame" ? *n < 1 : *n < 0)) {
          error = std::string(a) + ": bad number \"" + std::string(v) + "\"";
          return false;
        }
        if (a == "--frame") o.frame = *n;
        else o.steps = *n;
      }
    } else if (!a.empty() && a[0] == '-') {
      error = "unknown option " + std::string(a);
      return false;
    } else if (o.art.empty()) {
      o.art = a;
    } else {
      error = "more than one art file given";
      return false;
    }
  }
  // Tested after the loop so that the order of the two options does not matter.
  if (o.frame && haveLabel) {
    error = "--frame and --label cannot be used together";
    return false;
  }
  if (haveLabel && o.label.empty()) {
    error = "--label needs a value";
    return false;
  }
  if (o.art.empty()) {
    error = "no art file given";
    return false;
  }
  if (o.out.empty()) {
    error = "no output file given (-o OUT.png)";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  Options o;
  std::string error;
  if (!parse(args, o, error)) {
    std::fprintf(stderr, "morvane-render: %s\n%s", error.c_str(), kUsage);
    return kExitUsage;
  }
  if (o.help) {
    std::fputs(kUsage, stdout);
    return kExitOk;
  }

  morvane::ArtLoadResult loaded = morvane::loadWholeArt(o.art);  // any clip of any level
  if (!loaded.library) {
    std::fprintf(stderr, "morvane-render: %s\n", loaded.error.empty() ? "cannot load art" : loaded.error.c_str());
    return kExitFailed;
  }
  morvane::Stage stage(loaded.library);
  std::vector<std::string> warnings;
  // Set before the clip is created and moved, so that warnings from those steps are collected too.
  stage.setWarningSink([&](const std::string& line) { warnings.push_back(line); });

  morvane::ClipRef clip = stage.root();
  if (!o.clip.empty()) {
    clip = stage.create(o.clip);
    if (!clip) {
      std::fprintf(stderr, "morvane-render: no symbol \"%s\" in %s\n", o.clip.c_str(), o.art.c_str());
      return kExitFailed;
    }
    // On the device layer it is on the stage, so frame steps reach it and its children.
    stage.overlay()->addChild(clip);
  } else if (!stage.library().find(stage.library().root)) {
    std::fprintf(stderr, "morvane-render: the art has no root symbol \"%s\"\n", stage.library().root.c_str());
    return kExitFailed;
  }

  if (!o.label.empty()) {
    // Frames count from 1, which leaves 0 to mean that the label is missing.
    if (clip->frameOf(o.label) == 0) {
      std::fprintf(stderr, "morvane-render: %s has no label \"%s\"\n", clip->symbol().name.c_str(),
                   o.label.c_str());
      return kExitFailed;
    }
    clip->gotoAndStop(o.label);
  } else {
    const int frame = o.frame.value_or(1);
    // Only the upper bound needs testing, as parse refused anything below 1. With 10 frames, 10
    // passes and 11 fails.
    if (frame > clip->totalFrames()) {
      std::fprintf(stderr, "morvane-render: %s has %d frames, not %d\n", clip->symbol().name.c_str(),
                   clip->totalFrames(), frame);
      return kExitFailed;
    }
    clip->gotoAndStop(frame);
  }
  for (int i = 0; i < o.steps; ++i) stage.stepFrame();

  // The picture has the stage's size even when a single symbol is drawn.
  morvane::Renderer renderer(stage.width(), stage.height());
  if (o.clip.empty()) renderer.draw(stage);
  else renderer.drawClipAlone(*clip, stage.library());
  // Warnings do not change the exit status.
  for (const std::string& w : warnings) std::fprintf(stderr, "morvane-render: warning: %s\n", w.c_str());
  if (!renderer.writePng(o.out)) {
    std::fprintf(stderr, "morvane-render: cannot write %s\n", o.out.c_str());
    return kExitFailed;
  }
  return kExitOk;
}
