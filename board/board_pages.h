#pragma once
// One page of a board list (topics or comments) applied to a BaseTableView's
// data: a refresh empties the list first and sets the next page to 1; no
// reply shows the network row; a reply without data (a refusal, or none)
// changes nothing more; a page with rows appends them and raises the next
// page by one; an empty page shows the list's own empty text. Only pages
// that add rows move the page number, so an empty first page asks for page
// 1 again on the next pull-up.
#include "core/model/base_model.h"
#include "core/net/data_service.h"
#include "core/ui/base_table_view.h"
#include "platform/base/json.h"
#include "platform/ui/image.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace nuvrel {

inline constexpr const char* kBoardNetworkBusy = "网络好像很忙哦，试试下拉刷新把~";
inline constexpr const char* kBoardNetworkImage = "err_net.png";
inline constexpr const char* kBoardEmptyImage = "NoLuckyImg.png";

// The rows added.
template <class Row>
int applyBoardPage(BaseTableView& list, int64_t& pageNumber, const std::optional<platform::Json>& reply, bool isDel,
                   const std::string& emptyText) {
  if (isDel) {
    pageNumber = 1;
    list.myDataArray.clear();
  }
  if (!reply) {
    list.noDataCellStyle(kBoardNetworkBusy, ui::Image::named(kBoardNetworkImage));
    return 0;
  }
  std::optional<platform::Json> data = DataService::extractResponseData(*reply);
  // Data that is no list holds no rows either.
  if (!data || !data->is_array()) return 0;
  int added = 0;
  for (const platform::Json& element : *data) {
    list.myDataArray.push_back(BaseModel::initWithDataDic<Row>(element));
    ++added;
  }
  if (added > 0) {
    ++pageNumber;
    return added;
  }
  list.noDataCellStyle(emptyText, ui::Image::named(kBoardEmptyImage));
  return 0;
}

// The row model at `index`, or nullptr.
template <class Row>
std::shared_ptr<Row> boardRowAt(const BaseTableView& list, int index) {
  if (index < 0) return nullptr;
  const auto* row = list.dataAt<std::shared_ptr<Row>>(static_cast<size_t>(index));
  return row ? *row : nullptr;
}

}  // namespace nuvrel
