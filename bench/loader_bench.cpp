// The art loader's time against the size of the file: chains of clips, each placing the next and
// 20 leaves. The loader is linear in the file, so time per clip stays flat from 1000 to 8000.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/art_loader.h"

namespace morvane {
namespace {

std::string chainOfClips(int n) {
  std::string t = R"({"root": "S0", "symbols": {)";
  for (int i = 0; i < n; ++i) {
    t += "\"S" + std::to_string(i) + R"(": {"shapes": [{"kind": "rect", "w": 5, "h": 5, "fill": "#102030"}],)";
    t += R"("children": [{"symbol": "S)" + std::to_string(i + 1) + "\"}";
    for (int k = 0; k < 20; ++k) t += R"(, {"symbol": "Leaf", "x": 3})";
    t += "]},";
  }
  return t + "\"S" + std::to_string(n) + R"(": {}, "Leaf": {}}})";
}

void BM_LoadChainOfClips(benchmark::State& state) {
  const std::string text = chainOfClips(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(parseArtLibrary(text, "big.json"));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadChainOfClips)->RangeMultiplier(2)->Range(1000, 8000)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvane
