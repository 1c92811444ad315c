/*
 * Checks the folder functions against the real file system, with each test working inside its own
 * TempHome so that the user's files stay untouched. The tests build files, folders and links
 * there, call the functions, and then look at content, modes and the names left in a folder. The
 * last test ages files by hand to tell abandoned temporary files from ones that may still be in
 * use.
 */
#include "platform/store/app_folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <set>
#include <vector>

namespace fs = std::filesystem;
using namespace platform;

namespace {

// The mask drops the file type bits, so the result compares directly with values like 0600. A
// failed stat is reported and gives 0, as `info` starts zeroed.
mode_t modeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 0777;
}

}  // namespace

TEST(AppFoldersTest, TempHomeHoldsTheStandardFoldersAndIsRemovedAfterwards) {
  // Taken before any TempHome exists, to prove at the end that the starting state comes back.
  fs::path outerHome = AppFolders::home();
  // Declared outside the block because the path is still needed once its TempHome is gone.
  fs::path inner;
  {
    TempHome home;
    inner = home.path();
    EXPECT_EQ(AppFolders::home(), inner);
    EXPECT_EQ(AppFolders::documents(), inner / "Documents");
    EXPECT_EQ(AppFolders::caches(), inner / "Library/Caches");
    EXPECT_EQ(AppFolders::preferences(), inner / "Library/Preferences");
    for (const auto& folder : {AppFolders::documents(), AppFolders::caches(), AppFolders::preferences()}) {
      EXPECT_TRUE(fs::is_directory(folder)) << folder;
    }
    {
      TempHome nested;
      EXPECT_NE(AppFolders::home(), inner);
    }
    EXPECT_EQ(AppFolders::home(), inner) << "a nested temporary home puts the outer one back";
  }
  EXPECT_FALSE(fs::exists(inner));
  EXPECT_EQ(AppFolders::home(), outerHome);
}

TEST(AppFoldersTest, CreateFoldersMakesParents) {
  TempHome home;
  fs::path deep = home.path() / "a/b/c";
  EXPECT_TRUE(createFolders(deep));
  EXPECT_TRUE(fs::is_directory(deep));
  EXPECT_TRUE(createFolders(deep)) << "an existing folder is fine";
  // The unnamed stream closes at the end of the statement, so the file exists before the next
  // check.
  std::ofstream(home.path() / "file") << "x";
  // mkdir on "file" gives EEXIST, which createFolders lets pass; its final folder check is what
  // refuses it.
  EXPECT_FALSE(createFolders(home.path() / "file/sub")) << "a file in the way";
}

TEST(AppFoldersTest, AtomicWriteReplacesContentLeavesNoTemporaryFileAndSetsMode) {
  TempHome home;
  fs::path file = home.path() / "Documents/sub/data.bin";
  // The length is given because the zero byte would otherwise end the string after "a". Together
  // with 0xff it shows that bytes pass through unchanged.
  const std::string binary("a\0b\xff", 4);
  ASSERT_TRUE(writeFileAtomically(file, binary, 0600));
  EXPECT_EQ(readFile(file), binary);
  EXPECT_EQ(modeOf(file), 0600u);

  // The target exists with 0600 now, so this shows that the mode comes from the new file and not
  // from the replaced one.
  ASSERT_TRUE(writeFileAtomically(file, "second", 0644));
  EXPECT_EQ(readFile(file), "second");
  EXPECT_EQ(modeOf(file), 0644u);

  // Without the flush to the disk it is the same atomic replacement.
  ASSERT_TRUE(writeFileAtomically(file, "third", 0640, false));
  EXPECT_EQ(readFile(file), "third");
  EXPECT_EQ(modeOf(file), 0640u);

  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(file.parent_path())) ++entries;
  EXPECT_EQ(entries, 1) << "the temporary file is gone after the rename";
}

TEST(AppFoldersTest, FailedAtomicWriteKeepsTheOldFile) {
  TempHome home;
  fs::path target = home.path() / "target";
  ASSERT_TRUE(fs::create_directory(target));  // a folder can not be replaced by a file
  // Everything up to the rename succeeds here, so this reaches the clean-up of a fully written
  // temporary file.
  EXPECT_FALSE(writeFileAtomically(target, "x"));
  EXPECT_TRUE(fs::is_directory(target));
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(home.path())) names.insert(entry.path().filename());
  // Standard folders would not matter to this check; erasing a name that is absent does nothing.
  names.erase("Documents");
  names.erase("Library");
  EXPECT_EQ(names, (std::set<std::string>{"target"})) << "no temporary file is left behind";
}

TEST(AppFoldersTest, ReadFileOfMissingOrFolderGivesNothing) {
  TempHome home;
  EXPECT_EQ(readFile(home.path() / "missing"), std::nullopt);
  // The home is a folder, so the regular file check turns it down before anything is opened.
  EXPECT_EQ(readFile(home.path()), std::nullopt);
  EXPECT_FALSE(writeFileAtomically("", "x"));
}

// A write killed between its temporary file and the rename leaves the
// temporary file; start-up takes away exactly those, once they are old
// enough not to be another process's write in flight.
TEST(AppFoldersTest, StartUpRemovesLeftoversOfKilledAtomicWritesOnly) {
  TempHome home;
  // Makes a file and returns its path, so the lists below create what they name. Old files are set
  // back 5 minutes, 300 seconds against the default limit of 60. The time is set after the stream
  // has closed, since writing would renew it.
  auto make = [](const fs::path& path, bool old) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "secret";
    if (old) fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(5));
    return path;
  };
  const fs::path credentials = AppFolders::credentials();
  const fs::path pictures = AppFolders::caches() / "RemoteImages";
  // One for each folder the sweep covers, including one right inside Caches.
  const std::vector<fs::path> leftovers = {
      make(credentials / ".70617373.tmp-a1B2c3", true),
      make(AppFolders::preferences() / ".settings.json.tmp-ZZ9xy0", true),
      make(AppFolders::documents() / ".shopType.archer.tmp-000000", true),
      make(AppFolders::caches() / ".stand-in-ca.pem.tmp-Qw3rTy", true),
      make(pictures / ".0123abcd.tmp-abcdef", true),
  };
  // Apart from the first, these are old enough to go, so only their name or their place keeps
  // them.
  const std::vector<fs::path> kept = {
      make(credentials / ".70617373.tmp-b1B2c3", false),             // a write still running
      make(credentials / "70617373", true),                          // the item itself
      make(AppFolders::preferences() / "settings.json.tmp-ZZ9xy0", true),  // no leading dot
      make(AppFolders::preferences() / ".settings.json.tmp-ZZ9x", true),   // not six characters
      make(AppFolders::preferences() / ".settings.json.tmp-ZZ9x-0", true),
      make(AppFolders::preferences() / "..tmp-abcdef", true),              // no target name
      make(pictures / "deeper" / ".0123abcd.tmp-abcdef", true),            // not a folder written to
      make(home.path() / ".other.tmp-abcdef", true),                       // the home itself
  };
  fs::create_directories(AppFolders::documents() / ".folder.tmp-abcdef");
  // The name matches, but the link itself is not a regular file. Its target is the stored item,
  // which must survive as well.
  fs::create_symlink(kept[1], AppFolders::documents() / ".link.tmp-abcdef");

  // The count shows that nothing beyond the expected files was removed.
  EXPECT_EQ(AppFolders::removeAtomicWriteLeftovers(), leftovers.size());
  for (const auto& path : leftovers) EXPECT_FALSE(fs::exists(path)) << path;
  for (const auto& path : kept) EXPECT_TRUE(fs::exists(path)) << path;
  EXPECT_TRUE(fs::is_directory(AppFolders::documents() / ".folder.tmp-abcdef"));
  EXPECT_TRUE(fs::is_symlink(AppFolders::documents() / ".link.tmp-abcdef"));

  // The names are the writer's own: what it leaves when killed is matched.
  const fs::path target = AppFolders::preferences() / "settings.json";
  // Spelled out by hand, so a change to the writer's naming must be repeated here.
  std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
  ASSERT_TRUE(writeFileAtomically(target, "{}"));
  // mkstemp creates the file under a name with six characters of its own choice, the state in
  // which a killed write leaves the folder.
  int fd = ::mkstemp(pattern.data());
  ASSERT_GE(fd, 0);
  ::close(fd);
  EXPECT_TRUE(isAtomicWriteTemporaryName(fs::path(pattern).filename().string()));
}
