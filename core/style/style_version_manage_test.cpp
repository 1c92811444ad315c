/*
 * Runs the style manager against a simulated server, with a manual clock and a chosen device
 * profile, and the archive code on zips written here. The manager tests trigger a version check,
 * let the loop settle, and then compare the recorded calls, the stored description and the style
 * folder. The window test skips the network and places the zip and description itself. The archive
 * tests call safeEntryPath() and unpack() directly with names and limits that must be refused.
 */
#include "core/style/style_version_manage.h"

#include "core/store/settings_keys.h"
#include "core/style/style_archive.h"
#include "platform/base/main_loop.h"
#include "platform/store/app_folders.h"
#include "platform/store/config.h"
#include "platform/store/device_profile.h"
#include "platform/store/keyed_archive.h"
#include "platform/store/settings_store.h"
#include "testing/sim/fixture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <fstream>

namespace nuvrel {
namespace {

namespace fs = std::filesystem;
using platform::Json;

// Serves both to replace the server's answer for the package and to count its downloads.
constexpr const char* kPackagePath = "/download/style/Style-2026.12.zip";
// 2026-01-05 09:00 UTC, the manual clock's start, lies inside the demo window.
constexpr int64_t kJan2026 = 1767603600000LL;

// One entry to write; link makes it a symbolic link whose data is the place it points to.
struct ZipEntry {
  std::string name;
  std::string data;
  bool link = false;
};

// A zip written with minizip, so names and attributes can be anything.
std::string writeZip(const fs::path& path, const std::vector<ZipEntry>& entries) {
  zipFile zip = zipOpen64(path.string().c_str(), APPEND_STATUS_CREATE);
  EXPECT_NE(zip, nullptr);
  for (const ZipEntry& e : entries) {
    zip_fileinfo info{};
    // The Unix mode goes into the upper 16 bits, where isLink() looks: 0120777 is a link, 0100644
    // a regular file.
    info.external_fa = static_cast<uLong>(e.link ? 0120777 : 0100644) << 16;
    // The version value (3 << 8) | 20 names Unix as the host; without the 3, isLink() would not
    // look at the mode and the link case would prove nothing.
    zipOpenNewFileInZip4_64(zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0,
                            -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, (3 << 8) | 20, 0, 0);
    zipWriteInFileInZip(zip, e.data.data(), static_cast<unsigned>(e.data.size()));
    zipCloseFileInZip(zip);
  }
  zipClose(zip, nullptr);
  return platform::readFile(path).value_or("");
}

std::vector<ZipEntry> allIcons(const std::string& scale) {
  std::vector<ZipEntry> entries;
  for (const std::string& name : StyleVersionManage::iconNames()) entries.push_back({scale + "/" + name + ".png", "png"});
  return entries;
}

// A folder that does not exist counts as empty, so the tests need not care whether a failure came
// before or after its creation.
bool emptyFolder(const fs::path& folder) { return !fs::exists(folder) || fs::is_empty(folder); }

// The manager is the one process-wide instance, so its members carry over from test to test. The
// default device is 375x667, for which iconPath() picks the "2x" folder; tests that need "3x" set
// a profile of their own.
class StyleVersionManageTest : public ::testing::Test {
 protected:
  StyleVersionManage& manager = StyleVersionManage::getInstance();

  std::vector<sim::Call> callsTo(const std::string& tail) const {
    std::vector<sim::Call> out;
    for (const sim::Call& call : fixture.calls()) {
      // Compares the end of the path, so whatever precedes it does not matter.
      if (call.path.ends_with(tail)) out.push_back(call);
    }
    return out;
  }
  std::string storedVersion() const {
    auto model = manager.getStyleInfo();
    return model ? model->version.text() : "<none>";
  }
  // The check only starts the exchange; settling runs the loop so that the reply, the download and
  // the unpacking can follow.
  void checkAndSettle() {
    manager.checkOrDownStyleVersion();
    fixture.settle();
  }
  void setNow(int64_t ms) { platform::MainLoop::main().manualClock()->setWallMilliseconds(ms); }

  sim::Fixture fixture;
  platform::ScopedDeviceProfile device{platform::DeviceProfile::phone375x667()};
};

// The full path with the server's standard answers: one check, one download, then a second check
// that downloads nothing.
TEST_F(StyleVersionManageTest, FirstCheckDownloadsUnpacksAndStoresTheDescription) {
  checkAndSettle();
  auto checks = callsTo("/version");
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(checks[0].functionCode, operation::styleVersion.functionCode);
  // Nothing is stored yet, so the request carries no version.
  EXPECT_EQ(checks[0].params, (Json{{"deviceType", "1"}}));
  EXPECT_EQ(callsTo(kPackagePath).size(), 1u);

  EXPECT_EQ(storedVersion(), "2026.12");
  // The zip stays in the style folder after a successful unpacking.
  EXPECT_TRUE(fs::is_regular_file(StyleVersionManage::styleFolder() / "Style.zip"));
  for (const std::string& name : StyleVersionManage::iconNames()) {
    EXPECT_TRUE(fs::is_regular_file(StyleVersionManage::unStyleFolder() / "2x" / (name + ".png"))) << name;
    EXPECT_TRUE(fs::is_regular_file(StyleVersionManage::unStyleFolder() / "3x" / (name + ".png"))) << name;
  }
  // The window is judged by the wall clock, so the time is set to a moment inside it.
  setNow(kJan2026);
  EXPECT_TRUE(manager.checkStyleVersionShowTime());

  // The next check names the stored version; "isNeedDownload" "0" keeps it all.
  checkAndSettle();
  checks = callsTo("/version");
  ASSERT_EQ(checks.size(), 2u);
  // The stored version now goes along, and the package count below stays at one.
  EXPECT_EQ(checks[1].params, (Json{{"version", "2026.12"}, {"deviceType", "1"}}));
  EXPECT_EQ(callsTo(kPackagePath).size(), 1u);
  EXPECT_EQ(storedVersion(), "2026.12");
  EXPECT_TRUE(manager.checkStyleVersionShowTime());
}

// Covers two ways to fail: the transfer itself, and a transfer that succeeds but delivers
// something that is no zip.
TEST_F(StyleVersionManageTest, FailedDownloadLeavesNoDescriptionSoTheNextCheckAsksAgain) {
  fixture.override(kPackagePath, "", sim::Answer::raw(404, "missing"));
  checkAndSettle();
  EXPECT_EQ(storedVersion(), "");
  EXPECT_TRUE(emptyFolder(StyleVersionManage::styleFolder()));
  EXPECT_FALSE(manager.checkStyleVersionShowTime());

  // With status 200 the success callback runs, unpack() cannot open the file, and the callback
  // empties the whole style folder, zip included.
  fixture.server().routeAll(kPackagePath, [](const sim::Call&, sim::State&) {
    return sim::Answer::raw(200, "not a zip", "application/zip");
  });
  checkAndSettle();
  // This is the check made after the 404, and it names no version because the first attempt left
  // none.
  EXPECT_EQ(callsTo("/version").back().params, (Json{{"deviceType", "1"}}));
  EXPECT_EQ(storedVersion(), "");
  EXPECT_TRUE(emptyFolder(StyleVersionManage::styleFolder()));
}

TEST_F(StyleVersionManageTest, PackageOverTheSizeLimitIsAbortedAndLeavesNoFile) {
  platform::Config config = platform::Config::current();
  // The limit is 65536 bytes and the body below has 65537, one too many. The download reads the
  // current configuration when it starts, so the scoped one applies.
  config.maxStyleBytes = 64 * 1024;
  platform::ScopedConfig scoped(config);
  fixture.server().routeAll(kPackagePath, [](const sim::Call&, sim::State&) {
    return sim::Answer::raw(200, std::string(64 * 1024 + 1, 'z'), "application/zip");
  });
  checkAndSettle();
  EXPECT_EQ(callsTo(kPackagePath).size(), 1u);
  EXPECT_EQ(storedVersion(), "");
  EXPECT_TRUE(emptyFolder(StyleVersionManage::styleFolder()));
  EXPECT_FALSE(manager.checkStyleVersionShowTime());
}

// A version check that brings no usable offer must leave the installed package alone. All three
// answers end in the reply handler before downStyleZip(), whose first step would delete the files.
TEST_F(StyleVersionManageTest, RefusalsAndLostRepliesChangeNothing) {
  checkAndSettle();
  ASSERT_EQ(storedVersion(), "2026.12");
  for (sim::Answer answer : {sim::Answer::refuse("busy"), sim::Answer::raw(500, "down"),
                             sim::Answer::json(Json{{"status", "1"}, {"data", "x"}})}) {
    fixture.override(operation::styleVersion, answer);
    checkAndSettle();
    EXPECT_EQ(storedVersion(), "2026.12");
    EXPECT_TRUE(manager.checkStyleVersionShowTime());
  }
}

// A second download would empty the folder under the first, so the second check may ask the server
// but must go no further.
TEST_F(StyleVersionManageTest, ACheckDuringADownloadStartsNoSecondOne) {
  auto package = [&] {
    // The "2x" icons alone are enough for the fixture's 375x667 device.
    std::vector<ZipEntry> entries = allIcons("2x");
    return writeZip(fixture.home() / "p.zip", entries);
  }();
  fixture.server().routeAll(kPackagePath, [package](const sim::Call&, sim::State&) {
    // The delayed answer keeps the download open while the second check runs; advancing by 4 then
    // passes the delay of 3.
    return sim::Answer::raw(200, package, "application/zip").after(3);
  });
  manager.checkOrDownStyleVersion();
  fixture.settle();
  EXPECT_TRUE(manager.isDownloading());
  // The stored description is empty during the download, so this check names no version either,
  // and only isDownloading() holds back a second transfer.
  manager.checkOrDownStyleVersion();
  fixture.advance(4);
  EXPECT_EQ(callsTo("/version").size(), 2u);
  EXPECT_EQ(callsTo(kPackagePath).size(), 1u);
  EXPECT_FALSE(manager.isDownloading());
  EXPECT_EQ(storedVersion(), "2026.12");
  EXPECT_TRUE(manager.checkStyleFileExist());
}

// Each case installs a package by hand, sets clock and device, and expects two separate results:
// whether the package applies, and whether it was deleted. A package can fail to apply and still
// be kept.
TEST_F(StyleVersionManageTest, ValidityWindowAndIconsDecide) {
  struct Case {
    const char* name;
    std::string start, end;
    int64_t now;
    std::vector<ZipEntry> files;
    platform::DeviceProfile device;
    bool valid;
    bool deleted;
  };
  auto twoX = allIcons("2x");
  auto threeX = allIcons("3x");
  auto missingOne = twoX;
  // Drops the last icon, leaving ten of eleven.
  missingOne.pop_back();
  auto both = twoX;
  both.insert(both.end(), threeX.begin(), threeX.end());
  const auto phone = platform::DeviceProfile::phone375x667();
  const auto plus = platform::DeviceProfile::phone414x736();
  const Case cases[] = {
      {"before the window", "2000", "3000", 1500, twoX, phone, false, false},
      {"inside, all icons", "1000", "3000", 2000, twoX, phone, true, false},
      {"exactly at the end", "1000", "3000", 3000, twoX, phone, false, false},
      {"after the window", "1000", "2000", 5000, twoX, phone, false, true},
      {"one icon missing", "1000", "3000", 2000, missingOne, phone, false, false},
      {"2x only on a 736-point phone", "1000", "3000", 2000, twoX, plus, false, false},
      {"3x on a 736-point phone", "1000", "3000", 2000, both, plus, true, false},
      {"3x only on a 667-point phone", "1000", "3000", 2000, threeX, phone, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Hides the fixture's member of the same name, so this profile applies for one round of the
    // loop.
    platform::ScopedDeviceProfile device(c.device);
    fs::path zip = StyleVersionManage::styleFolder() / "Style.zip";
    fs::create_directories(zip.parent_path());
    writeZip(zip, c.files);
    // Unpacking empties "unStyle" first, so icons of the previous case cannot help this one. The
    // last case depends on that: the "2x" files of the case before it would make it pass as valid.
    ASSERT_TRUE(manager.unZipToSamplePath());
    StyleInfoModel model;
    model.version = "v1";
    model.startTime = c.start;
    model.endTime = c.end;
    auto& settings = platform::SettingsStore::standard();
    settings.setData(settings_keys::kStyleVersionInfo, platform::KeyedArchiver::archivedData(model));
    setNow(c.now);

    EXPECT_EQ(manager.checkStyleVersionShowTime(), c.valid);
    // The folder holds both the zip and the unpacked icons, so it is empty only when both are
    // gone.
    EXPECT_EQ(emptyFolder(StyleVersionManage::styleFolder()), c.deleted);
    EXPECT_EQ(storedVersion(), c.deleted ? "" : "v1");
  }
}

// A store with no description and one with unreadable bytes must behave alike: no package applies,
// and the next check sends no version.
TEST_F(StyleVersionManageTest, NoOrUnreadableDescriptionIsNoPackage) {
  EXPECT_FALSE(manager.getStyleInfo());
  EXPECT_FALSE(manager.checkStyleVersionShowTime());
  platform::SettingsStore::standard().setData(settings_keys::kStyleVersionInfo, "garbage");
  EXPECT_FALSE(manager.getStyleInfo());
  EXPECT_FALSE(manager.checkStyleVersionShowTime());
  checkAndSettle();
  EXPECT_EQ(callsTo("/version").back().params, (Json{{"deviceType", "1"}}));
}

// Covers names that are accepted after tidying, and names that give no path at all.
TEST(StyleArchiveTest, EntryNamesThatLeaveTheFolderAreRefused) {
  struct Case {
    std::string name;
    std::optional<std::string> path;
  };
  const Case cases[] = {
      {"2x/free.png", "2x/free.png"},  {"./2x//free.png", "2x/free.png"}, {"2x\\free.png", "2x/free.png"},
      {"2x/", "2x"},                    {"../x", std::nullopt},            {"2x/../../x", std::nullopt},
      {"/etc/x", std::nullopt},         {"\\x", std::nullopt},             {"C:x", std::nullopt},
      {"..\\x", std::nullopt},          {"", std::nullopt},                {"./", std::nullopt},
  };
  for (const Case& c : cases) {
    auto got = style_archive::safeEntryPath(c.name);
    if (c.path) {
      ASSERT_TRUE(got) << c.name;
      // generic_string() uses forward slashes on every system, so the expected texts hold
      // everywhere.
      EXPECT_EQ(got->generic_string(), *c.path) << c.name;
    } else {
      EXPECT_FALSE(got) << c.name;
    }
  }
}

// Each archive breaks one rule. Some are refused only after an earlier entry was written, so an
// empty target also shows that unpack() cleaned up.
TEST(StyleArchiveTest, RefusedArchivesWriteNothingAndLeaveTheTargetEmpty) {
  platform::TempHome home;
  // The target lies one level below this folder, so an entry "../x" would land here as "x", which
  // is looked for after each case.
  fs::path root = home.path() / "DownStyleFile";
  fs::path target = root / "unStyle";
  fs::create_directories(root);
  struct Case {
    const char* name;
    std::vector<ZipEntry> entries;
    style_archive::Limits limits;
  };
  std::vector<ZipEntry> many;
  for (int i = 0; i < 5; ++i) many.push_back({"2x/" + std::to_string(i) + ".png", "x"});
  const Case cases[] = {
      {"dot-dot after a good entry", {{"2x/free.png", "ok"}, {"../x", "evil"}}, {}},
      {"absolute", {{"/tmp/x", "evil"}}, {}},
      {"link", {{"2x/free.png", "/etc/passwd", true}}, {}},
      {"too many entries", many, {4, 1 << 20}},
      {"too large", {{"2x/a.png", std::string(3000, 'a')}, {"2x/b.png", std::string(3000, 'b')}}, {16, 5000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path zip = home.path() / "Style.zip";
    writeZip(zip, c.entries);
    EXPECT_FALSE(style_archive::unpack(zip, target, c.limits));
    EXPECT_TRUE(emptyFolder(target));
    EXPECT_FALSE(fs::exists(root / "x"));
    // Another program may own a file of this name, so only the content "evil" counts as a failure.
    EXPECT_FALSE(fs::exists("/tmp/x") && platform::readFile("/tmp/x") == std::string("evil"));
  }
  // The same limits let a fitting archive through.
  writeZip(home.path() / "Style.zip", {{"2x/a.png", std::string(3000, 'a')}});
  // One file of 3000 bytes stays below 5000, so the refusal above came from the sum and not from
  // the limits as such.
  EXPECT_TRUE(style_archive::unpack(home.path() / "Style.zip", target, {16, 5000}));
  EXPECT_EQ(platform::readFile(target / "2x" / "a.png"), std::string(3000, 'a'));
}

// Joins both halves: the download succeeds, eleven good icons are unpacked, and the last entry
// makes unpack() refuse the archive.
TEST_F(StyleVersionManageTest, ADownloadedArchiveWithDotDotIsRefusedAndNotStored) {
  std::vector<ZipEntry> entries = allIcons("2x");
  entries.push_back({"../x", "evil"});
  // Built in the home folder, outside the style folder, so it cannot disturb the emptiness check
  // below.
  std::string package = writeZip(fixture.home() / "evil.zip", entries);
  fixture.server().routeAll(kPackagePath, [package](const sim::Call&, sim::State&) {
    return sim::Answer::raw(200, package, "application/zip");
  });
  checkAndSettle();
  EXPECT_EQ(callsTo(kPackagePath).size(), 1u);
  EXPECT_EQ(storedVersion(), "");
  // unpack() empties only "unStyle"; the manager's success callback removes the zip as well.
  EXPECT_TRUE(emptyFolder(StyleVersionManage::styleFolder()));
  EXPECT_FALSE(manager.checkStyleVersionShowTime());
}

}  // namespace
}  // namespace nuvrel
