/*
 * Resolves the app's folders below one current home and replaces files there through a temporary
 * file and a rename. The home is a single optional path shared behind a mutex; while it is empty,
 * environment variables decide. The folder getters ask for the home anew and try to create their
 * folder on each call, so a changed home takes effect at the next call. The writer's temporary
 * names follow one pattern, which the start-up sweep uses to recognise what a killed write left.
 * TempHome swaps the shared home and puts it back.
 */
#include "platform/store/app_folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {
namespace {

// writeFileAtomically's temporary file of "name" is ".name.tmp-XXXXXX".
constexpr std::string_view kTemporaryInfix = ".tmp-";
constexpr size_t kTemporarySuffixLength = 6;  // mkstemp's XXXXXX

// The HTTP worker may ask for the caches folder while the main thread sets a
// home in a test, so the path is guarded.
std::mutex& homeMutex() {
  static std::mutex mutex;
  return mutex;
}

// Empty means that no home was set, which is a state of its own: home() then falls back to the
// environment. Touch it only while holding homeMutex().
std::optional<fs::path>& homeSlot() {
  static std::optional<fs::path> home;
  return home;
}

fs::path defaultHome() {
  // A variable that is set but empty counts as unset: with NUVREL_HOME="" and HOME=/home/u, and no
  // XDG_DATA_HOME, the result is /home/u/.local/share/nuvrel.
  if (const char* home = std::getenv("NUVREL_HOME"); home && *home) return fs::path(home);
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return fs::path(data) / "nuvrel";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/nuvrel";
  return fs::temp_directory_path() / "nuvrel";
}

fs::path ensured(fs::path folder, mode_t mode = 0700) {
  createFolders(folder, mode);
  return folder;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      // A signal came before anything was written, so the same bytes are tried again.
      if (errno == EINTR) continue;
      return false;
    }
    // write may take only part: of 10 bytes with 4 taken, the next round offers the remaining 6.
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

void AppFolders::setHome(fs::path home) {
  // Done before taking the lock, so slow disk work does not hold up threads asking for the home.
  createFolders(home);
  std::lock_guard lock(homeMutex());
  homeSlot() = std::move(home);
}

fs::path AppFolders::home() {
  {
    // The mutex is not recursive, so a caller must not hold it already. The path is copied out
    // under the lock.
    std::lock_guard lock(homeMutex());
    if (homeSlot()) return *homeSlot();
  }
  return defaultHome();
}

fs::path AppFolders::documents() { return ensured(home() / "Documents"); }
fs::path AppFolders::caches() { return ensured(home() / "Library" / "Caches"); }
fs::path AppFolders::preferences() { return ensured(home() / "Library" / "Preferences"); }

fs::path AppFolders::credentials() {
  fs::path folder = ensured(home() / "Library" / "Credentials");
  // An existing folder may have been made by someone else with a looser mode.
  ::chmod(folder.c_str(), 0700);
  return folder;
}

bool createFolders(const fs::path& folder, mode_t mode) {
  if (folder.empty()) return false;
  std::error_code error;
  // An existing folder keeps its mode; `mode` is for newly made ones.
  if (fs::is_directory(folder, error)) return true;
  // The recursion ends at the first existing ancestor, at a relative name without a parent, or at
  // "/", which is its own parent.
  if (folder.has_parent_path() && folder.parent_path() != folder) {
    if (!createFolders(folder.parent_path(), mode)) return false;
  }
  // EEXIST may mean that another process made the folder just now, or that a file has the name;
  // the last check tells them apart.
  if (::mkdir(folder.c_str(), mode) != 0 && errno != EEXIST) return false;
  return fs::is_directory(folder, error);
}

bool writeFileAtomically(const fs::path& path, std::string_view bytes, mode_t mode, bool durable) {
  if (path.empty() || !path.has_filename()) return false;
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  if (!createFolders(folder)) return false;

  // It must lie in the target's folder, since rename can not cross file systems. "settings.json"
  // gives ".settings.json.tmp-XXXXXX".
  std::string pattern =
      (folder / ("." + path.filename().string() + std::string(kTemporaryInfix) + std::string(kTemporarySuffixLength, 'X')))
          .string();
  // mkstemp puts the chosen characters into the string itself, so `pattern` names the real file
  // from here on.
  int fd = ::mkstemp(pattern.data());
  if (fd < 0) return false;
  // The order matters: the flush comes before the rename, so that a crash can not leave the
  // target's name on content that never reached the disk. fchmod sets the exact mode, whatever the
  // umask.
  bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes) && (!durable || ::fsync(fd) == 0);
  // close stands first so that the descriptor is released after a failure too; its own error also
  // fails the write.
  ok = (::close(fd) == 0) && ok;
  if (ok && ::rename(pattern.c_str(), path.c_str()) == 0) return true;
  ::unlink(pattern.c_str());
  return false;
}

bool isAtomicWriteTemporaryName(std::string_view name) {
  // "." + at least one character of the target's name + ".tmp-" + 6.
  const size_t tail = kTemporaryInfix.size() + kTemporarySuffixLength;
  // The tail is 5 + 6 = 11 characters, so the shortest match has 13, such as ".a.tmp-abcdef". This
  // also keeps the substr positions below in range.
  if (name.size() < 2 + tail || name.front() != '.') return false;
  if (name.substr(name.size() - tail, kTemporaryInfix.size()) != kTemporaryInfix) return false;
  for (char c : name.substr(name.size() - kTemporarySuffixLength)) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

size_t removeAtomicWriteLeftovers(const fs::path& folder, double olderThan) {
  std::error_code error;
  fs::directory_iterator it(folder, error);
  if (error) return 0;
  const auto now = fs::file_time_type::clock::now();
  size_t removed = 0;
  for (const fs::directory_iterator end; it != end; it.increment(error)) {
    if (error) break;
    const fs::path path = it->path();
    if (!isAtomicWriteTemporaryName(path.filename().string())) continue;
    std::error_code ignored;
    // Links and folders are never a temporary file of the writer.
    if (!fs::is_regular_file(fs::symlink_status(path, ignored))) continue;
    const auto changed = fs::last_write_time(path, ignored);
    // A file whose time can not be read stays, and so does one dated in the future, whose age is
    // negative.
    if (ignored || std::chrono::duration<double>(now - changed).count() <= olderThan) continue;
    if (fs::remove(path, ignored)) ++removed;
  }
  return removed;
}

size_t AppFolders::removeAtomicWriteLeftovers() {
  size_t removed = 0;
  // The qualifier is needed: inside the class the plain name finds this member, which takes no
  // folder.
  for (const fs::path& folder : {preferences(), credentials(), documents()}) removed += platform::removeAtomicWriteLeftovers(folder);
  const fs::path cachesFolder = caches();
  removed += platform::removeAtomicWriteLeftovers(cachesFolder);
  std::error_code error;
  for (fs::directory_iterator it(cachesFolder, error), end; !error && it != end; it.increment(error)) {
    std::error_code ignored;
    // symlink_status does not follow links, so a link in Caches never leads the sweep into a
    // folder elsewhere.
    if (fs::is_directory(fs::symlink_status(it->path(), ignored))) removed += platform::removeAtomicWriteLeftovers(it->path());
  }
  return removed;
}

std::optional<std::string> readFile(const fs::path& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  // An empty file sets the fail bit of `content` only, so it gives an empty string and not
  // nothing.
  content << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(content).str();
}

TempHome::TempHome() {
  std::string pattern = (fs::temp_directory_path() / "nuvrel-home-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(), "temporary home");
  }
  path_ = pattern;
  {
    std::lock_guard lock(homeMutex());
    // Must be saved before setHome overwrites it. An empty slot is saved as such, so the
    // environment applies again later.
    previous_ = homeSlot();
  }
  AppFolders::setHome(path_);
}

// Nested homes must end in the reverse order of their making, or an outer one's path is put back
// too late.
TempHome::~TempHome() {
  {
    std::lock_guard lock(homeMutex());
    homeSlot() = previous_;
  }
  std::error_code error;
  // The error_code form reports a failed removal without throwing, which a destructor must not do.
  fs::remove_all(path_, error);
}

}  // namespace platform
