/*
 * Pairs the members of the board's models with the keys of the server's replies. Each fieldTable
 * builds its table on the first call and returns that same table to every instance afterwards, so
 * a table must not depend on one object's state. mappedFrom gives the reply's key where it differs
 * from the member's name. A member left out of a table gets no value through it.
 */
#include "board/service/topic_models.h"

namespace nuvrel {

// themeId fills topicId, the id the board's requests send back under that same key. cellHeight and
// likeInFlight are left out because they are set on the device.
const ModelFieldTable& TopicSummary::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("topicId", &TopicSummary::topicId).mappedFrom("themeId"),
      modelField("topicTitle", &TopicSummary::topicTitle).mappedFrom("themeTitle"),
      modelField("commentCount", &TopicSummary::commentCount).mappedFrom("themeCommentTotal"),
      modelField("hasLike", &TopicSummary::hasLike).mappedFrom("themeIsPraise"),
      modelField("iconUrls", &TopicSummary::iconUrls).mappedFrom("themePicList"),
      modelField("likeCount", &TopicSummary::likeCount).mappedFrom("themePraiseTotal"),
  };
  return kTable;
}

const ModelFieldTable& FeedType::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("typeName", &FeedType::typeName).mapped(),
      modelField("typeId", &FeedType::typeId).mapped(),
  };
  return kTable;
}

// topicId has no entry, so a new detail's id stays empty until its page sets it. The title,
// picture, comment and like keys are the same as in TopicSummary, so a renamed reply key must be
// changed in both tables.
const ModelFieldTable& TopicDetail::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("topicTitle", &TopicDetail::topicTitle).mappedFrom("themeTitle"),
      modelField("topicContent", &TopicDetail::topicContent).mappedFrom("themeContent"),
      modelField("topicDate", &TopicDetail::topicDate).mappedFrom("themeDate"),
      modelField("imageUrls", &TopicDetail::imageUrls).mappedFrom("themePicList"),
      modelField("commentCount", &TopicDetail::commentCount).mappedFrom("themeCommentTotal"),
      modelField("hasLike", &TopicDetail::hasLike).mappedFrom("themeIsPraise"),
      modelField("likeCount", &TopicDetail::likeCount).mappedFrom("themePraiseTotal"),
      modelField("shareTitle", &TopicDetail::shareTitle).mapped(),
      modelField("sharePictureUrl", &TopicDetail::sharePictureUrl).mappedFrom("sharePicUrl"),
      modelField("shareIconUrl", &TopicDetail::shareIconUrl).mapped(),
      modelField("shareSummary", &TopicDetail::shareSummary).mapped(),
      modelField("shareUrl", &TopicDetail::shareUrl).mapped(),
  };
  return kTable;
}

// The comment's text is read from "content", the key submitComment also sends it under.
const ModelFieldTable& CommentInfo::fieldTable() const {
  static const ModelFieldTable kTable = {
      modelField("headUrl", &CommentInfo::headUrl).mapped(),
      modelField("nickName", &CommentInfo::nickName).mapped(),
      modelField("areaName", &CommentInfo::areaName).mapped(),
      modelField("commentContent", &CommentInfo::commentContent).mappedFrom("content"),
      modelField("commentDate", &CommentInfo::commentDate).mapped(),
  };
  return kTable;
}

}  // namespace nuvrel
