#pragma once
// The key-value settings store of the platform. Values are texts, numbers,
// flags, data (bytes), lists and maps. Changes live in memory until
// synchronize() writes the whole store atomically to its file.
//
// File format (JSON): {"values": {key: value, ...}, "data": {key: Base64, ...}}.
// Texts, numbers, flags, lists and maps sit under "values" as themselves;
// data values sit under "data" as standard Base64, so a map can never be
// mistaken for data. A key lives in exactly one of the two.
#include "platform/base/json.h"
#include "platform/base/value.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SettingsStore {
 public:
  // A store kept in `file`; its current content is read now (a missing or
  // unreadable file gives an empty store).
  explicit SettingsStore(std::filesystem::path file);

  // The app's shared store, kept in preferences()/"settings.json" of the
  // current home. It follows the home: after AppFolders::setHome (or a
  // TempHome) the next call reads the new home's file. Unsynchronized
  // changes of the old home are dropped, as they are when an app is killed.
  static SettingsStore& standard();
  // Forgets the shared store's unsynchronized changes and reads its file
  // again: what a relaunch of the app sees.
  static void reloadStandard();
  // preferences()/"settings.json" of the current home.
  static std::filesystem::path standardFile();

  void setText(std::string_view key, std::string value);
  void setInteger(std::string_view key, int64_t value);
  void setDouble(std::string_view key, double value);
  void setBool(std::string_view key, bool value);
  void setData(std::string_view key, std::string bytes);
  // A JSON array; anything else is ignored.
  void setList(std::string_view key, Json list);
  // A JSON object; anything else is ignored.
  void setMap(std::string_view key, Json map);
  // Any JSON value but null (null removes the key).
  void setJson(std::string_view key, Json value);
  void remove(std::string_view key);

  bool contains(std::string_view key) const;
  std::vector<std::string> keys() const;

  // A text as itself, a number by its text form, a flag as "1"/"0"; nothing
  // when absent or a data, list or map value.
  std::optional<std::string> text(std::string_view key) const;
  // Numbers as themselves, texts read leniently, flags 1/0; absent gives 0.
  int64_t integer(std::string_view key) const;
  double doubleValue(std::string_view key) const;
  // Absent gives NO; numbers are YES when not 0; texts "YES", "true" or a
  // non-zero number are YES.
  bool boolValue(std::string_view key) const;
  std::optional<std::string> data(std::string_view key) const;
  std::optional<Json> list(std::string_view key) const;
  std::optional<Json> map(std::string_view key) const;
  // The stored value as the three-state value (data values read as nothing).
  Value value(std::string_view key) const;

  // Writes the store to its file (temporary file, then rename); true on
  // success. The file is written even when nothing changed.
  bool synchronize();

  const std::filesystem::path& file() const { return file_; }

 private:
  void load();
  const Json* find(std::string_view key) const;

  std::filesystem::path file_;
  Json values_ = Json::object();
  std::map<std::string, std::string, std::less<>> data_;
};

}  // namespace platform
