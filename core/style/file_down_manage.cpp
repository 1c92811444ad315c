#include "core/style/file_down_manage.h"

#include "platform/store/app_folders.h"
#include "platform/store/config.h"

#include <memory>
#include <system_error>

namespace nuvrel {

bool FileDownManage::deleteFileAtPath(const std::filesystem::path& folder) {
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code ignored;
    std::filesystem::remove_all(it->path(), ignored);
  }
  return true;
}

namespace {

// The style package is the largest thing the client downloads; the transfer
// stops as it passes this.
platform::HttpOptions limitOfStylePackage() {
  platform::HttpOptions options;
  options.maxBodyBytes = platform::Config::current().maxStyleBytes;
  return options;
}

}  // namespace

platform::HttpHandle FileDownManage::downloadFileWithOption(const std::optional<platform::HttpFields>& params,
                                                            const std::string& requestUrl,
                                                            const std::string& savedPath, const std::string& fileName,
                                                            SuccessBlock downloadSuccess,
                                                            FailureBlock downloadFailure, ProgressBlock progress) {
  std::error_code error;
  if (std::filesystem::is_directory(savedPath, error)) {
    deleteFileAtPath(savedPath);
  } else {
    platform::createFolders(savedPath);
  }
  // The id is known only once the exchange started; the callbacks run on
  // later loop turns, so they find it filled. (Holding the handle itself in
  // the completion would keep a dropped exchange alive for ever.)
  auto operation = std::make_shared<uint64_t>(0);
  platform::HttpHandle handle = platform::HttpClient::shared()->download(
      requestUrl, params.value_or(platform::HttpFields{}), savedPath + fileName,
      [progress = std::move(progress)](double fraction, int64_t expected) {
        if (progress) progress(fraction, expected);
      },
      [operation, downloadSuccess = std::move(downloadSuccess),
       downloadFailure = std::move(downloadFailure)](const platform::HttpResult& result) {
        if (result.ok()) {
          if (downloadSuccess) downloadSuccess(*operation, result.reply);
        } else if (downloadFailure) {
          downloadFailure(*operation, result);
        }
      },
      limitOfStylePackage());
  *operation = handle.id();
  return handle;
}

}  // namespace nuvrel
