// The painted frame of the desktop window at scale 2 (750 x 1334), after the
// first frame: the Me tab standing still, a list of 200 rows that a finger
// drags up a little every frame (the move, the layout it causes and the
// paint of the whole screen), and a web page of 120 small places for one
// picture of 4000 x 4000 pixels. Each benchmark paints 100 frames and prints
// their median and slowest. Goal: median under 8 ms, slowest under 16 ms.
#include "member/me/me_view_controller.h"
#include "platform/kits/recording_kits.h"
#include "platform/render/renderer.h"
#include "platform/ui/images/image.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/images/remote_image.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/views/drawing.h"
#include "platform/ui/web/web_view.h"
#include "platform/ui/views/touch_driver.h"
#include "platform/ui/controllers/window.h"
#include "testing/screen/screen_fixture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kFrames = 100;
constexpr double kScale = 2;

// Median and slowest frame of each benchmark, in milliseconds.
std::map<std::string, std::pair<double, double>>& frameFigures() {
  static std::map<std::string, std::pair<double, double>> figures;
  return figures;
}

void record(benchmark::State& state, const std::string& name, std::vector<double> frames) {
  std::sort(frames.begin(), frames.end());
  const double median = frames[frames.size() / 2];
  const double slowest = frames.back();
  state.counters["median_ms"] = median;
  state.counters["slowest_ms"] = slowest;
  frameFigures()[name] = {median, slowest};
}

// Paints the screen as the desktop window does for every frame.
void paintScreen() {
  auto canvas = platform::render::renderScreen(kScale);
  benchmark::DoNotOptimize(canvas.get());
}

// Times one frame per iteration: `beforeFrame` (what moves), the window's
// layout and the paint. The frames' times in milliseconds.
std::vector<double> timeFrames(benchmark::State& state, ui::Window& window, const std::function<void()>& beforeFrame) {
  std::vector<double> frames;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    if (beforeFrame) beforeFrame();
    window.layoutIfNeeded();
    paintScreen();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    frames.push_back(ms);
    state.SetIterationTime(ms / 1000);
  }
  return frames;
}

struct Assets {
  Assets() : previous(ui::Image::resourceFolder()) {
    const char* given = std::getenv("NUVREL_ASSETS");
    ui::Image::setResourceFolder(given ? given : "assets");
  }
  ~Assets() { ui::Image::setResourceFolder(previous); }
  std::string previous;
};

void BM_MeTabFrame(benchmark::State& state) {
  Assets assets;
  auto kits = platform::kits::installRecordingKits();
  {
    sim::ScreenFixture f;
    f.loginDemoMember();
    auto& h = f.harness();
    // The Me tab in its navigation stack under a tab bar, as the shell holds it.
    auto tabs = std::make_shared<ui::TabBarController>();
    tabs->setViewControllers({std::make_shared<ui::NavigationController>(std::make_shared<nuvrel::MeViewController>())});
    h.show(tabs);
    h.advance(1);
    paintScreen();  // the first frame
    std::vector<double> frames = timeFrames(state, *h.window(), nullptr);
    if (!h.findText("我的奖品")) state.SkipWithError("the Me tab did not show");
    record(state, "Me tab", frames);
  }
  platform::kits::Kits::reset();
}
BENCHMARK(BM_MeTabFrame)->UseManualTime()->Iterations(kFrames)->Unit(benchmark::kMillisecond);

// Two hundred rows with a picture, a title and a detail line.
class RowsSource : public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  int numberOfRowsInSection(ui::TableView&, int) override { return 200; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override {
    auto cell = table.dequeueReusableCellWithIdentifier("Row");
    if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Subtitle, "Row");
    cell->textLabel()->setText("小区快递柜 " + std::to_string(path.row + 1) + " 号柜门");
    cell->detailTextLabel()->setText("取件码 3859" + std::to_string(path.row % 10) + "，请于今日 20:00 前取件");
    cell->imageView()->setImage(ui::Image::named("headMoreIcon"));
    return cell;
  }
  double heightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return 64; }
};

void BM_DraggedListFrame(benchmark::State& state) {
  Assets assets;
  sim::ScreenFixture f;
  auto& h = f.harness();
  auto screen = std::make_shared<ui::ViewController>();
  screen->setTitle("消息中心");
  auto nav = std::make_shared<ui::NavigationController>(screen);
  h.show(nav);
  h.runPending();
  auto source = std::make_shared<RowsSource>();
  auto table = std::make_shared<ui::TableView>(screen->view()->bounds(), ui::TableViewStyle::Plain);
  table->setDataSource(source);
  table->setDelegate(source);
  screen->view()->addSubview(table);
  table->reloadData();
  h.window()->layoutIfNeeded();
  paintScreen();  // the first frame
  ui::testing::FingerDrag finger(h.window(), {187, 600});
  // One frame of a finger moving up at about 480 points a second.
  std::vector<double> frames = timeFrames(state, *h.window(), [&] { finger.moveBy(0, -8, 1.0 / 60, 1); });
  finger.release();
  if (table->contentOffset().y < 100) state.SkipWithError("the drag did not scroll the list");
  record(state, "dragged list", frames);
}
BENCHMARK(BM_DraggedListFrame)->UseManualTime()->Iterations(kFrames)->Unit(benchmark::kMillisecond);

// A web page shows one picture of 4000 x 4000 pixels in 120 places of 40 x
// 40 points, standing still once the picture has come.
void BM_WebPicturesFrame(benchmark::State& state) {
  Assets assets;
  sim::ScreenFixture f;
  auto& h = f.harness();
  f.useWebPages();
  auto pictures = std::make_shared<ui::RecordingImageFetcher>();  // the picture is handed over below
  ui::RemoteImageLoader::shared().setFetcher(pictures);
  auto screen = std::make_shared<ui::ViewController>();
  auto nav = std::make_shared<ui::NavigationController>(screen);
  h.show(nav);
  h.runPending();
  auto web = std::make_shared<ui::WebView>(screen->view()->bounds());
  screen->view()->addSubview(web);
  std::string html = "<body style='margin:0'>";
  for (int i = 0; i < 120; ++i) html += "<img src='/big.png' width=40 height=40>";
  web->loadHTMLString(html, "http://pictures.test/page.html");
  for (int i = 0; i < 10 && pictures->waiting() == 0; ++i) h.runPending();
  ui::ImageContext drawing({4000, 4000}, true, 1);
  drawing.context().setFillColor(ui::Color::rgb(30, 160, 60));
  drawing.context().fillRect({0, 0, 4000, 4000});
  const auto png = platform::render::encodeImage(drawing.image(), ui::ImageFileType::Png);
  if (!png || !pictures->deliver("http://pictures.test/big.png", *png)) return state.SkipWithError("no picture asked for");
  for (int i = 0; i < 10 && web->isLoading(); ++i) h.runPending();
  if (!web->page()) return state.SkipWithError("the page did not show");
  h.window()->layoutIfNeeded();
  paintScreen();  // the first frame
  std::vector<double> frames = timeFrames(state, *h.window(), nullptr);
  record(state, "web pictures", frames);
}
BENCHMARK(BM_WebPicturesFrame)->UseManualTime()->Iterations(kFrames)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\nframes at scale 2 (goal: median under 8 ms, slowest under 16 ms)\n");
  for (const auto& [name, figures] : frameFigures()) {
    const bool within = figures.first < 8 && figures.second < 16;
    std::printf("%-14s median %6.2f ms, slowest %6.2f ms%s\n", name.c_str(), figures.first, figures.second,
                within ? "  (within goal)" : "  (OVER goal)");
  }
  return 0;
}
