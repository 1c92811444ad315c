#pragma once
// The app's folders, laid out as the phone platform lays out an app's sandbox:
// a home folder holding "Documents", "Library/Caches" and "Library/Preferences".
// The home is configurable so that every test runs in a temporary one.
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class AppFolders {
 public:
  // Points the app at `home` (created with its parents, mode 0700, when missing).
  static void setHome(std::filesystem::path home);
  // The current home: the one set, else $NUVREL_HOME, else
  // $XDG_DATA_HOME/nuvrel or ~/.local/share/nuvrel.
  static std::filesystem::path home();

  // The standard folders of the current home; each is created when missing.
  static std::filesystem::path documents();    // home/Documents
  static std::filesystem::path caches();       // home/Library/Caches
  static std::filesystem::path preferences();  // home/Library/Preferences
  // The credential store's own folder (home/Library/Credentials, mode 0700).
  static std::filesystem::path credentials();

  // Start-up: removes the temporary files of atomic writes that were killed
  // half-way (see removeAtomicWriteLeftovers) from the folders of the home
  // the app writes files into that way: Preferences, Credentials, Documents,
  // Caches and the folders right inside Caches. Gives how many went.
  static size_t removeAtomicWriteLeftovers();
};

// Creates `folder` and its missing parents with `mode`; true when it exists as
// a folder afterwards.
bool createFolders(const std::filesystem::path& folder, mode_t mode = 0700);

// Writes `bytes` to a temporary file beside `path`, flushes it and renames it
// over `path`, so a reader sees the old or the new content, never a part.
// The file gets `mode`. The parent folder is created when missing. Without
// `durable` the file is not flushed to the disk before the rename: for a file
// made anew on every start, which a crash loses nothing of.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, mode_t mode = 0644,
                         bool durable = true);

// Whether `name` is one writeFileAtomically gives its temporary files:
// "." + the target's name + ".tmp-" + six letters or digits.
bool isAtomicWriteTemporaryName(std::string_view name);

// Removes from `folder` (not below it) the regular files named like
// writeFileAtomically's temporary files and last changed more than
// `olderThan` seconds ago: a write still running in another process is
// younger. Such a file is what a write killed before its rename leaves, and
// may hold a secret (a password file's is 0600). Gives how many went.
size_t removeAtomicWriteLeftovers(const std::filesystem::path& folder, double olderThan = 60);

// The whole content of a regular file; nothing when it can not be read.
std::optional<std::string> readFile(const std::filesystem::path& path);

// A unique temporary home for one test: created and made current on
// construction; on destruction the previous home is restored and the folder
// removed with everything in it.
class TempHome {
 public:
  TempHome();
  ~TempHome();
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::optional<std::filesystem::path> previous_;
};

}  // namespace platform
