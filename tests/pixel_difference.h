// Comparing two drawn images of the same size, for the tests that draw one moment two ways.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/render/renderer.h"

namespace morvane {

// How many pixels differ between two images of the same size, and where the first one is;
// empty when they are the same to the bit.
inline std::string pixelDifference(const Renderer& a, const Renderer& b) {
  long count = 0;
  std::string first;
  for (int y = 0; y < a.height(); ++y) {
    const auto* ra = reinterpret_cast<const std::uint32_t*>(a.pixels() + static_cast<std::ptrdiff_t>(y) * a.stride());
    const auto* rb = reinterpret_cast<const std::uint32_t*>(b.pixels() + static_cast<std::ptrdiff_t>(y) * b.stride());
    if (std::memcmp(ra, rb, static_cast<std::size_t>(a.width()) * 4) == 0) continue;
    for (int x = 0; x < a.width(); ++x)
      if (ra[x] != rb[x] && count++ == 0) first = std::to_string(x) + "," + std::to_string(y);
  }
  return count ? std::to_string(count) + " pixels differ, the first at " + first : "";
}

}  // namespace morvane
