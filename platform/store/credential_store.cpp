/*
 * Keeps named byte strings as one file each in a private folder. Each operation turns the item
 * name into a path through itemPath, which asks folder() anew, so a default-built store follows
 * the current home from call to call. names() goes the other way and decodes the file names it
 * finds. The object holds no cached items: the folder on disk is the only state.
 */
#include "platform/store/credential_store.h"

#include "platform/store/app_folders.h"

#include <sys/stat.h>

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {
namespace {

constexpr std::string_view kSuffix = ".item";

// Each byte becomes two lowercase digits, so "A" gives "41" and "a" gives "61", which stay apart
// even on a file system that ignores case. The loop variable is unsigned so that bytes from 0x80
// up do not index the table with a negative number.
std::string hexName(std::string_view name) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(name.size() * 2);
  for (unsigned char byte : name) {
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 0x0f]);
  }
  return hex;
}

// Reverses hexName. Uppercase digits are refused because hexName never writes them, so a listed
// name leads back to the same file.
std::optional<std::string> nameFromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string name;
  for (size_t i = 0; i < hex.size(); i += 2) {
    int high = digit(hex[i]);
    int low = digit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    name.push_back(static_cast<char>(high * 16 + low));
  }
  return name;
}

}  // namespace

CredentialStore::CredentialStore(fs::path folder) : folder_(std::move(folder)) {}

CredentialStore& CredentialStore::standard() {
  static CredentialStore shared;
  return shared;
}

fs::path CredentialStore::folder() const {
  if (!folder_) return AppFolders::credentials();
  // Runs on each call, lookups included, so asking for an item can create the folder. The chmod
  // sets the mode also on a folder that was already there.
  createFolders(*folder_, 0700);
  ::chmod(folder_->c_str(), 0700);
  return *folder_;
}

// The name "ab" becomes "i6162.item", and the empty name "i.item".
fs::path CredentialStore::itemPath(std::string_view name) const {
  // "i" keeps the empty name a real file name.
  return folder() / ("i" + hexName(name) + std::string(kSuffix));
}

bool CredentialStore::setItem(std::string_view name, std::string_view bytes) {
  return writeFileAtomically(itemPath(name), bytes, 0600);
}

std::optional<std::string> CredentialStore::item(std::string_view name) const { return readFile(itemPath(name)); }

bool CredentialStore::removeItem(std::string_view name) {
  std::error_code error;
  fs::remove(itemPath(name), error);
  // fs::remove returns false without an error for a missing file, so success is read from `error`
  // and not from the return value.
  return !error;
}

bool CredentialStore::contains(std::string_view name) const {
  std::error_code error;
  return fs::is_regular_file(itemPath(name), error);
}

std::vector<std::string> CredentialStore::names() const {
  std::vector<std::string> names;
  std::error_code error;
  // A folder that can not be opened gives an end iterator, hence an empty list.
  for (const auto& entry : fs::directory_iterator(folder(), error)) {
    const std::string file = entry.path().filename().string();
    // The size test comes first so that file[0] and the substr length below are valid. The
    // shortest match is "i.item", 6 characters, which stands for the empty name. Other files are
    // skipped.
    if (file.size() < 1 + kSuffix.size() || file[0] != 'i' || !file.ends_with(kSuffix)) continue;
    if (auto name = nameFromHex(std::string_view(file).substr(1, file.size() - 1 - kSuffix.size()))) {
      names.push_back(std::move(*name));
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace platform
