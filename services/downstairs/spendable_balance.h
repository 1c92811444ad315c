#pragma once
// The wallet's spendable part (the topped-up money, "rechargeMoney") as a
// pay screen asks for it when it opens: under the screen's indicator; a
// refusal toasts its "errorMsg", no reply `networkText`; only a reply of
// status 1 reaches `onBalance`, with nothing when it came without a balance.
// Nothing runs once the screen is gone.
#include <functional>
#include <optional>
#include <string>

namespace nuvrel {

class BaseViewController;

void askSpendableBalance(BaseViewController& screen, const std::string& networkText,
                         std::function<void(BaseViewController& screen, std::optional<std::string> rechargeMoney)> onBalance);

}  // namespace nuvrel
