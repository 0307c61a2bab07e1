// Reads a language file: one text per line, "key = text" with exactly one blank on each side
// of the first "=" (further "=" belong to the text, nothing is trimmed or unescaped). Lines end
// at a line feed, a carriage return or both; a UTF-8 byte-order mark at the start is dropped.
// Pure and thread-safe; the caller decides where the problems it reports are logged.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace CorvellaGames::Localization::Utility {

class LanguageFileParser {
 public:
  enum class LineKind {
    Entry,      // a key and its text
    Skipped,    // no "=", or "=" first: not a text line (blank lines, comments)
    Empty,      // "key = " with nothing after: "Empty translation: "
    EmptyKey,   // " = text": the blank before "=" leaves no key
    Unspaced,   // "key=text": read as the format says (a character lost on each side)
    Duplicate,  // a key that already stood earlier in the file (reported by Parse only)
  };

  struct Line {
    LineKind kind = LineKind::Skipped;
    std::string key;
    std::string text;
  };

  // The lines of a text, each ending at a line feed, a carriage return or both (not kept).
  static std::vector<std::string_view> SplitLines(std::string_view content);

  // Reads one line (without its line end).
  static Line ParseLine(std::string_view line);

  // Called for each line that is not a clean entry or a silent skip, with the line itself.
  using Problem = std::function<void(LineKind kind, std::string_view line)>;

  // Reads a whole file into key -> text. Unspaced lines are kept as the format reads them and
  // reported; empty texts and empty keys are reported and left out; a key that stands again
  // keeps its first text and is reported as a duplicate.
  static std::map<std::string, std::string> Parse(std::string_view content,
                                                  const Problem& problem = {});
};

}  // namespace CorvellaGames::Localization::Utility
