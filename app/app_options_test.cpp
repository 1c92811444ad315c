#include "app/app_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace nuvrel::app {
namespace {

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
                        "--api-base", "https://api.example.test/x", "--ca-file", "ca.pem", "--home", "h"});
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->headless);
  EXPECT_TRUE(options->fast);
  EXPECT_TRUE(options->noPngs);
  EXPECT_EQ(options->script, "s.txt");
  EXPECT_EQ(options->shots, "out");
  EXPECT_EQ(options->device.height, 480);
  EXPECT_EQ(options->apiBase, "https://api.example.test/x");
  EXPECT_EQ(options->caFile, "ca.pem");
  EXPECT_EQ(options->home, "h");

  auto simOnly = parse({"--sim-only", "--port", "9000", "--https-port", "9443"});
  ASSERT_TRUE(simOnly);
  EXPECT_TRUE(simOnly->simOnly);
  EXPECT_EQ(simOnly->port, 9000);
  EXPECT_EQ(simOnly->httpsPort, 9443);
}

TEST(AppOptionsTest, RefusesWhatItCanNotUse) {
  const std::vector<std::vector<const char*>> bad = {
      {"--device", "100x100"}, {"--device"},           {"--port", "0"},
      {"--port", "70000"},     {"--port", "80x"},      {"--api-base", "ftp://host"},
      {"--script"},            {"--sim-only", "--headless"}, {"--port", "18443"},
      {"--whatever"},          {"--no-pngs"},
  };
  for (const auto& args : bad) {
    std::string error;
    EXPECT_FALSE(parse(args, &error)) << args[0];
    EXPECT_FALSE(error.empty()) << args[0];
  }
}

}  // namespace
}  // namespace nuvrel::app
