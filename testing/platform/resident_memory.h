#pragma once
// Resident memory of this process, for tests that bound what a transfer or a
// picture may cost. Read from /proc/self/status (Linux).
#include <cstdint>

namespace platform::testing {

struct ResidentMemory {
  // VmRSS and VmHWM in bytes; -1 when not readable.
  static int64_t current();
  static int64_t peak();
  // Starts a new peak from the current size (writes 5 to
  // /proc/self/clear_refs); false when the kernel does not allow it.
  static bool resetPeak();
};

// Measures how far resident memory rose above where it stood at construction:
// the peak when it can be reset, else the most seen by sample().
class MemoryRise {
 public:
  MemoryRise();
  // Records the current size; call it now and then where the peak can not be read.
  void sample();
  // Bytes above the start (never negative).
  int64_t bytes();

 private:
  int64_t start_ = 0;
  int64_t most_ = 0;
  bool peakReset_ = false;
};

}  // namespace platform::testing
