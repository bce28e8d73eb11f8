// The game's data folder and the local pages the browser may open from it: only regular files
// inside the folder, whatever the address says; a built-in address means the running copy.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "build_settings.h"
#include "platform/data_folder.h"
#include "platform/window_fit.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

class LocalPages : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("morvane-pages-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    data_ = root_ / "data";
    fs::create_directories(data_ / "walkthrough");
    fs::create_directories(root_ / "elsewhere");
    std::ofstream(data_ / "walkthrough" / "level1.html") << "<p>step</p>";
    std::ofstream(data_ / "walkthrough" / "two words.html") << "<p>step</p>";
    std::ofstream(root_ / "elsewhere" / "secret.html") << "<p>not ours</p>";
    fs::create_symlink(root_ / "elsewhere" / "secret.html", data_ / "walkthrough" / "link.html");
  }
  void TearDown() override { fs::remove_all(root_); }
  std::string url(const fs::path& p) const { return "file://" + p.string(); }

  fs::path root_;
  fs::path data_;
};

TEST_F(LocalPages, OnlyRegularFilesInsideTheDataFolderOpen) {
  const std::string page = (data_ / "walkthrough" / "level1.html").string();
  struct Case {
    std::string address;
    bool opens;
  };
  const Case cases[] = {
      {url(page), true},
      {url(data_ / "walkthrough" / ".." / "walkthrough" / "level1.html"), true},
      {url(data_ / "walkthrough" / ".." / ".." / "elsewhere" / "secret.html"), false},  // ".." out
      {url(data_ / "walkthrough" / "link.html"), false},                                 // link out
      {url(root_ / "elsewhere" / "secret.html"), false},
      {url(data_ / "walkthrough"), false},                                               // a folder
      {url(data_ / "walkthrough" / "missing.html"), false},
      {"file://host" + page, false},                                                     // a host
      {"file://" + page + "?q=1", false},
      {"file:" + page, false},
      {"http://" + page, false},
      {url(data_ / "walkthrough" / "level1%2Ehtml"), true},
      {url(data_ / "walkthrough" / "level1.html%00.png"), false},
      {"file://" + (data_ / "walkthrough").string() + "/two%20words.html", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(localPageAddress(c.address, data_.string(), "").has_value(), c.opens) << c.address;
  }
  // What is opened is the real file, written as an address again.
  EXPECT_EQ(localPageAddress(url(page), data_.string(), ""), "file://" + fs::canonical(page).string());
  EXPECT_FALSE(localPageAddress(url(data_ / "walkthrough" / "two words.html"), data_.string(), ""));  // unescaped
  EXPECT_EQ(localPageAddress(url(data_ / "walkthrough") + "/two%20words.html", data_.string(), ""),
            "file://" + fs::canonical(data_ / "walkthrough").string() + "/two%20words.html");
}

TEST_F(LocalPages, ABuiltInAddressOpensTheRunningCopy) {
  // The build settings point at the configured prefix; the game runs from another one.
  const std::string builtIn = "/usr/local/share/morvane";
  const auto opened = localPageAddress("file:///usr/local/share/morvane/walkthrough/level1.html", data_.string(), builtIn);
  ASSERT_TRUE(opened);
  EXPECT_EQ(*opened, "file://" + fs::canonical(data_ / "walkthrough" / "level1.html").string());
  // The mapping gives no way out either.
  EXPECT_FALSE(localPageAddress("file:///usr/local/share/morvane/../../../etc/passwd", data_.string(), builtIn));
  EXPECT_FALSE(localPageAddress("file:///usr/local/share/morvane/walkthrough/link.html", data_.string(), builtIn));
}

// The hint button's built-in addresses are the walkthrough pages shipped with the game: from the
// build folder each opens the page the build made (the desktop opener's rule), for every level.
TEST(WalkthroughAddresses, EachLevelsBuiltInAddressOpensItsPage) {
  for (int level = 1; level <= 3; ++level) {
    const std::string url = settings::kWalkUrls[level];
    if (url.rfind("file://", 0) != 0) GTEST_SKIP() << "this build sets web addresses: " << url;
    const auto opened = localPageAddress(url, settings::kAssetDir, settings::kInstalledDataDir);
    ASSERT_TRUE(opened) << url;
    EXPECT_NE(opened->find("/walkthrough/level" + std::to_string(level) + ".html"), std::string::npos) << *opened;
  }
}

TEST(InstalledDataFolder, IsShareMorvaneBesideBin) {
  EXPECT_EQ(installedDataFolder("/opt/game/bin/morvane"), "/opt/game/share/morvane");
  EXPECT_EQ(installedDataFolder("/usr/bin/morvane"), "/usr/share/morvane");
}

TEST(WindowFit, LargestWholeMultipleThatFitsAtLeastOne) {
  struct Case {
    int w, h, k;
  };
  const Case cases[] = {{1920, 1080, 2}, {2560, 1440, 3}, {3840, 2160, 4}, {1600, 960, 2},
                        {1599, 960, 1}, {1366, 768, 1}, {640, 400, 1}, {0, 0, 1}};
  for (const Case& c : cases) {
    const WindowSize s = wholeMultipleThatFits(c.w, c.h, 800, 480);
    EXPECT_EQ(s.width, 800 * c.k) << c.w << "x" << c.h;
    EXPECT_EQ(s.height, 480 * c.k) << c.w << "x" << c.h;
  }
}

}  // namespace
}  // namespace morvane
