// The shipped tour on the smallest and the largest phone, headless and fast
// as CI runs it: every step passes, and the look check finds nothing on any
// shot's screen. No PNGs are written (the 375x667 run writes them).
#include "app/tour_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace nuvrel::app {
namespace {

class TourSizesTest : public ::testing::TestWithParam<const char*> {};

TEST_P(TourSizesTest, TheWholeTourPassesWithTheLookCheckClean) {
  platform::TempHome scratch;
  const std::filesystem::path printed = scratch.path() / "printed.txt";
  const int port = tour_test::testPort();
  int status = tour_test::runProgram({NUVREL_EXE, "--headless", "--fast", "--no-pngs", "--device", GetParam(),
                                      "--port", std::to_string(port), "--https-port", std::to_string(port + 1)},
                                     printed);
  ASSERT_EQ(status, 0) << tour_test::complaint(printed);
  EXPECT_EQ(tour_test::lookFindings(printed), "");
  // Every shot's screen was looked at.
  EXPECT_NE(tour_test::linesStartingWith(printed, "looked at 11-me-after-postage"), "");
}

INSTANTIATE_TEST_SUITE_P(Phones, TourSizesTest, ::testing::Values("320x480", "414x736"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param[0] == '3' ? "Small" : "Large");
                         });

}  // namespace
}  // namespace nuvrel::app
