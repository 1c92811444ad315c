#pragma once
// What the topic list and the topic page tell each other, and the liked look
// both show.
#include "core/ui/helpers/theme.h"
#include "platform/ui/views/color.h"

namespace nuvrel {

// User info "topicId": the topic to open ready for a comment.
inline constexpr const char* kCommentButtonClickedNotification = "CommentButtonClickedNotification";
inline constexpr const char* kTopicCommentAddedNotification = "TopicCommentAddedNotification";
inline constexpr const char* kLikeStateChangedNotification = "LikeStateChangedNotification";
inline constexpr const char* kReportTopicNotification = "ReportTopicNotification";

inline constexpr const char* kLikedImage = "heart---full.png";
inline constexpr const char* kUnlikedImage = "heart---empty.png";
inline const ui::Color kLikedColor = ui::Color::fractions(1.0, 0.57, 0.17);
inline const ui::Color kUnlikedColor = kTextLight;

}  // namespace nuvrel
