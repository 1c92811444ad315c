#pragma once
// What the board's screens and rows share: the paging of its two lists (the
// topics and a topic's comments) and liking a topic once.
#include "board/service/chat_service.h"
#include "core/ui/kit/paged_list.h"
#include "platform/base/value.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace nuvrel {

// Ten to a page. A page counts only when it adds rows, so after an empty
// first page the next pull-up asks for page 1 again; a refusal leaves the
// no-data row as it was set last. No reply shows the network row.
inline constexpr int kBoardPageSize = 10;
inline constexpr PagingRules kBoardPaging{.advance = PagingRules::Advance::WithRows, .refusalShowsNoDataText = false};
inline constexpr const char* kBoardNetworkBusy = "网络好像很忙哦，试试下拉刷新把~";
inline constexpr const char* kBoardNetworkImage = "err_net.png";
// Beside a list's own text for an empty page.
inline constexpr const char* kBoardEmptyImage = "NoLuckyImg.png";

// Likes `topic` (a TopicSummary or a TopicDetail) unless it is liked or a
// like of it is on its way. An accepted like marks it liked, counts one more
// and runs `accepted`; a refusal or no reply changes nothing.
template <class Topic>
void likeTopicOnce(const std::shared_ptr<Topic>& topic, const std::string& topicId, std::function<void()> accepted) {
  if (!topic || topic->hasLike.text() == "1" || topic->likeInFlight) return;
  topic->likeInFlight = true;
  ChatService::giveLike(topicId, [topic, accepted = std::move(accepted)](const Reply<bool>& reply) {
    topic->likeInFlight = false;
    if (!reply.data) return;
    topic->hasLike = platform::Value(std::string("1"));
    topic->likeCount = platform::Value(std::to_string(topic->likeCount.intValue() + 1));
    if (accepted) accepted();
  });
}

}  // namespace nuvrel
