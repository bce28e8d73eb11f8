// The test driver: runs a clip tree on the hand-advanced clock with the headless fakes and reads
// commands, one a line, that tap, drag, wait and ask about the tree. Queries print one JSON line
// each, so another program can converse with it over a pipe; the vocabulary is in docs/driver.md.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/art.h"
#include "platform/headless/fake_network.h"
#include "platform/headless/fakes.h"
#include "platform/services.h"
#include "platform/stage.h"

namespace morvane {

class Renderer;

namespace drive {

// Exit statuses of a run.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // a failed expectation, a bad command, a missing clip
inline constexpr int kExitUsage = 2;   // bad options, or nothing to drive

// What the command line asked for.
struct DriverOptions {
  std::string artPath;     // --art: an art file to drive instead of the game's own art
  std::string storeDir;    // --store-dir: folder of the persistent stores
  bool networkOn = true;   // --network on|off: the network state at start
  std::string ads = "sim"; // --ads: none, no-admob, sim, sim-fail or sim-never
  std::string scriptPath;  // the command file; empty or "-" reads standard input
  bool echoLog = false;    // --echo-log: copy debug lines to stderr as they are written
  bool help = false;       // --help
};

// Reads the arguments after the program name; false with a message on a bad option.
bool parseOptions(const std::vector<std::string>& args, DriverOptions& options, std::string& error);

// The usage text printed for --help and after a bad option.
std::string usage();

// Answers `field NAME`: the value of a field or table of the running game, or nullopt when the
// game has no such field.
using FieldSource = std::function<std::optional<nlohmann::json>(std::string_view)>;

// Everything a driven run is made of. The game is built on it by the start hook and reaches the
// device only through the fakes here. Members are destroyed bottom-up: the game goes first.
struct DriverContext {
  DriverOptions options;
  std::shared_ptr<const ArtLibrary> library;
  MemoryLog log;
  FakeSound sound;
  FakeBrowser browser;
  FakeLifecycle lifecycle;
  FakeNetworkInfo network;
  std::unique_ptr<StoreProvider> stores;  // may be empty: `store` then fails
  std::unique_ptr<Stage> stage;
  FieldSource fields;          // set by the start hook; empty: `field` fails
  // What the ad network shows ("nothing", "banner", "interstitial", "rewarded") and closing the
  // advert on screen as its close button would; set by the start hook, empty: `ad` fails.
  std::function<std::string()> adShowing;
  std::function<bool()> adClose;
  std::shared_ptr<void> game;  // keeps alive whatever the start hook built
};

// Builds the game on a fresh context (after the stage exists, before the first command).
using StartGame = std::function<void(DriverContext&)>;

class Driver {
 public:
  // Makes the stage for the library and sets the fakes to the options' starting state.
  Driver(DriverOptions options, std::shared_ptr<const ArtLibrary> library,
         std::unique_ptr<StoreProvider> stores = nullptr);
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // The run's stage, fakes and game slots.
  DriverContext& context() { return ctx_; }
  // Runs the start hook once on the context.
  void start(const StartGame& startGame);

  // Runs commands until the end of input (kExitOk) or the first error (kExitFailed, with the
  // message on `err`). Query answers go to `out`, flushed line by line.
  int run(std::istream& in, std::ostream& out, std::ostream& err);
  // Runs one command line; false with a message (without the line number) on error.
  bool execute(std::string_view line, std::ostream& out, std::string& error);

 private:
  struct Token {
    std::string_view text;
    std::size_t offset;  // where the token starts in the line
  };

  struct Call;  // one command line as its handler sees it

  // Finds the line's command in the command table and runs its handler.
  bool dispatch(std::string_view line, const std::vector<Token>& args, std::ostream& out,
                std::string& error);
  // The handlers of the command table, one per command (docs/driver.md).
  bool tapCommand(const Call& c);
  bool dragCommand(const Call& c);
  bool pressCommand(const Call& c);
  bool moveCommand(const Call& c);
  bool releaseCommand(const Call& c);
  bool waitCommand(const Call& c);
  bool framesCommand(const Call& c);
  bool keyCommand(const Call& c);
  bool lifecycleCommand(const Call& c);  // activate, deactivate, invoke
  bool networkCommand(const Call& c);
  bool adCommand(const Call& c);  // `ad close`; a bare `ad` is the query
  bool shotCommand(const Call& c);
  bool expectCommand(const Call& c);  // expect, expect-not
  bool queryCommand(const Call& c);   // get, field, store, log, sounds, opened, app, ad
  // Stage coordinates from arguments i and i + 1.
  bool point(const Call& c, std::size_t i, Point& p);
  // False (with the message) when the pointer is already down.
  bool pointerUpFor(const Call& c);
  bool expect(std::string_view line, const std::vector<Token>& args, bool negate, std::string& error);
  // The answer of a query, or nullopt with a message.
  std::optional<nlohmann::json> query(std::string_view cmd, const std::vector<Token>& args,
                                      std::string& error);

  // The clip a path names (".", "a.b", "overlay", "overlay.a"), or nullptr.
  ClipRef resolve(std::string_view path, std::string& error) const;
  // The centre of a clip's stage box; false when the path names no clip or a clip with no area.
  bool centreOf(std::string_view path, Point& at, std::string& error) const;
  nlohmann::json describe(std::string_view path) const;
  nlohmann::json appState() const;
  nlohmann::json takeSounds();
  nlohmann::json takeOpened();

  DriverContext ctx_;
  std::unique_ptr<Renderer> renderer_;  // made on the first `shot`
  std::size_t soundsSeen_ = 0;
  std::size_t pagesSeen_ = 0;
  std::optional<bool> lastKeyPrevented_;
};

// What the game adds to the driver program.
struct GameHooks {
  std::string defaultArt;  // the art file run when --art is not given; empty: none
  StartGame startGame;     // builds the game on the stage; empty: the bare art is driven
  // Makes the store provider for the options (e.g. one kept in --store-dir); empty: in memory.
  std::function<std::unique_ptr<StoreProvider>(const DriverOptions&, Log&)> makeStores;
};

// The whole program: options, art, script, run. Returns the exit status.
int driveMain(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err, const GameHooks& hooks);

}  // namespace drive
}  // namespace morvane
