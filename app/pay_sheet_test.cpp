#include "app/pay_sheet.h"

#include <gtest/gtest.h>

namespace nuvrel::app {
namespace {

TEST(PaySheetTest, TheSheetNamesTheOrderAsAnAlipayOrderTextGivesIt) {
  const std::string text =
      "partner=\"2088\"&seller_id=\"pay@x\"&out_trade_no=\"P1001\"&subject=\"维达抽纸 3包\"&body=\"b\""
      "&total_fee=\"9.90\"&sign=\"s\"";
  PaySheetOrder order = alipaySheetOrder(text);
  EXPECT_EQ(order.orderId, "P1001");
  EXPECT_EQ(order.subject, "维达抽纸 3包");
  EXPECT_EQ(order.amount, "9.90");
  // Only whole names count; a missing one is empty.
  EXPECT_EQ(alipayOrderField("xsubject=\"no\"&subject=\"yes\"", "subject"), "yes");
  EXPECT_EQ(alipayOrderField("partner=\"p\"", "subject"), "");
  EXPECT_EQ(alipayOrderField("subject=\"open", "subject"), "");
}

}  // namespace
}  // namespace nuvrel::app
