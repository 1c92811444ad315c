// nuvrel: the client in a phone-sized desktop window, or headless through a
// script that writes PNGs, against the local operator-API stand-in (or
// another server).
#include "app/app_options.h"
#include "app/desktop_window.h"
#include "app/pay_sheet.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "app/stand_in.h"
#include "platform/base/clock.h"
#include "platform/net/http_client.h"
#include "platform/net/reachability.h"
#include "platform/render/canvas.h"
#include "platform/render/renderer.h"
#include "platform/store/app_folders.h"
#include "platform/ui/controllers/application.h"
#include "platform/ui/web/web_view.h"
#include "shell/app_delegate.h"
#include "shell/app_runner.h"
#include "sim/demo_picture.h"
#include "sim/handlers.h"

#include <malloc.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>

#ifndef NUVREL_APP_DIR
#define NUVREL_APP_DIR "app"
#endif
#ifndef NUVREL_ASSETS_DIR
#define NUVREL_ASSETS_DIR "assets"
#endif

namespace {

using nuvrel::app::AppOptions;

std::filesystem::path makeTempFolder(const char* prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

// The stand-in's CA file in the caches of the run's home; false (with the
// reason told) when it could not be written.
bool writeCaFile(nuvrel::app::StandIn& standIn) {
  const std::filesystem::path folder = platform::AppFolders::caches();
  if (nuvrel::app::writeStandInCaFile(standIn, folder)) return true;
  std::cerr << "nuvrel: the local stand-in's CA file could not be written in " << folder.string() << "\n";
  return false;
}

int runStandInOnly(const AppOptions& options) {
  auto standIn = nuvrel::app::startStandIn(options.port, options.httpsPort, false);
  if (!standIn) {
    std::cerr << "nuvrel: the stand-in could not listen on ports " << options.port << " and " << options.httpsPort
              << "\n";
    return 1;
  }
  if (!writeCaFile(*standIn)) return 1;
  const platform::Config config = nuvrel::app::configForStandIn(platform::Config::defaults(), *standIn->loopback);
  std::cout << "operator-API stand-in with demo data\n"
            << "  API:        " << config.apiBase << "\n"
            << "  secure API: " << config.apiSecureBase << "\n"
            << "  CA file:    " << config.caFile << "\n"
            << "Another copy of nuvrel uses it with these options:\n"
            << "  " << nuvrel::app::standInOptions(config) << "\n"
            << "Ctrl-C stops it." << std::endl;
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  int received = 0;
  sigwait(&signals, &received);
  return 0;
}

// `fast`: the main loop runs on the manual clock, which the script advances.
bool runScript(const AppOptions& options, bool fast, const std::filesystem::path& shots, std::string* error) {
  std::string scriptPath = options.script.empty() ? std::string(NUVREL_APP_DIR) + "/tour.txt" : options.script;
  auto source = platform::readFile(scriptPath);
  if (!source) {
    *error = "can not read the script " + scriptPath;
    return false;
  }
  std::string parseError;
  auto steps = nuvrel::app::parseScript(*source, &parseError);
  if (!steps) {
    *error = scriptPath + ": " + parseError;
    return false;
  }
  const bool pngs = !options.noPngs;
  if (pngs && !platform::createFolders(shots)) {
    *error = "can not make " + shots.string();
    return false;
  }
  nuvrel::app::ScriptRunner::Options runOptions;
  runOptions.fast = fast;
  runOptions.shotsFolder = shots;
  runOptions.writesPngs = pngs;
  // Each shot is announced as it is written (the start-up benchmark reads these).
  nuvrel::app::ScriptRunner* running = nullptr;
  runOptions.afterStep = [&shots, &running, pngs](size_t, const nuvrel::app::ScriptStep& step) {
    if (step.kind != nuvrel::app::ScriptStep::Kind::Shot) return;
    if (pngs) std::cout << "wrote " << (shots / (step.text + ".png")).string() << std::endl;
    else std::cout << "looked at " << step.text << std::endl;
    // What the look check found on that screen, one line each.
    for (const ui::LookFinding& finding : running->lastLook())
      std::cout << "  look " << step.text << ": " << ui::describe(finding) << std::endl;
  };
  nuvrel::app::ScriptRunner runner(runOptions);
  running = &runner;
  std::string stepError;
  bool ok = runner.run(*steps, &stepError);
  if (pngs) std::cout << runner.shots().size() << " PNGs written to " << shots.string() << std::endl;
  if (!ok) *error = scriptPath + ": " + stepError;
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  // Every thread that allocates (the stand-in's workers, the HTTP client's,
  // the page reader) would get a heap arena of its own, each keeping what it
  // freed. The threads are few and allocate little at once, but at start-up
  // the font warm-up, the stand-in's keys and its demo data allocate side by
  // side: two arenas keep barely more than one and spare them queueing on
  // one lock.
  mallopt(M_ARENA_MAX, 2);
  std::string error;
  auto parsed = nuvrel::app::parseAppOptions(argc, argv, &error);
  if (!parsed) {
    std::cerr << "nuvrel: " << error << "\n" << nuvrel::app::appUsage();
    return 2;
  }
  AppOptions options = *parsed;
  if (options.help) {
    std::cout << nuvrel::app::appUsage();
    return 0;
  }
  if (options.simOnly) {
    if (!options.home.empty()) platform::AppFolders::setHome(options.home);
    platform::AppFolders::removeAtomicWriteLeftovers();
    return runStandInOnly(options);
  }
  // Fonts load on a helper thread while the stand-in and the client start.
  platform::render::prepareFonts();

  // The home: the one asked for, a fresh one for a scripted run (so every
  // run starts from a first launch), else the user's.
  std::filesystem::path tempHome;
  std::filesystem::path home;
  if (!options.home.empty()) {
    home = options.home;
  } else if (options.headless) {
    tempHome = makeTempFolder("nuvrel-home-");
    home = tempHome;
  } else {
    home = platform::AppFolders::home();
  }
  platform::AppFolders::setHome(home);
  // What writes killed half-way left in the home (a copy of the password among them).
  platform::AppFolders::removeAtomicWriteLeftovers();

  platform::Config config = platform::Config::defaults();
  if (!options.configFile.empty()) {
    auto loaded = platform::Config::loadFromFile(options.configFile, &error);
    if (!loaded) {
      std::cerr << "nuvrel: " << error << "\n";
      return 2;
    }
    config = *loaded;
  }

  std::unique_ptr<nuvrel::app::StandIn> standIn;
  if (options.apiBase.empty() && options.configFile.empty()) {
    standIn = nuvrel::app::startStandIn(options.port, options.httpsPort, true);
    if (!standIn) {
      std::cerr << "nuvrel: the local stand-in could not listen on 127.0.0.1\n";
      return 1;
    }
    if (!writeCaFile(*standIn)) return 1;
    config = nuvrel::app::configForStandIn(config, *standIn->loopback);
    // Its pictures come drawn for this screen.
    sim::setDemoPictureScale(*standIn->server, options.device.scale);
  } else {
    config = nuvrel::app::withServerOptions(config, options);
  }
  if (!options.caFile.empty()) config.caFile = options.caFile;

  nuvrel::AppRunner::Options runOptions;
  runOptions.config = config;
  runOptions.profile = options.device;
  runOptions.kits = nuvrel::AppRunner::KitSet::Desktop;
  runOptions.resourceFolder = options.assets.empty() ? std::string(NUVREL_ASSETS_DIR) : options.assets;
  const bool manualClock = options.headless && options.fast;
  if (manualClock) {
    platform::SystemClock wall;
    runOptions.clock = std::make_shared<platform::ManualClock>(wall.wallMilliseconds());
  } else {
    runOptions.clock = std::make_shared<platform::SystemClock>();
  }
  if (standIn) {
    // The stand-in is on this machine: its route is always there.
    platform::FakeReachability::installShared(platform::NetworkStatus::ReachableViaWiFi);
  } else {
    runOptions.systemReachability = true;
  }
  // Web views fetch and draw their pages here; tests turn this on only when asked.
  ui::WebView::setFetchesPages(true);
  nuvrel::AppRunner runner(runOptions);
  // Snapshots of the screen (the top-up's blurred result, shared pictures)
  // are painted by the renderer.
  platform::render::installToolkitHooks();
  runner.boot();
  // Payments go through the pay sheet whatever the server: the person's
  // choice is the kit's result, and the server's answer on the order's state
  // decides. Only the app's own stand-in also learns of a payment from here,
  // as the pay app's server would tell the operator's.
  std::shared_ptr<sim::ApiServer> server = standIn ? standIn->server : nullptr;
  if (auto alipay = runner.desktopKits().alipay) {
    alipay->setSettler([server](const std::string& order, platform::kits::DesktopAlipayKit::Answer answer) {
      nuvrel::app::PaySheetOrder sheet = nuvrel::app::alipaySheetOrder(order);
      if (server) {
        if (auto summary = sim::payOrderSummary(*server, sheet.orderId)) {
          sheet = {summary->orderId, summary->subject, summary->amount};
        }
      }
      std::string orderId = sheet.orderId;
      nuvrel::app::showPaySheet("支付宝", sheet, [server, orderId, answer](const auto& outcome) {
        if (outcome.paid && server) sim::settlePayOrder(*server, orderId);
        answer(outcome.alipayCode);
      });
    });
  }
  if (auto weChat = runner.desktopKits().weChat) {
    weChat->setSettler([server](const platform::kits::WeChatPayRequest& request,
                                platform::kits::DesktopWeChatKit::Answer answer) {
      // The prepay id names the order.
      std::string prepayId = request.prepayId;
      nuvrel::app::PaySheetOrder sheet{prepayId, "", ""};
      if (server) {
        if (auto summary = sim::payOrderSummary(*server, prepayId)) {
          sheet = {summary->orderId, summary->subject, summary->amount};
        }
      }
      nuvrel::app::showPaySheet("微信支付", sheet, [server, prepayId, answer](const auto& outcome) {
        if (outcome.paid && server) sim::settlePayOrder(*server, prepayId);
        answer(outcome.weChatCode);
      });
    });
  }

  int status = 0;
  bool headless = options.headless;
  if (!headless) {
    nuvrel::app::DesktopWindowOptions windowOptions;
    if (!nuvrel::app::runDesktopWindow(windowOptions, &error)) {
      std::cerr << "nuvrel: " << error << "; running the default tour headless instead\n";
      headless = true;
    }
  }
  if (headless) {
    std::filesystem::path shots = !options.shots.empty() ? std::filesystem::path(options.shots)
                                  : options.noPngs       ? std::filesystem::path()
                                                         : makeTempFolder("nuvrel-shots-");
    if (!runScript(options, manualClock, shots, &error)) {
      std::cerr << "nuvrel: " << error << "\n";
      status = 1;
    }
  }

  // Screens first (their destructors may still reach the loop), then the
  // HTTP worker, then the stand-in.
  ui::Application::reset();
  platform::HttpClient::setShared(nullptr);
  standIn.reset();
  if (!tempHome.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(tempHome, ignored);
  }
  return status;
}
