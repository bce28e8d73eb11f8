// libFuzzer target: the art input of fuzz/entries.h.
#include <cstddef>
#include <cstdint>

#include "fuzz/entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  morvane::fuzz::artInput(data, size);
  return 0;
}
