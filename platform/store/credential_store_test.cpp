/*
 * Runs the credential store against real files in a temporary home. The tests check the modes on
 * disk and the separation from the settings file, the handling of absent items and raw bytes, and
 * that a name shaped like a path stays inside the folder. Some use the shared store, others their
 * own, and both follow the TempHome unless a fixed folder is given.
 */
#include "platform/store/credential_store.h"

#include "platform/store/app_folders.h"
#include "platform/store/settings_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace platform;
namespace fs = std::filesystem;

namespace {
mode_t credentialModeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  // The mask drops the file-type bits and leaves the permission bits to compare.
  return info.st_mode & 0777;
}
}  // namespace

TEST(CredentialStoreTest, ItemsLiveApartFromSettingsWithPrivateModes) {
  TempHome home;
  SettingsStore::standard().setText("userName", "13800000000");
  ASSERT_TRUE(SettingsStore::standard().synchronize());

  CredentialStore& store = CredentialStore::standard();
  // The content ends in bytes outside ASCII, which must come back unchanged.
  ASSERT_TRUE(store.setItem("passWord", "s3cret-\xe5\xaf\x86"));
  EXPECT_EQ(store.item("passWord"), "s3cret-\xe5\xaf\x86");
  EXPECT_EQ(credentialModeOf(store.folder()), 0700u);
  ASSERT_EQ(store.names(), std::vector<std::string>{"passWord"});
  // Looks at whatever lies in the folder, so a leftover helper file with a wider mode would fail
  // too.
  for (const auto& entry : fs::directory_iterator(store.folder())) {
    EXPECT_EQ(credentialModeOf(entry.path()), 0600u) << entry.path();
  }
  auto settings = readFile(SettingsStore::standardFile());
  ASSERT_TRUE(settings);
  // Neither the content nor the name of the item may turn up in the settings file.
  EXPECT_EQ(settings->find("s3cret"), std::string::npos);
  EXPECT_EQ(settings->find("passWord"), std::string::npos);
}

TEST(CredentialStoreTest, RemoveAndMissingItems) {
  TempHome home;
  CredentialStore store;
  EXPECT_EQ(store.item("shopLoginInfo"), std::nullopt);
  EXPECT_TRUE(store.removeItem("shopLoginInfo")) << "removing an absent item succeeds";
  // The explicit length keeps the zero byte inside the content; the round trip fails if any step
  // treats it as the end of the text.
  ASSERT_TRUE(store.setItem("shopLoginInfo", std::string("a\0b", 3)));
  EXPECT_EQ(store.item("shopLoginInfo"), std::string("a\0b", 3));
  EXPECT_TRUE(store.removeItem("shopLoginInfo"));
  EXPECT_FALSE(store.contains("shopLoginInfo"));
}

TEST(CredentialStoreTest, NamesCanNotReachOutsideTheFolder) {
  TempHome home;
  CredentialStore store(home.path() / "creds");
  // Used as a plain path from "creds", this name would land in the parent of the home. In
  // hexadecimal it has neither dots nor slashes.
  ASSERT_TRUE(store.setItem("../../escape", "x"));
  EXPECT_EQ(store.item("../../escape"), "x");
  EXPECT_FALSE(fs::exists(home.path() / "escape"));
  EXPECT_FALSE(fs::exists(home.path().parent_path() / "escape"));
  for (const auto& entry : fs::directory_iterator(home.path() / "creds")) {
    EXPECT_EQ(entry.path().parent_path(), home.path() / "creds");
  }
  // 200 bytes give a file name of 1 + 400 + 5 = 406 characters, beyond the 255 bytes that common
  // file systems allow.
  EXPECT_FALSE(store.setItem(std::string(200, 'n'), "x")) << "an over-long name is refused";
}
