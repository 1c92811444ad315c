#pragma once
// The file a download streams into: bytes go to a temporary file beside the
// target, which is renamed over the target only when the download succeeded,
// so a failed or cancelled download never leaves a partial file behind.
#include <cstdint>
#include <cstdio>
#include <string>

namespace platform::detail {

class DownloadFile {
 public:
  DownloadFile(std::string path, uint64_t exchangeId);
  ~DownloadFile() { abort(); }
  DownloadFile(const DownloadFile&) = delete;
  DownloadFile& operator=(const DownloadFile&) = delete;

  bool open();
  bool write(const char* data, size_t size);
  // Closes and renames into place; false (and nothing left) on failure.
  bool commit();
  // Closes and removes the temporary file.
  void abort();
  bool isOpen() const { return file_ != nullptr; }
  int64_t written() const { return written_; }

 private:
  std::string path_;
  std::string temp_;
  std::FILE* file_ = nullptr;
  int64_t written_ = 0;
};

}  // namespace platform::detail
