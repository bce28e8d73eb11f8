// The device's key-value stores (one JSON file per store) and the in-memory stores of the tests.
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/file_store.h"
#include "platform/headless/memory_store.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Keeps the debug lines in the order they arrive, so a test can count them and compare their text.
// An empty list shows that the stores had nothing to report.
class LinesLog : public Log {
 public:
  void debug(const std::string& line) override { lines.push_back(line); }
  std::vector<std::string> lines;
};

// Drops what it is given. The child process of the kill test uses it, since nothing could read
// lines kept in the memory of a killed process.
class NullLog : public Log {
 public:
  void debug(const std::string&) override {}
};

// A fresh folder under /tmp for one test, removed with everything in it afterwards.
class TempFolder {
 public:
  // mkdtemp writes the unique name over the X's of pattern itself, so pattern is the real path
  // once the call succeeds. On failure path_ stays empty, which StoreTest::SetUp turns into a
  // failed test.
  TempFolder() {
    std::string pattern = "/tmp/morvane-store-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  // A copy would own the same folder, and whichever object went first would remove it from under
  // the other.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    // The error_code form of remove_all does not report a file system error by throwing, which
    // would end the program if it left a destructor. An empty path_ means no folder was made, so
    // there is nothing to remove.
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A file that cannot be opened reads as "", the same as an empty file. Where that difference
// matters, the caller must also check that the file is there.
std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::string& bytes) {
  // Binary mode and an explicit length put down the exact bytes, NULs included, and trunc drops
  // older contents. The stream closes on return, so a provider opened next sees the whole file.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The names of the entries of a folder, sorted (empty if it does not exist).
std::vector<std::string> entriesOf(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // A folder that cannot be opened sets ec instead of throwing, and the loop then ends before its
  // first step. The order a folder is listed in is unspecified, so the names are sorted before
  // tests compare them.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Matches the marker anywhere in the name, so it finds copies of any store in the folder, with or
// without a further -N after the time stamp.
std::vector<std::string> damagedCopiesIn(const fs::path& folder) {
  std::vector<std::string> kept;
  for (const std::string& name : entriesOf(folder))
    if (name.find(".damaged-") != std::string::npos) kept.push_back(name);
  return kept;
}

// Wraps inner in depth lists of one element: nested(2, 7) is [[7]]. If inner is a list itself the
// result is one level deeper than depth, which callers must count when they aim at the exact
// limit.
json nested(int depth, json inner) {
  for (int i = 0; i < depth; ++i) inner = json::array({std::move(inner)});
  return inner;
}

// Equal values with integers still integers and fractions still fractions, at every depth (a
// plain == would take 1 and 1.0 as equal).
void expectSameValue(const json& expected, const json& actual, const std::string& where) {
  // is_number_integer holds for signed and unsigned numbers alike. That matters because the JSON
  // parser reads 3 back as unsigned while the test wrote a signed 3; the two must still count as
  // the same value.
  ASSERT_EQ(expected.is_number_integer(), actual.is_number_integer()) << where << ": " << actual;
  ASSERT_EQ(expected.is_number_float(), actual.is_number_float()) << where << ": " << actual;
  ASSERT_EQ(expected.is_array(), actual.is_array()) << where << ": " << actual;
  // Lists are walked rather than compared whole, since == would take [1] and [1.0] as equal. The
  // sizes are asserted first, so the loop cannot index past the end of actual.
  if (expected.is_array()) {
    ASSERT_EQ(expected.size(), actual.size()) << where;
    for (std::size_t i = 0; i < expected.size(); ++i)
      expectSameValue(expected[i], actual[i], where + "[" + std::to_string(i) + "]");
    return;
  }
  ASSERT_EQ(expected, actual) << where;
}

// Values of every shape a store holds, with the keys they are written under.
struct ValueCase {
  std::string key;
  json value;
};

// The order and the distinct keys matter: tests compare keys() with this order and size() with the
// number of cases, and the memory store test expects "zero" to be first. The "deepest" case wraps
// a list in kMaxStoreValueDepth - 1 more, which lands exactly on the allowed depth. The awkward
// text is given a length because a plain C string would stop at its NUL.
std::vector<ValueCase> valuesOfEveryShape() {
  return {
      {"zero", 0},
      {"SameCount", 3},
      {"negative", -480},
      {"largest", std::numeric_limits<std::int64_t>::max()},
      {"smallest", std::numeric_limits<std::int64_t>::min()},
      {"unsigned", std::numeric_limits<std::uint64_t>::max()},
      {"fraction", 0.1},
      {"whole float", 2.0},
      {"tiny", -1e-300},
      {"huge", 1.5e300},
      {"GME_STARTED", true},
      {"GameComplete", false},
      {"empty text", ""},
      {"text", "a1"},
      {"awkward text", std::string("quote \" backslash \\ newline \n tab \t nul \0 end", 42)},
      {"unicode", "r\u00e9sum\u00e9 \u2713 \U0001F511"},
      {"empty list", json::array()},
      {"COMPLETE_ARR", json::array({"", 0, 1, 1, 0})},
      {"OBJECTTAKE_ARR", json::array({"", json::array({"", 1}), json::array({"", 0, 1})})},
      {"mixed", json::array({1, 2.5, true, "x", json::array(), json::array({json::array({7})})})},
      {"deepest", nested(kMaxStoreValueDepth - 1, json::array({1, "x"}))},
      {"", "an empty key is a key too"},
  };
}

// Values no store may hold; a write of one is refused and changes nothing.
struct RefusedCase {
  const char* what;
  json value;
};

// Several cases hide the bad value inside a list, so a check of the outermost value alone would
// not pass. NaN and infinity have no JSON form. "too deep" has one list level more than the limit,
// the smallest excess there is.
std::vector<RefusedCase> refusedValues() {
  return {
      {"null", nullptr},
      {"object", json::object({{"a", 1}})},
      {"empty object", json::object()},
      {"null in a list", json::array({1, nullptr})},
      {"object deep in a list", json::array({json::array({1, json::object()})})},
      {"not a number", std::numeric_limits<double>::quiet_NaN()},
      {"infinity in a list", json::array({-std::numeric_limits<double>::infinity()})},
      {"broken UTF-8", "caf\xc3"},
      {"overlong UTF-8", "\xc0\xaf"},
      {"surrogate in UTF-8", json::array({"\xed\xa0\x80"})},
      {"too deep", nested(kMaxStoreValueDepth + 1, 1)},
      {"binary", json::binary({1, 2, 3})},
  };
}

// Gives each test a folder of its own. Tests stand in for a restart of the game by making a second
// provider on the same folder: it shares no memory with the first, so whatever it returns must
// have come from the files.
class StoreTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running. Without it the tests would go on with
  // an empty folder name, with which a provider cannot flush.
  void SetUp() override { ASSERT_FALSE(temp_.path().empty()) << "mkdtemp failed"; }

  const std::string& folder() const { return temp_.path(); }
  fs::path fileOf(const std::string& name) const { return fs::path(folder()) / (name + ".json"); }
  // A provider as a new run of the game would make it, with its own log.
  std::unique_ptr<FileStoreProvider> newProvider(LinesLog& log) const {
    // The provider gets a reference to the caller's log. The tests declare the log before the
    // provider, so the log is destroyed after it.
    return std::make_unique<FileStoreProvider>(folder(), log);
  }

  // As a member it outlives the locals of the test body, so the providers are gone before the
  // folder is removed.
  TempFolder temp_;
};

TEST_F(StoreTest, ValuesOfEveryShapeComeBackAsWrittenInANewProvider) {
  const std::vector<ValueCase> cases = valuesOfEveryShape();
  LinesLog firstLog;
  {
    // The provider lives only in this block, so the second half of the test cannot be served from
    // its memory.
    auto provider = newProvider(firstLog);
    KeyValueStore& store = provider->open("Morvane_01");
    EXPECT_EQ(store.size(), 0u);
    for (const ValueCase& c : cases) ASSERT_TRUE(store.write(c.key, c.value)) << c.key;
    // Rewriting a key keeps its place in the order.
    ASSERT_TRUE(store.write("SameCount", 4));
    for (const ValueCase& c : cases) {
      // SameCount was written as 3 with the other cases and then as 4, so it is the one key whose
      // expected value differs from its case.
      const json expected = c.key == "SameCount" ? json(4) : c.value;
      const std::optional<json> now = store.read(c.key);
      ASSERT_TRUE(now.has_value()) << c.key;
      expectSameValue(expected, *now, "in memory: " + c.key);
    }
    ASSERT_TRUE(store.flush());
  }

  LinesLog log;
  auto provider = newProvider(log);
  const KeyValueStore& store = provider->open("Morvane_01");
  ASSERT_EQ(store.size(), cases.size());
  std::vector<std::string> order;
  for (const ValueCase& c : cases) order.push_back(c.key);
  // SameCount was written last of all but must still come second, where its first write put it,
  // also after the trip through the file.
  EXPECT_EQ(store.keys(), order);
  for (const ValueCase& c : cases) {
    const json expected = c.key == "SameCount" ? json(4) : c.value;
    EXPECT_TRUE(store.has(c.key)) << c.key;
    const std::optional<json> back = store.read(c.key);
    ASSERT_TRUE(back.has_value()) << c.key;
    expectSameValue(expected, *back, "reloaded: " + c.key);
  }
  EXPECT_FALSE(store.has("never written"));
  EXPECT_FALSE(store.read("never written").has_value());
  // Ordinary saving and loading report nothing, and the single entry in the folder shows that the
  // flush left no temporary copy behind.
  EXPECT_TRUE(firstLog.lines.empty());
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(entriesOf(folder()), std::vector<std::string>{"Morvane_01.json"});
}

TEST_F(StoreTest, StoresOfDifferentNamesAreKeptApart) {
  LinesLog log;
  {
    auto provider = newProvider(log);
    KeyValueStore& one = provider->open("Morvane_01");
    KeyValueStore& again = provider->open("Morvane_01");
    EXPECT_EQ(&one, &again) << "the provider keeps one store per name";
    // Both stores use the same key with different numbers, 70 and 140, so values landing in the
    // wrong store or file would show after the reload.
    ASSERT_TRUE(one.write("Score", 70));
    ASSERT_TRUE(provider->open("Morvane_02").write("Score", 140));
    ASSERT_TRUE(one.flush());
    ASSERT_TRUE(provider->open("Morvane_02").flush());
    EXPECT_EQ(provider->open("Morvane_03").size(), 0u);
  }
  auto provider = newProvider(log);
  EXPECT_EQ(provider->open("Morvane_01").read("Score"), json(70));
  EXPECT_EQ(provider->open("Morvane_02").read("Score"), json(140));
  EXPECT_EQ(provider->open("Morvane_03").size(), 0u);
}

TEST_F(StoreTest, WritesNotFlushedAreNotOnTheDevice) {
  LinesLog log;
  {
    auto provider = newProvider(log);
    KeyValueStore& store = provider->open("Morvane_01");
    ASSERT_TRUE(store.write("Score", 7));
    ASSERT_TRUE(store.flush());
    // Only the 7 has been flushed. The provider then goes away with 14 and TIMECNT still in
    // memory, so the test also shows that its destruction does not save them.
    ASSERT_TRUE(store.write("Score", 14));
    ASSERT_TRUE(store.write("TIMECNT", 470));
  }
  auto provider = newProvider(log);
  const KeyValueStore& store = provider->open("Morvane_01");
  EXPECT_EQ(store.keys(), std::vector<std::string>{"Score"});
  EXPECT_EQ(store.read("Score"), json(7));
}

TEST_F(StoreTest, RefusedValuesChangeNothingInEitherKindOfStore) {
  LinesLog log;
  auto files = newProvider(log);
  MemoryStoreProvider memory;
  // The same checks run on both kinds of store, so tests that use the in-memory one meet the same
  // refusals as the game does with files.
  for (KeyValueStore* store : {&files->open("Morvane_01"), &memory.open("Morvane_01")}) {
    ASSERT_TRUE(store->write("GME_FRAME", 2));
    for (const RefusedCase& c : refusedValues()) {
      // Each value is tried on a key that exists and on one that does not: the first must keep its
      // 2, and the second must not come into being.
      EXPECT_FALSE(store->write("GME_FRAME", c.value)) << c.what;
      EXPECT_FALSE(store->write("fresh", c.value)) << c.what;
    }
    EXPECT_FALSE(store->write("key \xff", 1)) << "a key must be UTF-8 text";
    EXPECT_EQ(store->keys(), std::vector<std::string>{"GME_FRAME"});
    // If the key had vanished, value_or gives null, which fails the comparison cleanly instead of
    // reading an empty optional.
    expectSameValue(2, store->read("GME_FRAME").value_or(json()), "kept value");
    EXPECT_TRUE(store->flush());
  }
  // A reload from the file shows that the refused values were not merely hidden in memory and then
  // saved by the flush.
  LinesLog reloadLog;
  EXPECT_EQ(newProvider(reloadLog)->open("Morvane_01").keys(),
            std::vector<std::string>{"GME_FRAME"});
}

TEST_F(StoreTest, ClearEmptiesTheStoreAndRemovesItsFile) {
  LinesLog log;
  {
    auto provider = newProvider(log);
    KeyValueStore& store = provider->open("Morvane_02");
    ASSERT_TRUE(store.write("Score", 70));
    ASSERT_TRUE(store.write("GME_ARRAY", json::array({3, 1})));
    ASSERT_TRUE(store.flush());
    // Plants a temporary copy by hand, so that clear has two files to remove and not just the
    // store's own.
    writeBytes(fs::path(folder()) / "Morvane_02.json.tmp", "left over");
    store.clear();
    EXPECT_EQ(store.size(), 0u);
    EXPECT_TRUE(store.keys().empty());
    EXPECT_FALSE(store.has("Score"));
    EXPECT_TRUE(entriesOf(folder()).empty()) << "no file of a cleared store stays behind";
    store.clear();  // clearing an empty store is harmless
  }
  {
    auto provider = newProvider(log);
    KeyValueStore& store = provider->open("Morvane_02");
    // Nothing was flushed after the clear, so an empty store here shows that clear acts on the
    // device at once.
    EXPECT_EQ(store.size(), 0u);
    // A cleared store is written again as usual.
    ASSERT_TRUE(store.write("Score", 7));
    ASSERT_TRUE(store.flush());
  }
  auto provider = newProvider(log);
  EXPECT_EQ(provider->open("Morvane_02").read("Score"), json(7));
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(StoreTest, TheFolderAndItsParentsAreMadeOnTheFirstFlushOnly) {
  LinesLog log;
  // Three levels are missing, so the flush has to make the parents as well as the folder itself.
  const fs::path deep = fs::path(folder()) / "a" / "b" / "morvane";
  FileStoreProvider provider(deep.string(), log);
  KeyValueStore& store = provider.open("Morvane_01");
  EXPECT_EQ(store.size(), 0u);
  store.clear();
  ASSERT_TRUE(store.write("Score", 1));
  EXPECT_FALSE(fs::exists(deep)) << "opening, writing in memory and clearing make no folder";
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(entriesOf(deep), std::vector<std::string>{"Morvane_01.json"});
}

TEST_F(StoreTest, AFlushTheDeviceRefusesReportsFailureAndKeepsTheOldFile) {
  LinesLog log;
  auto provider = newProvider(log);
  KeyValueStore& store = provider->open("Morvane_01");
  ASSERT_TRUE(store.write("Score", 7));
  ASSERT_TRUE(store.flush());
  // The bytes of the sound file, to show later that a failed flush did not touch it at all.
  const std::string good = readBytes(fileOf("Morvane_01"));

  // Something that is not a file sits where the temporary copy goes.
  fs::create_directory(fs::path(folder()) / "Morvane_01.json.tmp");
  ASSERT_TRUE(store.write("Score", 14));
  // The flush writes a temporary copy first, and a folder under that name cannot be opened as a
  // file. It therefore fails before the real file is replaced.
  EXPECT_FALSE(store.flush());
  EXPECT_EQ(readBytes(fileOf("Morvane_01")), good);
  EXPECT_EQ(store.read("Score"), json(14)) << "memory keeps the newer value";
  ASSERT_EQ(log.lines.size(), 1u);
  // rfind with position 0 can match only at the start, so a result of 0 means "begins with". The
  // rest of the line is left open.
  EXPECT_EQ(log.lines[0].rfind("store Morvane_01: could not write ", 0), 0u) << log.lines[0];

  // A folder that is a file cannot hold stores.
  const fs::path blocked = fs::path(folder()) / "blocked";
  writeBytes(blocked, "a file");
  FileStoreProvider nowhere(blocked.string(), log);
  // The write succeeds because it touches only memory; that the folder is unusable comes out at
  // the flush. The provider with an empty folder name below behaves the same way.
  ASSERT_TRUE(nowhere.open("Morvane_01").write("Score", 1));
  EXPECT_FALSE(nowhere.open("Morvane_01").flush());
  EXPECT_EQ(readBytes(blocked), "a file");

  // A provider without a folder keeps nothing.
  FileStoreProvider none("", log);
  ASSERT_TRUE(none.open("Morvane_01").write("Score", 1));
  EXPECT_FALSE(none.open("Morvane_01").flush());
}

TEST_F(StoreTest, AWriteCutOffBeforeTheRenameLeavesTheOldStoreWhole) {
  LinesLog log;
  {
    auto provider = newProvider(log);
    KeyValueStore& store = provider->open("Morvane_01");
    ASSERT_TRUE(store.write("Score", 70));
    ASSERT_TRUE(store.write("COMPLETE_ARR", json::array({"", 1, 0})));
    ASSERT_TRUE(store.flush());
  }
  // What a crash in the middle of the next flush leaves: half a temporary copy.
  const std::string good = readBytes(fileOf("Morvane_01"));
  // The real file is complete and only the copy beside it is broken, which is why the next open
  // must return the old values.
  writeBytes(fs::path(folder()) / "Morvane_01.json.tmp", good.substr(0, good.size() / 2) + "\x01junk");

  {
    auto provider = newProvider(log);
    KeyValueStore& store = provider->open("Morvane_01");
    EXPECT_EQ(store.read("Score"), json(70));
    EXPECT_EQ(store.read("COMPLETE_ARR"), json::array({"", 1, 0}));
    // A broken temporary copy is not damage to the store: it must be neither kept aside nor
    // reported.
    EXPECT_TRUE(damagedCopiesIn(folder()).empty());
    EXPECT_TRUE(log.lines.empty());
    // The next flush replaces the stale copy and leaves no temporary file.
    ASSERT_TRUE(store.write("Score", 77));
    ASSERT_TRUE(store.flush());
  }
  EXPECT_EQ(entriesOf(folder()), std::vector<std::string>{"Morvane_01.json"});
  auto provider = newProvider(log);
  EXPECT_EQ(provider->open("Morvane_01").read("Score"), json(77));
}

// The bytes of files that cannot be a store.
struct DamagedCase {
  const char* what;
  std::string bytes;
};

// Each case must make the whole file count as empty. Sound parts are not rescued: in the
// object-valued case Score is a valid 70, yet the store must not have it.
std::vector<DamagedCase> damagedFiles() {
  // The array is turned into a string with sizeof kJunk - 1, which leaves out the closing NUL but
  // keeps the ones inside.
  static constexpr char kJunk[] = "\x89PNG\r\n\x1a\n\0\0\xff\xfe junk";  // NULs inside
  const std::string save = R"({"Score":70,"GME_ARRAY":[3,1],"HIT_ID_ARR":["",0,1,1,0,0]})";
  std::string deep = "{\"a\":";
  // At 100000 levels, code that calls itself once per level could run out of stack, so the reader
  // has to refuse such text without following it down.
  deep += std::string(100000, '[') + std::string(100000, ']') + "}";
  // Each key after a deep value once made the ordered map copy that value, recursively.
  std::string deepThenKeys = "{\"SameCount\":";
  deepThenKeys += std::string(100000, '[') + std::string(100000, ']') + ",\"a\":1,\"b\":2}";
  // A sound store, only far bigger than any save: the size cap refuses it unread.
  const std::string huge = "{\"Score\":70,\"pad\":\"" + std::string(kMaxStoreFileBytes, 'x') + "\"}";
  std::string manyKeys = "{";
  // The <= makes kMaxStoreKeys + 1 keys, one too many. A comma goes before each key but the first,
  // giving {"k0":1,"k1":1 and so on. StoreText reads the same text with exactly the allowed
  // number.
  for (std::size_t i = 0; i <= kMaxStoreKeys; ++i) manyKeys += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
  manyKeys += "}";
  return {
      {"cut short", save.substr(0, save.size() / 2)},
      {"junk", std::string(kJunk, sizeof kJunk - 1)},
      {"empty file", ""},
      {"object-valued key", R"({"Score":70,"GME_ARRAY":{"0":3}})"},
      {"null value", R"({"Score":null})"},
      {"list at the top", R"([70,[3,1]])"},
      {"number at the top", "70"},
      {"text at the top", R"("Morvane")"},
      {"broken UTF-8 in a text", "{\"a\":\"caf\xc3\"}"},
      {"lists nested far too deep", deep},
      {"lists nested far too deep, then more keys", deepThenKeys},
      {"a file over the size cap", huge},
      {"more keys than a store holds", manyKeys},
      {"a list one level deeper than allowed", "{\"a\":" + nested(kMaxStoreValueDepth + 1, 1).dump() + "}"},
      {"two objects", save + save},
  };
}

TEST_F(StoreTest, ADamagedFileCountsAsEmptyAndIsKeptBesideTheStore) {
  for (const DamagedCase& c : damagedFiles()) {
    SCOPED_TRACE(c.what);
    // A folder for each case, so the count of one damaged copy below is that of this case alone.
    TempFolder temp;
    const fs::path file = fs::path(temp.path()) / "Morvane_01.json";
    writeBytes(file, c.bytes);
    LinesLog log;
    {
      FileStoreProvider provider(temp.path(), log);
      KeyValueStore& store = provider.open("Morvane_01");
      EXPECT_EQ(store.size(), 0u);
      EXPECT_TRUE(store.keys().empty());
      EXPECT_FALSE(store.has("Score"));

      const std::vector<std::string> kept = damagedCopiesIn(temp.path());
      ASSERT_EQ(kept.size(), 1u);
      EXPECT_EQ(kept[0].rfind("Morvane_01.json.damaged-", 0), 0u) << kept[0];
      // What follows the marker is the stamp. No earlier copy exists in this folder, so it must be
      // digits only, with no -N after it.
      const std::string stamp = kept[0].substr(std::string("Morvane_01.json.damaged-").size());
      EXPECT_FALSE(stamp.empty());
      EXPECT_TRUE(std::all_of(stamp.begin(), stamp.end(), ::isdigit)) << stamp;
      const fs::path keptPath = fs::path(temp.path()) / kept[0];
      EXPECT_EQ(readBytes(keptPath), c.bytes) << "the damaged file is kept as it was";
      // The damaged file is moved and not copied. Its old name is free for the next flush, and the
      // next open does not find the same damage again.
      EXPECT_FALSE(fs::exists(file));
      EXPECT_EQ(log.lines, std::vector<std::string>{"store Morvane_01: damaged file kept as " +
                                                    keptPath.string()});

      // The store works as a new one, and its next file is sound.
      ASSERT_TRUE(store.write("Score", 7));
      ASSERT_TRUE(store.flush());
    }
    LinesLog again;
    // A second run reads the new file, says nothing and adds no further copy, so one damaged file
    // is dealt with once.
    FileStoreProvider provider(temp.path(), again);
    EXPECT_EQ(provider.open("Morvane_01").read("Score"), json(7));
    EXPECT_TRUE(again.lines.empty());
    EXPECT_EQ(damagedCopiesIn(temp.path()).size(), 1u);
  }
}

TEST_F(StoreTest, AStaleTemporaryFileLeftByAKillIsRemovedAtTheNextOpen) {
  writeBytes(fileOf("Morvane_01"), R"({"Score":7})");
  writeBytes(fs::path(folder()) / "Morvane_01.json.tmp", R"({"Score":)");
  LinesLog log;
  auto provider = newProvider(log);
  EXPECT_EQ(provider->open("Morvane_01").read("Score"), json(7));
  // Nothing was written or flushed here, so opening alone must have removed the temporary file.
  EXPECT_EQ(entriesOf(folder()), std::vector<std::string>{"Morvane_01.json"});
  EXPECT_TRUE(log.lines.empty());
}

// The counterpart of the damaged files that are one key or one level over: exactly the limit must
// pass, so a check that is off by one fails on one side or the other.
TEST(StoreText, TheDeepestAllowedValueAndTheMostKeysAreRead) {
  std::string most = "{";
  for (std::size_t i = 0; i < kMaxStoreKeys; ++i) most += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
  most += "}";
  const auto many = parseStoreText(most);
  ASSERT_TRUE(many.has_value());
  EXPECT_EQ(many->size(), kMaxStoreKeys);
  // The key after the deep value shows that reading goes on properly once the nesting has closed.
  const auto deepest = parseStoreText("{\"a\":" + nested(kMaxStoreValueDepth, 1).dump() + ",\"b\":2}");
  ASSERT_TRUE(deepest.has_value());
  EXPECT_EQ((*deepest)["b"], 2);
}

TEST_F(StoreTest, SomethingThatIsNotAFileInTheStoresPlaceIsKeptAsideToo) {
  const fs::path dir = fileOf("Morvane_01");
  fs::create_directory(dir);
  // A file inside makes it a folder that is not empty, so it cannot simply be deleted as one. The
  // test then finds the file again under the kept name.
  writeBytes(dir / "inside", "x");
  LinesLog log;
  auto provider = newProvider(log);
  KeyValueStore& store = provider->open("Morvane_01");
  EXPECT_EQ(store.size(), 0u);
  const std::vector<std::string> kept = damagedCopiesIn(folder());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(readBytes(fs::path(folder()) / kept[0] / "inside"), "x");
  ASSERT_EQ(log.lines.size(), 1u);
  ASSERT_TRUE(store.write("Score", 1));
  // With the folder moved away, the store's name is free and an ordinary file can take its place.
  EXPECT_TRUE(store.flush());
}

TEST_F(StoreTest, DamagedCopiesNeverOverwriteEachOther) {
  // Take the names the next copies would get in the coming seconds, so the -N names are used.
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  std::vector<std::pair<fs::path, std::string>> taken;
  // Takes five stamps, now to now + 4. The three rounds below are quick, so their copies should
  // meet names that are already in use.
  for (long long t = now; t < now + 5; ++t) {
    const fs::path path = fs::path(folder()) / ("Morvane_03.json.damaged-" + std::to_string(t));
    taken.emplace_back(path, "older copy " + std::to_string(t));
    writeBytes(path, taken.back().second);
  }
  std::vector<std::string> contents;
  for (int round = 0; round < 3; ++round) {
    contents.push_back("damaged number " + std::to_string(round));
    writeBytes(fileOf("Morvane_03"), contents.back());
    LinesLog log;
    // A new provider each round: a provider keeps one store per name, so only a fresh one looks at
    // the newly damaged file.
    auto provider = newProvider(log);
    EXPECT_EQ(provider->open("Morvane_03").size(), 0u);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("-" + std::to_string(1)), std::string::npos) << log.lines[0];
  }
  for (const auto& [path, bytes] : taken) EXPECT_EQ(readBytes(path), bytes) << path;
  std::vector<std::string> keptBytes;
  for (const std::string& name : damagedCopiesIn(folder()))
    keptBytes.push_back(readBytes(fs::path(folder()) / name));
  // Five older copies and three new ones make eight. A copy written over another would lower the
  // count, and the loop below checks that the bytes of each round exist exactly once.
  EXPECT_EQ(keptBytes.size(), taken.size() + contents.size());
  for (const std::string& bytes : contents)
    EXPECT_EQ(std::count(keptBytes.begin(), keptBytes.end(), bytes), 1) << bytes;
}

TEST_F(StoreTest, NamesThatCouldLeaveTheFolderAreRefused) {
  // The stores folder is a level below the test's own and is not made yet. A file for
  // "../Morvane_01" would land in the test's folder, where the listing below would show it.
  const fs::path stores = fs::path(folder()) / "stores";
  // Besides path parts this covers a dot, a space, a NUL, a line break, letters outside ASCII and
  // a length of 65. The accepted names further down show the other side: letters, digits, '-', '_'
  // and a length of 64.
  const std::vector<std::string> refused = {
      "",
      ".",
      "..",
      "../Morvane_01",
      "a/b",
      "/tmp/Morvane_01",
      "Morvane_01.json",
      "name with space",
      "back\\slash",
      std::string("nul\0byte", 8),
      "\xc3\xa9t\xc3\xa9",
      "line\nbreak",
      std::string(65, 'a'),
  };
  LinesLog log;
  FileStoreProvider files(stores.string(), log);
  MemoryStoreProvider memory;
  for (const std::string& name : refused) {
    SCOPED_TRACE(testing::PrintToString(name));
    // Opening a refused name still gives a store that carries the name. It holds nothing and fails
    // each write and flush, so a caller gets a result to check and no exception or null.
    for (KeyValueStore* store : {&files.open(name), &memory.open(name)}) {
      EXPECT_EQ(store->name(), name);
      EXPECT_FALSE(store->write("Score", 7));
      EXPECT_EQ(store->size(), 0u);
      EXPECT_FALSE(store->flush());
      store->clear();
    }
    // A refused flush is not counted, so a test that counts saves does not take it for one.
    EXPECT_EQ(memory.flushCount(name), 0);
  }
  EXPECT_FALSE(fs::exists(stores)) << "a refused store touches no file";
  EXPECT_EQ(entriesOf(folder()), std::vector<std::string>{});
  EXPECT_EQ(entriesOf("/tmp/Morvane_01"), std::vector<std::string>{});
  // Each name was opened, written, flushed and cleared, yet it is reported only once.
  ASSERT_EQ(log.lines.size(), refused.size()) << "one line per refused name";
  // The lines come in the order the names were opened, so index 3 belongs to the fourth name of
  // the list.
  EXPECT_EQ(log.lines[3].rfind("store \"../Morvane_01\": refused", 0), 0u) << log.lines[3];
  for (const std::string& line : log.lines)
    EXPECT_EQ(line.find('\n'), std::string::npos) << "a name cannot break the log line";

  for (const std::string& name : std::vector<std::string>{"Morvane_01", "a-b_C9", std::string(64, 'z')}) {
    ASSERT_TRUE(files.open(name).write("Score", 7)) << name;
    EXPECT_TRUE(files.open(name).flush()) << name;
    EXPECT_TRUE(fs::exists(stores / (name + ".json"))) << name;
  }
}

TEST(MemoryStoreTest, CountsFlushesAndClearsPerStore) {
  MemoryStoreProvider provider;
  // Asking for a count does not open the store, as the isOpen check right after it shows.
  EXPECT_EQ(provider.flushCount("Morvane_01"), 0);
  EXPECT_FALSE(provider.isOpen("Morvane_01"));
  KeyValueStore& one = provider.open("Morvane_01");
  EXPECT_EQ(&provider.open("Morvane_01"), &one);
  EXPECT_TRUE(provider.isOpen("Morvane_01"));
  EXPECT_EQ(one.name(), "Morvane_01");

  for (const ValueCase& c : valuesOfEveryShape()) ASSERT_TRUE(one.write(c.key, c.value)) << c.key;
  // Changes the first case from 0 to 5. Neither its place nor the number of keys may change.
  ASSERT_TRUE(one.write("zero", 5));
  EXPECT_EQ(one.keys().front(), "zero") << "a rewritten key keeps its place";
  EXPECT_EQ(one.size(), valuesOfEveryShape().size());
  for (const ValueCase& c : valuesOfEveryShape())
    expectSameValue(c.key == "zero" ? json(5) : c.value, one.read(c.key).value_or(json()), c.key);
  EXPECT_EQ(provider.flushCount("Morvane_01"), 0) << "writing alone is not a flush";

  EXPECT_TRUE(one.flush());
  EXPECT_TRUE(one.flush());
  EXPECT_TRUE(provider.open("Morvane_02").flush());
  // The counts are kept per name: two flushes for the first store, one for the second and none for
  // a name never opened.
  EXPECT_EQ(provider.flushCount("Morvane_01"), 2);
  EXPECT_EQ(provider.flushCount("Morvane_02"), 1);
  EXPECT_EQ(provider.flushCount("Morvane_03"), 0);

  one.clear();
  EXPECT_EQ(one.size(), 0u);
  EXPECT_FALSE(one.has("zero"));
  EXPECT_EQ(provider.clearCount("Morvane_01"), 1);
  EXPECT_EQ(provider.clearCount("Morvane_02"), 0);
}

// Kills a process that keeps saving, at random moments, and checks that every kill leaves a
// store that loads whole: no damaged copy, every key there, and no flush that finished undone.
TEST_F(StoreTest, AProcessKilledWhileSavingLeavesAWholeStore) {
  constexpr int kKills = 30;
  // The seed differs from run to run and is printed with any failure, so the chosen delays can be
  // told afterwards.
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // With 0 to 20 ms the kill may come before the first save of a round has finished or somewhere
  // among many, so it can strike at different steps of a flush.
  std::uniform_int_distribution<int> delayMs(0, 20);

  // Every save holds a counter, and lists and a text whose lengths follow from it.
  const auto listLength = [](std::int64_t n) { return static_cast<std::size_t>((n % 400) * 16); };
  // The highest counter found on the device so far. It is 0 until a finished save has been seen,
  // and from then on an empty store is a failure.
  std::int64_t lastSeen = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      ::alarm(30);  // never outlive a parent that went away
      NullLog log;
      FileStoreProvider provider(folder(), log);
      KeyValueStore& store = provider.open("Morvane_01");
      // Goes on from the saved counter, or from 0 in a new store, so n only grows across the
      // kills. The parent's check that n never falls depends on this.
      std::int64_t n = store.read("n").value_or(json(0)).get<std::int64_t>();
      for (;;) {
        ++n;
        json list = json::array();
        // The length is n % 400 * 16: 48 entries for n = 3, 6384 for n = 399 and none for n = 400.
        // The file thus grows and shrinks, and bytes left from another save would not fit the
        // counter.
        for (std::size_t i = 0; i < listLength(n); ++i) list.push_back(json::array({"", n, i}));
        store.write("n", n);
        store.write("OBJECTTAKE_ARR", std::move(list));
        store.write("text", std::string(listLength(n), 't'));
        store.write("GME_STARTED", n % 2 == 0);
        // _exit ends the child without running the exit handlers and test clean-up it inherited
        // from the parent. The parent then sees a normal exit instead of a signal and fails the
        // test.
        if (!store.flush()) ::_exit(3);
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so nothing writes to the folder while the parent opens
    // and checks the store.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process stopped by itself: " << status;

    LinesLog log;
    auto provider = newProvider(log);
    const KeyValueStore& store = provider->open("Morvane_01");
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    ASSERT_TRUE(damagedCopiesIn(folder()).empty());
    // An empty store is fine only while no save has been seen, as when the kill came before the
    // first flush was done.
    if (store.size() == 0) {
      ASSERT_EQ(lastSeen, 0) << "a finished save was lost";
      continue;
    }
    ASSERT_EQ(store.keys(), (std::vector<std::string>{"n", "OBJECTTAKE_ARR", "text", "GME_STARTED"}));
    const std::int64_t n = store.read("n")->get<std::int64_t>();
    // Equal counters are allowed: the child may have been killed before it finished a new save.
    EXPECT_GE(n, lastSeen) << "a finished save was undone";
    lastSeen = n;
    const json list = *store.read("OBJECTTAKE_ARR");
    ASSERT_EQ(list.size(), listLength(n));
    // The last entry carries n and its own index, so for n = 3 it is ["", 3, 47]. This ties the
    // list to the same save as the counter. For multiples of 400 the list is empty and has no last
    // entry.
    if (!list.empty()) { EXPECT_EQ(list.back(), json::array({"", n, listLength(n) - 1})); }
    EXPECT_EQ(*store.read("text"), std::string(listLength(n), 't'));
    EXPECT_EQ(*store.read("GME_STARTED"), n % 2 == 0);
  }
  // Without this the test would also pass if each kill came too early and no store was ever
  // checked.
  EXPECT_GT(lastSeen, 0) << "the saving process never finished a save";
}

// The environment belongs to the whole process, so what these tests change is put back afterwards;
// otherwise later tests would run with made-up folders.
class DefaultStoreFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
      const char* value = std::getenv(name);
      // Copies the text, because the pointer from getenv need not stay valid once setenv changes
      // the variable. nullopt marks a variable that was not set, which is not the same as one set
      // to "".
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    // A variable that was not set is removed again and not left as an empty string.
    for (const auto& [name, value] : saved_) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
  }
  // A null value removes the variable, so a test can tell "not set" from "set but empty".
  static void set(const char* name, const char* value) {
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(DefaultStoreFolderTest, FollowsXdgDataHomeOrTheHomeFolder) {
  struct Case {
    const char* xdgDataHome;
    const char* home;
    const char* folder;
  };
  // An absolute XDG_DATA_HOME wins, with or without a closing slash and even when HOME is not set.
  // Unset, empty or relative, it is passed over and the folder under HOME is taken.
  const Case cases[] = {
      {"/data/player", "/home/player", "/data/player/morvane"},
      {"/data/player/", "/home/player", "/data/player/morvane"},
      {nullptr, "/home/player", "/home/player/.local/share/morvane"},
      {"", "/home/player", "/home/player/.local/share/morvane"},
      {"relative/data", "/home/player", "/home/player/.local/share/morvane"},
      {"/data/player", nullptr, "/data/player/morvane"},
  };
  for (const Case& c : cases) {
    set("XDG_DATA_HOME", c.xdgDataHome);
    set("HOME", c.home);
    EXPECT_EQ(defaultStoreFolder(), c.folder)
        << "XDG_DATA_HOME=" << (c.xdgDataHome ? c.xdgDataHome : "(unset)")
        << " HOME=" << (c.home ? c.home : "(unset)");
  }
}

TEST_F(DefaultStoreFolderTest, WithoutUsableVariablesTheUsersHomeIsTaken) {
  set("XDG_DATA_HOME", nullptr);
  // The cast gives both list elements the type const char*; a bare nullptr next to a string
  // literal would leave the list without one common type.
  for (const char* home : {static_cast<const char*>(nullptr), "relative/home"}) {
    set("HOME", home);
    // The answer now depends on the user running the test, so only its form is checked: absolute,
    // with the usual ending, and without any part of the relative HOME.
    const std::string folder = defaultStoreFolder();
    if (folder.empty()) continue;  // a user without a home folder
    EXPECT_EQ(folder.front(), '/') << folder;
    EXPECT_TRUE(folder.ends_with("/.local/share/morvane")) << folder;
    EXPECT_EQ(folder.find("relative"), std::string::npos) << folder;
  }
}

}  // namespace
}  // namespace morvane
