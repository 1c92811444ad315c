/*
 * Walks a zip with minizip, entry by entry, and writes the files below one target folder. unpack()
 * empties or creates the target, opens the zip and hands it to unpackEntries(), which checks an
 * entry's header before it creates anything for it and turns the name into a relative path through
 * safeEntryPath(). One running byte total spans the whole archive, so many small files count like
 * one large one. The first refusal ends the walk, and unpack() then removes whatever earlier
 * entries had written.
 */
#include "core/style/style_archive.h"

#include "core/style/file_down_manage.h"
#include "platform/store/app_folders.h"

#include <sys/stat.h>
#include <unzip.h>

#include <fstream>
#include <memory>
#include <system_error>
#include <vector>

namespace nuvrel::style_archive {

namespace {

// Zip host code for Unix, found in the high byte of an entry's "version made by" field.
constexpr unsigned kHostUnix = 3;

struct UnzipCloser {
  void operator()(void* file) const { unzClose(file); }
};

// The upper 16 bits of external_fa hold a Unix mode only when the host byte says Unix. Version 788
// is (3 << 8) | 20, so its host is 3 and the mode is tested.
bool isLink(const unz_file_info64& info) {
  if ((info.version >> 8) != kHostUnix) return false;
  mode_t mode = static_cast<mode_t>(info.external_fa >> 16);
  return S_ISLNK(mode);
}

// True when `path` lies inside `root` by its lexical form.
bool inside(const std::filesystem::path& root, const std::filesystem::path& path) {
  // For target "/a/unStyle", "/a/unStyle/2x/free.png" gives "2x/free.png", while "/a/x" gives
  // "../x" and is turned down.
  auto rel = path.lexically_normal().lexically_relative(root.lexically_normal());
  return !rel.empty() && *rel.begin() != ".." && !rel.is_absolute();
}

bool unpackEntries(unzFile zip, const std::filesystem::path& target, const Limits& limits) {
  unz_global_info64 global{};
  // The archive's own entry count is checked before the walk; the loop counts again, so the limit
  // does not depend on that number.
  if (unzGetGlobalInfo64(zip, &global) != UNZ_OK || global.number_entry > limits.maxEntries) return false;

  uint64_t total = 0;
  size_t entries = 0;
  std::vector<char> buffer(64 * 1024);
  for (int rc = unzGoToFirstFile(zip); rc != UNZ_END_OF_LIST_OF_FILE; rc = unzGoToNextFile(zip)) {
    if (rc != UNZ_OK) return false;
    if (++entries > limits.maxEntries) return false;

    unz_file_info64 info{};
    char name[512];
    if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
    // A name of 512 bytes or more does not fit with its terminator, and would otherwise be judged
    // in shortened form.
    if (info.size_filename >= sizeof name) return false;
    std::string_view entryName(name, info.size_filename);
    if (entryName.find('\0') != std::string_view::npos) return false;
    // Bit 0 of the flags marks an encrypted entry.
    if ((info.flag & 1) != 0 || isLink(info)) return false;

    std::optional<std::filesystem::path> relative = safeEntryPath(entryName);
    if (!relative) return false;
    std::filesystem::path out = target / *relative;
    if (!inside(target, out)) return false;

    std::error_code error;
    // back() needs a non-empty name, which safeEntryPath() has already ensured.
    if (entryName.back() == '/' || entryName.back() == '\\') {
      std::filesystem::create_directories(out, error);
      if (error) return false;
      continue;
    }
    // Refuses by the declared size before the file is created: with a limit of 5000 and 3000 bytes
    // written, another 3000 is too much.
    if (total + info.uncompressed_size > limits.maxTotalBytes) return false;
    std::filesystem::create_directories(out.parent_path(), error);
    // Opening the stream would follow a link at this place and write to wherever it points.
    if (error || std::filesystem::is_symlink(out, error)) return false;

    if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    bool ok = static_cast<bool>(file);
    // Failures inside the loop clear ok instead of returning, so the file and the zip entry are
    // both closed below.
    while (ok) {
      int read = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()));
      if (read == 0) break;
      if (read < 0) {
        ok = false;
        break;
      }
      // The header's size is the sender's word; count what really comes out.
      total += static_cast<uint64_t>(read);
      if (total > limits.maxTotalBytes) {
        ok = false;
        break;
      }
      file.write(buffer.data(), read);
      ok = static_cast<bool>(file);
    }
    // Closing flushes the last bytes; a failed flush sets the stream's state, which the final test
    // reads.
    file.close();
    // A checksum mismatch shows up when the entry is closed.
    if (unzCloseCurrentFile(zip) != UNZ_OK) ok = false;
    if (!ok || !file) return false;
  }
  return true;
}

}  // namespace

std::optional<std::filesystem::path> safeEntryPath(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return std::nullopt;
  // "C:..." and "name:stream" mean other places on some systems.
  if (name.find(':') != std::string_view::npos) return std::nullopt;
  std::filesystem::path result;
  size_t start = 0;
  // The bound includes size() so that the last part is handled: "2x/" yields "2x", then an empty
  // part at 3, and ends with start at 4.
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    if (part == "..") return std::nullopt;
    if (!part.empty() && part != ".") result /= std::string(part);
    start = end + 1;
  }
  // Names such as "./" have only dropped parts and so name no file.
  if (result.empty()) return std::nullopt;
  return result;
}

bool unpack(const std::filesystem::path& zipFile, const std::filesystem::path& target, const Limits& limits) {
  std::error_code error;
  if (std::filesystem::exists(target, error)) {
    FileDownManage::deleteFileAtPath(target);
  } else if (!platform::createFolders(target)) {
    return false;
  }
  std::unique_ptr<void, UnzipCloser> zip(unzOpen64(zipFile.string().c_str()));
  bool ok = zip && unpackEntries(zip.get(), target, limits);
  // A refusal at a later entry leaves the earlier files on disk, so they are removed here.
  if (!ok) FileDownManage::deleteFileAtPath(target);
  return ok;
}

}  // namespace nuvrel::style_archive
