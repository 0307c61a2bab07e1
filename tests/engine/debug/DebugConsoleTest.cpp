/*
 * Checks the console's option model without any overlay: the order in which rows are listed, how
 * value rows read and write, and how buttons and containers behave. Rows reach the static console
 * either directly or through a shared container that can be added and removed as a whole.
 */
#include "engine/debug/DebugConsole.h"

#include <gtest/gtest.h>

using namespace engine::debug;

namespace {
struct ConsoleTest : ::testing::Test {
  // The console is static, so rows left by another test would otherwise show up in this one.
  void SetUp() override { DebugConsole::Clear(); }
  void TearDown() override { DebugConsole::Clear(); }
};
}  // namespace

TEST_F(ConsoleTest, ShownRowsComeGroupedByCategoryAndSortedByPriorityWithStableTies) {
  auto group = std::make_shared<OptionContainer>();
  DebugConsole::AddOption(MakeButton(
      "b", [] {}, "Hoardly", 5));
  DebugConsole::AddOption(MakeButton(
      "x", [] {}, "Adlumen", 0));
  DebugConsole::AddOption(MakeButton(
      "a", [] {}, "Hoardly", -3));
  group->AddOption(MakeButton(
      "c1", [] {}, "Hoardly", 5));
  group->AddOption(MakeButton(
      "c2", [] {}, "Hoardly", 0));
  std::vector<std::string> names;
  for (auto& o : DebugConsole::VisibleOptions()) names.push_back(o->Name());
  // Priority sorts only within a category. Hoardly was added first, so its rows precede x although
  // x has the lower priority number than b.
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "x"}));  // the group is not shown yet
  DebugConsole::AddOptionContainer(group);
  names.clear();
  for (auto& o : DebugConsole::VisibleOptions("Hoardly")) names.push_back(o->Name());
  // Priorities run -3, 0, 5, 5; the tie keeps b, added directly, ahead of the group's c1.
  EXPECT_EQ(names, (std::vector<std::string>{"a", "c2", "b", "c1"}));
  EXPECT_TRUE(DebugConsole::RemoveOptionContainer(group.get()));
  EXPECT_EQ(DebugConsole::Find("Hoardly", "c1"), nullptr);
}

TEST_F(ConsoleTest, ValueRowsReadTheirGetterEachTimeAndWriteOnlyThroughASetterOfTheirType) {
  int stored = 1;
  auto editable = MakeValue<int32_t>(
      "n", [&] { return stored; }, [&](int32_t v) { stored = v; }, "M", 0);
  auto readOnly = MakeValue<bool>(
      "flag", [] { return true; }, {}, "M", 1);
  EXPECT_EQ(editable->Kind(), OptionKind::Int);
  // Changed behind the row's back, so the text can only be 7 if the getter is called again.
  stored = 7;
  EXPECT_EQ(editable->ValueText(), "7");
  EXPECT_TRUE(editable->SetValue(OptionValue(int32_t{9})));
  EXPECT_EQ(stored, 9);
  // A double is refused for an int row, not rounded.
  EXPECT_FALSE(editable->SetValue(OptionValue(2.5)));
  EXPECT_TRUE(readOnly->IsReadOnly());
  EXPECT_FALSE(readOnly->SetValue(OptionValue(false)));
  EXPECT_EQ(readOnly->ValueText(), "True");
}

TEST_F(ConsoleTest, ButtonsRunTheirActionAndContainersRemoveByPosition) {
  int presses = 0;
  OptionContainer c;
  c.AddOption(MakeButton(
      "first", [&] { ++presses; }, "M", 0));
  c.AddOption(MakeButton(
      "second", [] {}, "M", 0));
  c.At(0)->Press();
  EXPECT_EQ(presses, 1);
  c.RemoveOptionAt(1);
  // A position past the end is ignored, so the count stays at one.
  c.RemoveOptionAt(5);
  ASSERT_EQ(c.Count(), 1u);
  EXPECT_EQ(c.At(0)->Name(), "first");
}
