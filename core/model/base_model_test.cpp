/*
 * Checks how models are filled, archived, restored and mapped by name, and how reply statuses
 * build on the same field tables. Small model classes each stand for one kind of declaration: no
 * field map, a hand-written map, a map derived from the table, and typed fields with nested
 * models. Two ways of filling are contrasted: setAttributes keeps the reply's own values in
 * generic fields, while mapping by name converts to the declared types. The main loop is shared,
 * so the fixture resets it before each test, and queued fills happen only when a test runs it.
 */
#include "core/model/base_model.h"
#include "core/model/response_status.h"

#include "platform/base/main_loop.h"

#include <gtest/gtest.h>

#include <thread>

namespace nuvrel {
namespace {

using platform::Json;
using platform::Value;

// Unwraps the parse result directly, so it suits only well-formed text.
Json parse(const char* text) { return platform::parseJson(text).value(); }

// No field map: every reply key fills the field of the same name.
class Plain : public BaseModel {
 public:
  Value a;
  Value b;
  Value c;
  const ModelFieldTable& fieldTable() const override {
    // None of these entries is marked mapped, so the table yields no field map and filling goes by
    // the reply's keys.
    static const ModelFieldTable kTable = {modelField("a", &Plain::a), modelField("b", &Plain::b),
                                           modelField("c", &Plain::c)};
    return kTable;
  }
};

// A field map with a reply key of another name.
class Nick : public BaseModel {
 public:
  Value nick;
  Value other;  // settable but not mapped
  // Replaces the map the table would give. The "unknown" entry has no field behind it, so filling
  // and archiving have to skip it.
  const AttributeMap* attributeMapDictionary() const override {
    static const AttributeMap kMap = {{"nick", "nickName"}, {"unknown", "unknown"}};
    return &kMap;
  }
  const ModelFieldTable& fieldTable() const override {
    static const ModelFieldTable kTable = {modelField("nick", &Nick::nick), modelField("other", &Nick::other)};
    return kTable;
  }
};

// Each field declared once: mapped under its own name, mapped from another
// reply key, settable only, mapped but never archived.
class Declared : public BaseModel {
 public:
  Value plain;
  Value renamed;
  Value local;
  Value transient;
  const ModelFieldTable& fieldTable() const override {
    static const ModelFieldTable kTable = {
        modelField("plain", &Declared::plain).mapped(),
        modelField("renamed", &Declared::renamed).mappedFrom("replyName"),
        modelField("local", &Declared::local),
        modelField("transient", &Declared::transient, Archived::No).mapped(),
    };
    return kTable;
  }
};

// Mapping by name into declared types, with a nested model and a list.
class Typed : public BaseModel {
 public:
  std::string title;
  // Starts at -1 so that a field left alone can be told from one set to 0.
  int64_t count = -1;
  double price = 0;
  // The nested types are the class itself, so one table serves every level.
  std::shared_ptr<Typed> child;
  std::vector<std::shared_ptr<Typed>> items;
  const ModelFieldTable& fieldTable() const override {
    static const ModelFieldTable kTable = {
        modelField("title", &Typed::title), modelField("count", &Typed::count), modelField("price", &Typed::price),
        modelField("child", &Typed::child), modelField("items", &Typed::items)};
    return kTable;
  }
};

class BaseModelTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::MainLoop::main().reset(std::make_shared<platform::ManualClock>()); }
};

TEST_F(BaseModelTest, FillWithoutAMapTakesTheRepliesOwnValues) {
  auto model = BaseModel::initWithDataDic<Plain>(parse(R"({"a":"x","b":null,"zzz":1})"));
  // The three fields show three outcomes: a value, the null marker for an explicit null, and
  // nothing for a key that is absent. "zzz" matches no field and is dropped.
  EXPECT_EQ(model->a, Value("x"));
  EXPECT_TRUE(model->b.isNull());
  EXPECT_TRUE(model->c.isNothing());
  EXPECT_FALSE(model->hasSetter("zzz"));

  // A number stays a number; nothing is converted or defaulted.
  model->setAttributes(parse(R"({"a":12,"c":[1]})"));
  EXPECT_TRUE(model->a.isNumber());
  EXPECT_EQ(model->a.text(), "12");
  EXPECT_TRUE(model->c.json().is_array());
  EXPECT_TRUE(model->b.isNull());  // keys not in this reply are untouched without a map
}

TEST_F(BaseModelTest, FieldMapNamesTheReplyKeyAndTheArchiveKey) {
  auto model = BaseModel::initWithDataDic<Nick>(parse(R"({"nickName":"小明","nick":"wrong","other":"o"})"));
  // The map reads "nickName", so the reply's "nick" is ignored although it equals the field's
  // name.
  EXPECT_EQ(model->nick.text(), "小明");
  // The reply does have "other", but with a map only mapped fields are filled.
  EXPECT_TRUE(model->other.isNothing());

  // A later fill without the key sets the mapped field to nothing.
  model->setAttributes(parse(R"({"x":1})"));
  EXPECT_TRUE(model->nick.isNothing());
  model->setAttributes(parse(R"({"nickName":"小明"})"));

  const std::string bytes = platform::KeyedArchiver::archivedData(*model);
  auto archive = platform::KeyedUnarchiver::fromBytes(bytes);
  ASSERT_TRUE(archive);
  auto root = platform::parseJson(bytes).value();
  // Walks the archive's own layout down to the root object's fields, to see which keys were
  // written.
  const Json& fields = root["fields"]["root"]["o"]["fields"];
  EXPECT_TRUE(fields.contains("nick"));
  EXPECT_FALSE(fields.contains("nickName"));
  auto restored = platform::KeyedUnarchiver::unarchiveObject<Nick>(bytes);
  ASSERT_TRUE(restored);
  EXPECT_EQ(restored->nick.text(), "小明");

  // The null marker in place of the map fills every mapped field with nothing.
  model->setAttributes(Json());
  // The null value is no map, so each lookup finds no key and the earlier "小明" is cleared.
  EXPECT_TRUE(model->nick.isNothing());
}

TEST_F(BaseModelTest, OneDeclarationGivesTheFieldMapTheFillAndTheArchive) {
  Declared empty;
  ASSERT_TRUE(empty.attributeMapDictionary());
  // The map keeps declaration order and leaves out "local", which is in the table but not mapped.
  EXPECT_EQ(*empty.attributeMapDictionary(),
            (BaseModel::AttributeMap{{"plain", "plain"}, {"renamed", "replyName"}, {"transient", "transient"}}));
  EXPECT_TRUE(empty.hasSetter("local"));

  auto model = BaseModel::initWithDataDic<Declared>(
      parse(R"({"plain":7,"renamed":"wrong","replyName":"right","local":"l","transient":"t"})"));
  EXPECT_EQ(model->plain.text(), "7");
  // "renamed" reads "replyName" only; the reply key that equals its field name is passed over.
  EXPECT_EQ(model->renamed.text(), "right");
  EXPECT_TRUE(model->local.isNothing());
  EXPECT_EQ(model->transient.text(), "t");

  // Archived under field names, the unarchived and the unmapped left out.
  model->local = Value("kept in memory");
  const std::string bytes = platform::KeyedArchiver::archivedData(*model);
  auto root = platform::parseJson(bytes).value();
  std::vector<std::string> keys;
  const Json& fields = root["fields"]["root"]["o"]["fields"];
  for (auto it = fields.begin(); it != fields.end(); ++it) keys.push_back(it.key());
  // "transient" holds "t" at this point and is still left out, because it is declared as not
  // archived.
  EXPECT_EQ(keys, (std::vector<std::string>{"plain", "renamed"}));
  auto restored = platform::KeyedUnarchiver::unarchiveObject<Declared>(bytes);
  ASSERT_TRUE(restored);
  EXPECT_EQ(restored->plain.text(), "7");
  EXPECT_EQ(restored->renamed.text(), "right");
  EXPECT_TRUE(restored->local.isNothing());
  EXPECT_TRUE(restored->transient.isNothing());

  // An archive written key by key (as older files were) reads every mapped
  // field back, and nothing else.
  platform::KeyedArchiver coder;
  coder.encodeText("plain", "p");
  coder.encodeText("renamed", "r");
  coder.encodeText("transient", "t");
  coder.encodeText("local", "l");
  auto unarchiver = platform::KeyedUnarchiver::fromBytes(coder.bytes());
  ASSERT_TRUE(unarchiver);
  Declared older;
  older.initWithCoder(*unarchiver);
  EXPECT_EQ(older.plain.text(), "p");
  EXPECT_EQ(older.renamed.text(), "r");
  // Restoring checks only whether a field is mapped, so "transient" comes back when an archive
  // holds it.
  EXPECT_EQ(older.transient.text(), "t");
  // The archive holds "local" too, but an unmapped field is not looked up.
  EXPECT_TRUE(older.local.isNothing());
}

TEST_F(BaseModelTest, ModelWithoutAMapArchivesNothing) {
  auto model = BaseModel::initWithDataDic<Plain>(parse(R"({"a":"x","b":"y"})"));
  const std::string bytes = platform::KeyedArchiver::archivedData(*model);
  auto root = platform::parseJson(bytes).value();
  // Both fields have values, yet nothing is written: archiving works from the field map, and this
  // class has none.
  EXPECT_TRUE(root["fields"]["root"]["o"]["fields"].empty());
  auto restored = platform::KeyedUnarchiver::unarchiveObject<Plain>(bytes);
  // The archive still restores to an object, just one with empty fields.
  ASSERT_TRUE(restored);
  EXPECT_TRUE(restored->a.isNothing());
  EXPECT_TRUE(restored->b.isNothing());
}

TEST_F(BaseModelTest, SetterNames) {
  Plain model;
  EXPECT_EQ(model.getSetterSelWithAttibuteName("memberId"), "setMemberId:");
  EXPECT_EQ(model.getSetterSelWithAttibuteName("x"), "setX:");
  EXPECT_EQ(model.getSetterSelWithAttibuteName("URL"), "setURL:");
  EXPECT_EQ(model.description(), "");
}

TEST_F(BaseModelTest, FillOffTheMainThreadIsQueuedToTheMainThread) {
  auto model = std::make_shared<Plain>();
  // The model must be owned by a shared pointer here; an unowned one would be filled at once on
  // the worker thread.
  std::thread worker([&] { model->setAttributes(parse(R"({"a":"late"})")); });
  // Joining first makes sure the fill has been queued, so the next check does not race with the
  // worker.
  worker.join();
  // Nothing has changed yet: the value arrives only when the main loop runs its pending work.
  EXPECT_TRUE(model->a.isNothing());
  platform::MainLoop::main().runPending();
  EXPECT_EQ(model->a.text(), "late");

  // A model gone before the main thread gets to it is left alone.
  auto gone = std::make_shared<Plain>();
  std::thread other([&] { gone->setAttributes(parse(R"({"a":"x"})")); });
  other.join();
  // Drops the last owner between queuing and running. The queued task holds only a weak pointer,
  // so it must not keep the model alive or touch it.
  gone.reset();
  platform::MainLoop::main().runPending();
}

TEST_F(BaseModelTest, MappingByNameConvertsToTheDeclaredTypes) {
  auto model = modelFromData<Typed>(parse(
      R"({"title":9.9,"count":"42","price":"12.5","unknown":1,"child":{"title":"c","count":3},
          "items":[{"count":1},"junk",{"count":2}]})"));
  ASSERT_TRUE(model);
  // The number 9.9 becomes text because the field is a string, just as the text "42" becomes a
  // number for count.
  EXPECT_EQ(model->title, "9.9");
  EXPECT_EQ(model->count, 42);
  EXPECT_EQ(model->price, 12.5);
  ASSERT_TRUE(model->child);
  EXPECT_EQ(model->child->title, "c");
  // "junk" is not a map and is left out, so index 1 is the reply's third element, with count 2.
  ASSERT_EQ(model->items.size(), 2u);
  EXPECT_EQ(model->items[1]->count, 2);

  // Members absent from the map leave the field as it was.
  EXPECT_EQ(modelFromData<Typed>(parse(R"({"title":"t"})"))->count, -1);

  auto list = modelsFromData<Typed>(parse(R"([{"title":1},{"title":"二"},null,3])"));
  // The null and the 3 are dropped, and the two maps keep their order.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->title, "1");
  EXPECT_EQ(list[1]->title, "二");
  for (const char* notMap : {"null", "\"x\"", "[1]", "7"}) {
    EXPECT_EQ(modelFromData<Typed>(parse(notMap)), nullptr) << notMap;
  }
  // A single map is not treated as a list of one.
  EXPECT_TRUE(modelsFromData<Typed>(parse(R"({"a":1})")).empty());
}

TEST_F(BaseModelTest, ResponseStatusMappedByName) {
  // Success and failure are not opposites: status "2", or an explicit null that becomes "", is
  // neither. A missing status keeps the default "0" and so counts as failed, as does a reply that
  // is not a map.
  const struct {
    const char* reply;
    const char* status;
    bool successful;
    bool failed;
  } cases[] = {
      {R"({"status":1,"errorMsg":"","data":{}})", "1", true, false},
      {R"({"status":"1"})", "1", true, false},
      {R"({"status":0,"errorMsg":"密码错误"})", "0", false, true},
      {R"({"status":"2"})", "2", false, false},
      {R"({"status":null})", "", false, false},
      {R"({"errorMsg":"x"})", "0", false, true},  // a new status is "0"
      {R"([1,2])", "0", false, true},
  };
  for (const auto& c : cases) {
    // Adds the reply text to a failure message, to show which case broke.
    SCOPED_TRACE(c.reply);
    auto status = responseStatusFromReply(platform::parseJson(c.reply));
    EXPECT_EQ(status.status, c.status);
    EXPECT_EQ(status.isSuccessful(), c.successful);
    EXPECT_EQ(status.isFailed(), c.failed);
  }
  EXPECT_EQ(responseStatusFromReply(parse(R"({"status":0,"errorMsg":"密码错误"})")).errorMsg, "密码错误");

  // No reply at all gives a failed status with the network message, so callers can handle it like
  // a refusal.
  auto network = responseStatusFromReply(std::nullopt);
  EXPECT_EQ(network.errorMsg, "网络异常，请稍后再试");
  EXPECT_TRUE(network.isFailed());
  EXPECT_EQ(ResponseStatus::responseStatusWithNetworkError().errorMsg, "网络异常，请稍后再试");
  EXPECT_EQ(ResponseStatus::responseStatusWithNetworkError().status, "0");
  ResponseStatus fresh;
  EXPECT_EQ(fresh.status, "0");
  EXPECT_EQ(fresh.errorMsg, "");
}

// A status subclass with a field of its own is mapped the same way.
class CountedStatus : public ResponseStatus {
 public:
  int64_t total = 0;
  const ModelFieldTable& fieldTable() const override {
    // Starts from the base class's table, so status and errorMsg are still mapped next to total; a
    // table with total alone would lose them.
    static const ModelFieldTable kTable =
        extendFieldTable(ResponseStatus().fieldTable(), {modelField("total", &CountedStatus::total)});
    return kTable;
  }
};

TEST_F(BaseModelTest, ResponseStatusSubclassAddsFields) {
  auto status = responseStatusFromReply<CountedStatus>(parse(R"({"status":1,"total":"7"})"));
  EXPECT_TRUE(status.isSuccessful());
  EXPECT_EQ(status.total, 7);
  // The network message must also reach a subclass, through the inherited field.
  EXPECT_EQ(responseStatusFromReply<CountedStatus>(std::nullopt).errorMsg, "网络异常，请稍后再试");
}

}  // namespace
}  // namespace nuvrel
