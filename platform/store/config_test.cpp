/*
 * Checks the shape of the defaults, the derived secure address, the overlay of a settings file,
 * the refusal of bad files and the scoped swap. Tests that load a file write it below a TempHome
 * and inspect the Config that loadFromFile returns, which is not installed. The last test is the
 * one that changes the configuration in force, and it compares the values before and after.
 */
#include "platform/store/config.h"

#include "platform/store/app_folders.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(ConfigTest, DefaultsPointAtTheLocalStandInWithKeysOfTheRightShape) {
  Config config = Config::defaults();
  // With start position 0, rfind can match only at the very beginning, so this is a prefix test.
  EXPECT_EQ(config.apiBase.rfind("http://127.0.0.1", 0), 0u);
  EXPECT_EQ(config.requestKey.size(), 8u);
  EXPECT_EQ(config.requestIv.size(), 8u);
  EXPECT_EQ(config.shopIv.size(), 8u);
  EXPECT_EQ(config.helperKey.size(), 16u);
  EXPECT_EQ(config.pkcs12Passphrase.size(), 6u);
  EXPECT_TRUE(config.caFile.empty());
}

TEST(ConfigTest, SecureBaseKeepsHostAndPath) {
  Config config = Config::defaults();
  // The derivation runs only while apiSecureBase is empty; the last step sets it again to show
  // that it then wins over apiBase.
  config.apiSecureBase = "";
  config.apiBase = "http://api.example.test:8080/manage-root";
  EXPECT_EQ(config.secureApiBase(), "https://api.example.test:8080/manage-root");
  config.apiBase = "https://already.example.test/x";
  EXPECT_EQ(config.secureApiBase(), "https://already.example.test/x");
  config.apiSecureBase = "https://secure.example.test/y";
  EXPECT_EQ(config.secureApiBase(), "https://secure.example.test/y");
}

TEST(ConfigTest, LoadFromFileOverridesNamedSettingsOnly) {
  TempHome home;
  auto file = home.path() / "config.json";
  ASSERT_TRUE(writeFileAtomically(file, R"({"apiBase":"http://10.1.2.3/api","requestIVHex":"0102030405060708","caFile":"/tmp/ca.pem"})"));
  auto config = Config::loadFromFile(file);
  ASSERT_TRUE(config);
  EXPECT_EQ(config->apiBase, "http://10.1.2.3/api");
  // Sixteen digits become eight bytes, each pair one byte: "08" gives 0x08.
  EXPECT_EQ(config->requestIv, std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8));
  EXPECT_EQ(config->caFile, "/tmp/ca.pem");
  // requestKey is not in the file, so it must still equal the default.
  EXPECT_EQ(config->requestKey, Config::defaults().requestKey);
}

TEST(ConfigTest, TransferAndPictureLimitsHaveDefaultsAndCanBeSet) {
  const Config defaults = Config::defaults();
  // The largest designed picture (1242 x 2208) fits; a style package of a few MB fits.
  EXPECT_GE(defaults.maxPictureSide, 2208);
  // 1242 * 2208 = 2,742,336 pixels, to be held by the product limit as well as by the side limit
  // above.
  EXPECT_GE(defaults.maxPicturePixels, 1242 * 2208);
  EXPECT_GE(defaults.maxStyleBytes, 8 * 1024 * 1024);
  EXPECT_GT(defaults.maxReplyBytes, 0);
  EXPECT_GT(defaults.maxPictureBytes, 0);

  TempHome home;
  auto file = home.path() / "config.json";
  ASSERT_TRUE(writeFileAtomically(
      file, R"({"maxReplyBytes":1000,"maxPictureBytes":2000,"maxStyleBytes":3000,)"
            R"("maxPictureSide":64,"maxPicturePixels":4096})"));
  auto config = Config::loadFromFile(file);
  ASSERT_TRUE(config);
  EXPECT_EQ(config->maxReplyBytes, 1000);
  EXPECT_EQ(config->maxPictureBytes, 2000);
  EXPECT_EQ(config->maxStyleBytes, 3000);
  EXPECT_EQ(config->maxPictureSide, 64);
  EXPECT_EQ(config->maxPicturePixels, 4096);
}

// The cases cover content that is not an object, wrong lengths, wrong types, and numbers that are
// zero, negative, fractional or too large. 100000 fails because a side may be at most 65535.
TEST(ConfigTest, BadFilesAreRefusedWithoutShowingValues) {
  TempHome home;
  struct Case {
    const char* content;
  };
  const Case cases[] = {
      {"not json"},
      {"[1]"},
      {R"({"requestKey":"SECRETKEY9"})"},  // wrong length
      {R"({"requestIVHex":"zz"})"},
      {R"({"helperKey":12})"},
      {R"({"maxReplyBytes":0})"},
      {R"({"maxStyleBytes":-5})"},
      {R"({"maxPictureBytes":"big"})"},
      {R"({"maxPictureSide":1.5})"},
      {R"({"maxPictureSide":100000})"},
  };
  // Each round overwrites the same file and starts with a fresh `error`, so a message from an
  // earlier case can not satisfy the check.
  for (const auto& c : cases) {
    auto file = home.path() / "config.json";
    ASSERT_TRUE(writeFileAtomically(file, c.content));
    std::string error;
    EXPECT_FALSE(Config::loadFromFile(file, &error)) << c.content;
    EXPECT_FALSE(error.empty()) << c.content;
    // The ten-character key is refused for its length; the message may name the setting but must
    // not repeat the value.
    EXPECT_EQ(error.find("SECRETKEY9"), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(Config::loadFromFile(home.path() / "missing.json", &error));
}

TEST(ConfigTest, ScopedConfigPutsThePreviousBack) {
  // Compares contents, not addresses: the restored configuration is a new entry in the slot.
  const std::string before = Config::current().apiBase;
  {
    Config changed = Config::defaults();
    changed.apiBase = "http://changed/";
    ScopedConfig scoped(changed);
    EXPECT_EQ(Config::current().apiBase, "http://changed/");
  }
  EXPECT_EQ(Config::current().apiBase, before);
}
