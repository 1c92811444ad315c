/*
 * Writes small objects and single fields with KeyedArchiver and reads the bytes back with
 * KeyedUnarchiver, so the two halves of the format are checked against each other. Member writes
 * and reads its own fields and can nest another Member, while Other serves as a decoding target
 * with a different class name. The remaining checks give the reader absent keys, values of another
 * type and bytes that are no archive.
 */
#include "platform/store/keyed_archive.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace {

struct Member : Archivable {
  std::string name;
  int64_t id = 0;
  Json history;
  Value nickName;
  std::shared_ptr<Member> friendOf;
  // The keys here must match those in initWithCoder: a key that differs is read as missing, not
  // reported.
  void encodeWithCoder(KeyedArchiver& coder) const override {
    coder.encodeText("name", name);
    coder.encodeInt64("id", id);
    coder.encodeList("history", history);
    coder.encodeValue("nickName", nickName);
    coder.encodeObject("friendOf", std::shared_ptr<const Archivable>(friendOf));
  }
  void initWithCoder(const KeyedUnarchiver& coder) override {
    name = coder.decodeText("name").value_or("");
    id = coder.decodeInt64("id");
    history = coder.decodeList("history").value_or(Json::array());
    nickName = coder.decodeValue("nickName");
    // Decodes recursively: decodeObject makes another Member and calls this method on it, until a
    // friend has no friendOf key and the result is null.
    friendOf = coder.decodeObject<Member>("friendOf");
  }
  std::string archiveClassName() const override { return "Member"; }
};

struct Other : Archivable {
  void encodeWithCoder(KeyedArchiver&) const override {}
  void initWithCoder(const KeyedUnarchiver&) override {}
  std::string archiveClassName() const override { return "Other"; }
};

}  // namespace

TEST(KeyedArchiveTest, ObjectsRoundTripExactly) {
  Member member;
  member.name = "张三 \"quoted\"";
  // 2^53 + 1 = 9007199254740993 is the first integer a double cannot hold; a detour through double
  // would give 9007199254740992 and fail the check.
  member.id = (int64_t{1} << 53) + 1;
  member.history = Json::array({Json{{"a", 1}, {"b", nullptr}}, Json{{"c", "x"}}});
  member.nickName = Value(Json(nullptr));
  member.friendOf = std::make_shared<Member>();
  member.friendOf->name = "friend";

  auto bytes = KeyedArchiver::archivedData(member);
  auto back = KeyedUnarchiver::unarchiveObject<Member>(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->name, member.name);
  EXPECT_EQ(back->id, member.id);
  EXPECT_EQ(back->history, member.history);
  EXPECT_TRUE(back->nickName.isNull());
  ASSERT_TRUE(back->friendOf);
  EXPECT_EQ(back->friendOf->name, "friend");
  EXPECT_FALSE(back->friendOf->friendOf);
  // decodeInto compares "Member" from the archive with "Other" before initWithCoder runs, and the
  // mismatch gives null.
  EXPECT_FALSE(KeyedUnarchiver::unarchiveObject<Other>(bytes)) << "another class does not decode";
}

TEST(KeyedArchiveTest, MissingOrMistypedKeysReadAsNothing) {
  KeyedArchiver coder;
  coder.encodeText("text", "12");
  coder.encodeDouble("nan", std::nan(""));
  // The length 2 is needed because the literal starts with a zero byte; without it the string
  // would be empty.
  coder.encodeData("data", std::string("\0\x01", 2));
  auto reader = KeyedUnarchiver::fromBytes(coder.bytes());
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->decodeInt64("absent"), 0);
  EXPECT_EQ(reader->decodeInt64("text"), 0) << "a text is not a number";
  EXPECT_FALSE(reader->decodeBool("absent"));
  EXPECT_EQ(reader->decodeText("absent"), std::nullopt);
  EXPECT_TRUE(reader->decodeValue("absent").isNothing());
  EXPECT_TRUE(std::isnan(reader->decodeDouble("nan")));
  EXPECT_EQ(reader->decodeData("data"), std::string("\0\x01", 2));
  EXPECT_FALSE(reader->decodeObject<Member>("text"));
}

TEST(KeyedArchiveTest, ObjectListsAndForeignBytes) {
  std::vector<std::shared_ptr<Member>> members(2);
  members[0] = std::make_shared<Member>();
  members[0]->id = 1;
  members[1] = std::make_shared<Member>();
  members[1]->id = -2;
  KeyedArchiver coder;
  coder.encodeObjectList("communities", members);
  auto reader = KeyedUnarchiver::fromBytes(coder.bytes());
  ASSERT_TRUE(reader);
  auto list = reader->decodeObjectList<Member>("communities");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ((*list)[1]->id, -2);

  for (const char* bytes : {"", "{}", "[1,2]", "{\"archive\":\"other\",\"fields\":{}}", "\xff\xfe"}) {
    EXPECT_FALSE(KeyedUnarchiver::fromBytes(bytes)) << bytes;
  }
}
