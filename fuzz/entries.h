// The bodies of the fuzz targets: each takes one input as libFuzzer hands it over. The fuzzer
// programs (fuzz/fuzz_*.cpp) call them, and the normal test suite replays every kept input
// under tests/data/fuzz/ through them, so a crash once found stays found.
#pragma once

#include <cstddef>
#include <cstdint>

namespace morvane::fuzz {

// The art parser on one file's text (includes name no file that exists).
void artInput(const std::uint8_t* data, std::size_t size);
// The store loader on one store file's text; what it accepts must write and read back the same.
void storeInput(const std::uint8_t* data, std::size_t size);
// The driver's line reader: each line a command, on a small clip tree with the headless fakes
// and in-memory stores, up to the first failed line (as a script runs). `shot` lines are left
// out: they write files where the line says.
void driverInput(const std::uint8_t* data, std::size_t size);

}  // namespace morvane::fuzz
