// The stand-in as the app starts it: ports of its own, a CA file of its own,
// and a start-up that says which of the two failed.
#include "app/stand_in.h"
#include "app/tour_test_support.h"

#include "platform/store/app_folders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace nuvrel::app {
namespace {

namespace fs = std::filesystem;

TEST(StandInTest, ABusyPortGivesWayAndEachRunKeepsItsOwnCaFile) {
  platform::TempHome home;
  auto first = startStandIn(0, 0, false);
  ASSERT_TRUE(first);
  const int httpPort = first->loopback->httpPort();
  const int httpsPort = first->loopback->httpsPort();

  EXPECT_FALSE(startStandIn(httpPort, httpsPort, false)) << "the ports are taken";
  auto second = startStandIn(httpPort, httpsPort, true);
  ASSERT_TRUE(second);
  EXPECT_NE(second->loopback->httpPort(), httpPort);
  EXPECT_NE(second->loopback->httpsPort(), httpsPort);

  // Both in the one home, neither overwriting the other.
  const fs::path caches = platform::AppFolders::caches();
  auto firstCa = writeStandInCaFile(*first, caches);
  auto secondCa = writeStandInCaFile(*second, caches);
  ASSERT_TRUE(firstCa && secondCa);
  EXPECT_NE(*firstCa, *secondCa);
  EXPECT_EQ(firstCa->parent_path(), caches);
  EXPECT_EQ(platform::readFile(*firstCa), first->loopback->authority()->caPem());
  EXPECT_EQ(platform::readFile(*secondCa), second->loopback->authority()->caPem());
  EXPECT_EQ(configForStandIn(platform::Config::defaults(), *second->loopback).caFile, secondCa->string());

  // A folder that can not take the file is a failed write, not a CA file.
  const fs::path blocked = home.path() / "blocked";
  ASSERT_TRUE(platform::writeFileAtomically(blocked, "a file where a folder should be"));
  EXPECT_FALSE(writeStandInCaFile(*first, blocked / "sub"));
  EXPECT_EQ(first->loopback->caFile(), *firstCa);
}

// The options printed for another copy read back through the shell as the
// very addresses and file, whatever the file's name holds.
TEST(StandInTest, ItsOptionsReadBackThroughTheShellWordForWord) {
  platform::Config config;
  config.apiBase = "http://127.0.0.1:25080/nuvrel";
  config.apiSecureBase = "https://127.0.0.1:25443/nuvrel";
  config.caFile = "/home/a b/it's $HOME;`x`.pem";
  FILE* shell = ::popen(("printf '%s\\n' " + standInOptions(config)).c_str(), "r");
  ASSERT_TRUE(shell);
  std::vector<std::string> words;
  char line[256];
  while (std::fgets(line, sizeof line, shell)) words.emplace_back(line, std::strlen(line) - 1);
  EXPECT_EQ(::pclose(shell), 0);
  EXPECT_EQ(words, (std::vector<std::string>{"--api-base", config.apiBase, "--secure-base", config.apiSecureBase,
                                             "--ca-file", config.caFile}));
}

// A home whose caches can not take the CA file (a full or read-only disk)
// is told as such, not as a port that could not be listened on.
TEST(StandInTest, ACaFileThatCanNotBeWrittenIsToldAsSuch) {
  platform::TempHome scratch;
  const fs::path home = scratch.path() / "home";
  ASSERT_TRUE(platform::createFolders(home / "Library"));
  ASSERT_TRUE(platform::writeFileAtomically(home / "Library/Caches", "a file where the caches should be"));
  const int port = 21000 + static_cast<int>(::getpid() % 4000) * 2;
  for (bool standInOnly : {false, true}) {
    SCOPED_TRACE(standInOnly ? "--sim-only" : "app");
    std::vector<std::string> args = {NUVREL_EXE, "--home", home.string(), "--port", std::to_string(port),
                                     "--https-port", std::to_string(port + 1)};
    if (standInOnly) {
      args.push_back("--sim-only");
    } else {
      for (const char* arg : {"--headless", "--fast", "--shots"}) args.push_back(arg);
      args.push_back((scratch.path() / "shots").string());
    }
    const fs::path errors = scratch.path() / "errors.txt";
    EXPECT_EQ(tour_test::runProgram(args, errors), 1);
    const std::string said = platform::readFile(errors).value_or("");
    EXPECT_NE(said.find("CA file could not be written"), std::string::npos) << said;
    EXPECT_EQ(said.find("could not listen"), std::string::npos) << said;
  }
}

}  // namespace
}  // namespace nuvrel::app
