#include "core/style/style_version_manage.h"

#include "core/net/data_service.h"
#include "core/session/global_utils.h"
#include "core/store/settings_keys.h"
#include "core/style/file_down_manage.h"
#include "core/style/style_archive.h"
#include "platform/base/main_loop.h"
#include "platform/store/app_folders.h"
#include "platform/store/device_profile.h"
#include "platform/store/keyed_archive.h"
#include "platform/store/settings_store.h"

#include <mutex>
#include <system_error>

namespace nuvrel {

namespace {
// Starts with a slash because it is appended directly to the folder's text.
constexpr const char* kZipName = "/Style.zip";
}

// The instance is never deleted, so the download callbacks can hold a plain this.
StyleVersionManage& StyleVersionManage::getInstance() {
  static std::once_flag once;
  static StyleVersionManage* instance = nullptr;
  std::call_once(once, [] { instance = new StyleVersionManage(); });
  return *instance;
}

const std::vector<std::string>& StyleVersionManage::iconNames() {
  static const std::vector<std::string> kNames = {
      "free",           "kelobuy",        "community",           "me",
      "luck_prize_entry", "kelocurrency", "free_highlight",      "kelobuy_highlight",
      "community_highlight", "me_highlight", "kelocurrency_highlight",
  };
  return kNames;
}

std::filesystem::path StyleVersionManage::styleFolder() { return platform::AppFolders::caches() / "DownStyleFile"; }

std::filesystem::path StyleVersionManage::unStyleFolder() { return styleFolder() / "unStyle"; }

std::filesystem::path StyleVersionManage::iconPath(std::string_view iconName) {
  const platform::DeviceProfile& device = platform::DeviceProfile::current();
  const char* scale = device.isPhoneLike() && device.height == 736 ? "3x" : "2x";
  return unStyleFolder() / scale / (std::string(iconName) + ".png");
}

void StyleVersionManage::checkOrDownStyleVersion() {
  styleModel = getStyleInfo();
  platform::Json params = platform::Json::object();
  // An empty stored version is left out. That is the state after a failed download, so the next
  // check asks as if no package had ever been stored.
  if (styleModel && GlobalUtils::notEmpty(styleModel->version)) params["version"] = styleModel->version.text();
  params["deviceType"] = "1";
  DataService::call(operation::styleVersion, params, [](const Reply<>& reply) {
    if (!reply.isSuccessful() || !reply.data.is_object()) return;
    auto model = BaseModel::initWithDataDic<StyleInfoModel>(reply.data);
    if (model->isNeedDownload.text() == "0") return;
    StyleVersionManage& manager = getInstance();
    // A second download would empty the folder under the first one.
    if (manager.isDownloading()) return;
    manager.downStyleZip(model);
  });
}

bool StyleVersionManage::isDownloading() const {
  // An unfinished handle whose client is gone must not count as running, or
  // checkOrDownStyleVersion() would hold back later downloads.
  return download_ && !download_.finished() && !downloadClient_.expired();
}

void StyleVersionManage::downStyleZip(const std::shared_ptr<StyleInfoModel>& model) {
  // Must come before the assignment below, since it resets downloading_. It also stores an empty
  // description, so a download that breaks off cannot leave the old version recorded without its
  // files.
  delOverdueZip();
  downloading_ = model;
  downloadClient_ = platform::HttpClient::shared();
  download_ = FileDownManage::downloadFileWithOption(
      std::nullopt, GlobalUtils::addBaseUrl(model->downloadUrl.text()), styleFolder().string(), kZipName,
      [this, model](uint64_t, const platform::HttpReply&) {
        // Compares the pointers: if delOverdueZip() or another download replaced the model in the
        // meantime, this result is ignored.
        if (downloading_ != model) return;
        if (unZipToSamplePath()) {
          setStyleInfo();
        } else {
          // A refused package leaves nothing behind, and no description.
          FileDownManage::deleteFileAtPath(styleFolder());
        }
        // Not earlier, because setStyleInfo() reads downloading_ and would store an empty
        // description.
        downloading_.reset();
      },
      [this, model](uint64_t, const platform::HttpResult&) {
        // Nothing to undo in the store: delOverdueZip() had already written the empty description
        // before the transfer began.
        if (downloading_ == model) downloading_.reset();
      },
      nullptr);
}

bool StyleVersionManage::unZipToSamplePath() {
  // The zip lies beside "unStyle", not in it, so emptying the target before unpacking does not
  // delete the archive.
  return style_archive::unpack(styleFolder().string() + kZipName, unStyleFolder());
}

void StyleVersionManage::setStyleInfo() {
  // With nothing remembered, an empty model overwrites the old one; readers recognise it by its
  // empty version.
  StyleInfoModel empty;
  const StyleInfoModel& model = downloading_ ? *downloading_ : empty;
  platform::SettingsStore& settings = platform::SettingsStore::standard();
  settings.setData(settings_keys::kStyleVersionInfo, platform::KeyedArchiver::archivedData(model));
  settings.synchronize();
}

std::shared_ptr<StyleInfoModel> StyleVersionManage::getStyleInfo() const {
  std::optional<std::string> bytes = platform::SettingsStore::standard().data(settings_keys::kStyleVersionInfo);
  if (!bytes) return nullptr;
  return platform::KeyedUnarchiver::unarchiveObject<StyleInfoModel>(*bytes);
}

bool StyleVersionManage::checkStyleFileExist() const {
  for (const std::string& name : iconNames()) {
    std::error_code error;
    // Looks only at the scale folder of the current device, and one absent icon rules out the
    // whole package.
    if (!std::filesystem::is_regular_file(iconPath(name), error)) return false;
  }
  return true;
}

void StyleVersionManage::delOverdueZip() {
  FileDownManage::deleteFileAtPath(styleFolder());
  downloading_.reset();
  setStyleInfo();
}

bool StyleVersionManage::checkStyleVersionShowTime() {
  styleModel = getStyleInfo();
  // An empty description stops here, before its times are read. This also protects a running
  // download: its stored description is empty, so the deletion below is not reached.
  if (!styleModel || !GlobalUtils::notEmpty(styleModel->version)) return false;
  double now = static_cast<double>(platform::MainLoop::main().clock().wallMilliseconds());
  double start = styleModel->startTime.doubleValue();
  double end = styleModel->endTime.doubleValue();
  // Both bounds are exclusive. With a window of 1000 to 3000, 2000 depends on the icons, 3000
  // answers false but keeps the files, and 3001 deletes them. A package whose start is still ahead
  // is kept too.
  if (start < now && now < end) return checkStyleFileExist();
  if (now > end) delOverdueZip();
  return false;
}

}  // namespace nuvrel
