/*
 * Runs the SQLite wrapper against real files: values bound and read back, failures given as return
 * values, a statement that outlives its connection object, and damaged files. Each test declares
 * its TempHome first, so it is destroyed last, after the connections and statements that use files
 * in it.
 */
#include "platform/store/sqlite.h"

#include "platform/store/app_folders.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::sqlite;

TEST(SqliteTest, BoundValuesRoundTripQuotesAndBinary) {
  TempHome home;
  auto db = Database::open(home.path() / "t.sqlite");
  ASSERT_TRUE(db);
  ASSERT_TRUE(db->execute("CREATE TABLE t (k TEXT PRIMARY KEY, v BLOB, n INTEGER, d REAL)"));
  // Pasted into the SQL text, this key would end the string literal early; bound, it is plain
  // data.
  const std::string key = "x'); DROP TABLE t; --\"";
  const std::string blob("\x01\xff'\"\x7f", 5);
  auto insert = db->prepare("INSERT INTO t (k, v, n, d) VALUES (?, ?, ?, ?)");
  ASSERT_TRUE(insert);
  ASSERT_TRUE(insert->bindText(1, key));
  ASSERT_TRUE(insert->bindBlob(2, blob));
  ASSERT_TRUE(insert->bindInt64(3, INT64_MIN));
  ASSERT_TRUE(insert->bindDouble(4, 9.9));
  EXPECT_EQ(insert->step(), StepResult::Done);
  EXPECT_EQ(db->changes(), 1);

  auto select = db->prepare("SELECT v, n, d, k FROM t WHERE k = ?");
  ASSERT_TRUE(select);
  ASSERT_TRUE(select->bindAll(key));
  ASSERT_EQ(select->step(), StepResult::Row);
  EXPECT_EQ(select->columnBlob(0), blob);
  EXPECT_EQ(select->columnType(0), ColumnType::Blob);
  EXPECT_EQ(select->columnInt64(1), INT64_MIN);
  EXPECT_DOUBLE_EQ(select->columnDouble(2), 9.9);
  // Column indexes follow the SELECT list (v, n, d, k), not the table, so k is 3 here though it is
  // the table's first column.
  EXPECT_EQ(select->columnIndex("k"), 3);
  EXPECT_EQ(select->columnText(3), key);
  EXPECT_EQ(select->step(), StepResult::Done);
}

TEST(SqliteTest, ErrorsAreReportedNotThrown) {
  TempHome home;
  auto db = Database::open(home.path() / "t.sqlite");
  ASSERT_TRUE(db);
  EXPECT_FALSE(db->prepare("SELECT * FROM missing"));
  EXPECT_FALSE(db->errorMessage().empty());
  EXPECT_FALSE(db->execute("CREATE TABLE"));
  ASSERT_TRUE(db->execute("CREATE TABLE t (k TEXT UNIQUE)"));
  auto insert = db->prepare("INSERT INTO t VALUES (?)");
  ASSERT_TRUE(insert);
  EXPECT_FALSE(insert->bindText(2, "out of range"));
  insert->bindText(1, "a");
  EXPECT_TRUE(insert->run());
  // The binding survives the reset, so the second run inserts "a" again.
  insert->reset();
  EXPECT_FALSE(insert->run()) << "a duplicate breaks the unique constraint";

  // Fails once more on purpose, so that the error asked about next is the missing table and not
  // the broken constraint.
  EXPECT_FALSE(db->prepare("SELECT * FROM missing"));
  EXPECT_FALSE(db->lastErrorIsDamage()) << "a missing table is no damage";

  EXPECT_FALSE(Database::open(home.path() / "absent.sqlite", OpenMode::ReadWrite));
  EXPECT_FALSE(Database::open(home.path() / "no/such/folder/x.sqlite"));
}

TEST(SqliteTest, StatementOutlivingItsMovedDatabaseStillWorks) {
  TempHome home;
  std::optional<Statement> statement;
  {
    auto db = Database::open(home.path() / "t.sqlite");
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->execute("CREATE TABLE t (n INTEGER); INSERT INTO t VALUES (42);"));
    // The connection moves to `moved` and `db` keeps null. At the end of the block `moved` closes,
    // while the statement declared outside still holds the connection open.
    Database moved = std::move(*db);
    statement = moved.prepare("SELECT n FROM t");
    ASSERT_TRUE(statement);
  }
  ASSERT_EQ(statement->step(), StepResult::Row);
  EXPECT_EQ(statement->columnInt64(0), 42);
}

// Bytes that are not a database, and a database whose body was overwritten,
// are told apart from ordinary errors.
TEST(SqliteTest, DamagedFilesAreReportedAsDamage) {
  TempHome home;
  const auto notADatabase = home.path() / "random.sqlite";
  ASSERT_TRUE(writeFileAtomically(notADatabase, std::string(4096, '\x5a')));
  auto db = Database::open(notADatabase, OpenMode::ReadWrite);
  ASSERT_TRUE(db) << "opening reads nothing yet";
  // Creating a table has to read the schema, which is the first look at the file's content.
  EXPECT_FALSE(db->execute("CREATE TABLE if not exists t (n INTEGER)"));
  EXPECT_TRUE(db->lastErrorIsDamage());

  const auto overwritten = home.path() / "overwritten.sqlite";
  {
    auto good = Database::open(overwritten);
    ASSERT_TRUE(good);
    // 20000 random bytes become 40000 hex digits, so the file spans several pages.
    ASSERT_TRUE(good->execute("CREATE TABLE t (v TEXT); INSERT INTO t VALUES (hex(randomblob(20000)));"));
  }
  std::string bytes = readFile(overwritten).value();
  ASSERT_GT(bytes.size(), 4096u);
  // SQLite's file header is the first 100 bytes and stays whole, so the file still passes for a
  // database. Byte 100, the first page's type, becomes 700 mod 256 = 188, which is no valid type.
  for (size_t i = 100; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  ASSERT_TRUE(writeFileAtomically(overwritten, bytes));
  db = Database::open(overwritten, OpenMode::ReadWrite);
  ASSERT_TRUE(db);
  auto select = db->prepare("SELECT count(*) FROM t");
  // The damage may show while the SQL is compiled or only at the step; both are accepted.
  if (select) {
    EXPECT_EQ(select->step(), StepResult::Error);
  }
  EXPECT_TRUE(db->lastErrorIsDamage());
}
