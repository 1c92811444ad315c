// Feeds arbitrary bytes to the readers of files on the disk: keyed-archive
// files, the settings store's file, the --config file and the SQLite cache
// files. A settings file
// that was read and written back must read and write the same again.
//
// The first byte picks the reader; the rest is the file.
#include "core/model/member.h"
#include "core/store/db_manage.h"
#include "fuzz_support.h"
#include "platform/store/app_folders.h"
#include "platform/store/config.h"
#include "platform/store/keyed_archive.h"
#include "platform/store/settings_store.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace fs = std::filesystem;

namespace {

using fuzz_support::check;

void archive(std::string_view bytes) {
  if (auto coder = platform::KeyedUnarchiver::fromBytes(bytes)) {
    for (const char* key : {"root", "a", "list", "data"}) {
      coder->contains(key);
      coder->decodeText(key);
      coder->decodeInt64(key);
      coder->decodeDouble(key);
      coder->decodeBool(key);
      coder->decodeData(key);
      coder->decodeList(key);
      coder->decodeMap(key);
      coder->decodeValue(key);
      coder->decodeObjectList<nuvrel::Member>(key);
    }
  }
  if (auto member = platform::KeyedUnarchiver::unarchiveObject<nuvrel::Member>(bytes)) {
    const std::string again = platform::KeyedArchiver::archivedData(*member);
    check(platform::KeyedUnarchiver::unarchiveObject<nuvrel::Member>(again) != nullptr);
  }
}

void settings(const fs::path& folder, std::string_view bytes) {
  const fs::path file = folder / "settings.json";
  check(fuzz_support::writeBytes(file, bytes));
  platform::SettingsStore store(file);
  store.value("a");
  store.text("a");
  store.data("a");
  store.list("a");
  store.map("a");
  store.boolValue("a");
  // Written back and read again, a store writes the same bytes: whatever
  // the file held, one normalisation is all it takes.
  const fs::path copy = folder / "copy.json";
  std::error_code ec;
  fs::copy_file(file, copy, fs::copy_options::overwrite_existing, ec);
  platform::SettingsStore writer(copy);
  check(writer.synchronize());
  const auto first = platform::readFile(copy);
  platform::SettingsStore reread(copy);
  check(reread.synchronize());
  check(first.has_value() && platform::readFile(copy) == first);
  for (const char* key : {"a", "b", "data"}) check(reread.data(key) == writer.data(key));
}

void config(const fs::path& folder, std::string_view bytes) {
  const fs::path file = folder / "config.json";
  check(fuzz_support::writeBytes(file, bytes));
  std::string error;
  auto loaded = platform::Config::loadFromFile(file, &error);
  if (loaded) {
    check(loaded->requestKey.size() == 8 && loaded->helperKey.size() == 16 && loaded->requestIv.size() == 8);
  } else {
    check(!error.empty());
  }
}

// The client's SQLite cache files, as a damaged or planted file would be.
void sqliteCaches(std::string_view bytes) {
  const platform::Value member(int64_t{1});
  std::error_code ec;
  for (const auto& path : {nuvrel::DBManage::userJsonPath(member), nuvrel::DBManage::adBrowsePath(member),
                           std::optional<fs::path>(nuvrel::DBManage::luckResultPath())}) {
    check(path.has_value());
    fs::create_directories(path->parent_path(), ec);
    check(fuzz_support::writeBytes(*path, bytes));
  }
  nuvrel::DBManage::selectJsonByUser(member, "http://h/manage/my?apiVersion=5#201");
  nuvrel::DBManage::insertNewUrlAndJsonByUser(member, "http://h/x", "{}");
  nuvrel::DBManage::selectJsonByUser(member, "http://h/x");
  nuvrel::DBManage::selectLuckResult("7");
  nuvrel::DBManage::insertLuckResult("7");
  nuvrel::DBManage::selectBestLuckResult("7");
  nuvrel::DBManage::selectAdBrowseCount(member, "3");
  nuvrel::DBManage::insertAdBrowseCount("3", member);
  for (const auto& path : {nuvrel::DBManage::userJsonPath(member), nuvrel::DBManage::adBrowsePath(member),
                           std::optional<fs::path>(nuvrel::DBManage::luckResultPath())}) {
    fs::remove(*path, ec);
    for (const char* tail : {"-journal", "-wal", "-shm"}) fs::remove(path->string() + tail, ec);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const fs::path& home = fuzz_support::setUpOnce();
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(bytes + 1), size - 1);
  switch (bytes[0] % 4) {
    case 0: archive(input); break;
    case 1: settings(home, input); break;
    case 2: config(home, input); break;
    default: sqliteCaches(input); break;
  }
  return 0;
}
