/*
 * Checks the command line through the same entry point the program uses: defaults, a full set of
 * flags, refused input, and the server address that results once options are laid over a
 * configuration. The last test runs parsing and withServerOptions together, since the order of
 * precedence comes from both.
 */
#include "app/app_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace nuvrel::app {
namespace {

// parseAppOptions starts at index 1, so a program name has to fill index 0; without it the first
// argument under test would be skipped.
std::optional<AppOptions> parse(std::vector<const char*> args, std::string* error = nullptr) {
  args.insert(args.begin(), "nuvrel");
  return parseAppOptions(static_cast<int>(args.size()), args.data(), error);
}

TEST(AppOptionsTest, DefaultsToTheStandInInAWindowOn375x667) {
  auto options = parse({});
  ASSERT_TRUE(options);
  EXPECT_FALSE(options->headless);
  EXPECT_TRUE(options->apiBase.empty());
  EXPECT_EQ(options->port, 18080);
  EXPECT_EQ(options->httpsPort, 18443);
  EXPECT_EQ(options->device.width, 375);
  EXPECT_EQ(options->device.height, 667);
}

TEST(AppOptionsTest, ReadsTheFlags) {
  auto options = parse({"--headless", "--script", "s.txt", "--shots", "out", "--fast", "--no-pngs", "--device", "320x480",
                        "--api-base", "http://api.example.test/x", "--secure-base", "https://api.example.test:8443/x",
                        "--ca-file", "ca.pem", "--home", "h"});
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->headless);
  EXPECT_TRUE(options->fast);
  EXPECT_TRUE(options->noPngs);
  EXPECT_EQ(options->script, "s.txt");
  EXPECT_EQ(options->shots, "out");
  EXPECT_EQ(options->device.height, 480);
  EXPECT_EQ(options->apiBase, "http://api.example.test/x");
  EXPECT_EQ(options->secureBase, "https://api.example.test:8443/x");
  EXPECT_EQ(options->caFile, "ca.pem");
  EXPECT_EQ(options->home, "h");

  // Parsed apart from the flags above because --sim-only is refused together with --headless.
  auto simOnly = parse({"--sim-only", "--port", "9000", "--https-port", "9443"});
  ASSERT_TRUE(simOnly);
  EXPECT_TRUE(simOnly->simOnly);
  EXPECT_EQ(simOnly->port, 9000);
  EXPECT_EQ(simOnly->httpsPort, 9443);
}

TEST(AppOptionsTest, RefusesWhatItCanNotUse) {
  // Some of these are well formed one by one and fail only in the checks after the loop: 18443 is
  // a valid port but equals the default HTTPS port, and a secure base needs an API base beside it.
  const std::vector<std::vector<const char*>> bad = {
      {"--device", "100x100"}, {"--device"},           {"--port", "0"},
      {"--port", "70000"},     {"--port", "80x"},      {"--api-base", "ftp://host"},
      {"--script"},            {"--sim-only", "--headless"}, {"--port", "18443"},
      {"--whatever"},          {"--no-pngs"},
      {"--api-base", "https://h/x", "--secure-base", "http://h/x"},
      {"--secure-base", "https://h/x"},
  };
  for (const auto& args : bad) {
    // A new string for each case, so a message left by an earlier one can't pass for this one's.
    std::string error;
    EXPECT_FALSE(parse(args, &error)) << args[0];
    EXPECT_FALSE(error.empty()) << args[0];
  }
}

// The secure base: --secure-base's, else the settings file's, else the API
// base with "https" (never the built-in stand-in's once the API base is another).
TEST(AppOptionsTest, TheSecureBaseFollowsTheOptionsThenTheSettingsFileThenTheApiBase) {
  // Differs from the built-in configuration only in its secure base, which is what
  // withServerOptions compares to decide whether to keep it.
  platform::Config fromFile = platform::Config::defaults();
  fromFile.apiSecureBase = "https://secure.example.test/x";
  const struct {
    std::vector<const char*> args;
    bool withFile;  // one that names a secure base
    const char* secure;
  } cases[] = {
      // The built-in configuration: no settings file, or one without a secure base.
      {{"--api-base", "http://api.example.test:8080/x"}, false, "https://api.example.test:8080/x"},
      {{"--api-base", "http://api.example.test:8080/x"}, true, "https://secure.example.test/x"},
      {{"--api-base", "http://api.example.test:8080/x", "--secure-base", "https://other.test/y"}, true,
       "https://other.test/y"},
      {{"--api-base", "http://api.example.test:8080/x", "--secure-base", "https://other.test/y"}, false,
       "https://other.test/y"},
  };
  for (const auto& c : cases) {
    auto options = parse(c.args);
    ASSERT_TRUE(options);
    const platform::Config config =
        withServerOptions(c.withFile ? fromFile : platform::Config::defaults(), *options);
    EXPECT_EQ(config.apiBase, "http://api.example.test:8080/x");
    // Asks secureApiBase() and not the field: in the first case the field is empty and the https
    // address is worked out from the API base, port 8080 included.
    EXPECT_EQ(config.secureApiBase(), c.secure) << c.args.size() << (c.withFile ? " with a file" : "");
  }
}

}  // namespace
}  // namespace nuvrel::app
