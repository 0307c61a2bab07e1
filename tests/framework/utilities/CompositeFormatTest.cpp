/*
 * Holds the formatter to the rules of .NET composite formatting: placement and alignment of
 * arguments, number specifiers, and an exception for malformed formats.
 */
#include <gtest/gtest.h>

#include "framework/utilities/CompositeFormat.h"

namespace {

using CorvellaGames::Kitsmith::Utilities::CompositeFormat;
using CorvellaGames::Kitsmith::Utilities::FormatError;

TEST(CompositeFormat, PutsArgumentsInByIndexAndKeepsDoubledBracesLiteral) {
  struct Case {
    const char* format;
    const char* expected;
  };
  // The first argument is "Late " with its trailing space, five characters, so a width of 8 adds
  // three spaces: in front for 8, behind for -8.
  const Case cases[] = {
      {"{0}Initialization completed in {1} seconds.",
       "Late Initialization completed in 1.5 seconds."},
      {"{1}-{0}-{1}", "1.5-Late -1.5"},
      {"{{0}} is {0}", "{0} is Late "},
      {"[{0,8}]", "[   Late ]"},
      {"[{0,-8}]", "[Late    ]"},
      {"no items", "no items"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CompositeFormat::Format(c.format, {"Late ", 1.5}), c.expected) << c.format;
}

TEST(CompositeFormat, FormatsNumbersAsDotNetDoes) {
  EXPECT_EQ(CompositeFormat::Format("{0}", {3.0}), "3");
  // The argument has to be formatted as a float; widened to double, its shortest exact text would
  // be 0.10000000149011612.
  EXPECT_EQ(CompositeFormat::Format("{0}", {0.1f}), "0.1");
  EXPECT_EQ(CompositeFormat::Format("{0}", {true}), "True");
  EXPECT_EQ(CompositeFormat::Format("{0:F2}", {2.0 / 3.0}), "0.67");
  EXPECT_EQ(CompositeFormat::Format("{0:N0}", {1234567}), "1,234,567");
  EXPECT_EQ(CompositeFormat::Format("{0:D4}", {42}), "0042");
  EXPECT_EQ(CompositeFormat::Format("{0:X}", {255}), "FF");
  // A number specifier has no effect on a string argument.
  EXPECT_EQ(CompositeFormat::Format("{0:F2}", {"text"}), "text");
}

TEST(CompositeFormat, MalformedFormatsThrowFormatError) {
  // Only one argument is passed, so {1} is well formed but out of range and must throw as well.
  for (const char* bad : {"{", "}", "{0", "{a}", "{1}", "{0,}", "{0:{x}}", "x } y"})
    EXPECT_THROW(CompositeFormat::Format(bad, {"only"}), FormatError) << bad;
}

}  // namespace
