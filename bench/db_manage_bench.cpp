// The reply cache's cost per reply: DBManage opens and closes its file on
// every call (a write reads first, then writes), measured beside the same
// statements on one connection that stays open, so the price of the
// open-per-call design shows as the ratio of the two.
#include "core/store/db_manage.h"
#include "platform/store/app_folders.h"
#include "platform/store/sqlite.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string body(size_t bytes) { return std::string(bytes, 'Q'); }

void BM_DBManageCacheWriteAndRead(benchmark::State& state) {
  platform::TempHome home;
  const std::string reply = body(static_cast<size_t>(state.range(0)));
  int key = 0;
  for (auto _ : state) {
    // Sixteen addresses take turns: page numbers 0 to 15, then 0 again on the seventeenth pass.
    // Later passes therefore meet addresses that were already stored.
    const std::string url = "517{\"pageNumber\":\"" + std::to_string(key++ % 16) + "\"}";
    nuvrel::DBManage::insertNewUrlAndJsonByUser("42", url, reply);
    benchmark::DoNotOptimize(nuvrel::DBManage::selectJsonByUser("42", url));
  }
  // Each pass writes the reply and reads it back, but its size is counted once, here and in the
  // benchmark below.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_DBManageCacheWriteAndRead)->Arg(2 << 10)->Arg(64 << 10);

void BM_SqliteOpenConnectionWriteAndRead(benchmark::State& state) {
  platform::TempHome home;
  const std::string reply = body(static_cast<size_t>(state.range(0)));
  // Opening the file and creating the table happen before the loop, so their cost stays out of the
  // timing.
  auto db = platform::sqlite::Database::open(platform::AppFolders::caches() / "42.db");
  if (!db || !db->execute("CREATE TABLE if not exists UserJson (reqUrl text,reqJson text)")) {
    state.SkipWithError("no database");
    return;
  }
  int key = 0;
  for (auto _ : state) {
    const std::string url = "517{\"pageNumber\":\"" + std::to_string(key++ % 16) + "\"}";
    // Statements are prepared anew in every pass, so this side still pays for preparing them and
    // saves only the opening and closing.
    auto select = db->prepare("select * from UserJson WHERE reqUrl=?");
    select->bindAll(url);
    const bool found = select->step() == platform::sqlite::StepResult::Row;
    // The first sixteen passes insert and later ones update, so the table stays at sixteen rows.
    auto write = db->prepare(found ? "UPDATE UserJson set reqJson=? WHERE reqUrl=?"
                                   : "INSERT INTO UserJson (reqUrl,reqJson) VALUES (?,?)");
    // The placeholders come in opposite orders: UPDATE takes the reply first, INSERT the address.
    if (found) write->bindAll(reply, url);
    else write->bindAll(url, reply);
    write->run();
    // Column 1 is reqJson, by the column order of the CREATE TABLE above. If several rows matched,
    // the last one read would be kept.
    auto read = db->prepare("select * from UserJson WHERE reqUrl=?");
    read->bindAll(url);
    std::string text;
    while (read->step() == platform::sqlite::StepResult::Row) text = read->columnText(1);
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_SqliteOpenConnectionWriteAndRead)->Arg(2 << 10)->Arg(64 << 10);

void BM_DBManageAdView(benchmark::State& state) {
  platform::TempHome home;
  // The same ad and member are passed every time, so the calls after the first repeat a pair
  // already given.
  for (auto _ : state) benchmark::DoNotOptimize(nuvrel::DBManage::insertAdBrowseCount("ad-1", "42"));
}
BENCHMARK(BM_DBManageAdView);

}  // namespace
