// The web view fetching for real: the libcurl client on loopback servers,
// pages with a style sheet and a picture drawn by the renderer, refused
// certificates and downgrades, history and superseded loads, and hostile
// pages opened through a screen and left again.
#include "platform/base/main_loop.h"
#include "platform/net/curl_transport.h"
#include "platform/net/reachability.h"
#include "platform/render/renderer.h"
#include "platform/store/app_folders.h"
#include "platform/store/config.h"
#include "platform/ui/views/drawing.h"
#include "platform/ui/images/image_codec.h"
#include "platform/ui/images/remote_image.h"
#include "platform/ui/views/test_root.h"
#include "platform/render/canvas.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/views/screen.h"
#include "platform/ui/web/web_page.h"
#include "platform/ui/web/web_page_loader.h"
#include "platform/ui/web/web_view.h"
#include "testing/platform/loopback_server.h"
#include "testing/platform/render_test_support.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace platform::render {
namespace {

struct WebEvents : ui::WebViewDelegate {
  std::vector<std::string> events;
  std::vector<int> failures;
  void webViewDidStartLoad(ui::WebView&) override { events.push_back("start"); }
  void webViewDidFinishLoad(ui::WebView& w) override { events.push_back("finish " + w.currentURL()); }
  void didFailLoadWithError(ui::WebView&, const ui::WebError& e) override {
    events.push_back("fail " + std::to_string(e.code));
    failures.push_back(e.code);
  }
};

std::string solidPng(ui::Color colour, ui::Size size) {
  ui::ImageContext drawing(size, true, 1);
  drawing.context().setFillColor(colour);
  drawing.context().fillRect({0, 0, size.width, size.height});
  return encodeImage(drawing.image(), ui::ImageFileType::Png).value_or("");
}

class WebViewRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    useRealNetwork();
    ui::WebView::setFetchesPages(true);
    web->delegate = events;
    root->setBackgroundColor(ui::Color::white());
    root->addSubview(web);
  }
  void TearDown() override {
    ui::WebView::setFetchesPages(false);
    Reachability::setShared(nullptr);
    leaveRealNetwork();
  }
  // Loads `url` and waits for the finish or the failure.
  void load(const std::string& url) {
    web->loadRequest(ui::URLRequest::requestWithURL(url));
    settle();
  }
  void settle() {
    EXPECT_TRUE(MainLoop::main().runUntil([&] { return !web->isLoading(); }, 20));
    MainLoop::main().runPending();
  }

  TempHome home;
  std::shared_ptr<ui::testing::TestRoot> root = std::make_shared<ui::testing::TestRoot>(ui::Rect{0, 0, 320, 480});
  std::shared_ptr<ui::WebView> web = std::make_shared<ui::WebView>(ui::Rect{0, 0, 320, 480});
  std::shared_ptr<WebEvents> events = std::make_shared<WebEvents>();
  testing::LoopbackServer server;
};

TEST_F(WebViewRenderTest, AFetchedPageDrawsItsStyleSheetAndPicture) {
  const std::string png = solidPng(ui::Color::rgb(220, 30, 30), {80, 40});
  server.server().Get("/goods/1.html", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("<html><head><link rel='stylesheet' href='../css/site.css'></head><body>"
                    "<h1>今日特价</h1><p>新鲜水果，当日送达。</p><img src='/pic/apple.png'></body></html>",
                    "text/html; charset=utf-8");
  });
  server.server().Get("/css/site.css", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("body { margin: 0; background-color: #2050c0; } h1 { font-size: 20px; margin: 0; }",
                    "text/css");
  });
  server.server().Get("/pic/apple.png", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(png, "image/png");
  });
  ASSERT_TRUE(server.start());
  load(server.url("/goods/1.html"));
  ASSERT_EQ(events->events, (std::vector<std::string>{"start", "finish " + server.url("/goods/1.html")}));
  ASSERT_TRUE(web->page());
  const double height = web->page()->contentHeight();
  EXPECT_EQ(web->scrollView()->contentSize().height, height);
  // Heading 25, the paragraph with its 1em margins 52, the picture 40 on its line.
  EXPECT_GT(height, 25 + 40);
  EXPECT_LT(height, 25 + 52 + 40 + 10);

  auto canvas = renderView(*root, 2);
  ASSERT_TRUE(canvas);
  keepPicture(*canvas, "web-view-fetched-page.png");
  EXPECT_TRUE(closeTo(canvas->pixel(600, 20), ui::Color::rgb(0x20, 0x50, 0xc0), 0.05));  // the sheet's background
  EXPECT_GT(inkIn(*canvas, {0, 0, 100, 25}, ui::Color::rgb(0x20, 0x50, 0xc0)), 100);      // the heading
  const double pictureTop = height - 40;
  EXPECT_TRUE(closeTo(canvas->pixel(2 * 40, static_cast<int>(2 * (pictureTop + 20))), ui::Color::rgb(220, 30, 30),
                      0.05));
}

TEST_F(WebViewRenderTest, AnUntrustedCertificateOrADowngradeFailsAndDrawsNothing) {
  testing::CertificateFiles files;
  ASSERT_TRUE(testing::makeSelfSignedCertificate(AppFolders::home() / "tls", "127.0.0.1", {"localhost"},
                                                 {"127.0.0.1"}, &files));
  testing::LoopbackServer secure(files.cert, files.key);
  server.server().Get("/plain.html", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("<h1>明文页面</h1>", "text/html");
  });
  ASSERT_TRUE(server.start());
  const std::string plain = server.url("/plain.html");
  secure.server().Get("/page.html", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("<h1>安全页面</h1>", "text/html");
  });
  secure.server().Get("/down.html", [&](const httplib::Request&, httplib::Response& res) {
    res.set_redirect(plain);
  });
  ASSERT_TRUE(secure.start());

  // Nobody vouches for the certificate: the page fails as untrusted.
  load(secure.url("/page.html"));
  EXPECT_EQ(events->failures, (std::vector<int>{ui::kURLErrorServerCertificateUntrusted}));

  // With its authority as the extra CA file the same server is trusted, but
  // its redirect down to plain HTTP is not followed.
  Config config = Config::current();
  config.caFile = files.cert.string();
  ScopedConfig trusted(config);
  HttpClient::setShared(nullptr);  // the default client, which takes the configured CA file
  FakeReachability::installShared(NetworkStatus::ReachableViaWiFi);
  load(secure.url("/down.html"));
  ASSERT_EQ(events->failures.size(), 2u);
  EXPECT_EQ(events->failures[1], ui::kURLErrorCannotConnectToHost);
  EXPECT_FALSE(web->page());
  EXPECT_TRUE(web->history().empty());
  auto canvas = renderView(*root, 1);
  ASSERT_TRUE(canvas);
  EXPECT_EQ(inkIn(*canvas, root->bounds(), ui::Color::white()), 0);

  load(secure.url("/page.html"));
  EXPECT_EQ(events->events.back(), "finish " + secure.url("/page.html"));
  HttpClient::setShared(nullptr);  // its kept-alive connection would hold the server's end
}

TEST_F(WebViewRenderTest, BackAndForwardWalkFetchedPagesAndASecondLoadCancelsTheFirst) {
  testing::Gate gate;
  server.server().Get("/one.html", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("<body style='margin:0'><div style='height:700px'>第一页</div></body>", "text/html");
  });
  server.server().Get("/two.html", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("<body style='margin:0'><div style='height:900px'>第二页</div></body>", "text/html");
  });
  server.server().Get("/slow.html", [&](const httplib::Request&, httplib::Response& res) {
    gate.wait();
    res.set_content("<p>慢</p>", "text/html");
  });
  ASSERT_TRUE(server.start());
  const std::string one = server.url("/one.html"), two = server.url("/two.html");
  load(one);
  load(two);
  EXPECT_EQ(web->scrollView()->contentSize().height, 900);
  web->goBack();
  settle();
  EXPECT_EQ(web->currentURL(), one);
  EXPECT_EQ(web->scrollView()->contentSize().height, 700);
  web->goForward();
  settle();
  EXPECT_EQ(web->currentURL(), two);
  EXPECT_EQ(web->scrollView()->contentSize().height, 900);
  EXPECT_EQ(web->history(), (std::vector<std::string>{one, two}));

  events->events.clear();
  web->loadRequest(ui::URLRequest::requestWithURL(server.url("/slow.html")));
  MainLoop::main().runPending();
  load(one);
  gate.open();
  EXPECT_EQ(events->events, (std::vector<std::string>{"start", "fail -999", "start", "finish " + one}));
  EXPECT_EQ(web->scrollView()->contentSize().height, 700);
}

TEST_F(WebViewRenderTest, HeavyPagesAreReadWhileTheLoopKeepsTurning) {
  // A sheet of 7.5 MB (120,000 rules) is refused as it passes the style
  // bound; a page within every bound that still takes long to parse is
  // parsed beside the main loop. Either way the loop never stops for long.
  std::string big;
  for (int i = 0; big.size() < 7'500'000; ++i) big += ".rule" + std::to_string(i) + " div span { color: red; }\n";
  std::string heavy = "<style>";
  for (int i = 0; i < 1000; ++i) heavy += ".k" + std::to_string(i) + " div span { color: #123456 }\n";
  heavy += "</style>";
  for (int i = 0; i < 1000; ++i) heavy += "<div class=k1><span>商品 " + std::to_string(i) + "</span></div>";
  server.server().Get("/big.html", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("<link rel=stylesheet href='/big.css'><p>大样式表</p>", "text/html");
  });
  server.server().Get("/big.css", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(big, "text/css");
  });
  server.server().Get("/heavy.html", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(heavy, "text/html");
  });
  ASSERT_TRUE(server.start());
  using Clock = std::chrono::steady_clock;
  auto last = std::make_shared<Clock::time_point>(Clock::now());
  auto longest = std::make_shared<double>(0);
  TimerHandle ticks = every(0.005, [last, longest] {
    const auto now = Clock::now();
    *longest = std::max(*longest, std::chrono::duration<double>(now - *last).count());
    *last = now;
  });
  load(server.url("/big.html"));
  EXPECT_EQ(events->events.back(), "fail " + std::to_string(ui::kURLErrorDataLengthExceedsMaximum));
  const size_t parses = ui::WebPage::parseCount();
  const auto start = Clock::now();
  load(server.url("/heavy.html"));
  EXPECT_EQ(events->events.back(), "finish " + server.url("/heavy.html"));
  EXPECT_EQ(ui::WebPage::parseCount() - parses, 1u);
  // The parse took longer than the loop ever waited between two turns.
  EXPECT_GT(std::chrono::duration<double>(Clock::now() - start).count(), 0.1);
  EXPECT_LT(*longest, 0.1);
}

// A screen that shows one web page, as the app's web screens do.
class PageScreen : public ui::ViewController {
 public:
  std::shared_ptr<ui::WebView> web = std::make_shared<ui::WebView>(ui::Rect{0, 0, 320, 480});
  void viewDidLoad() override { view()->addSubview(web); }
};

// Pages that once froze or exhausted the app, served to it and opened
// through a screen on the real clock: each ends as a load error or a drawn
// page within 10 s, under 300 MB at the peak, and leaving it leaves
// nothing of it running.
class HostilePageTest : public WebViewRenderTest {
 protected:
  void SetUp() override {
    WebViewRenderTest::SetUp();
    installToolkitHooks();
    root->addSubview(nav->view());
    nav->view()->setFrame(root->bounds());
  }
  void TearDown() override {
    removeToolkitHooks();
    WebViewRenderTest::TearDown();
  }
  // Opens `path` in a new screen; the seconds until it was shown or failed.
  double open(const std::string& path) {
    startMeasuringMemory();
    screen = std::make_shared<PageScreen>();
    nav->pushViewController(screen, false);
    screen->web->delegate = events;
    const auto start = std::chrono::steady_clock::now();
    screen->web->loadRequest(ui::URLRequest::requestWithURL(server.url(path)));
    EXPECT_TRUE(MainLoop::main().runUntil([&] { return !screen->web->isLoading(); }, 20));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  // Back out of the screen; whether everything of its page ended (a stopped
  // page's helper ends without a word to the main loop: it is looked for).
  bool back() {
    nav->popViewController(false);
    screen.reset();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ui::WebPageLoader::jobsRunning() > 0 && std::chrono::steady_clock::now() < limit)
      MainLoop::main().runUntil([] { return false; }, 0.005);
    return ui::WebPageLoader::jobsRunning() == 0;
  }
  // Resident memory from the system's account of this process, in MB.
  static double statusMegabytes(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::strlen(field))) / 1024;
    return 0;
  }
  // The peak from here on starts at what the process holds now (what
  // earlier tests left, which the sanitizers keep, is not the page's).
  void startMeasuringMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
    residentAtOpen = statusMegabytes("VmRSS:");
  }
  // How far resident memory rose above where it stood when the page was
  // opened, at its peak: what the page cost the app (which runs in under
  // 100 MB without it; 300 MB in all is the bound).
  double peakMegabytes() const { return statusMegabytes("VmHWM:") - residentAtOpen; }
  double residentAtOpen = 0;
  void serve(const std::string& path, std::string html) {
    server.server().Get(path, [html](const httplib::Request&, httplib::Response& res) {
      res.set_content(html, "text/html; charset=utf-8");
    });
  }

  std::shared_ptr<ui::NavigationController> nav =
      std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
  std::shared_ptr<PageScreen> screen;
};

std::string times(const std::string& piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

TEST_F(HostilePageTest, ASelectorBombFailsAtOnce) {
  // Twenty descendant combinators over sixty elements (800 bytes), and
  // fourteen, which pass the bytes and are stopped while matching.
  serve("/twenty.html", "<style>a" + times(" *", 19) + " div { color: red }</style>" + times("<div>", 60) + "x");
  serve("/fourteen.html", "<style>a" + times(" *", 13) + " div { color: red }</style>" + times("<div>", 60) + "x");
  ASSERT_TRUE(server.start());
  for (const char* path : {"/twenty.html", "/fourteen.html"}) {
    SCOPED_TRACE(path);
    EXPECT_LT(open(path), 10);
    EXPECT_EQ(events->events.back(), "fail " + std::to_string(ui::kURLErrorDataLengthExceedsMaximum));
    EXPECT_FALSE(screen->web->page());
    EXPECT_TRUE(back());
  }
  EXPECT_LT(peakMegabytes(), 200);
}

TEST_F(HostilePageTest, LeavingAPageWhileItIsStyledStopsTheStyling) {
  // Matching this page runs to the selector bound, a second and more; the
  // screen is left as soon as it has begun.
  serve("/styled.html", "<style>a" + times(" *", 13) + " div { color: red }</style>" + times("<div>", 60) + "x");
  ASSERT_TRUE(server.start());
  screen = std::make_shared<PageScreen>();
  nav->pushViewController(screen, false);
  screen->web->delegate = events;
  screen->web->loadRequest(ui::URLRequest::requestWithURL(server.url("/styled.html")));
  ASSERT_TRUE(MainLoop::main().runUntil([] { return ui::WebPageLoader::jobsRunning() > 0; }, 10));
  const auto left = std::chrono::steady_clock::now();
  EXPECT_TRUE(back());
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - left).count(), 0.5);
  MainLoop::main().runUntil([] { return false; }, 0.2);
  EXPECT_EQ(events->events, (std::vector<std::string>{"start"}));  // neither finished nor failed
}

TEST_F(HostilePageTest, ASpanBombIsClampedAndDrawn) {
  serve("/spans.html", "<table>" + times("<tr><td colspan=65534 rowspan=65534>格</td></tr>", 50) + "</table>");
  ASSERT_TRUE(server.start());
  EXPECT_LT(open("/spans.html"), 10);
  EXPECT_EQ(events->events.back(), "finish " + server.url("/spans.html"));
  ASSERT_TRUE(screen->web->page());
  EXPECT_TRUE(renderView(*root, 2));
  EXPECT_TRUE(back());
  EXPECT_LT(peakMegabytes(), 200);
}

TEST_F(HostilePageTest, BigPicturesDrawnSmallAreDecodedOnceAtTheirSize) {
  // 120 places of 40 x 40 points for one picture of 4000 x 4000 pixels.
  const std::string png = solidPng(ui::Color::rgb(30, 160, 60), {4000, 4000});
  server.server().Get("/big.png", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(png, "image/png");
  });
  serve("/pictures.html", "<body style='margin:0'>" + times("<img src='/big.png' width=40 height=40>", 120));
  ASSERT_TRUE(server.start());
  EXPECT_LT(open("/pictures.html"), 10);
  EXPECT_EQ(events->events.back(), "finish " + server.url("/pictures.html"));
  ASSERT_TRUE(screen->web->page());
  // The picture drawn is a copy at the pixels of its place (at the screen's scale), made once.
  const ui::ImagePtr picture = screen->web->page()->picture(server.url("/big.png"));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->size(), (ui::Size{4000, 4000}));
  const double scale = ui::Screen::mainScreen().scale();
  int width = 0, height = 0;
  ASSERT_TRUE(ui::readImagePixelSize(picture->path(), width, height));
  EXPECT_EQ(width, static_cast<int>(40 * scale));
  EXPECT_EQ(height, static_cast<int>(40 * scale));
  // Frames draw it from memory: each takes a small part of a second.
  for (int frame = 0; frame < 3; ++frame) {
    const auto start = std::chrono::steady_clock::now();
    auto canvas = renderView(*root, scale);
    ASSERT_TRUE(canvas);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
    // The screen below the bar is mostly the picture, eight to a row.
    int green = 0;
    for (int y = 0; y < canvas->pixelHeight(); y += 4)
      for (int x = 0; x < canvas->pixelWidth(); x += 4) green += closeTo(canvas->pixel(x, y), ui::Color::rgb(30, 160, 60), 0.05);
    EXPECT_GT(green, canvas->pixelWidth() * canvas->pixelHeight() / 16 / 2);
  }
  EXPECT_LE(decodedPictureBytes(), kDecodedPictureBudget);
  EXPECT_TRUE(back());
  EXPECT_LT(peakMegabytes(), 200);
}

TEST_F(HostilePageTest, LeavingAPageOnASlowHostStopsItsPicturesAndTheScreensOwnStillCome) {
  // A hundred pictures that take the host a long time each.
  testing::Gate slow;
  std::atomic<int> asked{0};
  server.server().Get(R"(/slow/(\d+)\.png)", [&](const httplib::Request&, httplib::Response& res) {
    ++asked;
    slow.wait(20);
    res.set_content(solidPng(ui::Color::black(), {8, 8}), "image/png");
  });
  const std::string goods = solidPng(ui::Color::rgb(200, 0, 0), {8, 8});
  server.server().Get("/goods.png", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(goods, "image/png");
  });
  std::string html;
  for (int i = 0; i < 100; ++i) html += "<img src='/slow/" + std::to_string(i) + ".png' width=20 height=20>";
  serve("/slow.html", html);
  ASSERT_TRUE(server.start());
  startMeasuringMemory();
  screen = std::make_shared<PageScreen>();
  nav->pushViewController(screen, false);
  screen->web->loadRequest(ui::URLRequest::requestWithURL(server.url("/slow.html")));
  ASSERT_TRUE(MainLoop::main().runUntil([&] { return asked.load() >= 4; }, 10));
  // The screens' own picture from the same host comes while the page's wait.
  bool came = false;
  ui::RemoteImageLoader::shared().loadImage(server.url("/goods.png"), [&](ui::ImagePtr image) { came = image != nullptr; });
  EXPECT_TRUE(MainLoop::main().runUntil([&] { return came; }, 5));
  EXPECT_TRUE(screen->web->isLoading());
  EXPECT_TRUE(back());
  // A fetch sent before the page was left (a slot freed by a timed-out one
  // on a busy machine) may reach the host a moment later; count it in.
  MainLoop::main().runUntil([] { return false; }, 0.5);
  const int before = asked.load();
  slow.open();  // the host answers what it was asked, late
  MainLoop::main().runUntil([] { return false; }, 1);
  // No picture of the page was asked for after it was left.
  EXPECT_EQ(asked.load(), before);
  EXPECT_LT(peakMegabytes(), 200);
}

}  // namespace
}  // namespace platform::render
