/*
 * Builds the comment bar in code, turns a tap on its button into one request to the chat service,
 * and reports the outcome. The tap handler cleans the typed text, raises sending_ and submits; the
 * answer comes back through a weak reference, and commentAnswered lowers the flag and settles the
 * field. topicId is read at the moment of the tap, so it has to be set before that.
 */
#include "board/topic/publish_comment_view.h"

#include "board/board_notifications.h"
#include "board/service/chat_service.h"
#include "core/model/weak_self.h"
#include "core/ui/feedback/nuvrel_toast.h"
#include "core/ui/helpers/theme.h"
#include "core/ui/helpers/view_category.h"
#include "platform/base/notification_center.h"
#include "platform/base/utf.h"
#include "platform/ui/views/builder.h"
#include "platform/ui/text/font.h"

#include <mutex>

namespace nuvrel {
namespace {

constexpr double kBarSide = 10;
constexpr double kBarButtonWidth = 64;
constexpr double kBarFieldHeight = 35;
// The bar's toasts stand just above it, clear of the field and the keyboard.
constexpr double kToastOffset = -60;

void registerCommentBarBuilder() {
  static std::once_flag once;
  std::call_once(once, [] {
    ui::Builder::registerView(PublishCommentView::kNibName, [](ui::Responder*) {
      auto bar = std::make_shared<PublishCommentView>();
      bar->setBackgroundColor(kBarGround);
      bar->layer().borderWidth = 0.5;
      bar->layer().borderColor = kFrameGrey;
      auto field = std::make_shared<ui::TextField>();
      field->placeholder = PublishCommentView::kPlaceholder;
      field->font = theme::bodyFont();
      field->borderStyle = ui::TextBorderStyle::RoundedRect;
      field->setBackgroundColor(ui::Color::white());
      field->layer().borderWidth = 0.5;
      field->layer().borderColor = kBorderGrey;
      field->layer().cornerRadius = 4;
      auto send = std::make_shared<ui::Button>();
      send->setTitle(std::string(PublishCommentView::kSendTitle));
      send->setTitleColor(ui::Color::white());
      send->titleLabel()->setFont(theme::bodyFont());
      send->setBackgroundColor(kAccentOrange);
      bar->addSubview(field);
      bar->addSubview(send);
      PublishCommentView* raw = bar.get();
      send->addTarget(raw, memberAction(raw, &PublishCommentView::onCommentButtonClicked),
                      ui::kControlEventTouchUpInside);
      // Both fields are weak: the bar's subview list is what keeps the two controls alive, so they
      // are added to it first.
      bar->commentTextField = field;
      bar->commentButton = send;
      return bar;
    });
  });
}

bool isCommentBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::shared_ptr<PublishCommentView> PublishCommentView::fromNib() {
  registerCommentBarBuilder();
  return ui::Builder::loadFirst<PublishCommentView>(kNibName);
}

void PublishCommentView::awakeFromNib() {
  if (auto send = commentButton.lock()) makeRoundWithRadius(*send, 5);
}

// Two indexes move inwards over blanks: "  hi there\t" gives "hi there", with the inner space
// kept. Text of nothing but blanks lets begin reach end and gives an empty string, which the tap
// handler refuses. Trimming comes before the cut, so outer blanks use up none of the 300 units.
std::string PublishCommentView::commentText(const std::string& typed) {
  size_t begin = 0;
  size_t end = typed.size();
  while (begin < end && isCommentBlank(typed[begin])) ++begin;
  while (end > begin && isCommentBlank(typed[end - 1])) --end;
  // Half an emoji is no text: the cut keeps surrogate pairs whole.
  return platform::utf::cutToUtf16(typed.substr(begin, end - begin), kMostUnits);
}

void PublishCommentView::onCommentButtonClicked() {
  auto field = commentTextField.lock();
  if (!field || sending_) return;
  const std::string text = commentText(field->text());
  if (text.empty()) {
    NuvrelToast::showText(kEmptyComment, *this, kToastOffset);
    return;
  }
  // Raised before the request goes out, so a second tap is ignored until commentAnswered lowers
  // it, even if the answer arrives at once.
  sending_ = true;
  ChatService::submitComment(topicId, text, [bar = weakFrom(this)](const Reply<bool>& reply) {
    guarded(bar, [&reply](PublishCommentView& self) { self.commentAnswered(reply.data); })();
    // The comment is on the server even when its page has been closed
    // meanwhile: the topic list still has to hear of it.
    if (reply.data) platform::NotificationCenter::defaultCenter().post(kTopicCommentAddedNotification);
  });
}

void PublishCommentView::commentAnswered(bool accepted) {
  // Lowered on both outcomes, so a comment that failed can be sent again. The failure path also
  // leaves the field untouched, and the user need not retype.
  sending_ = false;
  if (!accepted) {
    NuvrelToast::showText(kCommentFailed, *this, kToastOffset);
    return;
  }
  if (auto field = commentTextField.lock()) {
    field->setText("");
    field->resignFirstResponder();
  }
  NuvrelToast::showText(kCommentSent, *this, kToastOffset);
}

void PublishCommentView::layoutSubviews() {
  const ui::Rect area = bounds();
  // Centres the row: at the bar's height of 49, top is (49 - 35) / 2 = 7. At a width of 320 the
  // field takes 320 - 30 - 64 = 226, from 10 to 236, and the button runs from 246 to 310.
  const double top = (area.height() - kBarFieldHeight) / 2;
  if (auto field = commentTextField.lock()) {
    field->setFrame({kBarSide, top, area.width() - 3 * kBarSide - kBarButtonWidth, kBarFieldHeight});
  }
  if (auto send = commentButton.lock()) {
    send->setFrame({area.width() - kBarSide - kBarButtonWidth, top, kBarButtonWidth, kBarFieldHeight});
  }
}

}  // namespace nuvrel
