#pragma once
// The local operator-API stand-in as the desktop app runs it: the demo data
// served on 127.0.0.1 over plain HTTP and over HTTPS with a certificate of
// the stand-in's own authority, whose root the client is told to trust.
#include "platform/store/config.h"
#include "sim/api_server.h"
#include "sim/loopback_server.h"

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>

namespace nuvrel::app {

struct StandIn {
  // Its demo data and routes are still going in until `filled` is ready:
  // wait for it before changing or reading them.
  std::shared_ptr<sim::ApiServer> server;
  std::shared_future<void> filled;
  std::unique_ptr<sim::LoopbackServer> loopback;
};

// Starts the stand-in on the given ports; with `anyPortIfBusy` a busy port
// gives way to a free one. Nothing when it could not listen. Its ports are
// bound on return and its connections wait until the demo data is in (see
// StandIn::filled). Its CA file is not written yet (see writeStandInCaFile).
std::unique_ptr<StandIn> startStandIn(int httpPort, int httpsPort, bool anyPortIfBusy);

// Writes the root of the running stand-in's authority into `folder` (the
// caches of the run's home), named after the HTTPS port it listens on: no
// other running stand-in holds that port, so two runs sharing a home never
// overwrite each other's. The path, or nothing when it could not be written.
std::optional<std::filesystem::path> writeStandInCaFile(StandIn& standIn, const std::filesystem::path& folder);

// `config` pointed at the running stand-in: every address of the built-in
// local origins moved to the ports it really listens on, and its CA file.
platform::Config configForStandIn(platform::Config config, const sim::LoopbackServer& loopback);

// The options that point another copy of the client at the stand-in
// `config` names (see configForStandIn): its API base, its secure base and
// its CA file, as words of a shell command line.
std::string standInOptions(const platform::Config& config);

}  // namespace nuvrel::app
