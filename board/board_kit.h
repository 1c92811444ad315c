#pragma once
// What the board's rows and head share: liking a topic once.
#include "board/service/chat_service.h"
#include "core/net/data_service.h"
#include "platform/base/json.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace nuvrel {

// Likes `topic` (a TopicSummary or a TopicDetail) unless it is liked or a
// like of it is on its way. An accepted like marks it liked, counts one more
// and runs `accepted`; a refusal or no reply changes nothing.
template <class Topic>
void likeTopicOnce(const std::shared_ptr<Topic>& topic, const std::string& topicId, std::function<void()> accepted) {
  if (!topic || topic->hasLike.text() == "1" || topic->likeInFlight) return;
  topic->likeInFlight = true;
  ChatService::giveLike(topicId, [topic, accepted = std::move(accepted)](std::optional<platform::Json> reply) {
    topic->likeInFlight = false;
    if (!reply || !DataService::checkResponse(*reply)) return;
    topic->hasLike = platform::Value(std::string("1"));
    topic->likeCount = platform::Value(std::to_string(topic->likeCount.intValue() + 1));
    if (accepted) accepted();
  });
}

}  // namespace nuvrel
