#pragma once
// Small helpers shared by the libFuzzer targets.
#include "platform/base/main_loop.h"
#include "platform/store/app_folders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

namespace fuzz_support {

// A broken promise of the code under test: libFuzzer records the input.
inline void check(bool condition) {
  if (!condition) std::abort();
}

// The fuzzing thread is the main thread, with its loop, and a home folder of
// its own (removed at exit) so nothing lands in the real one.
inline const std::filesystem::path& setUpOnce() {
  static std::unique_ptr<platform::TempHome> home = [] {
    platform::MainLoop::main();
    return std::make_unique<platform::TempHome>();
  }();
  return home->path();
}

inline bool writeBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// Every file and folder below `folder`.
inline size_t entriesBelow(const std::filesystem::path& folder) {
  std::error_code ec;
  size_t count = 0;
  for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) ++count;
  return count;
}

}  // namespace fuzz_support
