// Feeds arbitrary bytes to the style package's unpacking as a downloaded zip
// file. Whatever the bytes, nothing may appear outside the target folder, a
// refused archive leaves the target empty, and the limits hold.
#include "core/style/style_archive.h"
#include "fuzz_support.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const fs::path& home = fuzz_support::setUpOnce();
  const fs::path sandbox = home / "style-fuzz";
  const fs::path zip = sandbox / "style.zip";
  const fs::path target = sandbox / "out" / "style";
  std::error_code ec;
  fs::remove_all(sandbox, ec);
  fs::create_directories(sandbox, ec);
  fuzz_support::check(fuzz_support::writeBytes(zip, std::string_view(reinterpret_cast<const char*>(bytes), size)));

  nuvrel::style_archive::Limits limits;
  limits.maxEntries = 16;
  limits.maxTotalBytes = 1 << 20;
  const bool unpacked = nuvrel::style_archive::unpack(zip, target, limits);

  // Only the zip, "out" and what lies below the target exist in the sandbox.
  const size_t below = fs::is_directory(target, ec) ? fuzz_support::entriesBelow(target) : 0;
  fuzz_support::check(fuzz_support::entriesBelow(sandbox) == below + 2 + (fs::exists(target, ec) ? 1 : 0));
  if (!unpacked) fuzz_support::check(below == 0);
  uintmax_t total = 0;
  for (fs::recursive_directory_iterator it(target, ec), end; !ec && it != end; it.increment(ec)) {
    fuzz_support::check(!it->is_symlink());
    if (it->is_regular_file()) total += it->file_size();
  }
  fuzz_support::check(total <= limits.maxTotalBytes);
  fs::remove_all(sandbox, ec);
  return 0;
}
