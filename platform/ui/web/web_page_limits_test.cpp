#include "platform/ui/web/web_page_limits.h"

#include "platform/ui/web/web_page.h"

#include "testing/platform/web_page_test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace ui {
namespace {

using testing::repeated;

TEST(WebPageLimitsTest, TheBytesAreReadAsAParserBuildsTheTree) {
  // Depth counts html and body; each case's tree written out beside it.
  struct Case {
    std::string html;
    size_t nesting;
  } cases[] = {
      {"", 2},
      {"<div><div><p>x</p></div></div>", 5},
      {"<!doctype html><html><head><title>t</title></head><body><p>x</body></html>", 3},
      {"<p>one<p>two<p>three", 3},                     // a p closes the one before
      {"<ul><li>a<li>b<li><ul><li>c</ul></ul>", 6},     // ul > li > ul > li
      {"<dl><dt>a<dd>b<dt>c</dl>", 4},
      {"<table><tr><td>x</td></tr></table>", 6},       // table > tbody > tr > td
      {"<table><tr><td><table><tr><td>x", 10},
      {"<table><td>a<td>b<tr><td>c</table>", 6},
      {"<br><img src=a><hr><input><br/>", 2},          // void elements hold nothing
      {"<div/><div/><div/>", 5},                       // "/>" closes nothing in HTML
      {"<svg><path/><path/><g><path/></g></svg>", 4},  // but closes foreign elements
      {"<div title='a>b'><span>x</span></div>", 4},
      {"<script><div><div><div></script><p>x", 3},    // raw text holds no elements
      {"<style>div{}</style><textarea><b><b></textarea>", 3},
      {"<!-- <div><div> --><div>", 3},
      {"<b><i>x</i></b>", 4},
      {"<div><b id=1></div><div><b id=2></div>x", 5},  // b 1 opened again in the second div, both around x
      {"<td><b>x</td>y", 3},                           // a cell outside a table is dropped
      {"<h1><h2>x</h2></h1>", 3},                      // a heading ends the one open
      {"<a href=1>x<a href=2>y", 3},                   // and a link the one open
      {"<div><span></div></span><div>", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.html);
    const HtmlMeasure m = measureHtml(c.html);
    EXPECT_EQ(m.nesting, c.nesting);
    EXPECT_EQ(m.passed, WebPageLimit::None);
  }
}

TEST(WebPageLimitsTest, PagesPastABoundAreCaughtWithoutReadingThemWhole) {
  std::string reopened;
  for (int i = 0; i < 600; ++i) reopened += "<div><b id=" + std::to_string(i) + "></div>";
  struct Case {
    const char* name;
    std::string html;
    WebPageLimit passed;
  } cases[] = {
      {"divs", repeated("<div>", 100000), WebPageLimit::Nesting},
      {"tables", repeated("<table><tr><td>", 20000), WebPageLimit::Nesting},
      {"spans and emphasis", repeated("<span><em>", 300), WebPageLimit::Nesting},
      {"formatting opened again and again", reopened, WebPageLimit::Elements},
      {"elements", repeated("<i></i>", 10001), WebPageLimit::Elements},
      {"blanks", "<p>" + repeated(" ", 50001), WebPageLimit::TextPieces},
      {"wide characters", "<p>" + repeated("中", 50001), WebPageLimit::TextPieces},
      {"character references", "<p>" + repeated("&#x4e2d;", 50001), WebPageLimit::TextPieces},
      {"style element", "<style>" + repeated("a{}", 200000) + "</style>", WebPageLimit::StyleBytes},
      {"style rules", "<style>" + repeated(".a{}", 2049) + "</style>", WebPageLimit::StyleRules},
      {"style attributes", repeated("<i style='color:red;" + std::string(1000, ' ') + "'></i>", 600),
       WebPageLimit::StyleBytes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(measureHtml(c.html).passed, c.passed);
  }
  // Just within every bound.
  std::string within = "<style>" + repeated(".a{}", 2048) + "</style>" + repeated("<i></i>", 9000) + "<p>" +
                       repeated("w ", 20000) + repeated("<div>", 510);
  const HtmlMeasure m = measureHtml(within);
  EXPECT_EQ(m.passed, WebPageLimit::None);
  EXPECT_EQ(m.nesting, 512u);
  EXPECT_EQ(m.styleRules, 2048u);
}

TEST(WebPageLimitsTest, StyleRulesAndImportsSkipCommentsAndStrings) {
  const std::string css =
      "@import url(\"base.css\");\n@import 'print.css' print;\n@IMPORT url( /x/y.css );\n"
      "/* @import 'no.css'; a { } */\n"
      "a { content: '{ @import \"no2.css\" }'; }\n"
      "@media screen { b { color: red } i { } }\n";
  EXPECT_EQ(countStyleRules(css), 4u);  // a, the media block, b, i
  EXPECT_EQ(styleImports(css), (std::vector<std::string>{"base.css", "print.css", "/x/y.css"}));
  EXPECT_EQ(countStyleRules("a{"), 1u);
  EXPECT_TRUE(styleImports("@import").empty());
}

TEST(WebPageLimitsTest, TheParsedTreeIsCheckedForTablesInTablesAndWhatTheyHold) {
  // Each level of tables lays out what it holds again: six levels pass,
  // seven do not, however the tables came about.
  struct Case {
    const char* name;
    std::string html;
    WebPageLimit passed;
  } cases[] = {
      {"six tables", repeated("<table><tr><td>", 6) + "x", WebPageLimit::None},
      {"seven tables", repeated("<table><tr><td>", 7) + "x", WebPageLimit::TableNesting},
      {"cells by style", "<style>div{display:table-cell}</style>" + repeated("<div>", 7) + "x",
       WebPageLimit::TableNesting},
      {"rows by style", "<style>div{display:table-row}</style>" + repeated("<div>", 7) + "x",
       WebPageLimit::TableNesting},
      {"rows side by side", "<style>div{display:table-row}</style><table>" + repeated("<div>x</div>", 40) + "</table>",
       WebPageLimit::None},
      {"deep but no tables", repeated("<div>", 300) + "x", WebPageLimit::None},
      // What tables hold is laid out again at every level around it.
      {"much in deep tables", repeated("<table><tr><td>", 3) + repeated("<div>词</div>", 4000),
       WebPageLimit::TableWork},
      {"a little in deep tables", repeated("<table><tr><td>", 3) + repeated("<div>词</div>", 300),
       WebPageLimit::None},
      {"much in one table", "<table><tr><td>" + repeated("<div>词</div>", 3000), WebPageLimit::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(measureHtml(c.html).passed, WebPageLimit::None);
    WebPage page(c.html, "http://shop.test/");
    EXPECT_EQ(page.checkTree(), c.passed);
  }
}

}  // namespace
}  // namespace ui

namespace ui {
namespace {

using testing::repeated;

TEST(WebPageLimitsTest, SelectorCombinatorsAreCountedAsTheLayoutEngineReadsSelectors) {
  struct Case {
    const char* name;
    std::string css;
    size_t most;
  } cases[] = {
      {"none", "a { color: red }", 0},
      {"descendants and children", "ul li > a { }", 2},
      {"the longest of a list", "a b, c d e f, g { }", 3},
      {"blanks around a combinator are one", "a  >  b ~\tc + d { }", 3},
      {"declarations are not selectors", "a { margin: 0 0 0 0; } b { padding: 1px 2px 3px 4px }", 0},
      {"a comment joins what it stood between", "a/* x */b c { }", 1},
      // A "{" inside a comment is gone: the selector runs on past it.
      {"a brace in a comment", "a b /* { */ c d e { }", 4},
      {"inside media rules", "@media screen { @media print { a b c { } } }", 2},
      {"after a stray closing brace", "} a b c d {", 4},
      {"an unclosed comment hides the rest", "a { } /* b c d e {", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(mostSelectorCombinators(c.css), c.most);
  }
  // A page's own style is held to the bound; a long chain is refused from the bytes.
  const std::string chain = "a" + repeated(" *", 16) + " div { color: red }";
  EXPECT_EQ(mostSelectorCombinators(chain), 17u);
  EXPECT_EQ(measureHtml("<style>" + chain + "</style><p>x").passed, WebPageLimit::SelectorCombinators);
  EXPECT_EQ(measureHtml("<style>a" + repeated(" *", 15) + " div {}</style><p>x").passed, WebPageLimit::None);
  // Nested and unclosed at-rules and stray braces are read in one pass.
  for (const std::string& css : {repeated("@media s{", 100000), repeated("}", 200000) + "a b {",
                                  repeated("/", 100000) + repeated("*", 100000)}) {
    const auto start = std::chrono::steady_clock::now();
    mostSelectorCombinators(css);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
  }
}

// A page of `depth` divs inside each other under one rule `selector`.
std::string nestedUnder(const std::string& selector, int depth) {
  return "<style>" + selector + " { color: red }</style>" + repeated("<div>", depth) + "x";
}

TEST(WebPageLimitsTest, SelectorMatchingStopsAtItsBoundAndThePageIsRefused) {
  // Fifteen combinators that never match over sixty ancestors: every way of
  // picking fifteen of them is tried, far more than a page may cost.
  const std::string bomb = nestedUnder("a" + repeated(" *", 14) + " div", 60);
  ASSERT_EQ(measureHtml(bomb).passed, WebPageLimit::None);
  const auto start = std::chrono::steady_clock::now();
  WebPage page(bomb, "http://shop.test/");
  EXPECT_EQ(page.checkTree(), WebPageLimit::SelectorWork);
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
  // Rules that match, or fail at once, cost little and are kept.
  for (const std::string& html : {nestedUnder("div div div", 60), nestedUnder("a" + repeated(" *", 14) + " p", 60),
                                  nestedUnder(repeated("div > ", 15) + "div", 60)}) {
    SCOPED_TRACE(html.substr(0, 60));
    EXPECT_EQ(WebPage(html, "http://shop.test/").checkTree(), WebPageLimit::None);
  }
}

TEST(WebPageLimitsTest, SpansAreClampedAndTheGridCountsAgainstTheTableBound) {
  // Rows whose cell spans every row and column it may: the grid is 1,000
  // columns and a few wide, the page as tall as its rows.
  const std::string row = "<tr><td colspan=65534 rowspan=65534>格</td></tr>";
  WebPage spans("<body style='margin:0'><table style='border-spacing:0'>" + repeated(row, 3) + "</table>",
                "http://shop.test/");
  ASSERT_EQ(spans.checkTree(), WebPageLimit::None);
  const double height = spans.layout(320);
  EXPECT_GT(height, 10);
  EXPECT_LT(height, 100);
  struct Case {
    const char* name;
    std::string html;
    WebPageLimit passed;
  } cases[] = {
      {"fifty rows of spans", "<table>" + repeated(row, 50) + "</table>", WebPageLimit::None},
      {"two hundred rows of spans", "<table>" + repeated(row, 200) + "</table>", WebPageLimit::TableWork},
      {"wide cells in one row", "<table><tr>" + repeated("<td colspan=1000>", 100) + "</table>",
       WebPageLimit::TableWork},
      // The engine would lay these out before their row or column.
      {"spans past what an integer holds", "<table><tr><td colspan=99999999999 rowspan=-99999999999>x</table>",
       WebPageLimit::None},
      {"no spans", "<table><tr><td colspan=0 rowspan=0>x<td colspan=-3 rowspan=-2>y<tr><td rowspan=0>z</table>",
       WebPageLimit::None},
      // Cells out of place: the engine's own table around them is held alike.
      {"cells out of place", "<style>b{display:table-cell}</style><p><b colspan=0 rowspan=-1>x</b><b rowspan=9>y</b>",
       WebPageLimit::None},
      {"wide cells out of place", "<style>b{display:table-cell}</style><p>" + repeated("<b colspan=1000>x</b>", 100),
       WebPageLimit::TableWork},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto start = std::chrono::steady_clock::now();
    WebPage page(c.html, "http://shop.test/");
    EXPECT_EQ(page.checkTree(), c.passed);
    if (c.passed == WebPageLimit::None) page.layout(320);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
  }
}

}  // namespace
}  // namespace ui
