// Start-up and memory of the desktop app, measured on the real executable
// (build/app/nuvrel beside this program's folder):
// - StartupToLoginFrame: from starting the process to the first PNG of the
//   login screen written by a fast headless run (the launch screen's three
//   seconds pass on the manual clock).
// - LoginFloor: the same for startup_floor (beside this program), a bare
//   program that only draws the login screen's texts in the same font and
//   writes the PNG. The two take turns, and the line printed at the end sets
//   their medians against each other. Target: the app within 1.5 times the
//   floor.
// - DefaultTourPeakMemory: the peak resident memory of a fast headless run of
//   the default tour, also printed as a line of its own at the end. Target:
//   under 75 MB.
// The stand-in listens on ports from NUVREL_BENCH_PORT (default 38080): the
// start-up runs on it and the next, the tour ten above.
#include "ratio_runs.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path appExecutable() {
  if (const char* given = std::getenv("NUVREL_EXE")) return given;
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "nuvrel";
}

fs::path floorExecutable() { return fs::read_symlink("/proc/self/exe").parent_path() / "startup_floor"; }

int basePort() {
  if (const char* given = std::getenv("NUVREL_BENCH_PORT"); given && std::atoi(given) > 0) return std::atoi(given);
  return 38080;
}

// The tour's peak, for the line printed after the table.
long& tourPeakKilobytes() {
  static long peak = 0;
  return peak;
}

fs::path scratch() {
  static fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "nuvrel-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return fs::temp_directory_path();
    return fs::path(pattern);
  }();
  return folder;
}

struct ChildRun {
  bool ok = false;
  double secondsToMarker = -1;  // until a stdout line holding the marker
  long peakKilobytes = 0;
};

// Runs `program` with `args`; times the first stdout line containing `marker`.
ChildRun runChild(const fs::path& program, const std::vector<std::string>& args, const std::string& marker) {
  ChildRun run;
  int out[2];
  if (pipe(out) != 0) return run;
  std::vector<std::string> all = {program.string()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid < 0) return run;
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  std::string buffer;
  char chunk[512];
  ssize_t n;
  while ((n = read(out[0], chunk, sizeof chunk)) > 0) {
    buffer.append(chunk, static_cast<size_t>(n));
    if (run.secondsToMarker < 0 && !marker.empty() && buffer.find(marker) != std::string::npos) {
      run.secondsToMarker = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
  }
  close(out[0]);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return run;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  run.peakKilobytes = usage.ru_maxrss;
  return run;
}

void BM_StartupToLoginFrame(benchmark::State& state) {
  fs::path script = scratch() / "startup.txt";
  std::ofstream(script) << "expect 登录\nshot login-first-frame\n";
  const int port = basePort();
  for (auto _ : state) {
    ChildRun run = runChild(appExecutable(),
                            {"--headless", "--fast", "--script", script.string(), "--shots",
                             (scratch() / "s").string(), "--port", std::to_string(port), "--https-port",
                             std::to_string(port + 1)},
                            "login-first-frame");
    if (!run.ok || run.secondsToMarker < 0) {
      state.SkipWithError("the app did not reach the login screen");
      return;
    }
    state.SetIterationTime(run.secondsToMarker);
  }
}
// One start per repetition, so the app's and the floor's take turns.
BENCHMARK(BM_StartupToLoginFrame)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void BM_LoginFloor(benchmark::State& state) {
  const std::string png = (scratch() / "floor.png").string();
  for (auto _ : state) {
    ChildRun run = runChild(floorExecutable(), {png}, "wrote");
    if (!run.ok || run.secondsToMarker < 0) {
      state.SkipWithError("startup_floor did not write its PNG");
      return;
    }
    state.SetIterationTime(run.secondsToMarker);
  }
}
BENCHMARK(BM_LoginFloor)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void BM_DefaultTourPeakMemory(benchmark::State& state) {
  for (auto _ : state) {
    const int port = basePort() + 10;
    ChildRun run = runChild(appExecutable(),
                            {"--headless", "--fast", "--shots", (scratch() / "tour").string(), "--port",
                             std::to_string(port), "--https-port", std::to_string(port + 1)},
                            "");
    if (!run.ok) {
      state.SkipWithError("the default tour failed");
      return;
    }
    state.counters["peak_MB"] = static_cast<double>(run.peakKilobytes) / 1024.0;
    tourPeakKilobytes() = run.peakKilobytes;
  }
}
BENCHMARK(BM_DefaultTourPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::RatioReporter reporter;
  if (!bench::runInterleaved(argc, argv, reporter)) return 1;
  auto& t = reporter.times;
  const std::string app = "BM_StartupToLoginFrame", floor = "BM_LoginFloor";
  if (t.count(app) && t.count(floor) && t[floor] > 0) {
    const double ratio = t[app] / t[floor];
    std::printf("\nstart to the login screen's first PNG (median): %.0f ms, floor %.0f ms: %.2fx%s\n", t[app],
                t[floor], ratio, ratio <= 1.5 ? "  (within the 1.5x target)" : "  (OVER the 1.5x target)");
  }
  if (const long peak = tourPeakKilobytes(); peak > 0) {
    const double megabytes = static_cast<double>(peak) / 1024.0;
    std::printf("default tour: peak resident memory %.1f MB%s\n", megabytes,
                megabytes < 75 ? "  (under the 75 MB target)" : "  (OVER the 75 MB target)");
  }
  std::error_code ignored;
  fs::remove_all(scratch(), ignored);
  return 0;
}
