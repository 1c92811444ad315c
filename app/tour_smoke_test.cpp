// Runs the shipped tour through the real executable, headless and fast, as
// CI does: it must pass every expect (a failed one is named with its line and
// text), and every shot must be written and show something.
#include "app/script.h"
#include "app/stand_in.h"
#include "app/tour_test_support.h"
#include "core/net/operations.h"
#include "platform/base/json.h"
#include "platform/store/app_folders.h"
#include "sim/handlers.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace nuvrel::app {
namespace {

namespace fs = std::filesystem;
using tour_test::complaint;
using tour_test::lookFindings;
using tour_test::runProgram;
using tour_test::testPort;

// The demo member's login, up to the reply.
constexpr const char* kLoginSteps =
    "wait 4\n"
    "tap 请输入手机号\n"
    "type 13800138000\n"
    "tap 请输入6-18位字母或数字密码\n"
    "type A1B2C3D4\n"
    "tap 登录\n"
    "wait 2\n";

// The tour's source with `extra` put in before the line of the step `shot`.
std::string withLineBeforeShot(const std::string& tour, const std::string& shot, const std::string& extra,
                               int* plantedLine) {
  std::istringstream in(tour);
  std::string out;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    if (line == "shot " + shot) {
      out += extra + "\n";
      *plantedLine = ++number;
    }
    out += line + "\n";
    ++number;
  }
  return out;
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
  const int port = testPort();
  const fs::path errors = scratch.path() / "errors.txt";
  const fs::path requests = scratch.path() / "requests.jsonl";
  ::setenv("NUVREL_RECORD_REQUESTS", requests.c_str(), 1);
  int status = runProgram({NUVREL_EXE, "--headless", "--fast", "--shots", shots.string(), "--port",
                           std::to_string(port), "--https-port", std::to_string(port + 1)},
                          errors);
  ::unsetenv("NUVREL_RECORD_REQUESTS");
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // A step that failed (an expect that found its screen missing) is named
  // with its line and text.
  ASSERT_EQ(status, 0) << complaint(errors);
  EXPECT_LT(seconds, 60.0);
  EXPECT_EQ(lookFindings(errors), "");
  for (const auto& name : names) {
    fs::path png = shots / (name + ".png");
    ASSERT_TRUE(fs::exists(png)) << png;
    EXPECT_GT(distinctColours(png), 2u) << png << " is blank";
  }

  // Every envelope a screen of the tour sent names an operation of the
  // catalogue by its address and code.
  size_t envelopes = 0;
  std::istringstream lines(platform::readFile(requests).value_or(""));
  for (std::string line; std::getline(lines, line);) {
    const platform::Json request = platform::parseJson(line).value_or(platform::Json());
    for (const platform::Json& field : request.value("form", platform::Json::array())) {
      if (field.at(0) != "jsonData") continue;
      ++envelopes;
      const std::string code =
          platform::parseJson(field.at(1).get<std::string>()).value_or(platform::Json()).value("functionCode", "");
      const std::string path = request.value("path", "");
      const auto operations = allOperations();
      EXPECT_TRUE(std::any_of(operations.begin(), operations.end(), [&](const Operation* operation) {
        return operation->functionCode == code && path.ends_with(operation->path);
      })) << path << " code " << code;
    }
  }
  EXPECT_GT(envelopes, 100u);
}

// Every shot is proved by an expect after the last step that moved (a tap,
// typing, a pull, a scroll, a shake, a push or a pop), so a shot can not
// silently show another screen than the one it names.
TEST(TourSmokeTest, EveryShotOfTheTourFollowsAnExpectSinceTheLastMove) {
  auto source = platform::readFile(std::string(NUVREL_APP_DIR) + "/tour.txt");
  ASSERT_TRUE(source);
  auto steps = parseScript(*source);
  ASSERT_TRUE(steps);
  using K = ScriptStep::Kind;
  bool proved = false;
  for (const auto& step : *steps) {
    switch (step.kind) {
      case K::Expect:
        proved = true;
        break;
      case K::Shot:
        EXPECT_TRUE(proved) << "line " << step.line << ": shot " << step.text << " has no expect before it";
        proved = false;
        break;
      case K::Tap:
      case K::TapView:
      case K::LongPress:
      case K::ScrollTo:
      case K::Space:
      case K::Clear:
      case K::TapAt:
      case K::Type:
      case K::Compose:
      case K::Back:
      case K::Pull:
      case K::Scroll:
      case K::Shake:
      case K::Open:
        proved = false;
        break;
      default:
        break;
    }
  }
}

// A tour gone off track stops at the expect that finds its screen missing,
// says which one (its line and text), and writes no shot after it.
TEST(TourSmokeTest, AFailedExpectStopsTheTourAndNamesItsLineAndText) {
  auto source = platform::readFile(std::string(NUVREL_APP_DIR) + "/tour.txt");
  ASSERT_TRUE(source);
  int planted = 0;
  // The home page's text, expected while the login screen shows.
  const std::string tour = withLineBeforeShot(*source, "03-login-typed", "expect 下期发放", &planted);
  ASSERT_GT(planted, 0);
  platform::TempHome scratch;
  const fs::path script = scratch.path() / "off-track.txt";
  ASSERT_TRUE(platform::writeFileAtomically(script, tour));
  const fs::path shots = scratch.path() / "shots";
  const fs::path errors = scratch.path() / "errors.txt";
  const int port = testPort();
  int status = runProgram({NUVREL_EXE, "--headless", "--fast", "--script", script.string(), "--shots", shots.string(),
                           "--port", std::to_string(port), "--https-port", std::to_string(port + 1)},
                          errors);
  EXPECT_EQ(status, 1);
  const std::string said = complaint(errors);
  EXPECT_NE(said.find("line " + std::to_string(planted) + ": expect \"下期发放\""), std::string::npos) << said;
  EXPECT_TRUE(fs::exists(shots / "02c-forget-pwd.png"));
  EXPECT_FALSE(fs::exists(shots / "03-login-typed.png"));
  EXPECT_FALSE(fs::exists(shots / "04-shell.png"));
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

TEST(TourSmokeTest, AgainstAnotherServerThePaySheetPaysAndThatServerDecidesThroughTheStateQuery) {
  platform::TempHome scratch;
  // Another server than the app's own stand-in: one of this test, on free
  // ports, which says an order is paid when asked for its state.
  auto server = startStandIn(0, 0, false);
  ASSERT_TRUE(server);
  auto caFile = writeStandInCaFile(*server, scratch.path());
  ASSERT_TRUE(caFile);
  server->filled.wait();
  server->server->route(operation::goodOrderState, [](const sim::Call&, sim::State&) {
    return sim::Answer::ok(platform::Json{{"status", "1"}});
  });
  const std::string http = server->loopback->httpOrigin();
  const std::string https = server->loopback->httpsOrigin();
  platform::Json settings = {{"apiBase", http + "/nuvrel"},
                             {"apiSecureBase", https + "/nuvrel"},
                             {"pushBase", http + "/push"},
                             {"shareSiteUrl", http + "/share"},
                             {"caFile", caFile->string()}};
  fs::path config = scratch.path() / "other-server.json";
  ASSERT_TRUE(platform::writeFileAtomically(config, settings.dump()));
  fs::path script = scratch.path() / "pay.txt";
  ASSERT_TRUE(platform::writeFileAtomically(script,
                                            std::string(kLoginSteps) +
                                            "tap 楼下买\n"
                                            "wait 1.5\n"
                                            "tap 购买\n"
                                            "wait 1.5\n"
                                            "tap 支付宝支付\n"
                                            "tap 立即支付\n"
                                            "wait 1\n"
                                            "shot pay-sheet-elsewhere\n"
                                            "tap 确认支付\n"
                                            "expect 支付成功，提取码已生效\n"
                                            "shot paid-elsewhere\n"));
  fs::path shots = scratch.path() / "shots";
  int status = runProgram({NUVREL_EXE, "--headless", "--fast", "--config", config.string(), "--home",
                           (scratch.path() / "home").string(), "--script", script.string(), "--shots",
                           shots.string()});
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(fs::exists(shots / "paid-elsewhere.png"));

  // The order was made there, and its state asked there by its id.
  std::string orderId;
  size_t stateQueries = 0;
  for (const auto& call : server->server->calls()) {
    if (!call.is(operation::goodOrderState)) continue;
    ++stateQueries;
    orderId = call.param("orderId");
  }
  EXPECT_EQ(stateQueries, 1u);
  ASSERT_FALSE(orderId.empty());
  EXPECT_TRUE(sim::payOrderSummary(*server->server, orderId));
}

// A program running beside the test, its output into a file; stopped (with
// SIGTERM) at the latest when this goes.
struct Background {
  pid_t pid = -1;
  Background(std::vector<std::string> args, const fs::path& output) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid = fork();
    if (pid != 0) return;
    int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0 || ::dup2(fd, 1) < 0) _exit(126);
    execv(argv[0], argv.data());
    _exit(127);
  }
  ~Background() { stop(); }
  // True once it has ended by itself.
  bool ended() {
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, WNOHANG) != pid) return pid <= 0;
    pid = -1;
    return true;
  }
  // Its exit status; -1 when it did not exit by itself.
  int stop() {
    if (pid <= 0) return -1;
    ::kill(pid, SIGTERM);
    int status = 0;
    const bool waited = waitpid(pid, &status, 0) == pid;
    pid = -1;
    return waited && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

// The login of the demo member, ending on the home page.
const std::string kLoginScript = std::string(kLoginSteps) +
                                 "expect 下期发放\n"
                                 "shot home\n";

// A stand-in started alone prints the options another copy needs, and that
// copy logs in with them over the plain HTTP base and the HTTPS one; so does
// one whose settings file names the secure base when --api-base replaces the
// API base.
TEST(TourSmokeTest, AnotherCopyLogsInWithTheOptionsThatTheStandInAlonePrints) {
  platform::TempHome scratch;
  const fs::path printed = scratch.path() / "stand-in.txt";
  // Its options, once it says it is up (within half a minute); when it could
  // not listen (a port taken by another program), on another pair of ports
  // below those the system hands out for connections.
  std::unique_ptr<Background> standIn;
  std::string options;
  int port = 0;
  for (int attempt = 0; attempt < 5 && options.empty(); ++attempt) {
    port = 31000 + static_cast<int>((::getpid() + attempt * 131) % 850) * 2;
    standIn = std::make_unique<Background>(
        std::vector<std::string>{NUVREL_EXE, "--sim-only", "--home", (scratch.path() / "stand-in-home").string(),
                                 "--port", std::to_string(port), "--https-port", std::to_string(port + 1)},
        printed);
    ASSERT_GT(standIn->pid, 0);
    for (int tries = 0; tries < 600 && options.empty() && !standIn->ended(); ++tries) {
      std::istringstream lines(platform::readFile(printed).value_or(""));
      std::vector<std::string> said;
      for (std::string line; std::getline(lines, line);) said.push_back(line);
      if (said.size() >= 2 && said.back() == "Ctrl-C stops it.") options = said[said.size() - 2];
      if (options.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  std::vector<std::string> words;
  std::istringstream split(options);
  for (std::string word; split >> word;) words.push_back(word);
  const std::string http = "http://127.0.0.1:" + std::to_string(port) + "/nuvrel";
  const std::string https = "https://127.0.0.1:" + std::to_string(port + 1) + "/nuvrel";
  const std::string caFile =
      (scratch.path() / "stand-in-home/Library/Caches" / ("stand-in-ca-" + std::to_string(port + 1) + ".pem")).string();
  ASSERT_EQ(words, (std::vector<std::string>{"--api-base", http, "--secure-base", https, "--ca-file", caFile}))
      << platform::readFile(printed).value_or("");

  const fs::path script = scratch.path() / "login.txt";
  ASSERT_TRUE(platform::writeFileAtomically(script, kLoginScript));
  const fs::path config = scratch.path() / "settings.json";
  ASSERT_TRUE(platform::writeFileAtomically(config, platform::Json{{"apiSecureBase", https}, {"caFile", caFile}}.dump()));
  const std::vector<std::vector<std::string>> servers = {
      words, {"--config", config.string(), "--api-base", http}};
  for (const auto& server : servers) {
    SCOPED_TRACE(server[0]);
    const fs::path shots = scratch.path() / ("shots" + server[0]);
    const fs::path errors = scratch.path() / "errors.txt";
    std::vector<std::string> run = {NUVREL_EXE, "--headless", "--fast", "--script", script.string(), "--shots",
                                    shots.string()};
    run.insert(run.end(), server.begin(), server.end());
    EXPECT_EQ(runProgram(run, errors), 0) << complaint(errors);
    EXPECT_TRUE(fs::exists(shots / "home.png"));
  }
  EXPECT_EQ(standIn->stop(), 0);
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
  const int port = testPort();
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
