#pragma once
// The small file-download service: empties (or creates) a folder and streams
// one GET into a file in it. Callbacks run on the main loop.
#include "platform/net/http_client.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace nuvrel {

class FileDownManage {
 public:
  // The finished operation is named by its exchange id (HttpHandle::id).
  using SuccessBlock = std::function<void(uint64_t operation, const platform::HttpReply& response)>;
  using FailureBlock = std::function<void(uint64_t operation, const platform::HttpResult& error)>;
  using ProgressBlock = std::function<void(double fraction, int64_t expectedBytes)>;

  // Removes every entry of `folder` (failures ignored), keeps the folder
  // itself, and answers YES.
  static bool deleteFileAtPath(const std::filesystem::path& folder);

  // Empties `savedPath` when it exists, else creates it with its parents, and
  // GETs `requestUrl` (with `params` as query) into `savedPath` followed
  // directly by `fileName` (which therefore starts with "/").
  static platform::HttpHandle downloadFileWithOption(const std::optional<platform::HttpFields>& params,
                                                     const std::string& requestUrl, const std::string& savedPath,
                                                     const std::string& fileName, SuccessBlock downloadSuccess,
                                                     FailureBlock downloadFailure, ProgressBlock progress);
};

}  // namespace nuvrel
