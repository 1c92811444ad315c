#pragma once
// One message of the member's message center, as operation::messageList lists
// it.
#include "core/model/base_model.h"

namespace nuvrel {

class MessageInfo : public BaseModel {
 public:
  platform::Value id;
  platform::Value iconUrl;
  platform::Value moduleName;
  platform::Value msg;
  platform::Value time;
  // "0" unread; any other value read.
  platform::Value isRead;
  // The enciphered push payload naming what the message opens.
  platform::Value parameter;
  // Not from the reply: the measured row height, 0 until measured.
  double cellHeight = 0;

  bool unread() const { return isRead.text() == "0"; }

  const ModelFieldTable& fieldTable() const override;
  std::string archiveClassName() const override { return "MessageInfo"; }
};

}  // namespace nuvrel
