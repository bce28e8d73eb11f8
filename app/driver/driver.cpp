/*
 * Runs a command script against a stage whose clock the commands advance, and prints answers as
 * JSON lines. Each line goes through execute, which splits it into words, and dispatch, which
 * finds the handler; the first line that fails stops the run with its number and reason. Pointer
 * commands turn clip paths into stage coordinates through resolve and centreOf. Queries and
 * expectations draw on the same answers, so reading new sounds or opened pages in one uses them up
 * for the other. The game plugs in through the start hook.
 */
#include "app/driver/driver.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <span>

#include "platform/render/renderer.h"

namespace morvane::drive {

namespace {

using nlohmann::json;

// Steps of a drag between the press and the release, one frame step each.
constexpr int kDragSteps = 8;
// Most game time one `wait` or `frames` line may run: a typo of a few digits must not run for hours.
constexpr std::int64_t kMostMsPerLine = 3'600'000;
// Deepest nesting of lists and objects in an `expect` value.
constexpr int kMostValueDepth = 64;

// The keys a `get` answer has; `expect get` accepts exactly these.
constexpr std::string_view kClipProps[] = {"exists", "visible", "frame", "label", "totalFrames", "x",
                                           "y",      "bounds",  "text",  "clickable"};
// These names must match the keys appState builds: expect indexes the answer with a listed name,
// and a name with no such key would compare as null.
constexpr std::string_view kAppProps[] = {"time",    "frames",   "pointer",   "pointerDown",  "hand",
                                          "exited",  "keepAwake", "network", "keyPrevented"};

// Texts from the game may hold broken UTF-8; it is replaced rather than failing the output.
std::string dumpJson(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// Coordinates are printed to a millionth so that transform noise does not reach the output.
double tidy(double v) {
  // 239.9999999998 becomes 240, and -0.0000001 rounds to a negative zero, which the next line
  // turns into plain 0.
  const double r = std::round(v * 1e6) / 1e6;
  return r == 0 ? 0.0 : r;  // no "-0.0"
}

bool contains(std::span<const std::string_view> list, std::string_view word) {
  for (std::string_view w : list)
    if (w == word) return true;
  return false;
}

std::string joined(std::span<const std::string_view> list) {
  std::string s;
  for (std::string_view w : list) {
    if (!s.empty()) s += ", ";
    s += w;
  }
  return s;
}

bool parseNumber(std::string_view text, double& value) {
  const char* end = text.data() + text.size();
  // from_chars stops at the first character it cannot use, so ptr == end is what rejects "12px";
  // it does read "inf" and "nan", which is why the result must also be finite.
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc{} && ptr == end && std::isfinite(value);
}

bool parseCount(std::string_view text, std::int64_t& value) {
  const char* end = text.data() + text.size();
  // A number too large for 64 bits sets ec, "1.5" leaves ptr at the point, and "-3" reads well but
  // fails the test for zero or more.
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc{} && ptr == end && value >= 0;
}

// Numbers compare within a millionth (answers are rounded to that); lists and objects deeply.
bool sameValue(const json& a, const json& b) {
  if (a.is_number() && b.is_number()) return std::fabs(a.get<double>() - b.get<double>()) <= 1e-6;
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!sameValue(a[i], b[i])) return false;
    return true;
  }
  if (a.is_object() && b.is_object()) {
    // With equal sizes, finding each key of a in b is enough; b can hold no extra one.
    if (a.size() != b.size()) return false;
    for (auto it = a.begin(); it != a.end(); ++it) {
      const auto other = b.find(it.key());
      if (other == b.end() || !sameValue(it.value(), *other)) return false;
    }
    return true;
  }
  return a == b;
}

std::string inQuotes(std::string_view s) {
  // Built by appending: GCC 12 warns falsely (-Wrestrict) on "'" + std::string(s) + "'".
  std::string quoted;
  quoted.reserve(s.size() + 2);
  quoted += '\'';
  quoted += s;
  quoted += '\'';
  return quoted;
}

// A JSON value of an `expect` line; discarded when it is no JSON or nests deeper than
// kMostValueDepth (comparing and printing it would follow every level).
json parseValue(std::string_view text, bool& tooDeep) {
  tooDeep = false;
  const json::parser_callback_t bounded = [&tooDeep](int depth, json::parse_event_t event, json&) {
    // The outermost list has depth 0, so 64 levels pass and the 65th, at depth 64, is refused.
    // Returning false drops only that inner list or object and the parse goes on, hence the flag
    // that discards the whole value afterwards.
    if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
        depth >= kMostValueDepth) {
      tooDeep = true;
      return false;
    }
    return true;
  };
  // The false turns off exceptions: text that is no JSON comes back as a discarded value, which
  // expect reports as a bad value.
  json value = json::parse(text, bounded, false);
  if (tooDeep) return json(json::value_t::discarded);
  return value;
}

}  // namespace

// --- options

std::string usage() {
  return "usage: morvane-drive [--art FILE] [--store-dir DIR] [--network on|off]\n"
         "                     [--ads none|no-admob|sim|sim-fail|sim-never] [--echo-log] [SCRIPT]\n"
         "Reads commands from SCRIPT, or from standard input when it is absent or \"-\".\n"
         "The commands are described in docs/driver.md.\n";
}

bool parseOptions(const std::vector<std::string>& args, DriverOptions& options, std::string& error) {
  constexpr std::string_view kAds[] = {"none", "no-admob", "sim", "sim-fail", "sim-never"};
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Testing for a missing value up front lets the branches below read args[++i] without a bounds
    // check of their own. The next word counts as the value whatever it looks like, so "--art
    // --echo-log" names a file.
    const bool takesValue = a == "--art" || a == "--store-dir" || a == "--network" || a == "--ads";
    if (takesValue && i + 1 >= args.size()) {
      error = a + " needs a value";
      return false;
    }
    if ((a == "--art" || a == "--store-dir") && args[i + 1].empty()) {
      error = a + " needs a non-empty value";
      return false;
    }
    if (a == "--art") {
      options.artPath = args[++i];
    } else if (a == "--store-dir") {
      options.storeDir = args[++i];
    } else if (a == "--network") {
      const std::string& v = args[++i];
      if (v != "on" && v != "off") {
        error = "--network takes on or off, not " + inQuotes(v);
        return false;
      }
      options.networkOn = v == "on";
    } else if (a == "--ads") {
      const std::string& v = args[++i];
      if (!contains(kAds, v)) {
        error = "--ads takes one of " + joined(kAds) + ", not " + inQuotes(v);
        return false;
      }
      options.ads = v;
    } else if (a == "--echo-log") {
      options.echoLog = true;
    } else if (a == "--help" || a == "-h") {
      options.help = true;
    } else if (a.size() > 1 && a[0] == '-') {
      // The size test lets a lone "-" through to the script path, where it stands for standard
      // input.
      error = "unknown option " + inQuotes(a);
      return false;
    } else if (!options.scriptPath.empty()) {
      error = "only one script may be given (" + inQuotes(options.scriptPath) + " and " + inQuotes(a) + ")";
      return false;
    } else {
      options.scriptPath = a;
    }
  }
  return true;
}

// --- driver

Driver::Driver(DriverOptions options, std::shared_ptr<const ArtLibrary> library,
               std::unique_ptr<StoreProvider> stores) {
  // The parameters are moved from, so the lines below read the members of ctx_ instead. The stage
  // is made after the library is in place because it is built from it, and its warning sink
  // captures this, so the driver has to stay at one address.
  ctx_.options = std::move(options);
  ctx_.library = std::move(library);
  ctx_.log.setEcho(ctx_.options.echoLog);
  ctx_.network.setConnected(ctx_.options.networkOn);
  ctx_.stores = std::move(stores);
  ctx_.stage = std::make_unique<Stage>(ctx_.library);
  ctx_.stage->setWarningSink([this](const std::string& line) { ctx_.log.debug(line); });
}

Driver::~Driver() {
  // The game may hold clips and handlers on the stage: it goes before the stage does.
  ctx_.fields = {};
  ctx_.game.reset();
}

void Driver::start(const StartGame& startGame) {
  // An empty hook leaves a stage with no game on it; field and ad queries then answer with an
  // error.
  if (startGame) startGame(ctx_);
}

int Driver::run(std::istream& in, std::ostream& out, std::ostream& err) {
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    // Blank and comment lines count too, so the number in the message is the line's place in the
    // script.
    ++lineNo;
    std::string error;
    if (!execute(line, out, error)) {
      out.flush();
      err << "line " << lineNo << ": " << error << std::endl;
      return kExitFailed;
    }
  }
  out.flush();
  return kExitOk;
}

bool Driver::execute(std::string_view line, std::ostream& out, std::string& error) {
  std::vector<Token> tokens;
  for (std::size_t i = 0; i < line.size();) {
    if (std::isspace(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    // Each word keeps its offset because an expect value runs to the end of the line, spaces
    // included. The words are views into line and last only as long as it does.
    tokens.push_back({line.substr(start, i - start), start});
  }
  // A # starts a comment only at the front of the first word; further along it is part of an
  // argument.
  if (tokens.empty() || tokens[0].text.starts_with('#')) return true;
  return dispatch(line, tokens, out, error);
}

// One command line as a handler sees it.
struct Driver::Call {
  // Holds references to the caller's words, output and error text, so a Call must not be kept
  // after its handler returns. Handlers fail by returning false with error filled in; wantArgs and
  // fail do both at once.
  std::string_view line;
  const std::vector<Token>& t;
  std::ostream& out;
  std::string& error;

  std::string_view word() const { return t[0].text; }
  std::string_view arg(std::size_t i) const { return t[i].text; }
  std::size_t argc() const { return t.size() - 1; }
  // True when the line has exactly n arguments; else the message names the shape wanted.
  bool wantArgs(std::size_t n, std::string_view shape) const {
    if (argc() == n) return true;
    error = std::string(word()) + " takes " + std::string(shape);
    return false;
  }
  bool fail(std::string message) const {
    error = std::move(message);
    return false;
  }
};

// Searches a fixed table, so a new command needs its handler in the class and one row here; words
// that share a handler are told apart there by word().
bool Driver::dispatch(std::string_view line, const std::vector<Token>& t, std::ostream& out,
                      std::string& error) {
  using Handler = bool (Driver::*)(const Call&);
  struct Command {
    std::string_view word;
    Handler run;
  };
  // Every command word and its handler; the queries print their answer.
  static constexpr Command kCommands[] = {
      {"tap", &Driver::tapCommand},         {"drag", &Driver::dragCommand},
      {"press", &Driver::pressCommand},     {"move", &Driver::moveCommand},
      {"release", &Driver::releaseCommand}, {"wait", &Driver::waitCommand},
      {"frames", &Driver::framesCommand},   {"key", &Driver::keyCommand},
      {"activate", &Driver::lifecycleCommand}, {"deactivate", &Driver::lifecycleCommand},
      {"invoke", &Driver::lifecycleCommand},   {"network", &Driver::networkCommand},
      {"ad", &Driver::adCommand},           {"shot", &Driver::shotCommand},
      {"expect", &Driver::expectCommand},   {"expect-not", &Driver::expectCommand},
      {"get", &Driver::queryCommand},       {"field", &Driver::queryCommand},
      {"store", &Driver::queryCommand},     {"log", &Driver::queryCommand},
      {"sounds", &Driver::queryCommand},    {"opened", &Driver::queryCommand},
      {"app", &Driver::queryCommand},
  };
  const Call call{line, t, out, error};
  for (const Command& c : kCommands)
    if (c.word == call.word()) return (this->*c.run)(call);
  return call.fail("unknown command " + inQuotes(call.word()));
}

bool Driver::waitCommand(const Call& c) {
  std::int64_t ms = 0;
  if (!c.wantArgs(1, "a time in milliseconds")) return false;
  if (!parseCount(c.arg(1), ms))
    return c.fail("wait takes a whole number of milliseconds, not " + inQuotes(c.arg(1)));
  if (ms > kMostMsPerLine)
    return c.fail("wait takes at most " + std::to_string(kMostMsPerLine) +
                  " milliseconds (an hour of game time) a line, not " + inQuotes(c.arg(1)));
  ctx_.stage->advance(ms);
  return true;
}

bool Driver::framesCommand(const Call& c) {
  std::int64_t n = 0;
  if (!c.wantArgs(1, "a number of frame steps")) return false;
  if (!parseCount(c.arg(1), n))
    return c.fail("frames takes a whole number of frame steps, not " + inQuotes(c.arg(1)));
  // Dividing first gives whole seconds: 3,600,000 / 1000 is 3600, which at 30 steps a second
  // allows 108,000 steps.
  const std::int64_t most = kMostMsPerLine / 1000 * ctx_.stage->fps();
  if (n > most)
    return c.fail("frames takes at most " + std::to_string(most) +
                  " frame steps (an hour of game time) a line, not " + inQuotes(c.arg(1)));
  for (std::int64_t i = 0; i < n; ++i) ctx_.stage->stepFrame();
  return true;
}

bool Driver::keyCommand(const Call& c) {
  if (!c.wantArgs(1, "back, menu or search")) return false;
  const std::string_view k = c.arg(1);
  Key key;
  if (k == "back") key = Key::Back;
  else if (k == "menu") key = Key::Menu;
  else if (k == "search") key = Key::Search;
  else return c.fail("key takes back, menu or search, not " + inQuotes(k));
  // Whether the game prevented the key is kept for later app queries, which show null until the
  // first key command.
  lastKeyPrevented_ = ctx_.lifecycle.pressKey(key);
  return true;
}

bool Driver::lifecycleCommand(const Call& c) {
  if (!c.wantArgs(0, "no arguments")) return false;
  if (c.word() == "activate") {
    // Coming to the front activates the app, then its stage.
    ctx_.lifecycle.activate();
    ctx_.lifecycle.stageActivate();
  } else if (c.word() == "deactivate") {
    ctx_.lifecycle.deactivate();
  } else {
    ctx_.lifecycle.invoke();
  }
  return true;
}

bool Driver::networkCommand(const Call& c) {
  if (!c.wantArgs(1, "on or off")) return false;
  if (c.arg(1) != "on" && c.arg(1) != "off")
    return c.fail("network takes on or off, not " + inQuotes(c.arg(1)));
  ctx_.network.setConnected(c.arg(1) == "on");
  return true;
}

// `ad close` closes the advert on screen; a bare `ad` is the query.
bool Driver::adCommand(const Call& c) {
  if (c.argc() != 1 || c.arg(1) != "close") return queryCommand(c);
  if (!ctx_.adClose) return c.fail("no ad network in this run");
  if (!ctx_.adClose()) return c.fail("ad close: no advert on screen");
  return true;
}

bool Driver::shotCommand(const Call& c) {
  if (!c.wantArgs(1, "a PNG file name")) return false;
  Stage& stage = *ctx_.stage;
  // The renderer is made at the first shot and kept for later ones, so scripts without shots never
  // build it.
  if (!renderer_) renderer_ = std::make_unique<Renderer>(stage.width(), stage.height());
  renderer_->draw(stage);
  if (!renderer_->writePng(std::string(c.arg(1)))) return c.fail("could not write " + inQuotes(c.arg(1)));
  return true;
}

bool Driver::expectCommand(const Call& c) { return expect(c.line, c.t, c.word() == "expect-not", c.error); }

bool Driver::queryCommand(const Call& c) {
  std::optional<json> answer = query(c.word(), c.t, c.error);
  if (!answer) return false;
  // The flush after each answer lets a program on the other end of a pipe read it before sending
  // its next command.
  c.out << dumpJson(*answer) << '\n' << std::flush;
  return true;
}

// --- pointer

bool Driver::point(const Call& c, std::size_t i, Point& p) {
  if (parseNumber(c.arg(i), p.x) && parseNumber(c.arg(i + 1), p.y)) return true;
  return c.fail(std::string(c.word()) + " takes stage coordinates X Y, not " + inQuotes(c.arg(i)) + " " +
                inQuotes(c.arg(i + 1)));
}

// A second press without a release cannot happen with one finger or one mouse.
bool Driver::pointerUpFor(const Call& c) {
  if (!ctx_.stage->pointerIsDown()) return true;
  return c.fail(std::string(c.word()) + " while the pointer is down (release first)");
}

bool Driver::moveCommand(const Call& c) {
  Point p;
  if (!c.wantArgs(2, "X Y") || !point(c, 1, p)) return false;
  ctx_.stage->pointerMove(p);
  return true;
}

bool Driver::releaseCommand(const Call& c) {
  if (!c.wantArgs(0, "no arguments (it lets go where the pointer is)")) return false;
  Stage& stage = *ctx_.stage;
  if (!stage.pointerIsDown()) return c.fail("release without a press");
  stage.pointerUp(stage.pointer());
  return true;
}

bool Driver::pressCommand(const Call& c) {
  Point p;
  // One argument is a clip path, two are coordinates; "press 400 240" presses at x 400, y 240
  // without looking for a clip there.
  if (c.argc() == 1) {
    if (!centreOf(c.arg(1), p, c.error)) return false;
  } else if (c.argc() == 2) {
    if (!point(c, 1, p)) return false;
  } else {
    return c.fail("press takes a clip path or X Y");
  }
  if (!pointerUpFor(c)) return false;
  ctx_.stage->pointerDown(p);
  return true;
}

bool Driver::tapCommand(const Call& c) {
  Point p;
  if (!c.wantArgs(1, "a clip path")) return false;
  if (!centreOf(c.arg(1), p, c.error) || !pointerUpFor(c)) return false;
  Stage& stage = *ctx_.stage;
  stage.pointerDown(p);
  // One frame step passes between press and release, so the game sees the pointer held for a
  // frame. None follows the release; a script waits itself for what the tap sets going.
  stage.stepFrame();
  stage.pointerUp(p);
  return true;
}

bool Driver::dragCommand(const Call& c) {
  Point from, to;
  if (!c.wantArgs(2, "two clip paths")) return false;
  // Both ends are worked out before the press. A target that moves once the drag begins is not
  // followed, so the release lands where it was at the start.
  if (!centreOf(c.arg(1), from, c.error) || !centreOf(c.arg(2), to, c.error) || !pointerUpFor(c))
    return false;
  Stage& stage = *ctx_.stage;
  stage.pointerDown(from);
  for (int i = 1; i <= kDragSteps; ++i) {
    const double f = static_cast<double>(i) / kDragSteps;
    // From (100, 40) to (180, 80) the pointer goes to (110, 45), then (120, 50), and reaches the
    // target on the eighth step, where f is 1.
    stage.pointerMove({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
    stage.stepFrame();
  }
  // A ninth step lets the game run a frame with the pointer resting on the target before it is let
  // go.
  stage.stepFrame();
  stage.pointerUp(to);
  return true;
}

bool Driver::expect(std::string_view line, const std::vector<Token>& t, bool negate, std::string& error) {
  const std::string_view how = negate ? "expect-not" : "expect";
  if (t.size() < 2) {
    error = std::string(how) + " takes a query and a value, e.g. " + std::string(how) +
            " get PATH PROP VALUE";
    return false;
  }
  const std::string_view q = t[1].text;
  // How many words name what is compared (after the query word), and what the message calls it.
  std::size_t words = 0;
  if (q == "get" || q == "store") words = 2;
  else if (q == "field" || q == "app") words = 1;
  else if (q == "sounds" || q == "opened" || q == "log" || q == "ad") words = 0;
  else {
    error = std::string(how) + ": unknown query " + inQuotes(q) +
            " (get, field, app, store, sounds, opened, log, ad)";
    return false;
  }
  // Words 0 and 1 are the command and the query, so for "expect get menu.play frame 3" words is 2
  // and the value starts at word 4.
  const std::size_t valueAt = 2 + words;
  if (t.size() <= valueAt) {
    error = std::string(how) + " " + std::string(q) + " needs " + (words == 2 ? "two names and " : words == 1 ? "a name and " : "") +
            "a JSON value";
    return false;
  }
  // Taking the rest of the line rather than one word lets a value such as [1, 2] or "two words"
  // contain spaces.
  const std::string_view valueText = line.substr(t[valueAt].offset);
  bool tooDeep = false;
  const json expected = parseValue(valueText, tooDeep);
  if (tooDeep) {
    error = "value nested deeper than " + std::to_string(kMostValueDepth) + " lists or objects";
    return false;
  }
  if (expected.is_discarded()) {
    error = "bad value " + inQuotes(valueText) + " (a JSON value: 1, true, \"a3\", [1,2])";
    return false;
  }

  std::string subject;
  std::optional<json> actual;  // nullopt: nothing to compare (missing clip or key)
  std::string absent;
  if (q == "get") {
    const std::string_view path = t[2].text, prop = t[3].text;
    if (!contains(kClipProps, prop)) {
      error = "unknown clip property " + inQuotes(prop) + " (" + joined(kClipProps) + ")";
      return false;
    }
    const json answer = describe(path);
    subject = std::string(prop) + " of " + std::string(path);
    // A clip that does not exist still answers exists, so "expect get PATH exists false" has
    // something to compare; other properties leave actual empty.
    if (answer.contains(prop)) actual = answer[std::string(prop)];
    else absent = "no such clip";
  } else if (q == "app") {
    const std::string_view prop = t[2].text;
    if (!contains(kAppProps, prop)) {
      error = "unknown app property " + inQuotes(prop) + " (" + joined(kAppProps) + ")";
      return false;
    }
    subject = "app " + std::string(prop);
    actual = appState()[std::string(prop)];
  } else {
    // The query word and its names, as the query command itself would see them.
    // (`store NAME KEY` asks for the whole store; the key is picked from the answer below.)
    const std::size_t subEnd = q == "store" ? 3 : valueAt;
    // For "expect field OnAdComplete true" this gives field and OnAdComplete. A store query gets
    // just the store's name, since query refuses a second argument.
    const std::vector<Token> sub(t.begin() + 1, t.begin() + static_cast<std::ptrdiff_t>(subEnd));
    std::optional<json> answer = query(q, sub, error);
    if (!answer) return false;
    if (q == "field") {
      subject = "field " + std::string(t[2].text);
      actual = (*answer)["value"];
    } else if (q == "store") {
      const std::string key(t[3].text);
      subject = key + " of store " + std::string(t[2].text);
      if (answer->contains(key)) actual = (*answer)[key];
      else absent = "no such key";
    } else {
      subject = std::string(q);
      actual = (*answer)[std::string(q)];
    }
  }

  const bool same = actual && sameValue(*actual, expected);
  // expect passes when same is true, expect-not when it is false. A missing clip or key never
  // counts as the same, so expect-not passes on it.
  if (same == !negate) return true;
  error = "expected " + subject + (negate ? " not" : "") + " to be " + dumpJson(expected);
  if (!negate) error += ", got " + (actual ? dumpJson(*actual) : absent);
  return false;
}

std::optional<json> Driver::query(std::string_view cmd, const std::vector<Token>& t, std::string& error) {
  const std::size_t argc = t.size() - 1;
  auto wantArgs = [&](std::size_t n, std::string_view shape) {
    if (argc == n) return true;
    error = std::string(cmd) + " takes " + std::string(shape);
    return false;
  };
  if (cmd == "get") {
    if (!wantArgs(1, "a clip path")) return std::nullopt;
    std::string bad;
    // resolve gives nothing in two cases: a malformed path fills bad and is an error, while a
    // well-formed path that leads nowhere leaves it empty and is answered with exists false.
    if (!resolve(t[1].text, bad) && !bad.empty()) {
      error = bad;
      return std::nullopt;
    }
    return describe(t[1].text);
  }
  if (cmd == "ad") {
    if (!wantArgs(0, "no arguments (or \"close\")")) return std::nullopt;
    if (!ctx_.adShowing) {
      error = "no ad network in this run";
      return std::nullopt;
    }
    return json{{"ad", ctx_.adShowing()}};
  }
  if (cmd == "field") {
    if (!wantArgs(1, "a field name")) return std::nullopt;
    if (!ctx_.fields) {
      error = "no game fields in this run (field " + std::string(t[1].text) + ")";
      return std::nullopt;
    }
    std::optional<json> value = ctx_.fields(t[1].text);
    if (!value) {
      error = "unknown field " + inQuotes(t[1].text);
      return std::nullopt;
    }
    return json{{"field", std::string(t[1].text)}, {"value", std::move(*value)}};
  }
  if (cmd == "store") {
    if (!wantArgs(1, "a store name")) return std::nullopt;
    if (!ctx_.stores) {
      error = "no stores in this run";
      return std::nullopt;
    }
    const KeyValueStore& store = ctx_.stores->open(t[1].text);
    json all = json::object();
    // A key whose read gives nothing is left out of the answer.
    for (const std::string& key : store.keys())
      if (std::optional<StoreValue> v = store.read(key)) all[key] = std::move(*v);
    return all;
  }
  if (cmd == "log") {
    if (!wantArgs(0, "no arguments")) return std::nullopt;
    return json{{"log", ctx_.log.takeNew()}};
  }
  if (cmd == "sounds") {
    if (!wantArgs(0, "no arguments")) return std::nullopt;
    return json{{"sounds", takeSounds()}};
  }
  if (cmd == "opened") {
    if (!wantArgs(0, "no arguments")) return std::nullopt;
    return json{{"opened", takeOpened()}};
  }
  if (cmd == "app") {
    if (!wantArgs(0, "no arguments")) return std::nullopt;
    return appState();
  }
  error = "unknown command " + inQuotes(cmd);
  return std::nullopt;
}

// --- answers

ClipRef Driver::resolve(std::string_view path, std::string& error) const {
  error.clear();
  if (path == ".") return ctx_.stage->root();
  ClipRef at = ctx_.stage->root();
  std::string_view rest = path;
  // The overlay has its own top clip, reached under this reserved first name, so a child of the
  // root called overlay cannot be reached by path.
  if (path == "overlay") return ctx_.stage->overlay();
  if (path.starts_with("overlay.")) {
    at = ctx_.stage->overlay();
    // 8 is the length of "overlay.", so "overlay.box.ok" is walked as box, then ok, from the
    // overlay.
    rest.remove_prefix(8);
  }
  // Unnamed children have an empty name; an empty step would reach them by accident. The whole
  // path is checked before the walk, so a bad path is called bad whatever it would reach.
  std::vector<std::string_view> parts;
  // Running up to and including rest.size() makes an ending dot count: "a." gives a, then an empty
  // part at index 2, which is refused. For "a" the index jumps to 2, past the size of 1, and the
  // loop ends.
  for (std::size_t i = 0; i <= rest.size();) {
    const std::size_t dot = std::min(rest.find('.', i), rest.size());
    parts.push_back(rest.substr(i, dot - i));
    if (parts.back().empty()) {
      error = "bad clip path " + inQuotes(path) + " (names joined by dots, or . for the root)";
      return nullptr;
    }
    i = dot + 1;
  }
  for (const std::string_view part : parts) {
    at = at->child(part);
    // error stays empty here, which is how callers tell an absent clip from a malformed path.
    if (!at) return nullptr;
  }
  return at;
}

bool Driver::centreOf(std::string_view path, Point& at, std::string& error) const {
  const ClipRef clip = resolve(path, error);
  if (!clip) {
    if (error.empty()) error = "no clip at " + std::string(path);
    return false;
  }
  const Rect box = clip->stageBounds();
  if (box.empty()) {
    error = "clip " + std::string(path) + " covers no area to point at";
    return false;
  }
  // A box at (100, 50) of 20 by 10 gives (110, 55). This is the middle of the bounds, whatever
  // shape the clip has inside them.
  at = {box.x + box.w / 2, box.y + box.h / 2};
  return true;
}

json Driver::describe(std::string_view path) const {
  std::string error;
  const ClipRef clip = resolve(path, error);
  if (!clip) return json{{"path", std::string(path)}, {"exists", false}};
  bool visible = true, input = true;
  // Both flags hold only if the clip and every parent up to the top agree, so a shown clip inside
  // a hidden one is reported as not visible.
  for (const Clip* c = clip.get(); c; c = c->parent()) {
    visible = visible && c->visible();
    input = input && c->inputEnabled();
  }
  // Listeners are asked of this clip alone, whereas input has to be enabled all the way up;
  // visibility plays no part in clickable.
  const bool listens =
      clip->hasAnyListener(PointerEventType::Click) || clip->hasAnyListener(PointerEventType::Press);
  const Rect b = clip->stageBounds();
  return json{{"path", std::string(path)},
              {"exists", true},
              {"visible", visible},
              {"frame", clip->currentFrame()},
              {"label", clip->currentLabel()},
              {"totalFrames", clip->totalFrames()},
              {"x", tidy(clip->x())},
              {"y", tidy(clip->y())},
              {"bounds", {tidy(b.x), tidy(b.y), tidy(b.w), tidy(b.h)}},
              {"text", clip->text()},
              {"clickable", listens && input}};
}

json Driver::appState() const {
  const Stage& stage = *ctx_.stage;
  return json{{"time", stage.now()},
              {"frames", stage.frameCount()},
              {"pointer", {tidy(stage.pointer().x), tidy(stage.pointer().y)}},
              {"pointerDown", stage.pointerIsDown()},
              {"hand", stage.handCursor()},
              {"exited", ctx_.lifecycle.exitRequested()},
              {"keepAwake", ctx_.lifecycle.keepingAwake()},
              {"network", ctx_.network.connected()},
              {"keyPrevented", lastKeyPrevented_ ? json(*lastKeyPrevented_) : json(nullptr)}};
}

json Driver::takeSounds() {
  json list = json::array();
  const auto& calls = ctx_.sound.calls();
  // Starts at the first call not yet handed out: with 5 calls and soundsSeen_ at 3, entries 3 and
  // 4 are listed. The min keeps the start inside the list should it be shorter than the count
  // seen.
  for (std::size_t i = std::min(soundsSeen_, calls.size()); i < calls.size(); ++i)
    list.push_back(calls[i].kind == SoundCall::Kind::StopAll ? std::string("(stop all)") : calls[i].linkage);
  soundsSeen_ = calls.size();
  return list;
}

json Driver::takeOpened() {
  json list = json::array();
  const auto& pages = ctx_.browser.opened();
  // The same bookkeeping as takeSounds with a counter of its own, so asking for sounds leaves the
  // pages still to be reported.
  for (std::size_t i = std::min(pagesSeen_, pages.size()); i < pages.size(); ++i)
    list.push_back(json::array({pages[i].url, pages[i].window}));
  pagesSeen_ = pages.size();
  return list;
}

}  // namespace morvane::drive
