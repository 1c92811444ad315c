/*
 * Keeps settings in two memory tables, values_ for JSON values and data_ for raw bytes, and moves
 * them to and from one JSON file. load() fills both tables, setters change memory only, and
 * synchronize() writes both back, so a change is lost unless synchronize() follows it. Storing a
 * key in one table takes it out of the other. The typed readers except data() go through find(),
 * which sees values_ alone, and convert what they get.
 */
#include "platform/store/settings_store.h"

#include "platform/store/app_folders.h"
#include "platform/store/base64_codec.h"

#include <memory>

namespace fs = std::filesystem;

namespace platform {

SettingsStore::SettingsStore(fs::path file) : file_(std::move(file)) { load(); }

// Both tables are emptied before the file is read, so a missing, unparsable or non-object file
// leaves an empty store and not the old content.
void SettingsStore::load() {
  values_ = Json::object();
  data_.clear();
  auto content = readFile(file_);
  if (!content) return;
  auto tree = parseJson(*content);
  if (!tree || !tree->is_object()) return;
  if (auto values = tree->find("values"); values != tree->end() && values->is_object()) {
    for (auto& [key, value] : values->items()) {
      if (!value.is_null()) values_[key] = value;
    }
  }
  // Runs after the values so that a key present in both sections ends up as data only. An entry
  // that is not a text or does not decode is skipped, and a value under the same key then stays.
  if (auto data = tree->find("data"); data != tree->end() && data->is_object()) {
    for (auto& [key, value] : data->items()) {
      if (!value.is_string()) continue;
      if (auto bytes = store_detail::decodeBase64(value.get_ref<const std::string&>())) {
        values_.erase(key);
        data_[key] = std::move(*bytes);
      }
    }
  }
}

fs::path SettingsStore::standardFile() { return AppFolders::preferences() / "settings.json"; }

// The path is worked out on each call; when it differs from the stored one, the same object is
// pointed at the new file and reloaded. References handed out earlier stay valid but then show the
// new home's settings.
SettingsStore& SettingsStore::standard() {
  static std::unique_ptr<SettingsStore> shared;
  const fs::path file = AppFolders::home() / "Library" / "Preferences" / "settings.json";
  if (!shared) {
    shared = std::make_unique<SettingsStore>(file);
  } else if (shared->file_ != file) {
    shared->file_ = file;
    shared->load();
  }
  return *shared;
}

void SettingsStore::reloadStandard() { standard().load(); }

void SettingsStore::setText(std::string_view key, std::string value) { setJson(key, Json(std::move(value))); }
void SettingsStore::setInteger(std::string_view key, int64_t value) { setJson(key, Json(value)); }
void SettingsStore::setDouble(std::string_view key, double value) { setJson(key, Json(value)); }
void SettingsStore::setBool(std::string_view key, bool value) { setJson(key, Json(value)); }

void SettingsStore::setData(std::string_view key, std::string bytes) {
  values_.erase(std::string(key));
  data_.insert_or_assign(std::string(key), std::move(bytes));
}

void SettingsStore::setList(std::string_view key, Json list) {
  if (list.is_array()) setJson(key, std::move(list));
}

void SettingsStore::setMap(std::string_view key, Json map) {
  if (map.is_object()) setJson(key, std::move(map));
}

// Null, binary and discarded values remove the key from both tables, so find() never leads to a
// JSON null. Bytes belong in setData().
void SettingsStore::setJson(std::string_view key, Json value) {
  if (value.is_null() || value.is_binary() || value.is_discarded()) {
    remove(key);
    return;
  }
  if (auto found = data_.find(key); found != data_.end()) data_.erase(found);
  values_[std::string(key)] = std::move(value);
}

void SettingsStore::remove(std::string_view key) {
  values_.erase(std::string(key));
  if (auto found = data_.find(key); found != data_.end()) data_.erase(found);
}

bool SettingsStore::contains(std::string_view key) const { return find(key) || data_.count(key) > 0; }

std::vector<std::string> SettingsStore::keys() const {
  std::vector<std::string> keys;
  for (auto& [key, value] : values_.items()) keys.push_back(key);
  for (auto& [key, bytes] : data_) keys.push_back(key);
  return keys;
}

// The pointer leads into values_, so it must be used before the store changes. Null means the key
// is absent or holds data.
const Json* SettingsStore::find(std::string_view key) const {
  auto found = values_.find(std::string(key));
  return found == values_.end() ? nullptr : &*found;
}

std::optional<std::string> SettingsStore::text(std::string_view key) const {
  const Json* value = find(key);
  if (!value || value->is_structured()) return std::nullopt;
  return Value(*value).text();
}

int64_t SettingsStore::integer(std::string_view key) const {
  const Json* value = find(key);
  if (!value || value->is_structured()) return 0;
  // The cast drops the fraction toward zero: 9.9 gives 9 and -9.9 gives -9.
  if (value->is_number_float()) return static_cast<int64_t>(value->get<double>());
  return Value(*value).intValue();
}

double SettingsStore::doubleValue(std::string_view key) const {
  const Json* value = find(key);
  if (!value || value->is_structured()) return 0;
  return Value(*value).doubleValue();
}

bool SettingsStore::boolValue(std::string_view key) const {
  const Json* value = find(key);
  if (!value || value->is_structured()) return false;
  if (value->is_boolean()) return value->get<bool>();
  if (value->is_number()) return value->get<double>() != 0;
  if (value->is_string()) {
    const auto& text = value->get_ref<const std::string&>();
    if (text == "YES" || text == "yes" || text == "true" || text == "TRUE") return true;
    // Texts other than the four spellings above count by their leading number, so "0" is false and
    // " 12ab" is true through 12.
    return leadingInteger(text) != 0;
  }
  return false;
}

std::optional<std::string> SettingsStore::data(std::string_view key) const {
  auto found = data_.find(key);
  if (found == data_.end()) return std::nullopt;
  return found->second;
}

std::optional<Json> SettingsStore::list(std::string_view key) const {
  const Json* value = find(key);
  if (!value || !value->is_array()) return std::nullopt;
  return *value;
}

std::optional<Json> SettingsStore::map(std::string_view key) const {
  const Json* value = find(key);
  if (!value || !value->is_object()) return std::nullopt;
  return *value;
}

Value SettingsStore::value(std::string_view key) const {
  const Json* value = find(key);
  if (!value) return Value();
  return Value(*value);
}

// values_ is copied into the tree and both tables stay as they are, so the call can be repeated
// after a failed write. Mode 0600 limits reading and writing to the file's owner.
bool SettingsStore::synchronize() {
  Json data = Json::object();
  for (auto& [key, bytes] : data_) data[key] = store_detail::encodeBase64(bytes);
  Json tree = Json::object();
  tree["values"] = values_;
  tree["data"] = std::move(data);
  return writeFileAtomically(file_, toIndentedJson(tree), 0600);
}

}  // namespace platform
