// The program's command-line arguments, readable by every module ("--name value", "--name=value"
// or a bare "--flag"). Modules describe their own options with AddOption so that --help lists
// them. Set once by the runner before the Engine starts; read-only afterwards.
#pragma once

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

  CommandLine() = default;
  CommandLine(int argc, const char* const* argv);
  explicit CommandLine(std::vector<std::string> args);  // args without the program name

  bool Has(std::string_view name) const;
  std::optional<std::string> Value(std::string_view name) const;
  std::optional<long long> IntValue(std::string_view name) const;  // absent if not a number
  std::optional<double> FloatValue(std::string_view name) const;
  const std::vector<std::string>& Positional() const { return positional_; }
  const std::vector<std::string>& Raw() const { return raw_; }

  // Options known to --help. Values given for names not described are still readable.
  static void AddOption(Option option);
  static const std::vector<Option>& Options();
  static std::string Help(std::string_view program);

 private:
  void Parse();
  std::vector<std::string> raw_;
  std::vector<std::pair<std::string, std::optional<std::string>>> named_;
  std::vector<std::string> positional_;
};

}  // namespace engine
