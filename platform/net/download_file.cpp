/*
 * Streams bytes into a temporary file opened on first use and publishes it by rename; an emptied
 * temp_ means that nothing is left for abort(), and so for the destructor, to remove.
 */
#include "platform/net/download_file.h"

#include <cstdio>

namespace platform::detail {

// Path "a.css" with id 7 streams into "a.css.part-7".
DownloadFile::DownloadFile(std::string path, uint64_t exchangeId)
    : path_(std::move(path)), temp_(path_ + ".part-" + std::to_string(exchangeId)) {}

bool DownloadFile::open() {
  if (file_) return true;
  file_ = std::fopen(temp_.c_str(), "wb");
  return file_ != nullptr;
}

bool DownloadFile::write(const char* data, size_t size) {
  if (!file_ && !open()) return false;
  if (size && std::fwrite(data, 1, size, file_) != size) return false;
  written_ += static_cast<int64_t>(size);
  return true;
}

bool DownloadFile::commit() {
  // Opening here lets a body of zero bytes still produce an empty target file.
  if (!file_ && !open()) return false;
  bool ok = std::fclose(file_) == 0;
  file_ = nullptr;
  if (ok) ok = std::rename(temp_.c_str(), path_.c_str()) == 0;
  if (!ok) std::remove(temp_.c_str());
  temp_.clear();
  return ok;
}

void DownloadFile::abort() {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!temp_.empty()) {
    std::remove(temp_.c_str());
    temp_.clear();
  }
}

}  // namespace platform::detail
