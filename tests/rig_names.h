// Instance names the level rigs build from a number.
#pragma once

#include <string>

namespace morvane {

// A built instance name, prefix + number + suffix ("m12_1").
inline std::string named(const char* prefix, int k, const char* suffix = "") {
  std::string s(prefix);
  s += std::to_string(k);
  s += suffix;
  return s;
}

}  // namespace morvane
