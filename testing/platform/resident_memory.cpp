/*
 * Scans the proc status text for one labelled line per reading, and keeps a running maximum of
 * those readings to tell how far memory rose.
 */
#include "testing/platform/resident_memory.h"

#include <algorithm>
#include <fstream>
#include <string>

namespace platform::testing {
namespace {

int64_t statusKilobytes(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(field) + ":";
  while (std::getline(in, line)) {
    if (line.rfind(prefix, 0) != 0) continue;
    try {
      // For "VmRSS:    1234 kB" stoll skips the blanks and stops before "kB", so the result is
      // 1234 * 1024 = 1263616 bytes.
      return std::stoll(line.substr(prefix.size())) * 1024;
    } catch (...) {
      return -1;
    }
  }
  return -1;
}

}  // namespace

int64_t ResidentMemory::current() { return statusKilobytes("VmRSS"); }

int64_t ResidentMemory::peak() { return statusKilobytes("VmHWM"); }

bool ResidentMemory::resetPeak() {
  std::ofstream out("/proc/self/clear_refs");
  out << "5";
  out.flush();
  return static_cast<bool>(out);
}

MemoryRise::MemoryRise() {
  // The reset precedes the start reading, so an earlier peak does not count as a rise.
  peakReset_ = ResidentMemory::resetPeak();
  start_ = ResidentMemory::current();
  most_ = start_;
}

void MemoryRise::sample() { most_ = std::max(most_, ResidentMemory::current()); }

int64_t MemoryRise::bytes() {
  sample();
  if (peakReset_) most_ = std::max(most_, ResidentMemory::peak());
  return std::max<int64_t>(0, most_ - start_);
}

}  // namespace platform::testing
