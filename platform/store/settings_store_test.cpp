/*
 * Runs the settings store against files in temporary homes. A relaunch of the app is imitated by
 * building a second SettingsStore on the same path, or by reloadStandard() for the shared store,
 * so changes that were not synchronized must be gone afterwards. Other cases cover reading one
 * kind of value as another, a change of home and a file that does not parse.
 */
#include "platform/store/settings_store.h"

#include "platform/store/app_folders.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(SettingsStoreTest, EveryKindSurvivesSynchronizeAndANewStoreOnTheSameHome) {
  TempHome home;
  {
    SettingsStore store(home.path() / "prefs.json");
    store.setText("userName", "13800000000");
    store.setInteger("big", (int64_t{1} << 53) + 1);
    store.setDouble("ratio", 9.9);
    store.setBool("firstLaunch", true);
    // A zero byte, a byte that is not valid UTF-8 and a brace must all come back unaltered; the
    // length 3 keeps the string from ending at the zero.
    store.setData("blob", std::string("\0\xff{", 3));
    store.setList("LOGINHISTORY", Json::array({"a", "b"}));
    store.setMap("map", Json{{"k", 1}});
    ASSERT_TRUE(store.synchronize());
  }
  SettingsStore again(home.path() / "prefs.json");
  EXPECT_EQ(again.text("userName"), "13800000000");
  EXPECT_EQ(again.integer("big"), (int64_t{1} << 53) + 1);
  EXPECT_DOUBLE_EQ(again.doubleValue("ratio"), 9.9);
  EXPECT_TRUE(again.boolValue("firstLaunch"));
  EXPECT_EQ(again.data("blob"), std::string("\0\xff{", 3));
  EXPECT_EQ(again.list("LOGINHISTORY"), Json::array({"a", "b"}));
  EXPECT_EQ(again.map("map"), (Json{{"k", 1}}));
  EXPECT_EQ(again.data("map"), std::nullopt) << "a map is never read as data";
}

TEST(SettingsStoreTest, AbsentValuesAndUnsynchronizedChanges) {
  TempHome home;
  SettingsStore store(home.path() / "prefs.json");
  EXPECT_FALSE(store.boolValue("isOnline"));
  EXPECT_EQ(store.text("userName"), std::nullopt);
  EXPECT_EQ(store.integer("missing"), 0);
  EXPECT_TRUE(store.value("missing").isNothing());

  store.setText("userName", "x");
  store.remove("userName");
  EXPECT_FALSE(store.contains("userName"));

  store.setBool("isOnline", true);  // never synchronized: a relaunch does not see it
  SettingsStore relaunched(home.path() / "prefs.json");
  EXPECT_FALSE(relaunched.boolValue("isOnline"));
}

TEST(SettingsStoreTest, FlagsAndNumbersReadAcrossKinds) {
  TempHome home;
  SettingsStore store(home.path() / "prefs.json");
  struct Case {
    Json value;
    bool flag;
    int64_t integer;
    std::optional<std::string> text;
  };
  // Each row gives the value, then the expected flag, integer and text. "YES" is true as a flag
  // but 0 as an integer, and " 12ab" gives 12 while its text keeps the leading space.
  const Case cases[] = {
      {"YES", true, 0, "YES"},   {"0", false, 0, "0"},     {" 12ab", true, 12, " 12ab"},
      {Json(3), true, 3, "3"},   {Json(0), false, 0, "0"}, {Json(true), true, 1, "1"},
      {Json(false), false, 0, "0"},
  };
  for (const auto& c : cases) {
    store.setJson("k", c.value);
    EXPECT_EQ(store.boolValue("k"), c.flag) << c.value.dump();
    EXPECT_EQ(store.integer("k"), c.integer) << c.value.dump();
    EXPECT_EQ(store.text("k"), c.text) << c.value.dump();
  }
}

TEST(SettingsStoreTest, StandardStoreFollowsTheHomeAndReloadDropsUnsavedChanges) {
  TempHome home;
  SettingsStore::standard().setText("appVersion", "3.2.0");
  ASSERT_TRUE(SettingsStore::standard().synchronize());
  EXPECT_EQ(SettingsStore::standardFile(), AppFolders::preferences() / "settings.json");
  SettingsStore::standard().setText("appVersion", "9.9.9");
  SettingsStore::reloadStandard();
  EXPECT_EQ(SettingsStore::standard().text("appVersion"), "3.2.0");
  {
    // The new home changes the path, so standard() reloads for it and the 3.2.0 saved in the first
    // home is not found.
    TempHome other;
    EXPECT_EQ(SettingsStore::standard().text("appVersion"), std::nullopt);
  }
}

TEST(SettingsStoreTest, CorruptFileGivesAnEmptyStore) {
  TempHome home;
  ASSERT_TRUE(writeFileAtomically(home.path() / "prefs.json", "{not json"));
  SettingsStore store(home.path() / "prefs.json");
  // The text does not parse, so load() returns with both tables empty; the store stays usable and
  // synchronize() replaces the file.
  EXPECT_TRUE(store.keys().empty());
  store.setText("a", "b");
  EXPECT_TRUE(store.synchronize());
}
