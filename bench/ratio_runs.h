#pragma once
// What the side-by-side benchmarks share: a reporter that keeps each
// benchmark's real and CPU time per iteration by name (the medians when it
// runs repeated), and a run in which the repetitions of all benchmarks take turns
// in random order, so a load that comes and goes on the machine falls on both
// sides of a ratio alike.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) {
      if (run.error_occurred) continue;
      const std::string name = run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (median || (run.run_type == Run::RT_Iteration && !times.count(name))) {
        times[name] = run.GetAdjustedRealTime();
        cpuTimes[name] = run.GetAdjustedCPUTime();
        for (const auto& [counter, value] : run.counters) counters[name][counter] = value;
      }
    }
  }
  // Time per iteration, in the unit each benchmark reports in, by
  // "function/args" ("BM_ReplyRoad/2048"). The CPU time is the running
  // thread's own: what one thread costs, without the time other processes
  // of a busy machine took from it.
  std::map<std::string, double> times, cpuTimes;
  // The user counters of the same runs, by benchmark and counter name.
  std::map<std::string, std::map<std::string, double>> counters;
};

// Runs the registered benchmarks into `reporter`, repetitions interleaved
// unless the command line turns that off. False for an unknown argument.
inline bool runInterleaved(int argc, char** argv, RatioReporter& reporter) {
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> args(argv, argv + argc);
  args.insert(args.begin() + (argc > 0 ? 1 : 0), interleave);  // a later flag on the command line wins
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return false;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return true;
}

}  // namespace bench
