#include "core/store/db_manage.h"

#include "platform/store/app_folders.h"
#include "platform/store/sqlite.h"

#include <charconv>
#include <limits>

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

constexpr std::string_view kCreateShopLogin = "CREATE TABLE if not exists shopLogin (reqUrl text,reqJson text)";

bool notEmpty(const platform::Value& value) { return value.hasValue() && !value.text().empty(); }

std::filesystem::path cachesFile(std::string_view name) {
  return platform::AppFolders::caches() / (std::string(name) + ".db");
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

bool insertMark(std::string_view create, std::string_view insert, std::string_view actId) {
  auto db = Database::open(DBManage::luckResultPath());
  if (!db || !db->execute(create)) return false;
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
  if (!notEmpty(memberId)) return cachesFile(kLoginFile);
  auto id = memberIdFileText(memberId);
  if (!id) return std::nullopt;
  return cachesFile(*id);
}

std::optional<std::filesystem::path> DBManage::adBrowsePath(const platform::Value& memberId) {
  auto id = memberIdFileText(memberId);
  if (!id) return std::nullopt;
  return cachesFile("AdBrowseCount" + *id);
}

std::filesystem::path DBManage::luckResultPath() { return cachesFile(kLuckResultFile); }

// ---- Reply cache.

std::optional<std::string> DBManage::selectJsonByUser(const platform::Value& memberId, std::string_view url) {
  auto path = userJsonPath(memberId);
  if (!path) return std::nullopt;
  auto connection = openForRead(*path);
  if (connection.state != Missing::Opened) return std::nullopt;
  auto statement = connection.db->prepare(kSelectUserJson);  // no table yet: no rows
  if (!statement || !statement->bindAll(url)) return std::nullopt;
  std::optional<std::string> body;
  while (statement->step() == StepResult::Row) body = columnNamed(*statement, "reqJson");
  return body;
}

void DBManage::insertNewUrlAndJsonByUser(const platform::Value& memberId, std::string_view url, std::string_view json) {
  auto path = userJsonPath(memberId);
  if (!path) return;
  const bool exists = selectJsonByUser(memberId, url).has_value();
  auto db = Database::open(*path);
  if (!db || !db->execute(kCreateUserJson)) return;
  if (exists) {
    if (auto update = db->prepare(kUpdateUserJson); update && update->bindAll(json, url)) update->run();
  } else {
    if (auto insert = db->prepare(kInsertUserJson); insert && insert->bindAll(url, json)) insert->run();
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
  auto db = Database::open(*path);
  if (!db || !db->execute(kCreateAdBrowse)) return false;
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

void DBManage::selectShopTokenAndKey() {
  auto db = Database::open(cachesFile(kShopLoginFile));
  if (db) db->execute(kCreateShopLogin);
}

}  // namespace nuvrel
