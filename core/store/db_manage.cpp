#include "core/store/db_manage.h"

#include "platform/store/app_folders.h"
#include "platform/store/sqlite.h"

#include <sys/stat.h>

#include <charconv>
#include <limits>
#include <mutex>

namespace nuvrel {
namespace {

using platform::sqlite::Database;
using platform::sqlite::OpenMode;
using platform::sqlite::StepResult;

constexpr std::string_view kCreateUserJson = "CREATE TABLE if not exists UserJson (reqUrl text,reqJson text)";
constexpr std::string_view kSelectUserJson = "select * from UserJson WHERE reqUrl=?";
constexpr std::string_view kUpdateUserJson = "UPDATE UserJson set reqJson=? WHERE reqUrl=?";
constexpr std::string_view kInsertUserJson = "INSERT INTO UserJson (reqUrl,reqJson) VALUES (?,?)";

constexpr std::string_view kCreateLuckResult = "CREATE TABLE if not exists LuckResult (actId text,result text)";
constexpr std::string_view kSelectLuckResult = "select * from LuckResult WHERE actId=?";
constexpr std::string_view kInsertLuckResult = "INSERT INTO LuckResult (actId,result) VALUES (?,?)";
constexpr std::string_view kCreateBestLuckResult = "CREATE TABLE if not exists bestLuckResult (actId text,result text)";
constexpr std::string_view kSelectBestLuckResult = "select * from bestLuckResult WHERE actId=?";
constexpr std::string_view kInsertBestLuckResult = "INSERT INTO bestLuckResult (actId,result) VALUES (?,?)";

constexpr std::string_view kCreateAdBrowse = "CREATE TABLE if not exists UserAdBrowse (adId text,viewCount text)";
constexpr std::string_view kUpdateAdBrowse = "UPDATE UserAdBrowse SET viewCount=? WHERE adId=?";
constexpr std::string_view kInsertAdBrowse = "INSERT INTO UserAdBrowse (adId,viewCount) VALUES (?,?)";
constexpr std::string_view kSelectAdBrowseOne = "select * from UserAdBrowse WHERE adId=?";
constexpr std::string_view kSelectAdBrowseAll = "select * from UserAdBrowse";
constexpr std::string_view kDeleteAdBrowse = "DELETE FROM UserAdBrowse";
constexpr std::string_view kDeleteAdBrowseOne = "DELETE FROM UserAdBrowse WHERE adId=?";

constexpr std::string_view kCreateShopLogin = "CREATE TABLE if not exists shopLogin (reqUrl text,reqJson text)";

bool notEmpty(const platform::Value& value) { return value.hasValue() && !value.text().empty(); }

std::filesystem::path cachesFile(std::string_view name) {
  return platform::AppFolders::caches() / (std::string(name) + ".db");
}

// The reply-cache file name (without ".db") of a member: "Login" for an
// absent or empty id; nothing when the id is not a whole integer.
std::optional<std::string> replyCacheName(const platform::Value& memberId) {
  if (!notEmpty(memberId)) return std::string(DBManage::kLoginFile);
  return DBManage::memberIdFileText(memberId);
}

// Reads open an existing file only: a read never leaves an empty file behind,
// and a missing file reads like a missing table.
enum class Missing { NoFile, Opened, Failed };
struct ReadConnection {
  Missing state = Missing::Failed;
  std::optional<Database> db;
};
ReadConnection openForRead(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return {error ? Missing::Failed : Missing::NoFile, std::nullopt};
  auto db = Database::open(path, OpenMode::ReadWrite);
  if (!db) return {Missing::Failed, std::nullopt};
  return {Missing::Opened, std::move(db)};
}

// The text of the named column of the current row ("" for NULL).
std::string columnNamed(const platform::sqlite::Statement& statement, std::string_view name) {
  int column = statement.columnIndex(name);
  return column < 0 ? std::string() : statement.columnText(column);
}

// YES when at least one row has the id; no file or no table gives NO.
bool markExists(std::string_view select, std::string_view actId) {
  auto connection = openForRead(DBManage::luckResultPath());
  if (connection.state != Missing::Opened) return false;
  auto statement = connection.db->prepare(select);
  if (!statement || !statement->bindAll(actId)) return false;
  return statement->step() == StepResult::Row;
}

// A SQLite file and the journal files SQLite keeps beside it (a stale
// write-ahead log must not be replayed into a new file).
void removeDatabaseFile(const std::filesystem::path& path) {
  std::error_code ignored;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path.string() + suffix, ignored);
}

// Opens a file for a write and makes its table when missing. A file that is
// not a database or is damaged is removed and made afresh, as the reply
// cache is: left in place it would refuse every later write for good.
std::optional<Database> openForWrite(const std::filesystem::path& path, std::string_view createTable) {
  auto db = Database::open(path);
  if (db && db->execute(createTable)) return db;
  if (!db || !db->lastErrorIsDamage()) return std::nullopt;
  db.reset();
  removeDatabaseFile(path);
  db = Database::open(path);
  if (!db || !db->execute(createTable)) return std::nullopt;
  return db;
}

bool insertMark(std::string_view create, std::string_view insert, std::string_view actId) {
  auto db = openForWrite(DBManage::luckResultPath(), create);
  if (!db) return false;
  auto statement = db->prepare(insert);
  return statement && statement->bindAll(actId, DBManage::kLuckMark) && statement->run();
}

// The count rows of one ad, or of all ads without an id. A missing file or
// table gives an empty list; a file that can not be opened gives nothing.
std::optional<std::vector<std::shared_ptr<AdViewCount>>> readAdRows(const std::filesystem::path& path,
                                                                    std::optional<std::string_view> adId) {
  auto connection = openForRead(path);
  if (connection.state == Missing::NoFile) return std::vector<std::shared_ptr<AdViewCount>>{};
  if (connection.state != Missing::Opened) return std::nullopt;
  std::vector<std::shared_ptr<AdViewCount>> rows;
  auto statement = connection.db->prepare(adId ? kSelectAdBrowseOne : kSelectAdBrowseAll);
  if (!statement) return rows;  // no table yet
  if (adId && !statement->bindAll(*adId)) return rows;
  while (statement->step() == StepResult::Row) {
    auto row = std::make_shared<AdViewCount>();
    row->id = columnNamed(*statement, "adId");
    row->viewCount = columnNamed(*statement, "viewCount");
    rows.push_back(std::move(row));
  }
  return rows;
}

// Opens a reply-cache file in write-ahead-log mode. The file is only a cache:
// one that is not a database or is damaged is removed (and with `create`
// made anew) instead of failing every later call, which would lose the
// offline fallback of its member for good.
std::optional<Database> openCacheFile(const std::filesystem::path& path, bool create) {
  constexpr std::string_view kModes = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA journal_size_limit=1048576";
  std::optional<Database> db = Database::open(path, create ? OpenMode::ReadWriteCreate : OpenMode::ReadWrite);
  if (!db) return std::nullopt;
  if (db->execute(kModes)) return db;
  if (!db->lastErrorIsDamage()) return std::nullopt;
  db.reset();
  removeDatabaseFile(path);
  if (!create) return std::nullopt;
  db = Database::open(path, OpenMode::ReadWriteCreate);
  if (!db || !db->execute(kModes)) return std::nullopt;
  return db;
}

// The reply cache is written after nearly every reply, so it keeps the file
// of the member in use open, with its statements prepared once. The file is
// in write-ahead-log mode with synchronous=NORMAL: a commit does not wait
// for the disk, so a power cut may lose the last replies written, but the
// file is never left corrupt (it is a cache; a lost reply is asked again).
class ReplyCacheFile {
 public:
  // The open connection to the reply-cache file of `memberId`, opening it
  // when needed; nothing when the id is not usable, the file can not be
  // opened, or it does not exist and `create` is NO. The file in use is
  // known by home and name, so a write to it builds no path and makes no
  // folder; one stat tells it is still in place.
  platform::sqlite::Database* use(const platform::Value& memberId, bool create) {
    std::optional<std::string> name = replyCacheName(memberId);
    if (!name) return nullptr;
    const std::filesystem::path home = platform::AppFolders::home();
    struct stat info {};
    if (db_ && *name == name_ && home.native() == home_.native() && ::stat(path_.c_str(), &info) == 0 &&
        info.st_ino == inode_ && info.st_dev == device_) {
      return &*db_;  // the same file still in place (not removed or replaced under us)
    }
    close();
    const std::filesystem::path path = cachesFile(*name);
    const bool exists = ::stat(path.c_str(), &info) == 0;
    if (!exists && !create) return nullptr;
    std::optional<Database> db = openCacheFile(path, create);
    if (!db || ::stat(path.c_str(), &info) != 0) return nullptr;
    db_ = std::move(db);
    path_ = path;
    home_ = home;
    name_ = std::move(*name);
    inode_ = info.st_ino;
    device_ = info.st_dev;
    return &*db_;
  }
  // The statement, prepared on first use; nothing while the table is missing.
  platform::sqlite::Statement* statement(std::optional<platform::sqlite::Statement>& slot, std::string_view sql) {
    if (!slot) slot = db_->prepare(sql);
    if (!slot) return nullptr;
    slot->reset();
    return &*slot;
  }
  bool ensureTable() {
    if (tableMade_) return true;
    tableMade_ = db_->execute(kCreateUserJson);
    return tableMade_;
  }
  void close() {
    select.reset();
    update.reset();
    insert.reset();
    db_.reset();
    tableMade_ = false;
  }
  // After a failed call on the open file: a file SQLite found damaged is
  // removed, so that the next reply written makes it afresh. True when it was.
  bool dropIfDamaged() {
    if (!db_ || !db_->lastErrorIsDamage()) return false;
    const std::filesystem::path path = path_;
    close();
    removeDatabaseFile(path);
    return true;
  }

  std::mutex lock;
  std::optional<platform::sqlite::Statement> select, update, insert;

 private:
  std::optional<Database> db_;
  std::filesystem::path path_, home_;
  std::string name_;
  ino_t inode_ = 0;
  dev_t device_ = 0;
  bool tableMade_ = false;
};

ReplyCacheFile& replyCacheFile() {
  static ReplyCacheFile file;
  return file;
}

}  // namespace

std::optional<std::string> DBManage::memberIdFileText(const platform::Value& memberId) {
  if (!notEmpty(memberId)) return std::nullopt;
  const std::string text = memberId.text();
  int64_t id = 0;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(begin, end, id);
  if (error != std::errc() || stop != end) return std::nullopt;
  return std::to_string(id);
}

std::optional<std::filesystem::path> DBManage::userJsonPath(const platform::Value& memberId) {
  auto name = replyCacheName(memberId);
  if (!name) return std::nullopt;
  return cachesFile(*name);
}

std::optional<std::filesystem::path> DBManage::adBrowsePath(const platform::Value& memberId) {
  auto id = memberIdFileText(memberId);
  if (!id) return std::nullopt;
  return cachesFile("AdBrowseCount" + *id);
}

std::filesystem::path DBManage::luckResultPath() { return cachesFile(kLuckResultFile); }

// ---- Reply cache.

std::optional<std::string> DBManage::selectJsonByUser(const platform::Value& memberId, std::string_view url) {
  ReplyCacheFile& file = replyCacheFile();
  std::lock_guard guard(file.lock);
  if (!file.use(memberId, false)) return std::nullopt;
  auto* select = file.statement(file.select, kSelectUserJson);  // no table yet: no rows
  if (!select) {
    file.dropIfDamaged();
    return std::nullopt;
  }
  if (!select->bindAll(url)) return std::nullopt;
  std::optional<std::string> body;
  StepResult step;
  while ((step = select->step()) == StepResult::Row) body = columnNamed(*select, "reqJson");
  if (step == StepResult::Error && file.dropIfDamaged()) return std::nullopt;
  select->reset();
  return body;
}

namespace {

// Updates the rows of that key, or inserts one when there are none; false
// when a step failed.
bool writeReply(ReplyCacheFile& file, const platform::Value& memberId, std::string_view url, std::string_view json) {
  auto* db = file.use(memberId, true);
  if (!db || !file.ensureTable()) return false;
  auto* update = file.statement(file.update, kUpdateUserJson);
  if (!update || !update->bindAll(json, url) || !update->run()) return false;
  update->reset();
  if (db->changes() > 0) return true;
  auto* insert = file.statement(file.insert, kInsertUserJson);
  if (!insert || !insert->bindAll(url, json) || !insert->run()) return false;
  insert->reset();
  return true;
}

}  // namespace

void DBManage::insertNewUrlAndJsonByUser(const platform::Value& memberId, std::string_view url, std::string_view json) {
  ReplyCacheFile& file = replyCacheFile();
  std::lock_guard guard(file.lock);
  // A file found damaged on the way is removed, and the reply written once
  // more into a new one.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (writeReply(file, memberId, url, json) || !file.dropIfDamaged()) return;
  }
}

// ---- Lucky-draw marks.

bool DBManage::selectLuckResult(std::string_view actId) { return markExists(kSelectLuckResult, actId); }

bool DBManage::insertLuckResult(std::string_view actId) {
  return insertMark(kCreateLuckResult, kInsertLuckResult, actId);
}

bool DBManage::insertBestLuckResult(std::string_view actId) {
  return insertMark(kCreateBestLuckResult, kInsertBestLuckResult, actId);
}

bool DBManage::selectBestLuckResult(std::string_view actId) { return markExists(kSelectBestLuckResult, actId); }

// ---- Ad view counts.

bool DBManage::insertAdBrowseCount(std::string_view adId, const platform::Value& memberId) {
  auto path = adBrowsePath(memberId);
  if (!path) return false;
  // The rows of this ad only, also for an empty ad id.
  auto rows = readAdRows(*path, adId);
  auto db = openForWrite(*path, kCreateAdBrowse);
  if (!db) return false;
  if (rows && !rows->empty()) {
    // A count that is not a number reads 0, so it starts again at 1.
    int64_t count = rows->front() ? platform::leadingInteger(rows->front()->viewCount) : 0;
    if (count == std::numeric_limits<int64_t>::max()) count = 0;  // no overflow
    auto update = db->prepare(kUpdateAdBrowse);
    return update && update->bindAll(std::to_string(count + 1), adId) && update->run();
  }
  auto insert = db->prepare(kInsertAdBrowse);
  return insert && insert->bindAll(adId, "1") && insert->run();
}

std::optional<std::vector<std::shared_ptr<AdViewCount>>> DBManage::selectAdBrowseCount(const platform::Value& memberId,
                                                                                       const platform::Value& adId) {
  auto path = adBrowsePath(memberId);
  if (!path) return std::nullopt;
  return readAdRows(*path, notEmpty(adId) ? std::optional<std::string>(adId.text()) : std::nullopt);
}

void DBManage::deleteAdBrowseCount(const platform::Value& memberId) {
  auto path = adBrowsePath(memberId);
  if (!path) return;
  auto connection = openForRead(*path);
  if (connection.state != Missing::Opened) return;
  connection.db->execute(kDeleteAdBrowse);  // no table yet: nothing to empty
}

void DBManage::reduceAdBrowseCount(const platform::Value& memberId, const std::vector<AdViewCount>& reported) {
  auto path = adBrowsePath(memberId);
  if (!path || reported.empty()) return;
  auto connection = openForRead(*path);
  if (connection.state != Missing::Opened) return;
  Database& db = *connection.db;
  // One transaction: a crash half-way leaves the counts as they were, to be
  // reported again rather than lost.
  if (!db.execute("BEGIN IMMEDIATE")) return;
  bool ok = true;
  for (const AdViewCount& sent : reported) {
    auto select = db.prepare(kSelectAdBrowseOne);
    if (!select || !select->bindAll(sent.id) || select->step() != StepResult::Row) continue;
    int64_t left = platform::leadingInteger(columnNamed(*select, "viewCount")) - platform::leadingInteger(sent.viewCount);
    select.reset();
    if (left > 0) {
      auto update = db.prepare(kUpdateAdBrowse);
      ok = update && update->bindAll(std::to_string(left), sent.id) && update->run();
    } else {
      auto remove = db.prepare(kDeleteAdBrowseOne);
      ok = remove && remove->bindAll(sent.id) && remove->run();
    }
    if (!ok) break;
  }
  db.execute(ok ? "COMMIT" : "ROLLBACK");
}

void DBManage::selectShopTokenAndKey() {
  auto db = Database::open(cachesFile(kShopLoginFile));
  if (db) db->execute(kCreateShopLogin);
}

}  // namespace nuvrel
