/*
 * Checks two readers of localization text: LanguageFileParser on "key = text" lines and whole
 * files, and DataUtility on tab-separated sheets and MD5 hashes. A line is first classified by
 * ParseLine, and Parse then builds the key map and passes problem lines to a callback. Sheets go
 * through ParseSheet, which adds rows to a SheetData the caller owns, so several sheets can fill
 * the same one.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Log.h"
#include "services/presentation/localization/DataUtility.h"
#include "services/presentation/localization/LanguageFileParser.h"

namespace {

using CorvellaGames::Localization::Utility::DataUtility;
using CorvellaGames::Localization::Utility::LanguageFileParser;
using CorvellaGames::Localization::Utility::SheetData;
using Kind = LanguageFileParser::LineKind;

TEST(LanguageFileParser, ReadsKeyAndTextAroundTheFirstSpacedEqualsSign) {
  struct Case {
    const char* line;
    Kind kind;
    const char* key;
    const char* text;
  };
  // The characters on either side of '=' are dropped whatever they are. In "Title=Hello" the sign
  // is at index 5, so the key is the first 4 characters, "Titl", and the text starts at index 7,
  // "ello".
  const Case cases[] = {
      {"Title = Hello = World", Kind::Entry, "Title", "Hello = World"},
      {"Title =  two blanks ", Kind::Entry, "Title", " two blanks "},
      {"Title=Hello", Kind::Unspaced, "Titl", "ello"},
      {"= text", Kind::Skipped, "", ""},
      {"no equals sign", Kind::Skipped, "", ""},
      {"", Kind::Skipped, "", ""},
      {"Title = ", Kind::Empty, "", ""},
      {"Title =", Kind::Empty, "", ""},
      {" = orphan", Kind::EmptyKey, "", "orphan"},
  };
  for (const Case& c : cases) {
    auto line = LanguageFileParser::ParseLine(c.line);
    EXPECT_EQ(line.kind, c.kind) << c.line;
    // For the other kinds key and text are not compared, so the "orphan" in the table is not
    // checked.
    if (c.kind == Kind::Entry || c.kind == Kind::Unspaced) {
      EXPECT_EQ(line.key, c.key) << c.line;
      EXPECT_EQ(line.text, c.text) << c.line;
    }
  }
}

TEST(LanguageFileParser, ParsesEveryLineEndKeepsFirstOfDuplicatesAndReportsProblems) {
  // Mixes a byte order mark, the line ends \r\n, \r and \n, a blank line and a last line without
  // an end.
  std::string content =
      "\xEF\xBB\xBFOK = OK\r\nClose = Close\rTitle = \nOK = Again\n = x\nBad=line\n\nLast = end";
  std::vector<std::pair<Kind, std::string>> problems;
  auto texts = LanguageFileParser::Parse(
      content, [&](Kind kind, std::string_view line) { problems.emplace_back(kind, line); });
  // "Bad=line" is reported and still stored, as "Ba" and "ine", while the second OK does not
  // replace the first.
  EXPECT_EQ(texts, (std::map<std::string, std::string>{
                       {"OK", "OK"}, {"Close", "Close"}, {"Ba", "ine"}, {"Last", "end"}}));
  EXPECT_EQ(problems, (std::vector<std::pair<Kind, std::string>>{{Kind::Empty, "Title = "},
                                                                 {Kind::Duplicate, "OK = Again"},
                                                                 {Kind::EmptyKey, " = x"},
                                                                 {Kind::Unspaced, "Bad=line"}}));
}

TEST(DataUtility, Md5IsLowercaseHexOfTheFileOrEmptyWhenMissing) {
  EXPECT_EQ(DataUtility::Md5OfBytes(""), "d41d8cd98f00b204e9800998ecf8427e");
  std::string path = ::testing::TempDir() + "/md5_probe.txt";
  { std::ofstream(path, std::ios::binary) << "The quick brown fox jumps over the lazy dog"; }
  // The writing stream was a temporary, closed at the end of its statement, so the hash covers the
  // whole text.
  EXPECT_EQ(DataUtility::Md5(path), "9e107d9d372bb6826bd81d3542a419d6");
  EXPECT_EQ(DataUtility::Md5(path + ".missing"), "");
}

TEST(DataUtility, SheetHeaderMapsLanguageColumnsAndRowsAddUp) {
  engine::LogCapture log;
  const std::vector<std::pair<std::string, std::string>> languages = {{"English", "en"},
                                                                      {"Arabic", "ar"}};
  SheetData data;
  // The second English column is refused, so "ignored" is dropped.
  DataUtility::ParseSheet(
      "Key\tKlingon\n"  // no known language: the next line is a header too
      "Key\tEnglish\tArabic\tEnglish\n"
      "OK\tOK\tموافق\n"
      "Close\tClose\t\tignored\n",
      '\t', languages, data);
  DataUtility::ParseSheet("Key\tEnglish\nOK\tAgain\nHello\tHello\n", '\t', languages, data);
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "Klingon title is not a valid language."));
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "English title not unique."));
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "OK key not unique."));
  EXPECT_EQ(data["OK"], (std::map<std::string, std::string>{{"en", "OK"}, {"ar", "موافق"}}));
  EXPECT_EQ(data["Close"], (std::map<std::string, std::string>{{"en", "Close"}, {"ar", ""}}));
  // The second sheet has no Arabic column, so "ar" is absent here, unlike the empty cell of Close,
  // which is stored as "".
  EXPECT_EQ(data["Hello"], (std::map<std::string, std::string>{{"en", "Hello"}}));
}

}  // namespace
