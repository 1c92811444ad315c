#include "core/store/db_manage.h"

#include "platform/store/app_folders.h"
#include "platform/store/sqlite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <set>

namespace nuvrel {
namespace {

using platform::Value;
namespace fs = std::filesystem;

class DBManageTest : public ::testing::Test {
 protected:
  std::set<std::string> cacheFiles() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(platform::AppFolders::caches())) {
      std::string name = entry.path().filename().string();
      // The write-ahead log and its index belong to their database file.
      if (name.ends_with("-wal") || name.ends_with("-shm")) continue;
      names.insert(name);
    }
    return names;
  }
  int64_t rowCount(const fs::path& path, std::string_view sql) const {
    auto db = platform::sqlite::Database::open(path, platform::sqlite::OpenMode::ReadOnly);
    if (!db) return -1;
    auto statement = db->prepare(sql);
    if (!statement || statement->step() != platform::sqlite::StepResult::Row) return -1;
    return statement->columnInt64(0);
  }
  std::vector<std::pair<std::string, std::string>> counts(const Value& memberId, const Value& adId = Value()) const {
    std::vector<std::pair<std::string, std::string>> out;
    auto rows = DBManage::selectAdBrowseCount(memberId, adId);
    EXPECT_TRUE(rows.has_value());
    if (!rows) return out;
    for (const auto& row : *rows) out.emplace_back(row->id, row->viewCount);
    return out;
  }

  platform::TempHome home_;
};

TEST_F(DBManageTest, ReplyCacheWithoutMemberGoesToLoginFile) {
  DBManage::insertNewUrlAndJsonByUser(Value(), "517{\"pageSize\":\"10\"}", "QUJD");
  EXPECT_EQ(cacheFiles(), (std::set<std::string>{"Login.db"}));
  // Nothing, the null marker and "" all mean "nobody".
  for (const Value& nobody : {Value(), Value::null(), Value("")}) {
    EXPECT_EQ(DBManage::selectJsonByUser(nobody, "517{\"pageSize\":\"10\"}"), std::optional<std::string>("QUJD"));
  }
  EXPECT_EQ(DBManage::selectJsonByUser("", "other key"), std::nullopt);
  // A member's cache is a file of its own.
  EXPECT_EQ(DBManage::selectJsonByUser(Value(int64_t{42}), "517{\"pageSize\":\"10\"}"), std::nullopt);
}

// The reply cache keeps its file open between calls; a file removed or
// replaced meanwhile (a cleared cache) is opened anew, never written blind.
TEST_F(DBManageTest, ReplyCacheFollowsAFileRemovedOrReplacedUnderIt) {
  const fs::path file = platform::AppFolders::caches() / "42.db";
  DBManage::insertNewUrlAndJsonByUser("42", "k", "one");
  ASSERT_EQ(DBManage::selectJsonByUser("42", "k"), std::optional<std::string>("one"));
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
  EXPECT_EQ(DBManage::selectJsonByUser("42", "k"), std::nullopt);
  DBManage::insertNewUrlAndJsonByUser("42", "k", "two");
  EXPECT_EQ(DBManage::selectJsonByUser("42", "k"), std::optional<std::string>("two"));
  EXPECT_EQ(rowCount(file, "select count(*) from UserJson"), 1);

  // Another member in between, then back.
  DBManage::insertNewUrlAndJsonByUser("43", "k", "other");
  EXPECT_EQ(DBManage::selectJsonByUser("42", "k"), std::optional<std::string>("two"));
  EXPECT_EQ(DBManage::selectJsonByUser("43", "k"), std::optional<std::string>("other"));
}

// The file kept open belongs to one home: the same member under another
// home reads and writes that home's file.
TEST_F(DBManageTest, ReplyCacheFollowsTheHome) {
  const fs::path first = platform::AppFolders::caches() / "42.db";
  DBManage::insertNewUrlAndJsonByUser("42", "k", "first home");
  {
    platform::TempHome other;
    EXPECT_EQ(DBManage::selectJsonByUser("42", "k"), std::nullopt);
    DBManage::insertNewUrlAndJsonByUser("42", "k", "second home");
    EXPECT_EQ(DBManage::selectJsonByUser("42", "k"), std::optional<std::string>("second home"));
    EXPECT_TRUE(fs::exists(platform::AppFolders::caches() / "42.db"));
  }
  EXPECT_EQ(DBManage::selectJsonByUser("42", "k"), std::optional<std::string>("first home"));
  EXPECT_EQ(rowCount(first, "select count(*) from UserJson"), 1);
}

// The reply cache is only a cache: a file damaged on the disk is thrown away
// and made afresh by the next write, so the member's offline fallback comes
// back with the next accepted reply.
TEST_F(DBManageTest, ADamagedReplyCacheIsMadeAfreshByTheNextWrite) {
  struct Damage {
    const char* name;
    std::function<std::string(std::string)> apply;
  };
  const Damage damages[] = {
      {"random bytes",
       [](std::string bytes) {
         std::mt19937 random(7);
         for (char& c : bytes) c = static_cast<char>(random());
         return bytes;
       }},
      {"truncated", [](std::string bytes) { return bytes.substr(0, bytes.size() / 2); }},
      {"valid header over a bad body",
       [](std::string bytes) {
         size_t at = 0;
         for (char& c : bytes) {
           if (at >= 100) c = static_cast<char>(at * 31 + 5);
           ++at;
         }
         return bytes;
       }},
  };
  int64_t member = 60;
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    const Value id(++member);
    const fs::path file = DBManage::userJsonPath(id).value();
    // Enough rows for several pages, so that a cut loses some of them.
    for (int row = 0; row < 20; ++row) DBManage::insertNewUrlAndJsonByUser(id, "k" + std::to_string(row), std::string(1000, 'a'));
    // Another member's file in use closes this one (and folds its log in).
    DBManage::insertNewUrlAndJsonByUser(Value(int64_t{1}), "k", "other");
    ASSERT_FALSE(fs::exists(file.string() + "-wal"));
    const std::string before = platform::readFile(file).value();
    ASSERT_GT(before.size(), 8192u);
    ASSERT_TRUE(platform::writeFileAtomically(file, damage.apply(before)));

    EXPECT_EQ(DBManage::selectJsonByUser(id, "k0"), std::nullopt);
    DBManage::insertNewUrlAndJsonByUser(id, "k", "accepted");
    EXPECT_EQ(DBManage::selectJsonByUser(id, "k"), std::optional<std::string>("accepted"));
    DBManage::insertNewUrlAndJsonByUser(id, "k", "next");
    EXPECT_EQ(DBManage::selectJsonByUser(id, "k"), std::optional<std::string>("next"));
    EXPECT_EQ(rowCount(file, "select count(*) from UserJson"), 1) << "a new file, not the damaged one";
  }
  // A damage first met by a read removes the file too; the next write makes it.
  const Value id(int64_t{70});
  const fs::path file = DBManage::userJsonPath(id).value();
  ASSERT_TRUE(platform::writeFileAtomically(file, std::string(4096, '\x17')));
  EXPECT_EQ(DBManage::selectJsonByUser(id, "k"), std::nullopt);
  EXPECT_FALSE(fs::exists(file));
  DBManage::insertNewUrlAndJsonByUser(id, "k", "accepted");
  EXPECT_EQ(DBManage::selectJsonByUser(id, "k"), std::optional<std::string>("accepted"));
}

// The marks and the ad counts are made afresh too when their file is not a
// database, instead of refusing every write from then on.
TEST_F(DBManageTest, ADamagedMarksOrCountsFileIsMadeAfreshByTheNextWrite) {
  using Counts = std::vector<std::pair<std::string, std::string>>;
  const std::string garbage(4096, '\x17');
  ASSERT_TRUE(platform::writeFileAtomically(DBManage::luckResultPath(), garbage));
  EXPECT_FALSE(DBManage::selectLuckResult("act-1"));
  EXPECT_TRUE(DBManage::insertLuckResult("act-1"));
  EXPECT_TRUE(DBManage::selectLuckResult("act-1"));
  ASSERT_TRUE(platform::writeFileAtomically(DBManage::luckResultPath(), garbage));
  EXPECT_TRUE(DBManage::insertBestLuckResult("act-2"));
  EXPECT_TRUE(DBManage::selectBestLuckResult("act-2"));

  const fs::path counts42 = DBManage::adBrowsePath("42").value();
  ASSERT_TRUE(platform::writeFileAtomically(counts42, garbage));
  EXPECT_TRUE(DBManage::insertAdBrowseCount("ad-1", "42"));
  EXPECT_TRUE(DBManage::insertAdBrowseCount("ad-1", "42"));
  EXPECT_EQ(counts("42"), (Counts{{"ad-1", "2"}}));
}

TEST_F(DBManageTest, ReplyCacheKeepsOneRowPerKeyHoldingTheLastBody) {
  const std::string key = "319{\"memberId\":\"42\"}";
  EXPECT_EQ(DBManage::selectJsonByUser("42", key), std::nullopt);  // no file yet
  DBManage::insertNewUrlAndJsonByUser("42", key, "first");
  DBManage::insertNewUrlAndJsonByUser(Value(int64_t{42}), key, "second");
  EXPECT_EQ(DBManage::selectJsonByUser("42", key), std::optional<std::string>("second"));
  EXPECT_EQ(rowCount(platform::AppFolders::caches() / "42.db", "select count(*) from UserJson"), 1);

  // An empty body is a cached body too: the next write updates it.
  DBManage::insertNewUrlAndJsonByUser("42", "k2", "");
  EXPECT_EQ(DBManage::selectJsonByUser("42", "k2"), std::optional<std::string>(""));
  DBManage::insertNewUrlAndJsonByUser("42", "k2", "x");
  EXPECT_EQ(rowCount(platform::AppFolders::caches() / "42.db", "select count(*) from UserJson"), 2);

  // Keys with quotes and SQL are bound, not pasted.
  const std::string nasty = "k' OR '1'='1\"; DROP TABLE UserJson; --";
  EXPECT_EQ(DBManage::selectJsonByUser("42", nasty), std::nullopt);
  DBManage::insertNewUrlAndJsonByUser("42", nasty, "n");
  EXPECT_EQ(DBManage::selectJsonByUser("42", nasty), std::optional<std::string>("n"));
  EXPECT_EQ(DBManage::selectJsonByUser("42", key), std::optional<std::string>("second"));
}

TEST_F(DBManageTest, ReadsNeverCreateFiles) {
  EXPECT_EQ(DBManage::selectJsonByUser("7", "k"), std::nullopt);
  EXPECT_FALSE(DBManage::selectLuckResult("1"));
  EXPECT_FALSE(DBManage::selectBestLuckResult("1"));
  DBManage::deleteAdBrowseCount("7");
  EXPECT_TRUE(cacheFiles().empty());
}

TEST_F(DBManageTest, LuckAndBestLuckMarksAreIndependent) {
  EXPECT_TRUE(DBManage::insertBestLuckResult("act-9"));
  EXPECT_TRUE(DBManage::selectBestLuckResult("act-9"));
  EXPECT_FALSE(DBManage::selectLuckResult("act-9"));  // that table does not even exist yet

  EXPECT_TRUE(DBManage::insertLuckResult("act-1"));
  EXPECT_TRUE(DBManage::selectLuckResult("act-1"));
  EXPECT_FALSE(DBManage::selectBestLuckResult("act-1"));
  EXPECT_FALSE(DBManage::selectLuckResult("act-2"));

  // Both tables share one file; a second insert adds a second row.
  EXPECT_TRUE(DBManage::insertLuckResult("act-1"));
  EXPECT_EQ(cacheFiles(), (std::set<std::string>{"LuckResult.db"}));
  EXPECT_EQ(rowCount(DBManage::luckResultPath(), "select count(*) from LuckResult WHERE actId='act-1' AND result='Y'"), 2);
}

TEST_F(DBManageTest, AdViewsCountUpAndRestartAfterDelete) {
  EXPECT_TRUE(counts("42").empty());  // no counts file: an empty list
  for (int view = 1; view <= 3; ++view) {
    EXPECT_TRUE(DBManage::insertAdBrowseCount("ad-1", "42"));
    EXPECT_EQ(counts("42", "ad-1"), (std::vector<std::pair<std::string, std::string>>{{"ad-1", std::to_string(view)}}));
  }
  EXPECT_TRUE(DBManage::insertAdBrowseCount("ad-2", "42"));
  EXPECT_TRUE(DBManage::insertAdBrowseCount("ad-1", "43"));  // another member, another file
  // All rows in row order, for an absent or empty ad id alike.
  const std::vector<std::pair<std::string, std::string>> all = {{"ad-1", "3"}, {"ad-2", "1"}};
  EXPECT_EQ(counts("42"), all);
  EXPECT_EQ(counts("42", ""), all);
  EXPECT_EQ(counts("43"), (std::vector<std::pair<std::string, std::string>>{{"ad-1", "1"}}));

  DBManage::deleteAdBrowseCount("42");
  EXPECT_TRUE(counts("42").empty());
  EXPECT_TRUE(DBManage::insertAdBrowseCount("ad-1", "42"));
  EXPECT_EQ(counts("42"), (std::vector<std::pair<std::string, std::string>>{{"ad-1", "1"}}));
  EXPECT_EQ(counts("43"), (std::vector<std::pair<std::string, std::string>>{{"ad-1", "1"}}));
}

TEST_F(DBManageTest, ReducingTakesOutExactlyTheReportedViews) {
  using Counts = std::vector<std::pair<std::string, std::string>>;
  for (const char* ad : {"ad-1", "ad-1", "ad-1", "ad-2", "ad-3"}) ASSERT_TRUE(DBManage::insertAdBrowseCount(ad, "42"));
  ASSERT_TRUE(DBManage::insertAdBrowseCount("ad-1", "43"));
  // Reported: ad-1 at 2 (one more view came since), ad-2 at 1, an ad the
  // store no longer has.
  DBManage::reduceAdBrowseCount("42", {{"ad-1", "2"}, {"ad-2", "1"}, {"ad-9", "4"}});
  EXPECT_EQ(counts("42"), (Counts{{"ad-1", "1"}, {"ad-3", "1"}}));
  EXPECT_EQ(counts("43"), (Counts{{"ad-1", "1"}}));  // another member's file untouched
  // More reported than stored removes the row rather than going below 0.
  DBManage::reduceAdBrowseCount("42", {{"ad-3", "5"}});
  EXPECT_EQ(counts("42"), (Counts{{"ad-1", "1"}}));
  // No file: nothing to do, and no file is made.
  DBManage::reduceAdBrowseCount("44", {{"ad-1", "1"}});
  EXPECT_FALSE(fs::exists(platform::AppFolders::caches() / "AdBrowseCount44.db"));
}

TEST_F(DBManageTest, CountThatIsNotANumberStartsAgainAtOne) {
  ASSERT_TRUE(DBManage::insertAdBrowseCount("ad-1", "42"));
  const fs::path path = platform::AppFolders::caches() / "AdBrowseCount42.db";
  struct Case {
    const char* stored;
    const char* next;
  };
  const Case cases[] = {{"abc", "1"}, {"", "1"}, {"7", "8"}, {"-5", "-4"}, {" 12x", "13"}};
  for (const auto& c : cases) {
    {
      auto db = platform::sqlite::Database::open(path);
      ASSERT_TRUE(db);
      auto update = db->prepare("UPDATE UserAdBrowse SET viewCount=?");
      ASSERT_TRUE(update && update->bindAll(c.stored) && update->run());
    }
    EXPECT_TRUE(DBManage::insertAdBrowseCount("ad-1", "42"));
    EXPECT_EQ(counts("42", "ad-1"), (std::vector<std::pair<std::string, std::string>>{{"ad-1", c.next}})) << c.stored;
  }
}

TEST_F(DBManageTest, MemberIdsBecomeFileNamesOnlyAsIntegers) {
  struct Case {
    Value id;
    std::optional<std::string> fileText;
  };
  const Case cases[] = {
      {"42", "42"},
      {Value(int64_t{42}), "42"},
      {"0042", "42"},
      {"-3", "-3"},
      {"../42", std::nullopt},
      {"42/../../x", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"42 ", std::nullopt},
      {" 42", std::nullopt},
      {"+42", std::nullopt},
      {"4.2", std::nullopt},
      {Value(4.5), std::nullopt},
      {"4２", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {Value::null(), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(DBManage::memberIdFileText(c.id), c.fileText) << c.id.text();

  // A bad id reads nothing and writes nothing anywhere.
  for (const Value& bad : {Value("../evil"), Value("1;x"), Value("a")}) {
    DBManage::insertNewUrlAndJsonByUser(bad, "k", "v");
    EXPECT_EQ(DBManage::selectJsonByUser(bad, "k"), std::nullopt);
    EXPECT_FALSE(DBManage::insertAdBrowseCount("ad", bad));
    EXPECT_EQ(DBManage::selectAdBrowseCount(bad, Value()), std::nullopt);
    DBManage::deleteAdBrowseCount(bad);
  }
  EXPECT_TRUE(cacheFiles().empty());
  EXPECT_FALSE(fs::exists(platform::AppFolders::caches().parent_path() / "evil.db"));
}

TEST_F(DBManageTest, UnreadableFileGivesNothing) {
  // A folder where the counts file should be can not be opened as a database.
  fs::create_directories(platform::AppFolders::caches() / "AdBrowseCount42.db");
  EXPECT_EQ(DBManage::selectAdBrowseCount("42", Value()), std::nullopt);
  EXPECT_FALSE(DBManage::insertAdBrowseCount("ad-1", "42"));
  fs::create_directories(platform::AppFolders::caches() / "Login.db");
  DBManage::insertNewUrlAndJsonByUser("", "k", "v");
  EXPECT_EQ(DBManage::selectJsonByUser("", "k"), std::nullopt);
}

TEST_F(DBManageTest, ShopLoginTableIsCreated) {
  DBManage().selectShopTokenAndKey();
  EXPECT_EQ(rowCount(platform::AppFolders::caches() / "shopLogin.db", "select count(*) from shopLogin"), 0);
}

}  // namespace
}  // namespace nuvrel
