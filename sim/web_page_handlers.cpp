// The operator's web pages as the stand-in serves them: small HTML and CSS
// in Chinese for the addresses its demo data hands out, with pictures drawn
// here, so the web views of the desktop app show something real.
#include "sim/handlers.h"

#include "platform/net/http_encoding.h"
#include "platform/ui/images/png_file.h"

#include <cmath>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace sim {

namespace {

// An RGB picture of `w` x `h` pixels, each from `pixel(x, y)` as 0xRRGGBB.
uint32_t mix(uint32_t a, uint32_t b, double t) {
  // Blends one colour byte of `a` and `b` and puts it back in its place: 0x00 and 0xff at t = 0.5
  // give 127.5, rounded to 0x80. At t = 0 the result is `a`, at 1 it is `b`. t must stay within 0
  // to 1, or a channel could leave its eight bits and spill into its neighbour.
  auto part = [&](int shift) {
    double v = ((a >> shift) & 0xff) * (1 - t) + ((b >> shift) & 0xff) * t;
    return static_cast<uint32_t>(std::lround(v)) << shift;
  };
  return part(16) | part(8) | part(0);
}

// A round fruit on a soft vertical gradient, with a leaf: enough to tell the
// pictures apart at a glance.
std::string fruitPicture(uint32_t fruit, uint32_t skyTop, uint32_t skyBottom) {
  // Each pixel is settled by the first shape that holds it: fruit, then leaf, then background. The
  // order lets the fruit cover the leaf where they touch.
  constexpr uint32_t w = 300, h = 200;
  return ui::rgbPng(w, h, [=](uint32_t x, uint32_t y) {
    double dx = x - 150.0, dy = y - 110.0;
    double r = std::sqrt(dx * dx + dy * dy);
    // The fruit is a disc of radius 62 around (150, 110). Its highlight is strongest at (128, 86),
    // with 45% white, and fades to none about 40 pixels away; max keeps the share from going
    // negative beyond that.
    if (r < 62) return mix(fruit, 0xffffff, std::max(0.0, 0.45 - std::hypot(dx + 22, dy + 24) / 90));
    double lx = x - 168.0, ly = y - 40.0;
    // The leaf is an ellipse around (168, 40), 20 pixels to each side and 10 up and down, hence
    // the squares 400 and 100.
    if (lx * lx / 400 + ly * ly / 100 < 1) return 0x3f9b3au;
    // The cast matters: y and h are integers, and their plain quotient would be 0 on every row,
    // leaving a flat sky.
    return mix(skyTop, skyBottom, y / double(h));
  });
}

// Shared by the pages that demoWebPage builds, including those of the shopping goods, so renaming
// a class here affects them too. The tracking page carries its own styles instead.
constexpr const char* kSiteCss = R"css(
body { margin: 0; padding: 12px 15px; background-color: #ffffff; color: #33303b; font-size: 15px; }
h1 { font-size: 20px; color: #e8503a; margin: 4px 0 10px 0; }
h2 { font-size: 16px; margin: 16px 0 8px 0; padding-left: 8px; border-left: 3px solid #e8503a; }
p { margin: 0 0 10px 0; line-height: 24px; }
img { width: 100%; margin: 6px 0; }
a { color: #2f7de1; }
ul, ol { margin: 0 0 10px 0; padding-left: 22px; }
li { line-height: 24px; }
.price { color: #e8503a; font-size: 18px; font-weight: bold; }
.note { color: #8a8a8a; font-size: 12px; }
.banner { background-color: #fff4e8; padding: 10px; border: 1px solid #f3c9a0; }
.entry { display: block; margin-top: 14px; padding: 10px; background-color: #e8503a; color: #ffffff;
         text-align: center; text-decoration: none; font-size: 16px; }
)css";

// Addresses inside the pages are relative (`web` is the way up to the
// "web" folder), so the pages stay under the API base wherever it is.
std::string page(const std::string& title, const std::string& web, std::string body) {
  return demoWebPage(title, web, std::move(body));
}

// The page is built on the first call and kept for the life of the program, so the returned
// reference stays valid; the other fixed pages below work the same way. The second argument must
// fit the depth of the address the page is served from, because the stylesheet and the {web} links
// are resolved against it.
const std::string& adPage() {
  static const std::string html = page("邻里生鲜节", "../", R"(
<h1>邻里生鲜节 · 满50减10</h1>
<img src="{web}pic/adv-1.png">
<p class="banner">活动时间：本周五至周日。凡在小区智能柜下单生鲜商品，满50元立减10元，当日送达柜中。</p>
<p>本次活动由社区服务中心联合周边商户举办，水果、蔬菜、鲜奶均有特价，数量有限，先到先得。</p>
<a class="entry" href="{web}goods/1.html">查看今日特价</a>)");
  return html;
}

// The featured apples, which goodsPageFor also falls back on when the query leads to no item.
const std::string& goodsPage() {
  static const std::string html = page("图文详情", "../", R"(
<h1>精选红富士苹果 5斤装</h1>
<p><span class="price">￥29.90</span> <span class="note">市场价 ￥39.90</span></p>
<img src="{web}pic/goods-1a.png">
<p>产自山东烟台的红富士苹果，果皮光亮，果肉脆甜多汁。每一个都经过人工挑选，单果直径75毫米以上。</p>
<img src="{web}pic/goods-1b.png">
<h2>配送说明</h2>
<p>下单后由商户送至小区智能柜，取件码以短信发送。签收前请检查外包装是否完好。</p>
<p><a href="{web}shop/index.html">进入店铺首页</a></p>)");
  return html;
}

// The same agreement the registration shows, as the operator's page.
const std::string& agreementPage() {
  // An empty prefix makes the links start from the page's own folder, so site.css is looked for
  // right beside it.
  static const std::string html = page("服务协议", "", R"(
<h1>服务协议</h1>
<p>欢迎您注册成为本平台会员。请您在注册前仔细阅读本协议。</p>
<h2>一、服务内容</h2>
<p>本平台为小区住户提供快递柜取件、楼下小店购物、抽奖、云币商城和社区交流等服务。</p>
<h2>二、账号</h2>
<ol><li>您应使用本人的手机号码注册，并妥善保管密码。</li><li>因您保管不善造成的损失由您自行承担。</li></ol>
<h2>三、个人信息</h2>
<p>我们仅为提供服务收集必要的信息（手机号码、所在小区、收货联系人），不会向第三方出售您的个人信息。</p>
<h2>四、使用规范</h2>
<p>您不得利用本平台发布违法信息或从事损害他人权益的行为。</p>
<h2>五、协议变更</h2>
<p>协议变更时我们会在应用内公告，您继续使用即视为同意变更后的协议。</p>)");
  return html;
}

const std::string& questionnairePage() {
  // This prefix steps out of the page's folder and into a neighbouring "web" folder to find the
  // stylesheet.
  static const std::string html = page("社区服务满意度调查", "../web/", R"(
<h1>社区服务满意度调查</h1>
<p class="note">共3题，约需1分钟，完成后可获得云币奖励。</p>
<h2>1. 您多久使用一次智能柜取件？</h2>
<ul><li>每天</li><li>每周两三次</li><li>很少使用</li></ul>
<h2>2. 您对取件速度是否满意？</h2>
<ul><li>非常满意</li><li>一般</li><li>不满意</li></ul>
<h2>3. 您希望小区增加哪些服务？</h2>
<ol><li>生鲜配送</li><li>干洗代收</li><li>家政预约</li></ol>)");
  return html;
}

const std::string& shopHomePage() {
  static const std::string html = page("Orvane优品", "../", R"(
<h1>Orvane优品 · 店铺首页</h1>
<p class="banner">新会员首单立减5元，全场满39元包邮到柜。</p>
<h2>今日推荐</h2>
<p><a href="{web}goods/1.html">精选红富士苹果 5斤装</a> <span class="price">￥29.90</span></p>
<img src="{web}pic/goods-1b.png">
<h2>热销榜</h2>
<ol><li>新鲜鸡蛋 30枚 ￥19.80</li><li>纯牛奶 250毫升×12 ￥36.00</li><li>有机蔬菜礼盒 ￥45.00</li></ol>)");
  return html;
}

// Where the home page's grabs and the lucky draw's prizes send a buyer.
const std::string& buyPage() {
  static const std::string html = page("商品购买", "", R"(
<h1>邻里优选 · 下单购买</h1>
<img src="{web}pic/goods-1a.png">
<p>本页商品由小区周边合作商户供货，价格与活动页一致，会员另享积分返还。</p>
<p class="banner">付款后商户将商品送至您所在小区的智能柜，到柜后短信通知取件码。</p>
<h2>购买须知</h2>
<ol><li>每位会员限购2件。</li><li>商品到柜后请在48小时内取件，超时将退回商户。</li>
<li>如有质量问题，可在取件后7天内联系客服退换。</li></ol>
<a class="entry" href="{web}shop/index.html">进入店铺，立即购买</a>)");
  return html;
}

const std::string& luckyRulePage() {
  static const std::string html = page("抽奖规则", "../", R"(
<h1>幸运抽奖活动规则</h1>
<h2>一、参与方式</h2>
<p>登录后进入首页“幸运抽奖”，每次抽奖消耗10云币，每人每天最多抽奖5次。</p>
<h2>二、奖品领取</h2>
<ol><li>实物奖品放入您所在小区的智能柜，凭取件码领取。</li><li>请在中奖后7天内领取，逾期视为放弃。</li>
<li>云币奖励即时到账，可在“我的云币”中查看。</li></ol>
<h2>三、其他说明</h2>
<p>以不正当手段参与活动的，平台有权取消其中奖资格。本活动最终解释权归社区服务中心所有。</p>
<p><a href="{web}lucky/grand.html">查看本期幸运大奖</a></p>)");
  return html;
}

// This page and the lucky rule page link to each other, so their addresses have to change
// together.
const std::string& grandPrizePage() {
  static const std::string html = page("幸运大奖", "../", R"(
<h1>本期幸运大奖 · 平衡车</h1>
<img src="{web}pic/grand-prize.png">
<p class="banner">本期大奖将在活动结束后的周一上午10点，从全部参与抽奖的小区住户中抽出。</p>
<p>每抽奖一次即获得一次大奖资格，抽得越多机会越大。中奖结果将在应用内公布并以短信通知。</p>
<h2>往期得主</h2>
<ul><li>138****0001 锦绣花园 · 智能电饭煲</li><li>139****2288 翠湖苑 · 蓝牙音箱</li></ul>
<p><a href="{web}lucky/rule.html">查看抽奖规则</a></p>)");
  return html;
}

// Where an invitation shared by a member leads a friend.
const std::string& invitePage() {
  static const std::string html = page("邀请你一起赚云币", "", R"(
<h1>邻居邀请你加入</h1>
<p class="banner">注册时填写好友的邀请码，你和好友各得50云币。</p>
<p>快递到柜随时取，签到、问卷、抽奖都能赚云币，云币可在云币商城兑换好礼。</p>
<h2>如何加入</h2>
<ol><li>下载应用，用手机号码注册。</li><li>在注册页填写邀请码。</li><li>注册成功后云币自动到账。</li></ol>
<p><a href="{web}agreement.html">查看服务协议</a></p>)");
  return html;
}

// What the coin rules link of my coins opens.
const std::string& coinRulePage() {
  static const std::string html = page("云币规则", "../", R"(
<h1>云币规则</h1>
<h2>一、如何获得云币</h2>
<ol><li>每日签到可得云币，连续签到奖励更多。</li><li>完成问卷调查、参加社区活动可得云币。</li>
<li>邀请好友注册，双方各得50云币。</li></ol>
<h2>二、如何使用云币</h2>
<p>云币可在云币商城兑换好礼，也可用于幸运抽奖。</p>
<p class="banner">云币不可转让、不可提现，最终解释权归社区服务中心所有。</p>)");
  return html;
}

Answer htmlAnswer(const std::string& html) { return Answer::raw(200, html, "text/html;charset=UTF-8"); }

// One item's goods page: its name, price, picture and text.
std::string goodsItemPage(const GoodsPageItem& item) {
  // The item's text is data rather than markup, so it is escaped before it joins the body; the
  // {web} mark stays for demoWebPage to fill in.
  std::string body =
      "<h1>" + htmlEscaped(item.name) + "</h1><p><span class=\"price\">" + htmlEscaped(item.price) + "</span>";
  if (!item.note.empty()) body += " <span class=\"note\">" + htmlEscaped(item.note) + "</span>";
  // With the prefix "../", "{web}.." becomes "../..", so a picture of /upload/x.png turns into
  // ../../upload/x.png. The picture path therefore has to start with a slash.
  body += "</p><img src=\"{web}.." + htmlEscaped(item.picture) + "\"><p>" + htmlEscaped(item.text) + "</p>";
  return page(item.name, "../", body);
}

// The goods page of the item the query names, else the featured apples.
Answer goodsPageFor(const Call& call, State& state) {
  // Pairs a query key with the function that looks up its kind of item. Adding a kind takes one
  // more row in the loop below.
  struct Kind {
    const char* key;
    std::optional<GoodsPageItem> (*item)(State&, const std::string&);
  };
  // The row order is the precedence when a query carries several keys.
  for (const Kind& kind : {Kind{"goodsId", cabinetGoodsPageItem}, Kind{"exSampleId", exchangeGoodsPageItem},
                           Kind{"id", sampleGoodsPageItem}, Kind{"presentId", presentGoodsPageItem}}) {
    const std::string id = queryValue(call.query, kind.key);
    if (id.empty()) continue;
    // An id that finds nothing does not end the search: the remaining keys are still tried before
    // the featured page is used.
    if (auto item = kind.item(state, id)) return htmlAnswer(goodsItemPage(*item));
  }
  return htmlAnswer(goodsPage());
}

// The demo's shipments: what the prizes and the coin-mall orders hold.
struct Shipment {
  // Kept as the stored text; dayAfter reads the date at its start.
  std::string since;  // when the item was won or ordered
  bool signedFor = false;
};

// Searches the prizes of all members first, then their coin-mall orders, and returns the first
// entry whose waybill and courier code both match. Prizes are nested one level deeper, by member
// and then by list, while orders sit directly under the member.
std::optional<Shipment> shipmentOf(State& state, const std::string& code, const std::string& waybill) {
  using platform::Value;
  for (const auto& [memberId, lists] : state.data["prizes"].items()) {
    for (const auto& [list, prizes] : lists.items()) {
      for (const Json& prize : prizes) {
        if (Value::member(prize, "expressId").text() != waybill ||
            Value::member(prize, "express100Code").text() != code) {
          continue;
        }
        // A prize counts as signed for at status "9", an order further down at orderStatus "3";
        // other values leave the parcel on its way.
        return Shipment{Value::member(prize, "ownTime").text(), Value::member(prize, "status").text() == "9"};
      }
    }
  }
  for (const auto& [memberId, orders] : state.data["exchangeOrders"].items()) {
    for (const Json& order : orders) {
      if (Value::member(order, "expressNo").text() != waybill || Value::member(order, "expressCode").text() != code) {
        continue;
      }
      return Shipment{Value::member(order, "exSampleTime").text(), Value::member(order, "orderStatus").text() == "3"};
    }
  }
  // Tells the tracking page that the demo shipped no such parcel.
  return std::nullopt;
}

// The day `days` after the date that `time` starts with ("2026-11-20 ...").
std::string dayAfter(const std::string& time, int days) {
  // Zeroed first, because strptime fills in only the fields its format names and timegm reads the
  // time of day as well.
  std::tm parts{};
  // Only the first ten characters are read, so a time of day after the date is ignored. Text that
  // is not a date gives an empty string, which trackingPage relies on.
  if (!strptime(time.substr(0, 10).c_str(), "%Y-%m-%d", &parts)) return "";
  // The day may run past the end of the month; timegm carries it over, so 2026-11-30 plus 2
  // becomes November 32 and then 2026-12-02. Working in UTC in both directions keeps the local
  // time zone from shifting the date.
  parts.tm_mday += days;
  const std::time_t normal = timegm(&parts);
  gmtime_r(&normal, &parts);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
  return text;
}

constexpr const char* kTrackingCss =
    "body{margin:0;padding:12px 15px;color:#33303b;font-size:15px;background-color:#ffffff}"
    "h1{font-size:18px;margin:0 0 10px 0}p{margin:0 0 6px 0}"
    ".waybill{padding:10px;background-color:#f4f6fa;border:1px solid #dde3ee;margin-bottom:12px}"
    ".line{padding:8px 0;border-bottom:1px solid #eeeeee}.time{color:#8a8a8a;font-size:12px}"
    ".latest{color:#e8503a}.none{color:#8a8a8a;padding:20px 0;text-align:center}";

// The outside express-tracking site as the stand-in plays it: the courier
// and waybill of the query, and the waybill's lines when the demo shipped it.
Answer trackingPage(const Call& call, State& state) {
  const std::string code = queryValue(call.query, "type");
  const std::string waybill = queryValue(call.query, "postid");
  std::string company = expressCompanyName(code);
  // An unknown courier code is shown as it came.
  if (company.empty()) company = code;
  std::string body = "<h1>快递查询</h1><div class=\"waybill\"><p>快递公司：" + htmlEscaped(company) +
                     "</p><p>运单号：" + htmlEscaped(waybill) + "</p></div>";
  const std::optional<Shipment> shipment = shipmentOf(state, code, waybill);
  // Adding zero days only tests whether the stored time starts with a readable date. If it does
  // not, the page says there is no information rather than printing lines without dates.
  const std::string from = shipment ? dayAfter(shipment->since, 0) : "";
  if (!shipment || from.empty()) {
    body += "<p class=\"none\">暂无该运单的物流信息，请稍后再查。</p>";
  } else {
    struct Line {
      // Days after the item was won or ordered.
      int day;
      const char* time;
      std::string text;
    };
    // Filled newest first, since the page prints the lines in this order and marks the first one
    // as the latest. For an item of 2026-11-20, pickup falls on 11-21, arrival on 11-22 and, if
    // signed for, delivery on 11-23.
    std::vector<Line> lines;
    if (shipment->signedFor) {
      lines.push_back({3, "10:26", "已签收，签收人：本人。感谢使用" + company + "，期待再次为您服务。"});
      lines.push_back({3, "08:12", "【上海浦东锦绣营业点】快递员正在派件，请保持电话畅通。"});
    }
    lines.push_back({2, "21:40", "快件已到达【上海浦东转运中心】"});
    lines.push_back({2, "06:15", "快件已从【杭州转运中心】发出，下一站【上海浦东转运中心】"});
    lines.push_back({1, "18:05", "【杭州萧山营业部】已揽收"});
    bool latest = true;
    for (const Line& line : lines) {
      // The text is escaped because the courier's name in it may be the raw code from the query.
      body += std::string("<div class=\"line\"><p") + (latest ? " class=\"latest\"" : "") + ">" +
              htmlEscaped(line.text) + "</p><p class=\"time\">" + dayAfter(shipment->since, line.day) + " " +
              line.time + "</p></div>";
      latest = false;
    }
  }
  return htmlAnswer("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>快递查询</title><style>" +
                    std::string(kTrackingCss) + "</style></head><body>" + body + "</body></html>");
}

}  // namespace

// Works through the input once, so the ampersands it adds are not escaped again: a<b becomes
// a&lt;b. Both kinds of quote are replaced too, which lets the result stand inside an attribute.
// The bytes of Chinese text match none of the cases and pass unchanged.
std::string htmlEscaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

// Returns the first value under the name, decoded. A missing name, a name without "=" and an empty
// value all give an empty string, so callers cannot tell them apart.
std::string queryValue(const std::string& query, const std::string& name) {
  size_t from = 0;
  while (from <= query.size()) {
    size_t end = query.find('&', from);
    if (end == std::string::npos) end = query.size();
    const std::string pair = query.substr(from, end - from);
    const size_t eq = pair.find('=');
    // The pair is split before decoding, so an encoded separator stays part of the value:
    // postid=1%262 yields 1&2. Without "=", substr takes the whole pair as the name.
    if (platform::percentDecode(pair.substr(0, eq)) == name) {
      return eq == std::string::npos ? std::string() : platform::percentDecode(pair.substr(eq + 1), true);
    }
    // After the last pair this lands one past the end of the query, which ends the loop.
    from = end + 1;
  }
  return {};
}

// Key and value are joined as given, so they must already be in a form a query can hold.
std::string demoPageFor(const char* pagePath, const std::string& key, const std::string& value) {
  return std::string(pagePath) + "?" + key + "=" + value;
}

std::string demoWebPage(const std::string& title, const std::string& web, std::string body) {
  // With "../", {web}pic/adv-1.png becomes ../pic/adv-1.png; 5 is the length of the mark. The
  // search resumes where the replacement begins, so `web` must not contain the mark itself, or the
  // loop would not end.
  for (size_t at = body.find("{web}"); at != std::string::npos; at = body.find("{web}", at)) body.replace(at, 5, web);
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title + "</title><link rel=\"stylesheet\" href=\"" +
         web + "site.css\"></head><body>" + body + "</body></html>";
}

void installWebPageHandlers(ApiServer& server) {
  // The stored handler holds its own copy of `answer`; the reference to the server is used only
  // while this function runs.
  auto serve = [&server](const std::string& path, std::function<Answer()> answer) {
    server.routeAll(path, [answer](const Call&, State&) { return answer(); });
  };
  serve("/web/site.css", [] { return Answer::raw(200, kSiteCss, "text/css;charset=UTF-8"); });
  serve(kDemoAdPagePath, [] { return htmlAnswer(adPage()); });
  // These two need the query and State to choose their content, so they are routed directly
  // instead of through serve.
  server.routeAll(kDemoGoodsPagePath, goodsPageFor);
  server.routeAll(kDemoTrackingPagePath, trackingPage);
  serve(kDemoAgreementPagePath, [] { return htmlAnswer(agreementPage()); });
  serve(kDemoQuestionnairePagePath, [] { return htmlAnswer(questionnairePage()); });
  serve(kDemoShopHomePagePath, [] { return htmlAnswer(shopHomePage()); });
  serve(kDemoBuyPagePath, [] { return htmlAnswer(buyPage()); });
  serve(kDemoLuckyRulePagePath, [] { return htmlAnswer(luckyRulePage()); });
  serve(kDemoGrandPrizePagePath, [] { return htmlAnswer(grandPrizePage()); });
  serve(kDemoInvitePagePath, [] { return htmlAnswer(invitePage()); });
  serve(kDemoCoinRulePagePath, [] { return htmlAnswer(coinRulePage()); });
  struct Picture {
    const char* path;
    uint32_t fruit, top, bottom;
  };
  // The paths must match the img addresses written in the pages above; goods-1a.png and
  // goods-1b.png are each used by two pages.
  for (const Picture& p : {Picture{"/web/pic/adv-1.png", 0xf29b38, 0xfff1dc, 0xffd7a8},
                           Picture{"/web/pic/goods-1a.png", 0xd9342b, 0xeaf4ff, 0xc9e2f7},
                           Picture{"/web/pic/goods-1b.png", 0xc22a5a, 0xf4f9ec, 0xd6ebc0},
                           Picture{"/web/pic/grand-prize.png", 0xf5c531, 0xfdeaea, 0xf6b8b8}}) {
    // Drawn when first asked for, not while the app starts.
    struct Drawn {
      // A once_flag cannot be copied, while the handlers holding it can be, so flag and picture
      // live behind a shared pointer.
      std::once_flag once;
      std::string png;
    };
    auto drawn = std::make_shared<Drawn>();
    serve(p.path, [drawn, p] {
      return Answer::drawn(
          [drawn, p] {
            // Requests that arrive together wait for a single drawing, and later ones reuse the
            // stored bytes. Each of the four pictures has its own flag, so one does not hold up
            // another.
            std::call_once(drawn->once, [&] { drawn->png = fruitPicture(p.fruit, p.top, p.bottom); });
            return drawn->png;
          },
          "image/png");
    });
  }
}

}  // namespace sim
