/*
 * Lays the help page out in code with empty texts, then fills them from a request. The views are
 * created when the page loads, before its first appearance asks for the data, so filling them
 * needs no null checks. The request is repeated on later appearances until one has succeeded. The
 * stored record also supplies the number for the call sheet and the dialler, so both depend on a
 * reply having arrived.
 */
#include "member/customer_service/customer_service_view_controller.h"

#include "core/net/api_utils.h"
#include "core/net/data_service.h"
#include "core/ui/kit/request.h"
#include "core/model/weak_self.h"
#include "core/ui/helpers/view_helpers.h"
#include "platform/base/value.h"
#include "platform/kits/kits.h"
#include "platform/kits/url_opener.h"
#include "platform/ui/views/animation.h"
#include "platform/ui/text/attributed_string.h"
#include "platform/ui/images/image.h"
#include "platform/ui/images/image_view.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/views/screen.h"

namespace nuvrel {

using platform::Json;
using platform::Value;

namespace {

// The colour of the WeChat account in its line.
const ui::Color kAccountBlue = ui::Color::rgb(0, 126, 190);

}  // namespace

void CustomerServiceViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  initContentView();
}

void CustomerServiceViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  // A failed request leaves the flag false, so coming back to the page tries again. The flag
  // changes only with the reply, so a second appearance before that sends another request.
  if (!isLoadSuccess) loadHelpData();
}

void CustomerServiceViewController::viewWillDisappear(bool animated) {
  BaseViewController::viewWillDisappear(animated);
  auto* nav = navigationController();
  // Outside a navigation controller there is no bar to bring back.
  if (!nav) return;
  auto fade = std::make_shared<ui::Transition>();
  fade->duration = 0.2;
  // Put on the bar's layer before the bar is shown without an animation of its own, so that the
  // change appears as a fade of 0.2 seconds.
  nav->navigationBar().layer().addAnimation(fade, "");
  nav->setNavigationBarHidden(false, false);
}

void CustomerServiceViewController::loadHelpData() {
  request(
      this, operation::customerHelp, Json::object(),
      [](CustomerServiceViewController& self, const Reply<>& reply) {
        self.insertDataToView(BaseModel::initWithDataDic<CustomerHelp>(reply.data));
        self.isLoadSuccess = true;
      },
      kNetworkBusy);
}

void CustomerServiceViewController::insertDataToView(std::shared_ptr<CustomerHelp> info) {
  helpInfo = std::move(info);
  // A null record leaves the texts on screen as they were, but helpInfo is already null by now, so
  // a call tap finds no number.
  if (!helpInfo) return;
  middleTitle->setText(helpInfo->telContent.text());
  phoneButton->setTitle(helpInfo->tel.text());
  // The lead-in and the account are two runs in one label, so they keep separate colours and are
  // still centred together as one line.
  ui::AttributedString line;
  ui::TextAttributes lead;
  lead.foregroundColor = kRowTitle;
  ui::TextAttributes account;
  account.foregroundColor = kAccountBlue;
  line.append(helpInfo->wxContent.text(), lead);
  line.append(helpInfo->wx.text(), account);
  wxTitle->setAttributedText(line);
  wxHelpTitle->setText(helpInfo->wxHelp.text());
  joinContentTitle->setText(helpInfo->joinContent.text());
  bigCustomContentTitle->setText(helpInfo->bigCustomContent.text());
}

void CustomerServiceViewController::initContentView() {
  loadNavView();
  setTitle(kTitle);
  setBackView("返回");
  // Nearly all sizes below are shares of the screen. The examples that follow use a screen 360
  // wide and 720 high.
  ui::Rect screen = ui::Screen::mainScreen().bounds();
  double W = screen.width(), H = screen.height();

  contentView = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, W, H - 44});
  contentView->setBackgroundColor(kPageGrey);
  // One point taller than the view's own frame, so the page can be dragged although its content
  // fits.
  contentView->setContentSize({W, H - 44 + 1});
  view()->addSubview(contentView);

  // Reaches a screen height above the top, so a pull-down shows no gap.
  auto header = std::make_shared<ui::View>(ui::Rect{0, -H, W, H + H / 3});
  header->setBackgroundColor(ui::Color::rgb(0, 126, 184));
  contentView->addSubview(header);
  auto logo = ui::Image::named("logo");
  // Leaves a margin of W / 6 above and below the logo within the top third: 240 - 2 * 60 = 120.
  double logoHeight = H / 3 - 2 * (W / 6);
  // Without the picture a square stands in for its proportions, and the check on the height below
  // avoids a division by zero.
  ui::Size logoSize = logo ? logo->size() : ui::Size{1, 1};
  double logoWidth = logoSize.height > 0 ? logoHeight * logoSize.width / logoSize.height : logoHeight;
  auto logoView = std::make_shared<ui::ImageView>(logo);
  // The header begins at -H, so H has to be added to reach the visible part. 720 + 60 = 780 in the
  // header is 60 on the page; the logo ends at 180, with 60 left to the header's lower edge at
  // 240.
  logoView->setFrame({(W - logoWidth) / 2, H + W / 6, logoWidth, logoHeight});
  header->addSubview(logoView);

  // The band takes a fifth of the height, here 144, and runs from 240 to 384, directly below the
  // header.
  double B = H / 5;
  auto band = std::make_shared<ui::View>(ui::Rect{0, H / 3, W, B});
  band->setBackgroundColor(kPageGrey);
  contentView->addSubview(band);
  middleTitle = systemLabel({.font = theme::bodyFont(),
                             .colour = kRowTitle,
                             .alignment = ui::TextAlignment::Center,
                             .frame = ui::Rect{0, B / 6, W, B / 3}});
  band->addSubview(middleTitle);
  // Begins 10 points below the label: 24 + 48 + 10 = 82. With a height of 57.6 it ends at 139.6,
  // just inside the band's 144.
  phoneButton = systemButton({.titleColour = ui::Color::white(),
                              .background = ui::Color::rgb(236, 109, 0),
                              .frame = ui::Rect{40, B / 6 + B / 3 + 10, W - 80, B / 2.5}});
  phoneButton->layer().cornerRadius = B / 6;  // drawn rounded, not clipped
  phoneButton->addTarget(this, memberAction(this, &CustomerServiceViewController::clickPhone),
                         ui::kControlEventTouchUpInside);
  band->addSubview(phoneButton);

  // What remains down to the bottom of the scroll view: 676 - 384 = 292.
  double L = H - 44 - (H / 3 + B);
  auto lower = std::make_shared<ui::View>(ui::Rect{0, H / 3 + B, W, L});
  lower->setBackgroundColor(ui::Color::clear());
  contentView->addSubview(lower);
  wxTitle = systemLabel(
      {.font = theme::bodyFont(), .alignment = ui::TextAlignment::Center, .frame = ui::Rect{0, 10, W, L / 8}});
  lower->addSubview(wxTitle);
  wxHelpTitle = systemLabel({.font = theme::detailFont(),
                             .colour = kRowTitle,
                             .alignment = ui::TextAlignment::Center,
                             .frame = ui::Rect{0, 10 + L / 8, W, L / 8}});
  lower->addSubview(wxHelpTitle);

  auto hotline = ui::Image::named("热线");
  // A missing picture still gets a size, because the two labels beside it take their position and
  // height from its frame.
  ui::Size pictureSize = hotline ? hotline->size() : ui::Size{40, 40};
  double pw = pictureSize.width * 1.5, ph = pictureSize.height * 1.5;
  double spaceTop = 10 + 2 * (L / 8);
  auto picture = std::make_shared<ui::ImageView>(hotline);
  // Centres the picture vertically in the space below the two WeChat lines. These end at 10 + 2 *
  // 36.5 = 83, which leaves 209 points.
  picture->setFrame({W / 5, spaceTop + (L - spaceTop - ph) / 2, pw, ph});
  lower->addSubview(picture);

  ui::Font small = W > 320 ? theme::detailFont() : theme::smallFont();
  double left = picture->frame().maxX() + 5;
  joinContentTitle = std::make_shared<ui::Label>(ui::Rect{left, picture->frame().y(), W - left + 2.5, ph / 2});
  // The two labels split the picture's height between them, and the second moves up by 2.5 points
  // to close the gap between their texts.
  bigCustomContentTitle =
      std::make_shared<ui::Label>(ui::Rect{left, joinContentTitle->frame().maxY() - 2.5, W - left, ph / 2});
  // The loop copies shared pointers, so the changes reach the labels the members hold.
  for (auto& label : {joinContentTitle, bigCustomContentTitle}) {
    label->setTextAlignment(ui::TextAlignment::Left);
    label->setTextColor(kDateGrey);
    label->setFont(small);
    lower->addSubview(label);
  }
}

void CustomerServiceViewController::clickPhone() {
  // Comes before the number is looked up, so a tap that ends in the toast is reported as well.
  APIUtils::upLoadUserAction(kCallAction);
  // helpInfo is null until a reply has arrived, and that case is treated like an empty number.
  std::string tel = helpInfo ? helpInfo->tel.text() : std::string();
  if (tel.empty()) {
    makeToast(kNoNumber);
    return;
  }
  alertCtl = ui::AlertController::create(kCallTitle, "", ui::AlertControllerStyle::ActionSheet);
  // The number serves as the button's title only; dial receives no argument and reads the record
  // itself.
  alertCtl->addAction(ui::AlertAction::create(tel, ui::AlertActionStyle::Default,
                                              memberAction(this, &CustomerServiceViewController::dial)));
  alertCtl->addAction(ui::AlertAction::create("取消", ui::AlertActionStyle::Cancel));
  presentViewController(alertCtl, true);
}

void CustomerServiceViewController::dial() {
  // Read again because the record may have been replaced while the sheet was open. The number
  // dialled is therefore the one held when the member chooses, and an empty one ends quietly.
  std::string tel = helpInfo ? helpInfo->tel.text() : std::string();
  if (tel.empty()) return;
  // Only digits, "+", "-" and "," of the server's number reach the dialler.
  platform::kits::Kits::urlOpener().openURL(platform::kits::telUrl(tel));
}

}  // namespace nuvrel
