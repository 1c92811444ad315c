#pragma once
// A settings screen with one row, the push-message switch (the personal-
// information list's switch row), which it sends to the push service; it also
// holds the version row and the update dialogs.
#include "core/model/member_ext.h"
#include "core/net/reply.h"
#include "core/ui/controllers/base_view_controller.h"
#include "platform/ui/controls/small_controls.h"
#include "platform/ui/lists/table_view.h"

#include <functional>
#include <memory>
#include <optional>

namespace nuvrel {

// The "版本更新" row with the running version; the table lists no section
// for it yet.
class CheckVersionCell : public ui::TableViewCell {
 public:
  explicit CheckVersionCell(std::string reuseIdentifier);
  std::shared_ptr<ui::Label> titleLabel;
  std::shared_ptr<ui::Label> versionMessage;

 private:
  std::shared_ptr<ui::View> spaHeadView;
  std::shared_ptr<ui::View> spaFootView;
};

class SettingViewController : public BaseViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate {
 public:
  // Where "立刻更新" leads.
  static inline std::string storePageAddress = "https://apps.example.invalid/nuvrel";

  void viewDidLoad() override;
  void initContentView();
  void changPushSwitch(bool on);
  void loadData(const Reply<>& reply, bool on);
  void loadVersionData(const Reply<>& reply);
  void showUpdateInfo(bool isUpdate, const std::string& newVersion, const std::string& description);

  int numberOfRowsInSection(ui::TableView&, int) override { return 1; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
  double heightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return 44; }
  double heightForHeaderInSection(ui::TableView&, int) override { return 20; }
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, int section) override;

  std::shared_ptr<ui::TableView> contentView;
  std::shared_ptr<MemberExt> ext;
};

}  // namespace nuvrel
