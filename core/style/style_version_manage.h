#pragma once
// Downloadable style packages: festive icons the operator publishes for a
// period. The manager asks the server (operation::styleVersion) at launch and
// at every return to the foreground whether a newer package exists, downloads
// and unpacks it into the caches folder, keeps its description under the
// settings key "StyleVersionInfo", and tells the screens whether the package
// applies now: only inside its validity window and only with all eleven
// icons present. After the window the files are deleted.
#include "core/style/style_info_model.h"
#include "platform/net/http_client.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nuvrel {

class StyleVersionManage {
 public:
  static StyleVersionManage& getInstance();

  // The version check with "deviceType" "1" and the stored "version" when
  // there is one; a reply with status 1 whose "isNeedDownload" is not "0"
  // starts the download, unless one is already running.
  void checkOrDownStyleVersion();
  // YES when the stored package applies now: start < now < end and every
  // icon file is present for this device. After the window the package is
  // deleted.
  bool checkStyleVersionShowTime();

  // The stored description, re-read at every check.
  std::shared_ptr<StyleInfoModel> styleModel;

  // ---- the steps
  // Deletes the old package, remembers `model` and downloads its zip; on
  // success unpacks it and stores the description.
  void downStyleZip(const std::shared_ptr<StyleInfoModel>& model);
  bool unZipToSamplePath();
  // Stores the remembered description (an empty one when none) and flushes.
  void setStyleInfo();
  // The stored description; nothing when absent or unreadable.
  std::shared_ptr<StyleInfoModel> getStyleInfo() const;
  bool checkStyleFileExist() const;
  // Empties the style folder, forgets the remembered description and stores
  // an empty one.
  void delOverdueZip();
  // Whether a download of this manager is under way.
  bool isDownloading() const;

  // ---- places
  // The eleven icons a valid package holds.
  static const std::vector<std::string>& iconNames();
  // "Library/Caches/DownStyleFile".
  static std::filesystem::path styleFolder();
  // styleFolder()/"unStyle".
  static std::filesystem::path unStyleFolder();
  // unStyle/"3x"/<name>.png on a phone 736 points high, unStyle/"2x"/<name>.png otherwise.
  static std::filesystem::path iconPath(std::string_view iconName);

  StyleVersionManage(const StyleVersionManage&) = delete;
  StyleVersionManage& operator=(const StyleVersionManage&) = delete;

 private:
  StyleVersionManage() = default;

  std::shared_ptr<StyleInfoModel> downloading_;  // the description being downloaded
  platform::HttpHandle download_;
  // The client running the download; when it is gone, so is the download.
  std::weak_ptr<platform::HttpClient> downloadClient_;
};

}  // namespace nuvrel
