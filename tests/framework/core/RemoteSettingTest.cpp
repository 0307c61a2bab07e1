// Remote field tables and boxed values: kinds stay apart, writes are type-strict, structured
// fields go through JSON text, and the asset's JSON reader fills the listed fields by name.
#include <gtest/gtest.h>

#include "framework/core/RemoteSetting.h"

namespace {

using namespace CorvellaGames::Kitsmith;

enum class Colour : int32_t { Red = 0, Green = 1 };

struct Point {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const Point&) const = default;
};
// Must share the namespace of Point, because the JSON library finds these two functions through
// argument-dependent lookup.
void to_json(nlohmann::json& j, const Point& p) {
  j = {{"x", p.x}, {"y", p.y}};
}
// Throws when a key is absent or holds text instead of a number; the rejected writes and the
// failing read depend on such exceptions.
void from_json(const nlohmann::json& j, Point& p) {
  p.x = j.at("x").get<int32_t>();
  p.y = j.at("y").get<int32_t>();
}

TEST(RemoteValue, KeepsEveryKindApartAndGetsOnlyTheExactKind) {
  // The entries after Null and Bool all stand for 3, so equality has to depend on the kind and not
  // on the number alone.
  const std::vector<std::pair<RemoteValue, RemoteValueKind>> kinds = {
      {RemoteValue(), RemoteValueKind::Null},
      {RemoteValue(true), RemoteValueKind::Bool},
      {RemoteValue(int32_t{3}), RemoteValueKind::Int32},
      {RemoteValue(int64_t{3}), RemoteValueKind::Int64},
      {RemoteValue(3.f), RemoteValueKind::Float},
      {RemoteValue(3.0), RemoteValueKind::Double},
      {RemoteValue("3"), RemoteValueKind::Text},
      {RemoteValue::Enum(3, "Colour"), RemoteValueKind::Enum}};
  for (size_t i = 0; i < kinds.size(); ++i) {
    EXPECT_EQ(kinds[i].first.Kind(), kinds[i].second) << i;
    // Compares each pair in both orders, so an inequality that held in one direction only would be
    // noticed.
    for (size_t j = 0; j < kinds.size(); ++j) {
      if (i != j) {
        EXPECT_NE(kinds[i].first, kinds[j].first) << i << " vs " << j;
      }
    }
  }
  EXPECT_EQ(RemoteValue(int32_t{3}).Get<int32_t>(), 3);
  // Get neither widens nor narrows: an int32 is not given out as int64, nor a double as float.
  EXPECT_FALSE(RemoteValue(int32_t{3}).Get<int64_t>());
  EXPECT_FALSE(RemoteValue(3.0).Get<float>());
  // AnyInteger is the looser accessor. It takes an enum's number but does not parse text, so "3"
  // yields nothing.
  EXPECT_EQ(RemoteValue::Enum(3, "Colour").AnyInteger(), 3);
  EXPECT_FALSE(RemoteValue("3").AnyInteger());
  EXPECT_EQ(RemoteValue::Enum(1, "Colour").ToJson(), 1);
}

TEST(RemoteFieldTable, WritesOnlyValuesOfTheFieldsOwnKind) {
  int32_t count = 1;
  Colour colour = Colour::Red;
  std::string text = "a";
  RemoteFieldTable table;
  // The table works on these variables directly, so they have to outlive it.
  table.Add("count", "count", count).Add("colour", "colour", colour).Add("text", "text", text);
  auto& f = table.Fields();
  EXPECT_EQ(f[0].type.kind, RemoteFieldKind::Int32);
  EXPECT_EQ(f[1].type.kind, RemoteFieldKind::Enum);
  EXPECT_EQ(f[1].read(), RemoteValue::Enum(0, f[1].type.name));

  // A write returns something that tests as true when it is refused, so EXPECT_FALSE here means
  // the value was accepted.
  EXPECT_FALSE(f[0].write(RemoteValue(int32_t{7})));
  EXPECT_EQ(count, 7);
  EXPECT_TRUE(f[0].write(RemoteValue(int64_t{8})));
  EXPECT_TRUE(f[0].write(RemoteValue("9")));
  EXPECT_EQ(count, 7);
  // The number would fit Green, but a plain int32 is refused; the same 1 boxed as an enum with the
  // field's type name is taken below.
  EXPECT_TRUE(f[1].write(RemoteValue(int32_t{1})));  // an enum takes only an enum value
  EXPECT_FALSE(f[1].write(RemoteValue::Enum(1, f[1].type.name)));
  EXPECT_EQ(colour, Colour::Green);
  EXPECT_TRUE(f[2].write(RemoteValue()));
  EXPECT_EQ(text, "a");
}

TEST(RemoteFieldTable, AStructuredFieldTravelsAsJsonTextAndKeepsItsValueOnBadText) {
  Point point{1, 2};
  RemoteFieldTable table;
  table.AddJson("point", "point", point, true, "Point");
  RemoteField& f = table.Fields()[0];
  EXPECT_EQ(f.parser, RemoteSettingParser::JSON);
  EXPECT_TRUE(f.useAsDefault);
  // Reading gives compact text with no spaces, whatever spacing an earlier write used.
  EXPECT_EQ(f.read(), RemoteValue(R"({"x":1,"y":2})"));
  EXPECT_FALSE(f.write(RemoteValue(R"({"x": 5, "y": 6})")));
  EXPECT_EQ(point, (Point{5, 6}));
  // Two different failures: this text cannot be parsed, while the next one parses but has the
  // wrong type for x. Both leave the point at {5, 6}.
  EXPECT_TRUE(f.write(RemoteValue("{broken")));
  EXPECT_TRUE(f.write(RemoteValue(R"({"x": "no"})")));
  EXPECT_EQ(point, (Point{5, 6}));
}

TEST(RemoteFieldTable, TheAssetReaderFillsTheListedFieldsByName) {
  bool flag = false;
  Point point;
  Colour colour = Colour::Red;
  RemoteFieldTable table;
  // The first argument is the remote key and the second the field name. The asset is matched by
  // the second, so "flag" is looked up and "k1" is not; unlisted names such as "other" are
  // ignored.
  table.Add("k1", "flag", flag).AddJson("k2", "point", point).Add("k3", "colour", colour);
  table.ReadJson(nlohmann::json::parse(R"({"flag": true, "point": {"x": 3, "y": 4},
                                           "colour": 1, "other": 5})"));
  EXPECT_TRUE(flag);
  EXPECT_EQ(point, (Point{3, 4}));
  EXPECT_EQ(colour, Colour::Green);
  // Unlike a field write, which returns its refusal, the asset reader lets the JSON exception
  // through to the caller.
  EXPECT_THROW(table.ReadJson(nlohmann::json::parse(R"({"flag": "yes"})")),
               nlohmann::json::exception);
}

}  // namespace
