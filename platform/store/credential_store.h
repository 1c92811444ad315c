#pragma once
// The secure credential store of the platform: items by name, each holding
// bytes. Items live in their own folder (mode 0700), one file per item (mode
// 0600), apart from the settings file. File names are the hexadecimal form of
// the item name, so no name can reach outside the folder (names up to 120
// bytes; a longer name can not be stored).
//
// Item contents are secrets: nothing here prints, logs or formats them.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class CredentialStore {
 public:
  // A store in AppFolders::credentials() of whatever home is current at the
  // moment of each call.
  CredentialStore() = default;
  // A store in a fixed folder.
  explicit CredentialStore(std::filesystem::path folder);

  // The app's shared store (follows the current home).
  static CredentialStore& standard();

  // Writes the item atomically; true on success.
  bool setItem(std::string_view name, std::string_view bytes);
  // The item's bytes; nothing when there is no such item.
  std::optional<std::string> item(std::string_view name) const;
  // True when the item is gone afterwards (also when there was none).
  bool removeItem(std::string_view name);
  bool contains(std::string_view name) const;
  // Names of all items, sorted.
  std::vector<std::string> names() const;

  // The folder in use now.
  std::filesystem::path folder() const;

 private:
  std::filesystem::path itemPath(std::string_view name) const;

  std::optional<std::filesystem::path> folder_;
};

}  // namespace platform
