/*
 * Sends malformed command lines through the whole runner and checks the exit code and error text,
 * then checks the help layout and a line with good values. Known options are registered at run
 * time and shared by the process, so they have to be described before a line can be judged. The
 * table of cases holds only the faulty arguments, and the test body puts the program name before
 * them and a temporary save folder after them.
 */
#include "engine/app/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/app/Runner.h"
#include "engine/window/Presentation.h"
#include "support/TestEngine.h"

namespace {

using engine::CommandLine;

// The arguments that follow the program name, and a text that must occur somewhere in the error.
struct BadLine {
  std::vector<std::string> args;
  std::string message;
};

// gtest finds this by argument-dependent lookup and prints the message for a case instead of its
// raw bytes.
void PrintTo(const BadLine& c, std::ostream* os) {
  *os << c.message;
}

class BadCommandLines : public ::testing::TestWithParam<BadLine> {};

// Each bad line ends the runner with exit 2 and one line naming the fault, before anything of
// the game is built.
TEST_P(BadCommandLines, EndWithTheirMessageAndExitTwoBeforeTheGameStarts) {
  // Without this, a case that uses one of the presentation's options would be reported as an
  // unknown option.
  engine::Presentation::DescribeOptions();
  sjtest::TempDir saves;
  std::vector<std::string> args = {"soul-judge"};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  // The save folder comes last, so in the case with a bare --frames another option follows it and
  // must not be taken for its value.
  args.insert(args.end(), {"--save-dir", saves.File("run")});
  std::vector<const char*> argv;
  // The pointers refer to the strings in args, so args must not change from here on.
  for (const auto& a : args) argv.push_back(a.c_str());
  bool started = false;
  engine::RunnerConfig config;
  config.configure = [&](engine::Engine&, const CommandLine&) { started = true; };
  // The capture spans only the call to Main and ends before the checks, so their own output does
  // not mix with the runner's.
  testing::internal::CaptureStderr();
  int code = engine::Runner::Main(static_cast<int>(argv.size()), argv.data(), config);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 2);
  EXPECT_FALSE(started);
  // rfind from position 0 can match only at the start, so this is a prefix check.
  EXPECT_EQ(err.rfind("soul-judge: ", 0), 0u) << err;
  EXPECT_NE(err.find(GetParam().message), std::string::npos) << err;
  EXPECT_NE(err.find("(see --help)\n"), std::string::npos) << err;
  // A single newline means that several faults share one line, joined by semicolons as in the
  // third case.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// Messages are matched as parts of the output, so a case can stop short of details such as the
// upper limit of --frames.
INSTANTIATE_TEST_SUITE_P(
    Runner, BadCommandLines,
    ::testing::Values(
        BadLine{{"--bogus"}, "unknown option --bogus"},
        BadLine{{"--frame", "10"}, "unknown option --frame"},
        BadLine{{"--bogus", "--other=1", "stray"},
                "unknown option --bogus; unknown option --other; stray argument 'stray'"},
        BadLine{{"--headless", "extra"}, "stray argument 'extra'"},
        BadLine{{"--headless=yes"}, "--headless takes no value"},
        BadLine{{"--frames"}, "--frames needs a value (N)"},
        BadLine{{"--frames", "1.5"}, "--frames needs a whole number from 0 to"},
        BadLine{{"--frames", "-3"}, "--frames needs a whole number from 0 to"},
        BadLine{{"--frames", "99999999999"}, "--frames needs a whole number"},
        BadLine{{"--seconds", "nan"}, "--seconds needs a number from 0 to 10000000, not 'nan'"},
        BadLine{{"--seconds", "inf"}, "--seconds needs a number"},
        BadLine{{"--seconds", "-1"}, "--seconds needs a number"},
        BadLine{{"--seconds", "2s"}, "--seconds needs a number"},
        BadLine{{"--log-level", "loud"},
                "--log-level takes info, warning, error, exception or none"},
        BadLine{{"--data", "/nonexistent/data"}, "--data needs an existing folder"},
        BadLine{{"--screenshot-size", "0x5"}, "--screenshot-size needs WIDTHxHEIGHT"},
        BadLine{{"--screenshot-size", "540x"}, "--screenshot-size needs WIDTHxHEIGHT"},
        BadLine{{"--screenshot-size", "540x960x2"}, "--screenshot-size needs WIDTHxHEIGHT"},
        BadLine{{"--screenshot", "/proc/none/shot.png"}, "--screenshot cannot write"},
        BadLine{{"--window-height", "0"}, "--window-height needs a whole number from 1"}));

TEST(CommandLine, HelpKeepsTheDescriptionsInOneColumnForLongNames) {
  CommandLine::AddOption({"a-rather-long-option-name", "VALUE", "long one"});
  CommandLine::AddOption({"x", "", "short one"});
  std::istringstream help(CommandLine::Help("soul-judge"));
  std::string line;
  std::optional<size_t> column;
  int rows = 0;
  while (std::getline(help, line)) {
    // Only option rows begin with two spaces and two dashes, so other lines of the help are passed
    // over.
    if (line.rfind("  --", 0) != 0) continue;
    // Starting at 4 skips the indent and the dashes, so the first double space found is the gap
    // before the description.
    size_t gap = line.find("  ", 4);
    ASSERT_NE(gap, std::string::npos) << line;
    size_t text = line.find_first_not_of(' ', gap);
    // The first row sets the column that each later row has to match.
    if (!column) column = text;
    EXPECT_EQ(text, *column) << line;
    ++rows;
  }
  // Options registered elsewhere in the process also appear, so only a lower bound is checked. It
  // keeps a help text without rows from passing unnoticed.
  EXPECT_GE(rows, 2);
}

TEST(CommandLine, DescribedOptionsWithGoodValuesHaveNoProblems) {
  engine::Runner::DescribeOptions();
  engine::Presentation::DescribeOptions();
  // Mixes values given as a separate argument with one joined by an equals sign, and both have to
  // be accepted.
  CommandLine ok({"--headless", "--frames", "10", "--seconds=2.5", "--log-level", "none",
                  "--screenshot-size", "540x960", "--window-height", "800"});
  EXPECT_TRUE(ok.Problems().empty());
  EXPECT_EQ(ok.IntValue("frames"), 10);
  EXPECT_EQ(ok.FloatValue("seconds"), 2.5);
}

}  // namespace
