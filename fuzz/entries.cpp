#include "fuzz/entries.h"

#include <cstdlib>
#include <memory>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>

#include "app/driver/driver.h"
#include "platform/art_loader.h"
#include "platform/file_store.h"
#include "platform/headless/memory_store.h"

namespace morvane::fuzz {
namespace {

// Where the fuzzed art "lives": no such folder, so an include names nothing that can be read.
constexpr const char* kArtPlace = "/nonexistent-morvane-fuzz/art.json";

// A small tree with every kind of thing a command reaches: named and nested clips, labels, a
// text field, a hidden clip.
constexpr std::string_view kDriverArt = R"({
  "root": "Root", "stage": {"width": 800, "height": 480},
  "symbols": {
    "Button": {"shapes": [{"kind": "rect", "x": 0, "y": 0, "w": 50, "h": 50, "fill": "#808080"}]},
    "Panel": {"frames": 2, "labels": {"p1": 1, "p2": 2}, "stops": [1],
              "shapes": [{"kind": "rect", "x": 0, "y": 0, "w": 100, "h": 80, "fill": "#404040"}],
              "children": [{"name": "knob", "symbol": "Button", "x": 10, "y": 20}]},
    "Caption": {"shapes": [{"kind": "text", "x": 0, "y": 0, "w": 200, "h": 20, "field": true}]},
    "Root": {"children": [
      {"name": "btn", "symbol": "Button", "x": 100, "y": 100},
      {"name": "target", "symbol": "Button", "x": 600, "y": 400},
      {"name": "panel", "symbol": "Panel", "x": 300, "y": 200},
      {"name": "hidden", "symbol": "Panel", "x": 0, "y": 0, "visible": false},
      {"name": "caption", "symbol": "Caption", "x": 20, "y": 440, "params": {"text": "Hello"}}
    ]}
  }
})";

std::shared_ptr<const ArtLibrary> driverArt() {
  static const std::shared_ptr<const ArtLibrary> library = [] {
    ArtLoadResult art = parseArtLibrary(kDriverArt, "/nonexistent-morvane-fuzz/driver.json");
    if (!art.library) std::abort();  // the fixture itself is wrong
    return std::shared_ptr<const ArtLibrary>(std::move(art.library));
  }();
  return library;
}

// Swallows what the queries print.
class NullBuffer final : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

std::string_view asText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace

void artInput(const std::uint8_t* data, std::size_t size) {
  const ArtLoadResult art = parseArtLibrary(asText(data, size), kArtPlace);
  // Either a library or a one-line message naming the fault.
  if (!art.library && (art.error.empty() || art.error.find('\n') != std::string::npos)) std::abort();
}

void storeInput(const std::uint8_t* data, std::size_t size) {
  const auto store = parseStoreText(asText(data, size));
  if (!store) return;
  // What was accepted is a store: written out as a flush writes it, it reads back the same.
  const std::string written = store->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::strict);
  const auto again = parseStoreText(written);
  if (!again || *again != *store) std::abort();
}

void driverInput(const std::uint8_t* data, std::size_t size) {
  drive::Driver driver(drive::DriverOptions{}, driverArt(), std::make_unique<MemoryStoreProvider>());
  NullBuffer sink;
  std::ostream out(&sink);
  std::istringstream lines{std::string(asText(data, size))};
  std::string line;
  while (std::getline(lines, line)) {
    if (std::string_view(line).find("shot") != std::string_view::npos) continue;
    std::string error;
    if (!driver.execute(line, out, error)) {
      if (error.empty()) std::abort();  // every failed line says why
      return;
    }
  }
}

}  // namespace morvane::fuzz
