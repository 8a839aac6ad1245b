#include <benchmark/benchmark.h>

#include "format/number_format.h"
#include "joint/joint.h"

namespace {

void computeStartupJoint(benchmark::State& state) {
  const JointInput input = makeDefaultInput();
  for (auto _ : state) {
    benchmark::DoNotOptimize(&input);
    JointResults results = computeJoint(input);
    benchmark::DoNotOptimize(results);
  }
}
BENCHMARK(computeStartupJoint);

// A value of every kind a page shows: fixed, exponent form, integer.
void formatOneNumber(benchmark::State& state) {
  const double values[] = {569.1462, 2.79149e-06, 102805.3, 0.111809};
  std::size_t i = 0;
  for (auto _ : state) {
    std::string text = formatNumber(values[i++ & 3]);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(formatOneNumber);

}  // namespace
