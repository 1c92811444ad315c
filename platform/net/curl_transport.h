#pragma once
// The production transport: libcurl's multi interface on one worker thread.
// Certificates are always verified (peer and host name); the only trust
// setting is an extra CA file, trusted in addition to the system's store, so
// the app can talk to a local server whose certificate authority it ships.
#include "platform/net/http_client.h"

#include <memory>
#include <string>

namespace platform {

class CurlTransport final : public HttpTransport {
 public:
  struct Options {
    // PEM file of extra certificate authorities; "" for the system's only.
    std::string extraCaFile;
  };

  CurlTransport();
  explicit CurlTransport(Options options);
  // Stops the worker; exchanges still running are dropped without reports.
  ~CurlTransport() override;
  CurlTransport(const CurlTransport&) = delete;
  CurlTransport& operator=(const CurlTransport&) = delete;

  // Applies to exchanges started afterwards.
  void setExtraCaFile(std::string path);

  void start(uint64_t id, const HttpRequest& request, Callbacks callbacks) override;
  void cancel(uint64_t id) override;

 private:
  struct Worker;
  std::shared_ptr<Worker> worker_;
};

}  // namespace platform
