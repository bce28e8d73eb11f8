// Saved progress: the 17 keys a level writes and reads back, continue after a new launch, what a
// damaged store leads to, and the moments a store is written and cleared. The game runs on a
// small stand-in art (tests/data/save/game.json) through the test driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/driver/driver.h"
#include "app/game_setup.h"
#include "tests/stand_in_game.h"
#include "engine/level_engine.h"
#include "levels/level1/level1.h"
#include "platform/art_loader.h"
#include "platform/file_store.h"
#include "platform/headless/memory_store.h"

namespace morvane {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

using stand_in::kLevel;
using stand_in::Launch;

// The order matters as well as the names: the first test compares this vector with the keys as
// they stand in the file, so it has to follow the order in which the level writes them.
const std::vector<std::string> kSavedKeys = {
    "SameCount",  "SAME_HIT_ARR",   "GME_TOPCOUNT", "GME_TOTAL",         "GME_FRAME",   "GME_ID",
    "GME_BTNARR", "GME_ARRAY",      "COMPLETE_ARR", "OBJECTTAKE_ARR",    "HIT_ID_ARR",  "ZOOM_COMPLETE_ARR",
    "GME_STARTED", "GME_FINKEY",    "Score",        "TIMECNT",           "GameComplete"};


// The 17 saved fields of a level, as the store holds them.
json savedFields(Launch& game) {
  // A plain json object sorts its keys by name, so this snapshot serves to compare values key by
  // key; the write order is checked apart, on the file itself.
  json all = json::object();
  for (const std::string& key : kSavedKeys) all[key] = game.field(key);
  return all;
}

// A level well into play: items 7 and 4 in the bar (7 newest), some flags and spots, a score, the
// second spot of scene 1 open.
void playSome(Launch& game) {
  game.newGame();
  // Item 4 is taken by a real tap, and the wait lets its flight end before the bar is edited by
  // hand below.
  game(std::string("tap ") + kLevel + ".Clip1.obj4_0\nwait 1000");  // item 4 flies into the bar
  LevelEngine& level = *game.level();
  level.OBJECTTAKE_ARR[7][1] = 1;
  // The bar list runs newest first, so item 7 goes in at the front: [4] becomes [7, 4]. The taken
  // flag above is set with it to keep the two fields in agreement.
  level.GME_ARRAY.insert(level.GME_ARRAY.begin(), 7);
  level.HIT_ID_ARR[3] = 1;
  level.HIT_ID_ARR[41] = 1;
  level.COMPLETE_ARR[5] = 1;
  // The row's first cell is a placeholder, which leaves the flag itself at index 1.
  level.ZOOM_COMPLETE_ARR[5] = FlagList{kPlaceholder, 1};
  level.GME_BTNARR[2][kArrowLeft] = 1;
  level.SAME_HIT_ARR = true;
  level.Score = 777;
  level.TIMECNT = 123;
  // The zoom view is opened by a tap, not by setting a field, so GME_TOPCOUNT gets its 2 from the
  // game's own handling.
  game(std::string("tap ") + kLevel + ".Clip1.m2\nframes 2");  // the zoom view of spot 2
  // A failed ASSERT leaves this helper only; the calling test runs on, with the failure recorded.
  ASSERT_EQ(game.field("GME_TOPCOUNT"), 2);
}

// A folder of its own for one test, removed at both ends of the object's life. Two launches built
// on the same object share the files in it, which is how a restart is played out.
class TempFolder {
 public:
  TempFolder() {
    // The process id keeps parallel runs apart and the test name keeps tests apart. GoogleTest has
    // a current test info only while a test runs, so the object must be built inside a test.
    path_ = fs::temp_directory_path() / ("morvane_save_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an aborted run with the same name may have left. The folder is not created here;
    // that falls to the store when it writes.
    fs::remove_all(path_);
  }
  ~TempFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::unique_ptr<StoreProvider> filesIn(const TempFolder& folder, Log& log) {
  return std::make_unique<FileStoreProvider>(folder.path().string(), log);
}

// For launches whose log no test reads. A test that checks log lines passes a MemoryLog of its
// own, so lines from other launches cannot satisfy it.
MemoryLog quietLog;

TEST(SavedProgress, HomeSavesAllKeysInOrderAndANewLaunchContinuesWhereItWas) {
  TempFolder folder;
  json saved;
  {
    Launch first(filesIn(folder, quietLog));
    first.toLevelSelect();
    first.openLevel1();
    playSome(first);
    saved = savedFields(first);
    first.homeYes();
    EXPECT_EQ(first.field("Obj1"), false);
    EXPECT_EQ(first.clip(".")->currentLabel(), "a4");
  }
  // On the device: exactly the 17 keys, in the order they are written, holding the fields.
  std::ifstream file(folder.path() / "Morvane_01.json");
  ASSERT_TRUE(file) << "the home dialog's yes writes the store to the device";
  const auto onDevice = nlohmann::ordered_json::parse(file);
  std::vector<std::string> keys;
  for (const auto& [key, value] : onDevice.items()) keys.push_back(key);
  EXPECT_EQ(keys, kSavedKeys);
  for (const std::string& key : kSavedKeys) EXPECT_EQ(json(onDevice[key]), saved[key]) << key;
  EXPECT_EQ(json(onDevice["GME_ARRAY"]), json::array({7, 4}));  // one json type: clang finds == ambiguous
  EXPECT_EQ(onDevice["GME_BTNARR"][1], "") << "the play page's row is the placeholder";

  Launch second(filesIn(folder, quietLog));
  second.toLevelSelect();
  second.openLevel1();
  EXPECT_EQ(second.clip(std::string(kLevel) + ".LOADBTN")->currentFrame(), 2) << "continue is offered";
  // The play page has loaded the store already: the score shows before the choice.
  EXPECT_EQ(second.field("Score"), 777);
  second.continueGame();
  // Score and countdown move on once play runs; everything else is as saved.
  json now = savedFields(second);
  for (const std::string& key : kSavedKeys)
    if (key != "Score" && key != "TIMECNT" && key != "GME_STARTED") { EXPECT_EQ(now[key], saved[key]) << key; }
  EXPECT_EQ(now["Score"], 777);
  EXPECT_EQ(now["TIMECNT"], 123);
  EXPECT_EQ(second.clip(kLevel)->currentFrame(), saved["GME_FRAME"].get<int>());
  EXPECT_EQ(second.clip(std::string(kLevel) + ".Clip1.m2")->currentFrame(), 2) << "the zoom view is open again";
  // The bar, newest first: item 7 on the first slot, item 4 on the second.
  const std::string bar = std::string(kLevel) + ".PAN_MC.CONT_MC.";
  for (const auto& [item, slot] : std::vector<std::pair<int, int>>{{7, 0}, {4, 1}}) {
    const ClipRef icon = second.clip(bar + "md" + std::to_string(item));
    const ClipRef marker = second.clip(bar + "nn" + std::to_string(slot));
    EXPECT_EQ(icon->x(), marker->x()) << "item " << item;
    EXPECT_EQ(icon->y(), marker->y()) << "item " << item;
  }
  second("wait 2000");
  EXPECT_EQ(second.field("Score"), 777 + 2 * 7);
  EXPECT_EQ(second.field("TIMECNT"), 121);
}

// A store the game did not write whole: each case spoils one key of a real save.
struct DamageCase {
  // Doubles as the source of the test's name, so two cases must still differ once everything but
  // letters and digits has become an underscore.
  const char* what;
  std::function<void(KeyValueStore&)> spoil;
};

const std::vector<DamageCase>& damageCases() {
  // Each case changes one key and leaves the rest of a real save intact, so a rejection can be put
  // down to that key. The two big TIMECNT values are 2^32 + 480: cut to 32 bits they would pass
  // for a full countdown of 480. One is written as a floating-point number, the other as an
  // integer.
  static const std::vector<DamageCase> cases = {
      {"a key missing", [](KeyValueStore& s) {
         // No erase in a store: rebuild it without the key.
         std::vector<std::pair<std::string, StoreValue>> kept;
         // The values are copied out before the clear, which would lose them, and written back in
         // their old order: 16 keys remain.
         for (const std::string& k : s.keys())
           if (k != "HIT_ID_ARR") kept.emplace_back(k, *s.read(k));
         s.clear();
         for (auto& [k, v] : kept) s.write(k, v);
       }},
      {"a number held as text", [](KeyValueStore& s) { s.write("Score", "777"); }},
      {"a Boolean held as a number", [](KeyValueStore& s) { s.write("GameComplete", 0); }},
      {"a fraction", [](KeyValueStore& s) { s.write("GME_FRAME", 2.5); }},
      {"a number too big for the field", [](KeyValueStore& s) { s.write("TIMECNT", 4294967776.0); }},
      {"a huge integer that would wrap to 480", [](KeyValueStore& s) { s.write("TIMECNT", 4294967776LL); }},
      {"a list where a number belongs", [](KeyValueStore& s) { s.write("GME_TOPCOUNT", json::array({2})); }},
      {"a flag table one row short", [](KeyValueStore& s) {
         json t = *s.read("OBJECTTAKE_ARR");
         // The rows left are untouched, so the row count alone is wrong.
         t.erase(t.size() - 1);
         s.write("OBJECTTAKE_ARR", t);
       }},
      {"a flag list one cell long", [](KeyValueStore& s) {
         json t = *s.read("HIT_ID_ARR");
         // The added 0 is a legal flag value; only the length gives the list away.
         t.push_back(0);
         s.write("HIT_ID_ARR", t);
       }},
      {"a flag that is neither 0 nor 1", [](KeyValueStore& s) {
         json t = *s.read("HIT_ID_ARR");
         t[3] = 7;
         s.write("HIT_ID_ARR", t);
       }},
      {"text inside a flag row", [](KeyValueStore& s) {
         json t = *s.read("OBJECTTAKE_ARR");
         // The right digit in the wrong type, one level down: a check of the outer list or its
         // length would not notice it.
         t[4][1] = "1";
         s.write("OBJECTTAKE_ARR", t);
       }},
      {"an item that the level does not have", [](KeyValueStore& s) { s.write("GME_ARRAY", json::array({4, 20})); }},
      {"an item twice in the bar", [](KeyValueStore& s) { s.write("GME_ARRAY", json::array({4, 4})); }},
      {"a scene frame past the scenes", [](KeyValueStore& s) { s.write("GME_FRAME", 5); }},
      {"the play page as scene frame", [](KeyValueStore& s) { s.write("GME_FRAME", 1); }},
      {"a zoom spot the level does not have", [](KeyValueStore& s) { s.write("GME_TOPCOUNT", 30); }},
      {"another level's item count", [](KeyValueStore& s) { s.write("GME_TOTAL", 22); }},
      {"a negative score", [](KeyValueStore& s) { s.write("Score", -7); }},
      {"a countdown above its start", [](KeyValueStore& s) { s.write("TIMECNT", 481); }},
      {"more pieces in hand than any item has", [](KeyValueStore& s) { s.write("SameCount", 5); }},
      {"the arrow table without its placeholder rows", [](KeyValueStore& s) {
         json t = *s.read("GME_BTNARR");
         // Dropping the first row also moves each later row up by one index, so arrows would be
         // read for the wrong frame.
         t.erase(0);
         s.write("GME_BTNARR", t);
       }},
  };
  return cases;
}

// Names the case in failure messages.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.what; }

class DamagedStore : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedStore, OffersANewGameOnlySetsTheStoreAsideAndLoadsNothing) {
  auto owned = std::make_unique<MemoryStoreProvider>();
  // Taken before ownership moves into the launch, so the test can still reach the stores; it must
  // not be used after the launch is gone.
  MemoryStoreProvider& stores = *owned;
  Launch game(std::move(owned));
  game.toLevelSelect();
  game.openLevel1();
  playSome(game);
  game.homeYes();
  KeyValueStore& store = stores.open("Morvane_01");
  // The save has to be whole before it is spoiled, or the case could be refused for some other
  // reason.
  ASSERT_EQ(store.size(), kSavedKeys.size());
  // Spoiled only after the home save, which would otherwise write good values over the damage.
  GetParam().spoil(store);

  game.openLevel1();
  const ClipRef loadButton = game.clip(std::string(kLevel) + ".LOADBTN");
  EXPECT_EQ(loadButton->currentFrame(), 1) << "no continue for a damaged store";
  EXPECT_FALSE(loadButton->buttonMode);
  EXPECT_EQ(stores.setAsideCount("Morvane_01"), 1);
  EXPECT_EQ(store.size(), 0u);
  // Nothing of the store reached the controller: it holds a reset level, score 0, countdown 480.
  LevelState fresh = initialState(level1Definition());
  // The cast narrows the comparison to the LevelState part of the controller, set against a state
  // built anew from the same level definition.
  EXPECT_TRUE(static_cast<const LevelState&>(*game.level()) == fresh);

  // A tap on the continue button does nothing; a new game starts clean on scene 1.
  game.continueGame();
  EXPECT_EQ(game.clip(kLevel)->currentLabel(), "PLAYPAGE");
  game.newGame();
  EXPECT_EQ(game.clip(kLevel)->currentLabel(), "a1");
  EXPECT_EQ(game.field("GME_ARRAY"), json::array());
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedStore, ::testing::ValuesIn(damageCases()),
                         [](const ::testing::TestParamInfo<DamageCase>& info) {
                           std::string name;
                           // Test names take letters, digits and underscores, so "another level's
                           // item count" becomes another_level_s_item_count. The cast is needed
                           // because isalnum is undefined for negative char values.
                           for (const char c : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

TEST(SavedProgress, ADamagedStoreOnTheDeviceIsKeptBesideIt) {
  TempFolder folder;
  {
    Launch first(filesIn(folder, quietLog));
    first.toLevelSelect();
    first.openLevel1();
    first.newGame();
    first.homeYes();
  }
  const fs::path file = folder.path() / "Morvane_01.json";
  auto stored = nlohmann::ordered_json::parse(std::ifstream(file));
  stored["HIT_ID_ARR"] = "damaged";
  // The temporary stream closes at the end of this statement, so the damaged text is fully on disk
  // before the second launch reads it.
  std::ofstream(file) << stored.dump();

  MemoryLog log;
  Launch second(filesIn(folder, log));
  second.toLevelSelect();
  second.openLevel1();
  EXPECT_EQ(second.clip(std::string(kLevel) + ".LOADBTN")->currentFrame(), 1);
  EXPECT_FALSE(fs::exists(file)) << "the store is empty again";
  int kept = 0;
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    // Matched by prefix, as the rest of the name is left open; the count afterwards demands
    // exactly one such file.
    if (entry.path().filename().string().starts_with("Morvane_01.json.damaged-")) {
      ++kept;
      EXPECT_EQ(nlohmann::ordered_json::parse(std::ifstream(entry.path())), stored) << "kept as it was";
    }
  }
  EXPECT_EQ(kept, 1);
  const auto& lines = log.lines();
  // Store name and key must stand in the same line; two separate lines naming one each would not
  // pass.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("Morvane_01") != std::string::npos && l.find("HIT_ID_ARR") != std::string::npos;
  })) << "the debug log says why";
}

// When the store is written and when it is cleared, step by step through one visit.
TEST(SavedProgress, StoreIsWrittenAndClearedAtItsMoments) {
  // The expected state after one action. The key count is the store's size at that moment, while
  // flushes and clears are running totals since the launch.
  struct Step {
    const char* what;
    std::function<void(Launch&)> act;
    std::size_t keys;  // keys in the store afterwards
    int flushes;       // writes to the device so far
    int clears;        // clears so far
  };
  auto owned = std::make_unique<MemoryStoreProvider>();
  MemoryStoreProvider& stores = *owned;
  Launch game(std::move(owned));
  game.toLevelSelect();
  // The steps build on each other, each starting where the last one ended, so they cannot be
  // reordered or dropped without reworking the later totals. A clear is not counted as a flush:
  // the first new game moves clears from 1 to 2 and leaves flushes at 1.
  const std::vector<Step> steps = {
      {"first visit: the play page finds nothing and clears", [](Launch& g) { g.openLevel1(); }, 0, 0, 1},
      {"background on the play page saves the reset level", [](Launch& g) { g("deactivate\nactivate"); }, 17, 1, 1},
      {"a new game clears at once", [](Launch& g) { g.newGame(); }, 0, 1, 2},
      {"background during play saves", [](Launch& g) { g("wait 1000\ndeactivate\nactivate"); }, 17, 2, 2},
      {"home yes saves", [](Launch& g) { g.homeYes(); }, 17, 3, 2},
      {"the play page of a saved level keeps the store", [](Launch& g) { g.openLevel1(); }, 17, 3, 2},
      {"a new game there clears it", [](Launch& g) { g.newGame(); }, 0, 3, 3},
  };
  for (const Step& step : steps) {
    step.act(game);
    EXPECT_EQ(stores.open("Morvane_01").size(), step.keys) << step.what;
    EXPECT_EQ(stores.flushCount("Morvane_01"), step.flushes) << step.what;
    EXPECT_EQ(stores.clearCount("Morvane_01"), step.clears) << step.what;
  }
  EXPECT_EQ(stores.setAsideCount("Morvane_01"), 0);
  EXPECT_FALSE(stores.isOpen("Morvane_02")) << "other levels' stores are left alone";
}

TEST(SavedProgress, ThePlayPageSavedInTheBackgroundContinuesOnSceneOneWithAnEmptyBar) {
  auto owned = std::make_unique<MemoryStoreProvider>();
  MemoryStoreProvider& stores = *owned;
  Launch game(std::move(owned));
  game.toLevelSelect();
  game.openLevel1();
  // Going to the background saves the reset level although no scene has been entered, and that
  // alone is enough for continue to be offered later.
  game("deactivate\nactivate");
  ASSERT_EQ(stores.open("Morvane_01").size(), 17u);

  // Back to level select (the play page has no home button) and into the level again.
  game.shell().GAME_MC->gotoAndStop("a4");
  game("frames 2");
  game.openLevel1();
  EXPECT_EQ(game.clip(std::string(kLevel) + ".LOADBTN")->currentFrame(), 2);
  game.continueGame();
  EXPECT_EQ(game.clip(kLevel)->currentLabel(), "a1");
  EXPECT_EQ(game.field("GME_ARRAY"), json::array());
  EXPECT_EQ(game.field("GME_TOPCOUNT"), 0);
}

TEST(SavedProgress, AFinishedSaveIsNoSavedGame) {
  auto owned = std::make_unique<MemoryStoreProvider>();
  MemoryStoreProvider& stores = *owned;
  Launch game(std::move(owned));
  game.toLevelSelect();
  game.openLevel1();
  game.newGame();
  game.homeYes();
  // Set straight in the store after a normal save and as a real Boolean, so the save stays well
  // formed and differs from an unfinished one in this flag alone.
  stores.open("Morvane_01").write("GameComplete", true);
  game.openLevel1();
  EXPECT_EQ(game.clip(std::string(kLevel) + ".LOADBTN")->currentFrame(), 1);
  EXPECT_EQ(stores.open("Morvane_01").size(), 0u) << "cleared";
  // This separates the two ways a store ends up empty: a damaged one is set aside first, a
  // finished one is just cleared.
  EXPECT_EQ(stores.setAsideCount("Morvane_01"), 0) << "a whole store, only finished: nothing to keep";
}

// A save that cannot reach the device (here a file stands where the stores' folder should be,
// which stops root too): play goes on, a small notice that takes no input shows for a few
// seconds, and the next save tries the device again.
TEST(SavedProgress, ASaveThatCannotReachTheDeviceShowsANoticeAndIsTriedAgain) {
  TempFolder folder;
  fs::create_directories(folder.path());
  const fs::path blocker = folder.path() / "stores";
  std::ofstream(blocker) << "not a folder";
  MemoryLog log;
  Launch game(std::make_unique<FileStoreProvider>((blocker / "morvane").string(), log));
  game.toLevelSelect();
  game.openLevel1();
  game.newGame();
  const ClipRef overlay = game.context().stage->overlay();
  game("wait 1000\ndeactivate\nactivate");
  const ClipRef notice = overlay->child("saveNotice");
  ASSERT_NE(notice, nullptr) << "the player is told";
  EXPECT_FALSE(notice->inputEnabled()) << "it never takes a tap";
  const Rect box = notice->stageBounds();
  EXPECT_GT(box.w, 0);
  EXPECT_EQ(game.context().stage->hitTest({box.x + box.w / 2, box.y + box.h / 2}) == notice.get(), false);
  EXPECT_FALSE(fs::exists(blocker / "morvane" / "Morvane_01.json"));

  // Play goes on under it, and the notice goes by itself.
  const int score = game.field("Score").get<int>();
  game("wait 2000");
  EXPECT_GT(game.field("Score").get<int>(), score);
  EXPECT_NE(overlay->child("saveNotice"), nullptr);
  game("wait 1500");
  EXPECT_EQ(overlay->child("saveNotice"), nullptr) << "gone after a few seconds";

  // The device is back: the next save reaches it, and no notice shows.
  fs::remove(blocker);
  game("deactivate\nactivate");
  EXPECT_TRUE(fs::exists(blocker / "morvane" / "Morvane_01.json"));
  EXPECT_EQ(overlay->child("saveNotice"), nullptr);
  const auto& lines = log.lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("could not create") != std::string::npos;
  }));
}

}  // namespace
}  // namespace morvane
