#pragma once
// Unpacking of a downloaded zip into one folder, refusing what could reach
// outside it or flood the disk: absolute names, "..", links, encrypted
// entries, more than `maxEntries` entries or more than `maxTotalBytes`
// unpacked bytes, and entries whose data does not match their checksum. A
// refused archive leaves the target folder empty.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace nuvrel::style_archive {

struct Limits {
  size_t maxEntries = 256;
  uint64_t maxTotalBytes = 16ull * 1024 * 1024;
};

// The entry's path below the target, or nothing when the name is refused
// (empty, absolute, a drive or stream name, or a ".." component).
// Backslashes count as separators.
std::optional<std::filesystem::path> safeEntryPath(std::string_view name);

// Unpacks `zipFile` into `target` (created when missing). True when every
// entry was written; false (and `target` emptied) otherwise.
bool unpack(const std::filesystem::path& zipFile, const std::filesystem::path& target, const Limits& limits = {});

}  // namespace nuvrel::style_archive
