/*
 * Compares the encoders and header readers with exact expected strings, so a change of a single
 * byte in the output shows up. The tests share no state. Layout tests pass a fixed boundary to
 * encodeMultipart to make the whole body predictable, while the random boundary is tested
 * separately for its length and for changing between calls.
 */
#include "platform/net/http_encoding.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(HttpEncodingTest, PercentEncodingKeepsBase64AndUtf8Intact) {
  struct Case {
    std::string text, encoded;
  } cases[] = {
      {"a+b/c=", "a%2Bb%2Fc%3D"},
      {"中", "%E4%B8%AD"},
      {"A-z_0.9~", "A-z_0.9~"},
      {"a b&c=d%", "a%20b%26c%3Dd%25"},
      {std::string("\0\xff", 2), "%00%FF"},
  };
  for (const auto& c : cases) {
    // The case with a zero byte is built with an explicit length, since a plain literal would end
    // at that byte.
    EXPECT_EQ(percentEncode(c.text), c.encoded) << c.text;
    // Decoding with plusAsSpace still restores "a+b/c=", because the encoder writes "+" as %2B and
    // never leaves a bare one.
    EXPECT_EQ(percentDecode(c.encoded, true), c.text) << c.encoded;
  }
}

TEST(HttpEncodingTest, PercentDecodingKeepsMalformedEscapes) {
  EXPECT_EQ(percentDecode("100%"), "100%");
  // "z" is no hex digit, and "%4" ends one digit early. Both stay as written.
  EXPECT_EQ(percentDecode("%zz%4"), "%zz%4");
  EXPECT_EQ(percentDecode("a+b"), "a+b");
  EXPECT_EQ(percentDecode("a+b", true), "a b");
}

TEST(HttpEncodingTest, FormAndQueryKeepFieldOrder) {
  HttpFields fields{{"jsonData", "q+/=="}, {"a", ""}, {"名", "v"}};
  // An empty value keeps its "=", and the non-ASCII name is escaped byte by byte, three bytes in
  // UTF-8.
  EXPECT_EQ(formEncode(fields), "jsonData=q%2B%2F%3D%3D&a=&%E5%90%8D=v");
  EXPECT_EQ(appendQuery("http://h/p", fields), "http://h/p?jsonData=q%2B%2F%3D%3D&a=&%E5%90%8D=v");
  EXPECT_EQ(appendQuery("http://h/p?apiVersion=5", {{"x", "1"}}), "http://h/p?apiVersion=5&x=1");
  // An empty query adds nothing, not even a "?".
  EXPECT_EQ(appendQuery("http://h/p", {}), "http://h/p");
}

TEST(HttpEncodingTest, MultipartBodyLayout) {
  // The three parts cover a plain field, a file holding a zero byte and a file without a content
  // type, which falls back to application/octet-stream.
  MultipartBody body = encodeMultipart(
      {HttpFormPart::field("id", "7"), HttpFormPart::file("head", "a.png", "image/png", std::string("\x89P\0G", 4)),
       HttpFormPart::file("raw", "b", "", "z")},
      "XYZ");
  EXPECT_EQ(body.contentType, "multipart/form-data; boundary=XYZ");
  EXPECT_EQ(body.body,
            "--XYZ\r\nContent-Disposition: form-data; name=\"id\"\r\n\r\n7\r\n"
            "--XYZ\r\nContent-Disposition: form-data; name=\"head\"; filename=\"a.png\"\r\n"
            "Content-Type: image/png\r\n\r\n" +
                std::string("\x89P\0G", 4) +
                "\r\n"
                "--XYZ\r\nContent-Disposition: form-data; name=\"raw\"; filename=\"b\"\r\n"
                "Content-Type: application/octet-stream\r\n\r\nz\r\n"
                "--XYZ--\r\n");
}

TEST(HttpEncodingTest, MultipartHeadersCannotBeBrokenOutOf) {
  MultipartBody body = encodeMultipart(
      {HttpFormPart::file("n\"\r\nX-Evil: 1", "f\".png", "image/png\r\nX-Evil: 2", "v")}, "B");
  // The text "X-Evil" may remain, but not at the start of a line. In names the line breaks become
  // %0D%0A; in the content type they are dropped, which leaves "image/pngX-Evil: 2" on one line.
  EXPECT_EQ(body.body.find("\r\nX-Evil"), std::string::npos);
  EXPECT_NE(body.body.find("name=\"n%22%0D%0AX-Evil: 1\"; filename=\"f%22.png\""), std::string::npos);
}

TEST(HttpEncodingTest, BoundaryIsRandom) {
  std::vector<HttpFormPart> parts{HttpFormPart::field("a", "b")};
  std::string first = makeBoundary(parts), second = makeBoundary(parts);
  EXPECT_NE(first, second);
  // A boundary has 41 characters, so this lower bound leaves room to change its prefix or length.
  EXPECT_GE(first.size(), 30u);
  // This call draws a third boundary, which must differ from the first.
  EXPECT_EQ(encodeMultipart(parts).body.find(first), std::string::npos);
}

TEST(HttpEncodingTest, MimeTypeOfContentType) {
  EXPECT_EQ(mimeTypeOf("text/html; charset=utf-8"), "text/html");
  EXPECT_EQ(mimeTypeOf(" Application/JSON "), "application/json");
  // An empty type must pass through both trimming loops without reading a character.
  EXPECT_EQ(mimeTypeOf(""), "");
}

TEST(HttpEncodingTest, ReplyHeaderLinesKeepOnlyTheLastReplysHeaders) {
  HttpFields headers;
  EXPECT_TRUE(readReplyHeaderLine("HTTP/1.1 302 Found\r\n", headers));
  EXPECT_FALSE(readReplyHeaderLine("Location: /next\r\n", headers));
  EXPECT_EQ(headers, (HttpFields{{"Location", "/next"}}));
  EXPECT_TRUE(readReplyHeaderLine("HTTP/1.1 200 OK\r\n", headers));
  EXPECT_TRUE(headers.empty()) << "a new reply starts afresh";
  // In turn: a blank before the colon, an empty value, no colon, no name, the line that ends the
  // head, and a second colon inside the value. Three of the six lines give a header.
  for (const char* line : {"Content-Type :  text/html; charset=GBK \r\n", "X-Empty:\r\n", "no colon here\r\n",
                           " : nameless\r\n", "\r\n", "Set-Cookie: a=b: c\r\n"}) {
    EXPECT_FALSE(readReplyHeaderLine(line, headers)) << line;
  }
  EXPECT_EQ(headers, (HttpFields{{"Content-Type", "text/html; charset=GBK"}, {"X-Empty", ""}, {"Set-Cookie", "a=b: c"}}));
  HttpReply reply;
  reply.headers = headers;
  // Lookup ignores the case of the name, and the value keeps its own.
  EXPECT_EQ(reply.header("content-type"), std::optional<std::string>("text/html; charset=GBK"));
  EXPECT_EQ(mimeTypeOf(*reply.header("CONTENT-TYPE")), "text/html");
}

}  // namespace
}  // namespace platform
