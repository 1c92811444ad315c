// Runs the shipped tour through the real executable, headless and fast, as
// CI does, and checks that every shot was written and shows something.
#include "app/script.h"
#include "platform/store/app_folders.h"

#include <cairo.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace nuvrel::app {
namespace {

namespace fs = std::filesystem;

// Runs `args` and returns its exit status (-1 when it could not run); with
// `output`, what it prints (both streams) goes into that file.
int runProgram(std::vector<std::string> args, const fs::path& output = {}) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (!output.empty()) {
      int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (fd < 0) _exit(126);
      ::dup2(fd, 1);
      ::dup2(fd, 2);
      ::close(fd);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Distinct colours in a PNG (counting stops at a few); 0 when it can not be read.
size_t distinctColours(const fs::path& png) {
  cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return 0;
  }
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  int width = cairo_image_surface_get_width(surface);
  int height = cairo_image_surface_get_height(surface);
  int stride = cairo_image_surface_get_stride(surface);
  std::set<uint32_t> colours;
  for (int y = 0; y < height && colours.size() < 16; y += 3) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < width && colours.size() < 16; x += 3) colours.insert(row[x]);
  }
  cairo_surface_destroy(surface);
  return colours.size();
}

TEST(TourSmokeTest, TheFastHeadlessTourWritesEveryShotAndEachShowsSomething) {
  auto source = platform::readFile(std::string(NUVREL_APP_DIR) + "/tour.txt");
  ASSERT_TRUE(source);
  auto steps = parseScript(*source);
  ASSERT_TRUE(steps);
  std::vector<std::string> names;
  for (const auto& step : *steps) {
    if (step.kind == ScriptStep::Kind::Shot) names.push_back(step.text);
  }
  ASSERT_FALSE(names.empty());

  platform::TempHome scratch;
  fs::path shots = scratch.path() / "shots";
  auto started = std::chrono::steady_clock::now();
  // Other ports than the app's own, and than those of another run of this
  // test at the same time (other build folders on the machine).
  const int port = 20000 + static_cast<int>(::getpid() % 20000) * 2;
  int status = runProgram({NUVREL_EXE, "--headless", "--fast", "--shots", shots.string(), "--port",
                           std::to_string(port), "--https-port", std::to_string(port + 1)});
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_EQ(status, 0);
  EXPECT_LT(seconds, 60.0);
  for (const auto& name : names) {
    fs::path png = shots / (name + ".png");
    ASSERT_TRUE(fs::exists(png)) << png;
    EXPECT_GT(distinctColours(png), 2u) << png << " is blank";
  }
}

TEST(TourSmokeTest, AStoppedServerGivesTheNetworkErrorTextNotACrash) {
  platform::TempHome scratch;
  fs::path script = scratch.path() / "offline.txt";
  ASSERT_TRUE(platform::writeFileAtomically(script,
                                            "wait 4\n"
                                            "tap 请输入手机号\n"
                                            "type 13800138000\n"
                                            "tap 请输入6-18位字母或数字密码\n"
                                            "type A1B2C3D4\n"
                                            "tap 登录\n"
                                            "expect 网络异常，请稍后再试\n"
                                            "shot offline\n"));
  // Port 9 (discard) has no listener here: every exchange is refused.
  int status = runProgram({NUVREL_EXE, "--headless", "--fast", "--api-base", "http://127.0.0.1:9/nuvrel",
                           "--script", script.string(), "--shots", (scratch.path() / "shots").string()});
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(fs::exists(scratch.path() / "shots" / "offline.png"));
}

// The look check runs on every shot: with no pictures at all (an empty
// assets folder) the login screen's icons resolve to nothing, the run says so
// under the shot and fails at its end, with the shot still written.
TEST(TourSmokeTest, AShotShowingAMissingPictureFailsTheRun) {
  platform::TempHome scratch;
  fs::path script = scratch.path() / "login.txt";
  ASSERT_TRUE(platform::writeFileAtomically(script, "wait 4\nshot login\n"));
  fs::create_directories(scratch.path() / "no-assets");
  fs::path output = scratch.path() / "output.txt";
  const int port = 20000 + static_cast<int>(::getpid() % 20000) * 2;
  int status = runProgram({NUVREL_EXE, "--headless", "--fast", "--assets", (scratch.path() / "no-assets").string(),
                           "--script", script.string(), "--shots", (scratch.path() / "shots").string(), "--port",
                           std::to_string(port), "--https-port", std::to_string(port + 1)},
                          output);
  EXPECT_NE(status, 0);
  EXPECT_TRUE(fs::exists(scratch.path() / "shots" / "login.png"));
  auto printed = platform::readFile(output);
  ASSERT_TRUE(printed);
  EXPECT_NE(printed->find("look login: missing picture: \"phone\""), std::string::npos) << *printed;
  EXPECT_NE(printed->find("missing pictures:"), std::string::npos) << *printed;
}

}  // namespace
}  // namespace nuvrel::app
