#pragma once
// A thin RAII wrapper of SQLite. Values always go in through bound
// parameters, never pasted into the SQL text.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::sqlite {

enum class OpenMode {
  ReadWriteCreate,  // creates the file when missing
  ReadWrite,        // fails when the file is missing
  ReadOnly,
};

enum class StepResult { Row, Done, Error };

enum class ColumnType { Integer, Float, Text, Blob, Null };

class Database;

// One prepared statement. Parameter indexes start at 1, column indexes at 0,
// as in SQLite. Finalized on destruction.
class Statement {
 public:
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  // Each gives false when SQLite refuses the binding (index out of range).
  bool bindText(int index, std::string_view text);
  bool bindInt64(int index, int64_t value);
  bool bindDouble(int index, double value);
  bool bindBlob(int index, std::string_view bytes);
  bool bindNull(int index);
  bool bind(int index, std::string_view text) { return bindText(index, text); }
  bool bind(int index, const char* text) { return bindText(index, text); }
  bool bind(int index, const std::string& text) { return bindText(index, text); }
  bool bind(int index, int64_t value) { return bindInt64(index, value); }
  bool bind(int index, int value) { return bindInt64(index, value); }
  bool bind(int index, double value) { return bindDouble(index, value); }
  bool bind(int index, std::nullptr_t) { return bindNull(index); }
  // Binds the arguments to parameters 1, 2, ... in order.
  template <class... Args>
  bool bindAll(const Args&... args) {
    int index = 0;
    return (bind(++index, args) && ...);
  }

  StepResult step();
  // Steps until done; true when no step failed.
  bool run();
  // Back to the start, bindings kept.
  void reset();
  void clearBindings();

  int columnCount() const;
  std::string columnName(int column) const;
  // The column of that name in the current result, or -1.
  int columnIndex(std::string_view name) const;
  ColumnType columnType(int column) const;
  bool columnIsNull(int column) const;
  // NULL reads as "" / 0 / 0.0 as SQLite converts it.
  std::string columnText(int column) const;
  int64_t columnInt64(int column) const;
  double columnDouble(int column) const;
  std::string columnBlob(int column) const;

  // The SQL text as prepared (parameters unexpanded).
  std::string sql() const;

 private:
  friend class Database;
  explicit Statement(sqlite3_stmt* statement) : statement_(statement) {}
  sqlite3_stmt* statement_ = nullptr;
};

// One connection. Closed on destruction; statements still alive keep the
// connection open until they are finalized.
class Database {
 public:
  // Nothing when the file can not be opened.
  static std::optional<Database> open(const std::filesystem::path& path, OpenMode mode = OpenMode::ReadWriteCreate);

  Database(Database&& other) noexcept;
  Database& operator=(Database&& other) noexcept;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database();

  // Nothing when the SQL does not compile (unknown table, syntax error).
  std::optional<Statement> prepare(std::string_view sql);
  // Runs SQL without parameters (one or more statements, e.g. CREATE TABLE).
  bool execute(std::string_view sql);

  int64_t lastInsertRowId() const;
  // Rows changed by the last INSERT, UPDATE or DELETE.
  int changes() const;
  std::string errorMessage() const;
  // Whether the call that just failed found the file damaged or not a
  // database at all (as opposed to a missing table or a busy file). Ask
  // right after the failure: a later call changes the answer.
  bool lastErrorIsDamage() const;
  bool isOpen() const { return db_ != nullptr; }
  void close();

 private:
  explicit Database(sqlite3* db) : db_(db) {}
  sqlite3* db_ = nullptr;
};

}  // namespace platform::sqlite
