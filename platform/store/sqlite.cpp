/*
 * Owns SQLite connections and prepared statements, and turns result codes into plain return
 * values. A Database opens a file and prepares a Statement, which is then bound, stepped and read
 * column by column, with reset() before it is bound again. A moved-from or closed object holds
 * null, and calls on it answer with failure, an empty value or 0. The reason for a failure stays
 * on the connection, so ask the Database for it before making another call.
 */
#include "platform/store/sqlite.h"

#include <sqlite3.h>

#include <climits>
#include <utility>

namespace platform::sqlite {

// --- Statement ---

Statement::Statement(Statement&& other) noexcept : statement_(std::exchange(other.statement_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
  // Without this test a self-move would finalize the handle and then store the same dead pointer
  // again.
  if (this != &other) {
    sqlite3_finalize(statement_);
    statement_ = std::exchange(other.statement_, nullptr);
  }
  return *this;
}

Statement::~Statement() { sqlite3_finalize(statement_); }

bool Statement::bindText(int index, std::string_view text) {
  // The length goes to SQLite as an int; a larger size could turn negative, which SQLite takes as
  // "read up to the first NUL".
  if (!statement_ || text.size() > INT_MAX) return false;
  // SQLITE_TRANSIENT: SQLite copies, so the caller's buffer may go away.
  return sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
         SQLITE_OK;
}

bool Statement::bindInt64(int index, int64_t value) {
  return statement_ && sqlite3_bind_int64(statement_, index, value) == SQLITE_OK;
}

bool Statement::bindDouble(int index, double value) {
  return statement_ && sqlite3_bind_double(statement_, index, value) == SQLITE_OK;
}

bool Statement::bindBlob(int index, std::string_view bytes) {
  if (!statement_ || bytes.size() > INT_MAX) return false;
  // A zero-length blob still binds a blob, not NULL.
  static const char kEmpty = 0;
  // An empty view may have a null data(), and SQLite binds a null pointer as NULL. kEmpty only
  // lends an address; with length 0 it is not read.
  const void* data = bytes.empty() ? &kEmpty : bytes.data();
  return sqlite3_bind_blob(statement_, index, data, static_cast<int>(bytes.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

bool Statement::bindNull(int index) { return statement_ && sqlite3_bind_null(statement_, index) == SQLITE_OK; }

// Codes other than row and done become Error, a busy file and a broken constraint included.
StepResult Statement::step() {
  if (!statement_) return StepResult::Error;
  switch (sqlite3_step(statement_)) {
    case SQLITE_ROW:
      return StepResult::Row;
    case SQLITE_DONE:
      return StepResult::Done;
    default:
      return StepResult::Error;
  }
}

// Rows on the way are stepped over and lost. The statement is not reset afterwards, so call
// reset() before binding new values.
bool Statement::run() {
  for (;;) {
    switch (step()) {
      case StepResult::Row:
        continue;
      case StepResult::Done:
        return true;
      case StepResult::Error:
        return false;
    }
  }
}

void Statement::reset() {
  if (statement_) sqlite3_reset(statement_);
}

void Statement::clearBindings() {
  if (statement_) sqlite3_clear_bindings(statement_);
}

int Statement::columnCount() const { return statement_ ? sqlite3_column_count(statement_) : 0; }

std::string Statement::columnName(int column) const {
  const char* name = statement_ ? sqlite3_column_name(statement_, column) : nullptr;
  return name ? std::string(name) : std::string();
}

int Statement::columnIndex(std::string_view name) const {
  // Case-sensitive, and the first match wins. Each comparison copies a name, so look an index up
  // once before looping over rows.
  for (int column = 0, count = columnCount(); column < count; ++column) {
    if (columnName(column) == name) return column;
  }
  return -1;
}

ColumnType Statement::columnType(int column) const {
  if (!statement_) return ColumnType::Null;
  switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER:
      return ColumnType::Integer;
    case SQLITE_FLOAT:
      return ColumnType::Float;
    case SQLITE_TEXT:
      return ColumnType::Text;
    case SQLITE_BLOB:
      return ColumnType::Blob;
    default:
      return ColumnType::Null;
  }
}

bool Statement::columnIsNull(int column) const { return columnType(column) == ColumnType::Null; }

std::string Statement::columnText(int column) const {
  // SQLite leaves an index out of range undefined; with this check the -1 of a failed
  // columnIndex() reads as empty text.
  if (!statement_ || column < 0 || column >= columnCount()) return {};
  const unsigned char* text = sqlite3_column_text(statement_, column);
  // Must come after sqlite3_column_text, which may convert the value: the count is then that of
  // the converted bytes.
  int length = sqlite3_column_bytes(statement_, column);
  if (!text || length <= 0) return {};
  return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(length));
}

int64_t Statement::columnInt64(int column) const {
  if (!statement_ || column < 0 || column >= columnCount()) return 0;
  return sqlite3_column_int64(statement_, column);
}

double Statement::columnDouble(int column) const {
  if (!statement_ || column < 0 || column >= columnCount()) return 0;
  return sqlite3_column_double(statement_, column);
}

std::string Statement::columnBlob(int column) const {
  if (!statement_ || column < 0 || column >= columnCount()) return {};
  const void* bytes = sqlite3_column_blob(statement_, column);
  int length = sqlite3_column_bytes(statement_, column);
  // SQLite gives a null pointer for a zero-length blob too, so only columnType() tells an empty
  // blob from NULL.
  if (!bytes || length <= 0) return {};
  return std::string(static_cast<const char*>(bytes), static_cast<size_t>(length));
}

std::string Statement::sql() const {
  const char* text = statement_ ? sqlite3_sql(statement_) : nullptr;
  return text ? std::string(text) : std::string();
}

// --- Database ---

std::optional<Database> Database::open(const std::filesystem::path& path, OpenMode mode) {
  int flags = 0;
  switch (mode) {
    case OpenMode::ReadWriteCreate:
      flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
      break;
    case OpenMode::ReadWrite:
      flags |= SQLITE_OPEN_READWRITE;
      break;
    case OpenMode::ReadOnly:
      flags |= SQLITE_OPEN_READONLY;
      break;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    // A failed open usually still hands back a handle, which has to be closed; closing null does
    // nothing.
    sqlite3_close_v2(db);
    return std::nullopt;
  }
  sqlite3_extended_result_codes(db, 1);
  return Database(db);
}

Database::Database(Database&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

Database& Database::operator=(Database&& other) noexcept {
  if (this != &other) {
    close();
    db_ = std::exchange(other.db_, nullptr);
  }
  return *this;
}

Database::~Database() { close(); }

void Database::close() {
  // close_v2 defers the real close until every statement is finalized.
  if (db_) sqlite3_close_v2(std::exchange(db_, nullptr));
}

std::optional<Statement> Database::prepare(std::string_view sql) {
  if (!db_ || sql.size() > INT_MAX) return std::nullopt;
  sqlite3_stmt* statement = nullptr;
  // Blank or comment-only SQL gives SQLITE_OK with no statement, hence the second test. Only the
  // first statement of the text is compiled; use execute() for several.
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK ||
      !statement) {
    sqlite3_finalize(statement);
    return std::nullopt;
  }
  return Statement(statement);
}

bool Database::execute(std::string_view sql) {
  if (!db_) return false;
  // sqlite3_exec wants a NUL-terminated text.
  const std::string text(sql);
  // Stops at the first statement that fails; what ran before it is not undone here.
  return sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

int64_t Database::lastInsertRowId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

int Database::changes() const { return db_ ? sqlite3_changes(db_) : 0; }

bool Database::lastErrorIsDamage() const {
  if (!db_) return false;
  // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
  // 0xff gives 11, SQLITE_CORRUPT.
  const int primary = sqlite3_errcode(db_) & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Database::errorMessage() const { return db_ ? std::string(sqlite3_errmsg(db_)) : std::string("not open"); }

}  // namespace platform::sqlite
