// Every input kept under tests/data/fuzz/<target>/ (crashes the fuzzers once found, and the
// faults found before they existed) runs again through the fuzz target's own body: none may
// crash, hang or trip a sanitizer. scripts/fuzz.sh adds new ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/entries.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

using Entry = void (*)(const std::uint8_t*, std::size_t);

std::vector<fs::path> keptInputs(const std::string& target) {
  std::vector<fs::path> files;
  const fs::path folder = fs::path(MORVANE_TEST_DATA) / "fuzz" / target;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

struct Target {
  const char* name;
  Entry entry;
};

class FuzzReplay : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzReplay, EveryKeptInputRunsThrough) {
  const auto files = keptInputs(GetParam().name);
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    GetParam().entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay,
                         ::testing::Values(Target{"art", fuzz::artInput}, Target{"store", fuzz::storeInput},
                                           Target{"driver", fuzz::driverInput}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morvane
