#pragma once
// The board's reply models: a topic as listed, a named feed type, a topic in
// full and one comment. Every field is the server's value, unchanged.
#include "core/model/base_model.h"
#include "platform/base/json.h"
#include "platform/base/value.h"

namespace nuvrel {

class TopicSummary : public BaseModel {
 public:
  platform::Value topicId;
  platform::Value topicTitle;
  platform::Value commentCount;
  // "1" once the member liked the topic.
  platform::Value hasLike;
  // {"iconUrl": address} per picture.
  platform::Json iconUrls;
  platform::Value likeCount;
  // Not from the reply: the measured row height, 0 until measured.
  double cellHeight = 0;
  // Not from the reply: a like of the topic is on its way.
  bool likeInFlight = false;

  const ModelFieldTable& fieldTable() const override;
  std::string archiveClassName() const override { return "TopicSummary"; }
};

class FeedType : public BaseModel {
 public:
  platform::Value typeName;
  platform::Value typeId;

  const ModelFieldTable& fieldTable() const override;
  std::string archiveClassName() const override { return "FeedType"; }
};

class TopicDetail : public BaseModel {
 public:
  // Set by the page that asked for the detail.
  std::string topicId;
  platform::Value topicTitle;
  platform::Value topicContent;
  platform::Value topicDate;
  // {"iconUrl", "iconWidth", "iconHeight"} per picture; a size of 0 or none
  // is unknown.
  platform::Json imageUrls;
  platform::Value commentCount;
  platform::Value hasLike;
  platform::Value likeCount;
  platform::Value shareTitle;
  platform::Value sharePictureUrl;
  platform::Value shareIconUrl;
  platform::Value shareSummary;
  // Empty when the topic can not be shared.
  platform::Value shareUrl;
  // Not from the reply: a like of the topic is on its way.
  bool likeInFlight = false;

  const ModelFieldTable& fieldTable() const override;
  std::string archiveClassName() const override { return "TopicDetail"; }
};

class CommentInfo : public BaseModel {
 public:
  platform::Value headUrl;
  platform::Value nickName;
  platform::Value areaName;
  platform::Value commentContent;
  platform::Value commentDate;
  // Not from the reply: the measured row height, 0 until measured.
  double cellHeight = 0;

  const ModelFieldTable& fieldTable() const override;
  std::string archiveClassName() const override { return "CommentInfo"; }
};

}  // namespace nuvrel
