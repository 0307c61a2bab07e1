// The program's command-line arguments, readable by every module ("--name value", "--name=value"
// or a bare "--flag"). Modules describe their own options with AddOption (before Runner::Main
// runs, e.g. from a static initializer) so that --help lists them and the runner accepts them;
// an option may come with a check of its value. Set once by the runner before the Engine
// starts; read-only afterwards.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class CommandLine {
 public:
  struct Option {
    std::string name;       // without the leading dashes
    std::string valueName;  // empty for a flag
    std::string help;
  };
  // Checks an option's value; returns why it is refused ("takes accept or deny"), or empty.
  using Validator = std::function<std::string(const std::string& value)>;

  CommandLine() = default;
  CommandLine(int argc, const char* const* argv);
  explicit CommandLine(std::vector<std::string> args);  // args without the program name

  bool Has(std::string_view name) const;
  std::optional<std::string> Value(std::string_view name) const;
  std::optional<long long> IntValue(std::string_view name) const;  // absent if not a number
  std::optional<double> FloatValue(std::string_view name) const;
  const std::vector<std::string>& Positional() const { return positional_; }
  const std::vector<std::string>& Raw() const { return raw_; }

  // What is wrong with these arguments against the described options, one text per fault
  // ("unknown option --bogus", "stray argument 'x'", "--frames needs a value (N)", "--headless
  // takes no value", "--consent takes accept or deny, not 'yes'"), in the order given. Empty
  // when every argument is a described option with an accepted value.
  std::vector<std::string> Problems() const;

  // Options known to --help and to Problems. Describing a name again replaces it.
  static void AddOption(Option option);
  static void AddOption(Option option, Validator validate);
  static const std::vector<Option>& Options();
  // "Usage: ..." and one line per option, the descriptions in one column.
  static std::string Help(std::string_view program);

  // Ready-made checks.
  static Validator OneOf(std::vector<std::string> values);
  static Validator WholeNumber(long long min, long long max);
  static Validator Number(double min, double max);  // finite, decimal or exponent form

 private:
  void Parse();
  std::vector<std::string> raw_;
  std::vector<std::pair<std::string, std::optional<std::string>>> named_;
  std::vector<std::string> positional_;
};

}  // namespace engine
