#include "tests/monkey/monkey.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <functional>
#include <ostream>
#include <random>
#include <regex>
#include <sstream>

#include "app/driver/driver.h"
#include "app/driven_game.h"
#include "app/game_setup.h"
#include "engine/level_engine.h"
#include "platform/art_loader.h"
#include "platform/headless/memory_store.h"

namespace morvane::monkey {
namespace {

using nlohmann::json;

constexpr const char* kAdModes[] = {"none", "no-admob", "sim", "sim-fail", "sim-never"};
// An input lock may last this long with nothing on screen to release it.
constexpr std::int64_t kLongestLockMs = 30'000;
// Nothing clickable on an unlocked screen for this long is a screen without a way on.
constexpr std::int64_t kLongestNothingMs = 5'000;
// The monkey's tap on the exit dialog's "yes" goes through this rarely (it ends the run).
constexpr double kLeaveChance = 0.05;

std::string levelPath(int level) { return "StartGameMc.MainGameMc" + std::to_string(level); }
std::string storeName(int level) { return "Morvane_0" + std::to_string(level); }

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::string fmt(double v) {
  std::ostringstream s;
  s.precision(1);
  s << std::fixed << v;
  return s.str();
}

// One run of the game under the driver, with its stores in memory.
class Game {
 public:
  Game(const std::string& art, const std::string& ads, const Stores& stores, bool networkOn) {
    static std::map<std::string, std::shared_ptr<const ArtLibrary>> cache;
    auto& library = cache[art];
    if (!library) {
      ArtLoadResult loaded = loadArtLibrary(art);
      library = std::move(loaded.library);
      if (!library) error_ = loaded.error;
    }
    drive::DriverOptions options;
    options.ads = ads;
    options.networkOn = networkOn;
    auto memory = std::make_unique<MemoryStoreProvider>();
    for (const auto& [name, keys] : stores) {
      KeyValueStore& store = memory->open(name);
      for (const auto& [key, value] : keys.items()) store.write(key, value);
      store.flush();
    }
    stores_ = memory.get();
    if (!library) return;
    driver_ = std::make_unique<drive::Driver>(options, library, std::move(memory));
    driver_->start(drive::startDrivenGame);
  }
  bool ok() const { return driver_ != nullptr; }
  const std::string& error() const { return error_; }

  // Runs driver lines; false at the first that fails (the rest are not run).
  bool run(const std::string& lines, std::string* why = nullptr) {
    for (const std::string& line : splitLines(lines)) {
      trace_.push_back(line);
      std::ostringstream out;
      std::string error;
      if (!driver_->execute(line, out, error)) {
        if (why) *why = line + ": " + error;
        return false;
      }
    }
    return true;
  }
  // Runs every line, ignoring those that fail (an event replayed in another state).
  void runAll(const std::string& lines) {
    for (const std::string& line : splitLines(lines)) {
      trace_.push_back(line);
      std::ostringstream out;
      std::string error;
      driver_->execute(line, out, error);
    }
  }

  drive::DriverContext& ctx() { return driver_->context(); }
  // Every driver line run since the launch, in order: with the saved game it started from, a
  // script that replays the run under morvane-drive.
  const std::vector<std::string>& trace() const { return trace_; }
  Stage& stage() { return *ctx().stage; }
  MainClass& shell() { return *std::static_pointer_cast<RunningGame>(ctx().game)->shell; }
  LevelEngine* level() { return shell().levelInPlay(); }
  bool exited() { return ctx().lifecycle.exitRequested(); }
  std::string adShowing() { return ctx().adShowing ? ctx().adShowing() : "nothing"; }
  std::string rootLabel() { return stage().root()->currentLabel(); }
  std::string levelLabel() {
    LevelEngine* l = level();
    return l && l->GAME_LEVEL ? l->GAME_LEVEL->currentLabel() : "";
  }
  ClipRef find(const std::string& path) { return stage().root()->find(path); }

  // The saved game of every level's store, as the device holds it.
  Stores storesNow() {
    Stores all;
    for (int n = 1; n <= 3; ++n) {
      KeyValueStore& s = stores_->open(storeName(n));
      if (s.size() == 0) continue;
      json keys = json::object();
      for (const std::string& key : s.keys()) keys[key] = *s.read(key);
      all[storeName(n)] = keys;
    }
    return all;
  }

 private:
  std::string error_;
  std::vector<std::string> trace_;
  MemoryStoreProvider* stores_ = nullptr;  // owned by the driver's context
  std::unique_ptr<drive::Driver> driver_;
};

// --- what is on screen

struct Target {
  const Clip* clip;
  Point centre;
};

void collectClickable(const Clip& c, bool visible, bool input, std::vector<Target>& out, const Rect& stageBox) {
  visible = visible && c.visible();
  input = input && c.inputEnabled();
  if (!visible || !input) return;
  if (c.hasAnyListener(PointerEventType::Click) || c.hasAnyListener(PointerEventType::Press)) {
    const Rect b = c.stageBounds();
    if (!b.empty() && b.overlaps(stageBox)) {
      const double x = std::clamp(b.x + b.w / 2, 0.0, stageBox.w - 1);
      const double y = std::clamp(b.y + b.h / 2, 0.0, stageBox.h - 1);
      out.push_back({&c, {x, y}});
    }
  }
  for (const ClipRef& child : c.children()) collectClickable(*child, visible, input, out, stageBox);
}

std::vector<Target> clickable(Game& g) {
  std::vector<Target> out;
  const Rect box{0, 0, static_cast<double>(g.stage().width()), static_cast<double>(g.stage().height())};
  collectClickable(*g.stage().overlay(), true, true, out, box);
  collectClickable(*g.stage().root(), true, true, out, box);
  return out;
}

bool overlayClickable(Game& g) {
  std::vector<Target> out;
  const Rect box{0, 0, static_cast<double>(g.stage().width()), static_cast<double>(g.stage().height())};
  collectClickable(*g.stage().overlay(), true, true, out, box);
  return !out.empty();
}

bool inputLocked(Game& g) { return !g.stage().root()->inputEnabled(); }

// The bar's icons that a press at their centre reaches.
std::vector<Target> barIcons(Game& g) {
  std::vector<Target> out;
  LevelEngine* l = g.level();
  if (!l || !l->GME_PAN_CLIP) return out;
  for (const ClipRef& icon : l->GME_PAN_CLIP->children()) {
    if (!icon->name().starts_with("md") || !icon->visible()) continue;
    const Rect b = icon->stageBounds();
    if (b.empty()) continue;
    const Point c{b.x + b.w / 2, b.y + b.h / 2};
    if (c.x < 0 || c.y < 0 || c.x >= g.stage().width() || c.y >= g.stage().height()) continue;
    for (const Clip* hit = g.stage().hitTest(c); hit; hit = hit->parent())
      if (hit == icon.get()) {
        out.push_back({icon.get(), c});
        break;
      }
  }
  return out;
}

std::string tapAt(Point p) { return "press " + fmt(p.x) + " " + fmt(p.y) + "\nframes 1\nrelease"; }

std::string dragAlong(Point from, Point to) {
  std::string s = "press " + fmt(from.x) + " " + fmt(from.y);
  for (int i = 1; i <= 8; ++i) {
    const double f = i / 8.0;
    s += "\nmove " + fmt(from.x + (to.x - from.x) * f) + " " + fmt(from.y + (to.y - from.y) * f) + "\nframes 1";
  }
  return s + "\nframes 1\nrelease";
}

// --- getting into a level and on to its end

// Taps the first visible, clickable clip of these paths; false when none is there.
bool tapFirst(Game& g, std::initializer_list<std::string> paths) {
  for (const std::string& p : paths) {
    const ClipRef c = g.find(p);
    if (!c) continue;
    std::vector<Target> t;
    const Rect box{0, 0, static_cast<double>(g.stage().width()), static_cast<double>(g.stage().height())};
    bool visible = true, input = true;
    for (const Clip* a = c->parent(); a; a = a->parent()) {
      visible = visible && a->visible();
      input = input && a->inputEnabled();
    }
    collectClickable(*c, visible, input, t, box);
    if (!t.empty() && t.front().clip == c.get()) {
      g.runAll(tapAt(t.front().centre));
      return true;
    }
  }
  return false;
}

// Closes what stands between the player and play: adverts, the exit, home and no-connection
// dialogs (their "no" and "ok"). True when it closed something.
bool clearWay(Game& g) {
  if (g.adShowing() != "nothing" && g.adShowing() != "banner") {
    g.runAll("ad close\nwait 300");
    return true;
  }
  const std::string lv = g.level() ? levelPath(g.level()->definition().level) : "";
  if (tapFirst(g, {"ext_level.exNo"})) return g.run("wait 300"), true;
  if (!lv.empty() && tapFirst(g, {lv + ".HomeMc.hmeNoBtn", lv + ".HintMc.hintNoBtn"}))
    return g.run("wait 300"), true;
  return false;
}

// From wherever the game is (loader to final page), into play of `level`: continue when the
// play page offers it, else a new game. False when the level cannot be entered.
bool enterPlay(Game& g, int level) {
  const std::string lv = levelPath(level);
  const std::string button = "L" + std::to_string(level);
  for (int tries = 0; tries < 80; ++tries) {
    if (g.exited()) return false;
    if (clearWay(g)) continue;
    LevelEngine* l = g.level();
    if (l && l->definition().level == level) {
      const std::string label = g.levelLabel();
      if (label == "FinalPage") return true;
      if (label == "PLAYPAGE") {
        const ClipRef load = g.find(lv + ".LOADBTN");
        if (!(load && load->currentFrame() == 2 && tapFirst(g, {lv + ".LOADBTN"})))
          tapFirst(g, {lv + ".Play_level"});
        g.runAll("frames 2");
        continue;
      }
      if (g.shell().shellFlags().GAME_STARTED && !inputLocked(g)) return true;
    }
    const std::string root = g.rootLabel();
    bool acted = false;
    if (root == "a5" && l && l->definition().level != level && g.adShowing() != "interstitial" &&
        g.adShowing() != "rewarded") {
      // Another level: its play page has no home button, so into its play and home from there.
      const std::string other = levelPath(l->definition().level);
      acted = tapFirst(g, {other + ".Play_level"});
      if (!acted && tapFirst(g, {other + ".HOME_BTN"})) acted = g.run("frames 2"), tapFirst(g, {other + ".HomeMc.hmeYesBtn"});
      if (acted) {
        g.runAll("wait 600");
        continue;
      }
    }
    if (clearWay(g)) continue;
    if (root == "a2") acted = tapFirst(g, {"play_btn"});
    else if (root == "a3") acted = tapFirst(g, {"next_btns"});
    else if (root == "a4") acted = tapFirst(g, {"level_ad.levelYes", button});
    g.runAll(acted ? "wait 600" : "wait 1000");
  }
  return false;
}

// Brings the bar's icon in reach (the bar scrolls by pages); true when a press at its centre
// reaches it.
bool iconInReach(Game& g, const std::string& path) {
  for (int tries = 0; tries < 10; ++tries) {
    const ClipRef icon = g.find(path);
    if (!icon || !icon->visible()) return false;
    const Rect b = icon->stageBounds();
    const Point c{b.x + b.w / 2, b.y + b.h / 2};
    // A press off the stage would start a drag that cancels at its first frame step.
    const bool onStage = c.x > 0 && c.y > 0 && c.x < g.stage().width() && c.y < g.stage().height();
    for (const Clip* hit = g.stage().hitTest(c); onStage && hit; hit = hit->parent())
      if (hit == icon.get()) return true;
    LevelEngine* l = g.level();
    if (!l) return false;
    const std::string lv = levelPath(l->definition().level);
    // Below the window: the content moves up (Up_Arr), above it: down.
    const bool below = c.y > g.stage().height() / 2.0;
    if (!tapFirst(g, {lv + ".PAN_MC." + (below ? "Up_Arr" : "Down_Arr"), lv + (below ? ".Up_Arr" : ".Down_Arr")}))
      return false;
    g.runAll("wait 600");
  }
  return false;
}

// Back to the first scene with no zoom view open, as a new game starts.
void toFirstScene(Game& g) {
  LevelEngine* l = g.level();
  if (!l) return;
  const std::string lv = levelPath(l->definition().level);
  // The inspection window first: it covers the scene.
  // (It may show an item with the window's flag down: pressing another icon lowers it.)
  for (int i = 0; i < 3 && g.level() && g.level()->GME_IW_CLIP && g.level()->GME_IW_CLIP->currentLabel() != "empty"; ++i) {
    if (!tapFirst(g, {lv + ".CloseBtn"})) break;
    g.runAll("frames 3");
  }
  for (int i = 0; i < 6 && g.level() && g.level()->GME_TOPCOUNT != 0; ++i) {
    clearWay(g);
    if (!tapFirst(g, {lv + ".DownBtn"})) break;
    g.runAll("frames 3");
  }
  for (const char* arrow : {"LeftBtn", "RightBtn"})
    for (int i = 0; i < 8 && g.levelLabel() != "a1"; ++i) {
      if (!tapFirst(g, {lv + "." + arrow})) break;
      g.runAll("frames 3");
    }
}

// The zoom spot whose view a walkthrough line acts in ("....ClipK.mN" for a path through
// "....ClipK.mN.mN_1."), or "" when the line acts elsewhere.
std::string spotOfLine(const std::string& line) {
  std::istringstream words(line);
  std::string cmd, path;
  words >> cmd;
  if (cmd == "drag") words >> path;  // the icon; the target is the second path
  words >> path;
  const auto content = path.find("_1.");
  if (content == std::string::npos) return "";
  const std::string upToContent = path.substr(0, content);  // "....mN.mN"
  const auto dot = upToContent.rfind('.');
  if (dot == std::string::npos) return "";
  const std::string spot = upToContent.substr(0, dot);  // "....mN"
  if (spot.substr(spot.rfind('.') + 1) != upToContent.substr(dot + 1) || upToContent[dot + 1] != 'm') return "";
  return spot;
}

// Plays on from the game's state to the level's final page by the walkthrough: every line that
// acts, in order, those that no longer apply (an item already taken, a view not open) doing
// nothing; a pass from the first scene, twice if needed.
bool solve(Game& g, const Walkthrough& walk, std::string& why) {
  // A player who wants to go on is online (the no-connection popup only ends the app).
  g.runAll("network on\nwait 500");
  for (int pass = 0; pass < 3; ++pass) {
    if (g.exited()) {
      why = "the app ended";
      return false;
    }
    if (!enterPlay(g, walk.level)) {
      why = "the level could not be entered in pass " + std::to_string(pass + 1) + (g.exited() ? ", the app ended" : "") +
            " (screen " + g.rootLabel() + ", level " + (g.level() ? std::to_string(g.level()->definition().level) : "none") +
            (g.shell().shellFlags().GAME_STARTED ? " started" : " not started") + ", level clip \"" + g.levelLabel() +
            "\", advert " + g.adShowing() + ", input " + (inputLocked(g) ? "locked" : "free") + ", " +
            std::to_string(clickable(g).size()) + " clickable:";
      for (const Target& t : clickable(g)) why += " " + t.clip->name() + "@" + fmt(t.centre.x) + "," + fmt(t.centre.y);
      why += ")";
      return false;
    }
    if (g.levelLabel() == "FinalPage") return true;
    toFirstScene(g);
    if (std::getenv("MONKEY_DEBUG"))
      std::cerr << "solver pass " << pass << " starts on " << g.levelLabel() << ", view " << g.level()->GME_TOPCOUNT
                << ", input " << (inputLocked(g) ? "locked" : "free") << ", window " << g.level()->GME_IN_WIN_PRESSED
                << " shows " << (g.level()->GME_IW_CLIP ? g.level()->GME_IW_CLIP->currentLabel() + "/" + std::to_string(g.level()->GME_IW_CLIP->currentFrame()) : "-")
                << ", close button " << (g.find(levelPath(walk.level) + ".CloseBtn") ? (g.find(levelPath(walk.level) + ".CloseBtn")->visible() ? "shown" : "hidden") : "none") << "\n";
    for (const std::size_t i : walk.actions) {
      const std::string& line = walk.lines[i];
      while (clearWay(g)) {
      }
      if (line.starts_with("drag ")) {
        std::istringstream words(line);
        std::string cmd, from;
        words >> cmd >> from;
        if (!iconInReach(g, from)) {
          if (std::getenv("MONKEY_DEBUG")) std::cerr << "solver pass " << pass << ": out of reach: " << line << "\n";
          continue;
        }
      }
      // A line that acts in a zoom view which is not open (the walkthrough closed it where a
      // half-done game shows another state): open the spot first, as a player would.
      if (const std::string spot = spotOfLine(line); !spot.empty() && !g.find(spot + spot.substr(spot.rfind('.')) + "_1")) {
        const ClipRef s = g.find(spot);
        if (s && s->visible()) g.runAll("tap " + spot + "\nframes 2");
      }
      if (std::getenv("MONKEY_DEBUG")) {
        std::string why2;
        const bool done = g.run(line, &why2);
        if (!done)
          std::cerr << "solver pass " << pass << ": " << (done ? line : why2) << " (scene " << g.levelLabel() << ", view " << g.level()->GME_TOPCOUNT
                    << ", input " << (inputLocked(g) ? "locked" : "free") << ")\n";
      } else {
        g.runAll(line);
      }
      if (g.levelLabel() == "FinalPage") return true;
    }
    g.runAll("wait 3000");
    if (g.levelLabel() == "FinalPage") return true;
  }
  why = "no final page after three passes of the walkthrough (level on \"" + g.levelLabel() + "\"";
  const ShellFlags& f = g.shell().shellFlags();
  why += std::string(", shell flags:") + (f.GAME_STARTED ? " GAME_STARTED" : "") + (f.HOME_PRESSED ? " HOME_PRESSED" : "") +
         (f.HINT_PRESSED ? " HINT_PRESSED" : "") + (f.GAME_DEACTIVE ? " GAME_DEACTIVE" : "") +
         (f.gameInterPause ? " gameInterPause" : "");
  if (const LevelEngine* l = g.level())
    why += ", flags " + json(l->HIT_ID_ARR).dump() + ", bar " + json(l->GME_ARRAY).dump() + ", taken " +
           json(l->OBJECTTAKE_ARR).dump() + ", spots done " + json(l->COMPLETE_ARR).dump() + ", views done " +
           json(l->ZOOM_COMPLETE_ARR).dump();
  why += ")";
  return false;
}

// --- the invariants

struct Watch {
  const LevelEngine* level = nullptr;
  int number = 0;  // the level's number (a new controller may take the old one's address)
  FlagList flags;
  bool resetSeen = false;  // the level passed its play page or final page since the last look
  std::optional<std::int64_t> lockedSince;
  std::optional<std::int64_t> nothingSince;
  std::map<int, std::int64_t> hiddenSince;  // bar items whose icon is hidden, since when
};

// An item in the bar must show its icon, or the player can never use it (a fly-in or a drag
// hides it for a moment).
constexpr std::int64_t kLongestHiddenIconMs = 3'000;

// What a look at the game finds wrong, or "".
std::string look(Game& g, Watch& w, bool full) {
  LevelEngine* l = g.level();
  const std::string label = g.levelLabel();
  if (l != w.level || (l && l->definition().level != w.number)) {
    // A new controller: its play page (where a saved game shows before a new game clears it) counts.
    w = Watch{l, l ? l->definition().level : 0, l ? l->HIT_ID_ARR : FlagList{},
              label == "PLAYPAGE" || label == "FinalPage", w.lockedSince, w.nothingSince, {}};
  } else if (l) {
    if (label == "PLAYPAGE" || label == "FinalPage") w.resetSeen = true;
    if (!w.resetSeen) {
      for (std::size_t i = 1; i < std::min(w.flags.size(), l->HIT_ID_ARR.size()); ++i)
        if (w.flags[i] == 1 && l->HIT_ID_ARR[i] != 1)
          return "flag " + std::to_string(i) + " went back within a game";
    }
    if (label != "PLAYPAGE" && label != "FinalPage") w.resetSeen = false;
    w.flags = l->HIT_ID_ARR;
  }
  if (l) {
    std::vector<bool> seen(static_cast<std::size_t>(l->GME_TOTAL) + 1, false);
    for (const int item : l->GME_ARRAY) {
      if (item < 1 || item > l->GME_TOTAL) return "the bar holds item " + std::to_string(item) + ", no item of the level";
      if (seen[static_cast<std::size_t>(item)]) return "the bar holds item " + std::to_string(item) + " twice";
      seen[static_cast<std::size_t>(item)] = true;
      const FlagList& taken = l->OBJECTTAKE_ARR[static_cast<std::size_t>(item)];
      if (std::none_of(taken.begin() + (taken.empty() ? 0 : 1), taken.end(), [](int v) { return v == 1; }))
        return "the bar holds item " + std::to_string(item) + ", which was never taken";
    }
    const std::int64_t now = g.stage().now();
    std::map<int, std::int64_t> hidden;
    const bool inPlay = g.shell().shellFlags().GAME_STARTED && label != "PLAYPAGE" && label != "FinalPage";
    for (const int item : inPlay ? l->GME_ARRAY : std::vector<int>{}) {
      const ClipRef icon = l->GME_PAN_CLIP ? l->GME_PAN_CLIP->child("md" + std::to_string(item)) : nullptr;
      if (icon && icon->visible()) continue;
      const auto since = w.hiddenSince.find(item);
      hidden[item] = since == w.hiddenSince.end() ? now : since->second;
      if (now - hidden[item] > kLongestHiddenIconMs)
        return "item " + std::to_string(item) + " is in the bar but its icon is hidden";
    }
    w.hiddenSince = std::move(hidden);
  }
  if (!full) return "";
  const std::int64_t now = g.stage().now();
  if (inputLocked(g) && !overlayClickable(g)) {
    if (!w.lockedSince) w.lockedSince = now;
    if (now - *w.lockedSince > kLongestLockMs)
      return "input locked for " + std::to_string((now - *w.lockedSince) / 1000) + " s with nothing to release it";
  } else {
    w.lockedSince.reset();
  }
  if (!inputLocked(g) && clickable(g).empty()) {
    if (!w.nothingSince) w.nothingSince = now;
    if (now - *w.nothingSince > kLongestNothingMs) return "nothing clickable on screen";
  } else {
    w.nothingSince.reset();
  }
  return "";
}

// --- one run

struct RunPlan {
  const StartPoint* start;
  std::string ads;
  bool networkOn;
};

class Monkey {
 public:
  Monkey(std::mt19937_64& rng) : rng_(rng) {}

  // The next event for the game as it stands, as driver lines.
  std::string next(Game& g) {
    // Most of the time the exit dialog is answered "no": leaving ends the run.
    if (const ClipRef dialog = g.find("ext_level"); dialog && dialog->y() > -100 && uniform() > kLeaveChance) {
      std::vector<Target> t = clickable(g);
      for (const Target& x : t)
        if (x.clip->name() == "exNo") return tapAt(x.centre);
    }
    // Offline, a player soon finds the network again.
    if (!g.ctx().network.connected() && uniform() < 0.2) return "network on";
    const double r = uniform();
    if (r < 0.45) {
      std::vector<Target> t = clickable(g);
      // The two ways out of the app: the exit dialog's "yes" and the no-connection popup's button.
      std::erase_if(t, [&](const Target& x) {
        return (x.clip->name() == "exYes" || x.clip->name() == "okBtn") && uniform() > kLeaveChance;
      });
      if (!t.empty()) {
        const Target& pick = t[index(t.size())];
        return tapAt({pick.centre.x + jitter(), pick.centre.y + jitter()});
      }
      return "wait 200";
    }
    if (r < 0.55) {
      const Point p = randomPoint(g);
      const Clip* under = g.stage().hitTest(p);
      if (under && (under->name() == "exYes" || under->name() == "okBtn") && uniform() > kLeaveChance) return "wait 100";
      return tapAt(p);
    }
    if (r < 0.70) {
      std::vector<Target> icons = barIcons(g);
      if (!icons.empty() && uniform() < 0.8) {
        const Target& from = icons[index(icons.size())];
        std::vector<Target> t = clickable(g);
        const Point to = !t.empty() && uniform() < 0.7 ? t[index(t.size())].centre : randomPoint(g);
        return dragAlong(from.centre, to);
      }
      return dragAlong(randomPoint(g), randomPoint(g));
    }
    if (r < 0.75) return "key back";
    if (r < 0.87) return uniform() < 0.5 ? "frames " + std::to_string(1 + index(10)) : "wait " + std::to_string(100 + index(2900));
    if (r < 0.91) return uniform() < 0.8 ? "deactivate\nwait " + std::to_string(index(2000)) + "\nactivate" : "invoke";
    if (r < 0.94) return std::string("network ") + (g.ctx().network.connected() ? "off" : "on");
    return g.adShowing() != "nothing" ? "ad close" : "wait 300";
  }

 private:
  double uniform() { return std::uniform_real_distribution<double>(0, 1)(rng_); }
  std::size_t index(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
  double jitter() { return std::uniform_real_distribution<double>(-4, 4)(rng_); }
  Point randomPoint(Game& g) {
    return {std::uniform_real_distribution<double>(0, g.stage().width() - 1)(rng_),
            std::uniform_real_distribution<double>(0, g.stage().height() - 1)(rng_)};
  }
  std::mt19937_64& rng_;
};

struct Outcome {
  std::string failure;   // "" when every look passed
  std::size_t at = 0;    // the event after which it was found
  bool reached = true;   // the level could be entered
};

// Plays the events on a fresh game of the plan; with `more`, makes new events up to `count`.
// With `solveAfter`, a run whose events break nothing goes on to the solver, and a dead end is
// its failure (so that the shrinker can shrink dead ends as well).
Outcome play(const Settings& s, const RunPlan& plan, std::vector<std::string>& events, std::size_t count,
             std::mt19937_64* more, std::unique_ptr<Game>* keep = nullptr, bool solveAfter = false) {
  auto g = std::make_unique<Game>(s.art, plan.ads, plan.start->stores, plan.networkOn);
  Outcome out;
  if (!g->ok()) {
    out.failure = "art: " + g->error();
    return out;
  }
  if (!enterPlay(*g, plan.start->walk->level)) {
    out.reached = false;
    if (keep) *keep = std::move(g);
    return out;
  }
  Watch w;
  look(*g, w, true);
  std::optional<Monkey> monkey;
  if (more) monkey.emplace(*more);
  for (std::size_t i = 0; i < count && !g->exited(); ++i) {
    if (i >= events.size()) {
      if (!monkey) break;
      events.push_back(monkey->next(*g));
    }
    g->runAll(events[i]);
    if (s.verbose && g->exited()) {
      const Clip* under = g->stage().hitTest(g->stage().pointer());
      std::cerr << "left the app at event " << i << " (" << events[i].substr(0, events[i].find('\n')) << ", on "
                << (under ? under->name() : std::string("nothing")) << ")\n";
    }
    const std::string found = look(*g, w, (i + 1) % static_cast<std::size_t>(std::max(1, s.checkEvery)) == 0);
    if (!found.empty()) {
      out.failure = found;
      out.at = i;
      events.resize(i + 1);
      break;
    }
  }
  if (solveAfter && out.failure.empty()) {
    if (g->exited()) g = std::make_unique<Game>(s.art, plan.ads, g->storesNow(), plan.networkOn);
    std::string why;
    if (!solve(*g, *plan.start->walk, why)) {
      out.failure = "dead end: " + why;
      out.at = events.size();
    }
  }
  if (keep) *keep = std::move(g);
  return out;
}

// The failure's kind: its words before any number, so a shrunk list must fail the same way.
std::string kindOf(const std::string& failure) {
  return failure.substr(0, failure.find_first_of("0123456789"));
}

// Removes events while the same kind of failure remains (halves, then quarters... down to one).
std::vector<std::string> shrink(const Settings& s, const RunPlan& plan, std::vector<std::string> events,
                                const std::string& failure) {
  // Dead ends are told apart by their first words only (the tables in the message differ).
  const std::string kind = failure.starts_with("dead end") ? std::string("dead end") : kindOf(failure);
  int budget = 300;
  for (std::size_t chunk = std::max<std::size_t>(1, events.size() / 2); chunk >= 1 && budget > 0; chunk /= 2) {
    for (std::size_t at = 0; at < events.size() && budget > 0;) {
      std::vector<std::string> fewer = events;
      fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(at),
                  fewer.begin() + static_cast<std::ptrdiff_t>(std::min(events.size(), at + chunk)));
      --budget;
      std::vector<std::string> tried = fewer;
      const Outcome o = play(s, plan, tried, tried.size(), nullptr, nullptr, kind.starts_with("dead end"));
      if (!o.failure.empty() && kindOf(o.failure) == kind) events = tried;
      else at += chunk;
    }
    if (chunk == 1) break;
  }
  return events;
}

void printFailure(std::ostream& report, const Settings& s, int run, const RunPlan& plan, std::size_t at,
                  const std::string& what, const std::vector<std::string>& events, bool dead,
                  const std::vector<std::string>& trace) {
  report << "FAIL seed " << s.seed << " run " << run << " event " << at << ": " << what << "\n"
         << "  start: level " << plan.start->walk->level << " after walkthrough line " << plan.start->line + 1
         << " of " << plan.start->walk->path << ", --ads " << plan.ads << ", network "
         << (plan.networkOn ? "on" : "off") << "\n"
         << "  " << (dead ? "events before the dead end" : "shrunk events") << " (" << events.size()
         << ", driver lines):\n";
  for (const std::string& e : events)
    for (const std::string& line : splitLines(e)) report << "    " << line << "\n";
  report << "  to replay: write each store below as DIR/NAME.json, then run the script with\n"
         << "  morvane-drive --ads " << plan.ads << " --network " << (plan.networkOn ? "on" : "off")
         << " --store-dir DIR SCRIPT\n";
  for (const auto& [name, keys] : plan.start->stores) report << "  store " << name << ": " << keys.dump() << "\n";
  report << "  script (" << trace.size() << " lines):\n";
  for (const std::string& line : trace) report << "    " << line << "\n";
}

}  // namespace

std::optional<Walkthrough> readWalkthrough(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  Walkthrough w;
  w.path = path;
  std::smatch m;
  const std::string file = path.substr(path.find_last_of('/') + 1);
  if (!std::regex_search(file, m, std::regex("level([0-9]+)_"))) {
    error = path + ": the file name names no level (levelN_walkthrough.drive)";
    return std::nullopt;
  }
  w.level = std::stoi(m[1]);
  for (std::string line; std::getline(in, line);) {
    if (std::regex_search(line, m, std::regex("^#! options:.*--ads ([a-z-]+)"))) w.ads = m[1];
    const std::size_t first = line.find_first_not_of(" \t");
    const bool acts = first != std::string::npos && line[first] != '#' && line.compare(first, 6, "expect") != 0;
    if (acts) w.actions.push_back(w.lines.size());
    w.lines.push_back(line);
  }
  return w;
}

std::vector<StartPoint> startPoints(const Walkthrough& walk, const std::string& art, std::string& error) {
  std::vector<StartPoint> points;
  Game g(art, walk.ads, {}, true);
  if (!g.ok()) {
    error = g.error();
    return points;
  }
  for (std::size_t i = 0; i < walk.lines.size(); ++i) {
    std::string why;
    if (!g.run(walk.lines[i], &why)) {
      error = walk.path + " line " + std::to_string(i + 1) + ": " + why;
      return points;
    }
    if (!std::binary_search(walk.actions.begin(), walk.actions.end(), i)) continue;
    LevelEngine* l = g.level();
    if (!l || l->definition().level != walk.level || !g.shell().shellFlags().GAME_STARTED) continue;
    if (g.levelLabel() == "FinalPage") continue;
    l->SAVE_FUN();  // what leaving the app here would have kept
    points.push_back({&walk, i, g.storesNow()});
  }
  return points;
}

Figures runMonkey(const Settings& s, const std::vector<StartPoint>& points, std::ostream& report) {
  Figures f;
  if (points.empty()) return f;
  for (int run = s.firstRun; run < s.firstRun + s.runs; ++run) {
    std::mt19937_64 rng(s.seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(run));
    const RunPlan plan{&points[std::uniform_int_distribution<std::size_t>(0, points.size() - 1)(rng)],
                       kAdModes[std::uniform_int_distribution<int>(0, 4)(rng)],
                       std::uniform_real_distribution<double>(0, 1)(rng) < 0.9};
    std::vector<std::string> events;
    std::unique_ptr<Game> last;
    const Outcome o = play(s, plan, events, static_cast<std::size_t>(s.events), &rng, &last);
    ++f.runs;
    f.events += static_cast<long long>(events.size());
    if (s.verbose)
      report << "run " << run << ": level " << plan.start->walk->level << " line " << plan.start->line + 1
             << " --ads " << plan.ads << ", " << events.size() << " events" << (o.reached ? "" : ", level not entered")
             << (last && last->exited() ? ", left the app" : "")
             << "\n";
    if (!o.reached) {
      ++f.unreached;
      continue;
    }
    if (!o.failure.empty()) {
      ++f.failures;
      std::vector<std::string> small = shrink(s, plan, events, o.failure);
      std::unique_ptr<Game> replayed;
      std::vector<std::string> again = small;
      play(s, plan, again, again.size(), nullptr, &replayed);
      printFailure(report, s, run, plan, o.at, o.failure, small, false, replayed ? replayed->trace() : std::vector<std::string>{});
      continue;
    }
    // No dead ends: from where the monkey left it (a new launch if it left the app), on to the end.
    if (last->exited()) last = std::make_unique<Game>(s.art, plan.ads, last->storesNow(), plan.networkOn);
    std::string why;
    if (solve(*last, *plan.start->walk, why)) {
      ++f.solved;
    } else {
      ++f.failures;
      std::vector<std::string> small = shrink(s, plan, events, "dead end");
      std::unique_ptr<Game> replayed;
      std::vector<std::string> again = small;
      play(s, plan, again, again.size(), nullptr, &replayed, true);
      printFailure(report, s, run, plan, events.size(), "dead end: " + why, small, false,
                   replayed ? replayed->trace() : last->trace());
    }
  }
  return f;
}

}  // namespace morvane::monkey
