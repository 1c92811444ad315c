#pragma once
// DBManage: the client's small local tables in SQLite files of the caches
// folder: the reply cache (one file per member, "Login" when nobody is
// logged in), the marks of lucky-draw results already shown, and the ad view
// counts until they are reported.
//
// The reply cache keeps the file of the member in use open (write-ahead log,
// synchronous=NORMAL: a power cut may lose the last replies written, never
// corrupt the file); a file that is not a database or is damaged is removed
// and made anew by the next write, since it only caches replies. Every other
// call opens its file, runs its statements and closes it again. Values are always bound, never pasted into the SQL. A member id only becomes part
// of a file name after it has been read as a whole integer and written back
// from that integer, so no id text can reach outside the caches folder.
#include "core/model/ad_view_count.h"
#include "platform/base/value.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuvrel {

class DBManage {
 public:
  // File names (without ".db") of the fixed files.
  static constexpr std::string_view kLoginFile = "Login";
  static constexpr std::string_view kLuckResultFile = "LuckResult";
  static constexpr std::string_view kShopLoginFile = "shopLogin";
  static constexpr std::string_view kLuckMark = "Y";

  // ---- Reply cache.
  // The cached body under `url` in the member's file ("Login" for an absent
  // or empty id); nothing when there is none or the file can not be read.
  static std::optional<std::string> selectJsonByUser(const platform::Value& memberId, std::string_view url);
  // Stores `json` under `url`: updates the rows of that key when one exists,
  // else inserts one.
  static void insertNewUrlAndJsonByUser(const platform::Value& memberId, std::string_view url, std::string_view json);

  // ---- Marks of lucky-draw results already shown (never deleted).
  static bool selectLuckResult(std::string_view actId);
  // YES when the row was written.
  static bool insertLuckResult(std::string_view actId);
  static bool insertBestLuckResult(std::string_view actId);
  static bool selectBestLuckResult(std::string_view actId);

  // ---- Ad view counts of a member until they are reported.
  // Adds one view of the ad; YES when the row was written.
  static bool insertAdBrowseCount(std::string_view adId, const platform::Value& memberId);
  // The rows of one ad, or of all ads when `adId` is absent or empty, in row
  // order. An empty list when the member has no counts yet; nothing when the
  // file can not be opened (or the member id is not usable).
  static std::optional<std::vector<std::shared_ptr<AdViewCount>>> selectAdBrowseCount(const platform::Value& memberId,
                                                                                       const platform::Value& adId);
  // Empties the member's counts (after a successful report).
  static void deleteAdBrowseCount(const platform::Value& memberId);
  // Takes reported counts out of the member's store: each reported ad's
  // count goes down by the number reported, and a row that reaches 0 goes.
  // Views counted after the report was read so stay for the next report.
  static void reduceAdBrowseCount(const platform::Value& memberId, const std::vector<AdViewCount>& reported);

  // Creates the table of the shop login file when missing.
  void selectShopTokenAndKey();

  // ---- Paths (in the caches folder of the current home).
  // The reply-cache file of a member: "<id>.db", or "Login.db" for an absent
  // or empty id; nothing when the id is not a whole integer.
  static std::optional<std::filesystem::path> userJsonPath(const platform::Value& memberId);
  // "AdBrowseCount<id>.db"; nothing when the id is not a whole integer.
  static std::optional<std::filesystem::path> adBrowsePath(const platform::Value& memberId);
  static std::filesystem::path luckResultPath();

  // The id as decimal text written back from its integer value ("0042" gives
  // "42"); nothing for an absent or empty id, a fraction, blanks, signs other
  // than a leading "-", or anything else that is not a whole 64-bit integer.
  static std::optional<std::string> memberIdFileText(const platform::Value& memberId);
};

}  // namespace nuvrel
