/*
 * Reads language-file text into a map from key to text. Parse splits the content into lines,
 * classifies each with ParseLine and reports questionable ones through an optional callback while
 * carrying on.
 */
#include "services/presentation/localization/LanguageFileParser.h"

namespace CorvellaGames::Localization::Utility {

// Splits at the first "=", so a text may contain more of them: "a = b = c" has "=" at 2 and gives
// key "a" and text "b = c".
LanguageFileParser::Line LanguageFileParser::ParseLine(std::string_view line) {
  Line result;
  size_t p = line.find('=');
  if (p == std::string_view::npos || p == 0) return result;
  // Keeps p + 2 inside the line for the reads below. "key = " has "=" at 4 and size 6, so it
  // counts as empty.
  if (p + 2 >= line.size()) {
    result.kind = LineKind::Empty;
    return result;
  }
  // The key ends before the blank that precedes "=", the text starts after the blank that
  // follows it. A line without those blanks still reads that way; it is flagged for a warning.
  result.key = std::string(line.substr(0, p - 1));
  result.text = std::string(line.substr(p + 2));
  if (result.key.empty()) {
    result.kind = LineKind::EmptyKey;
    return result;
  }
  result.kind = (line[p - 1] == ' ' && line[p + 1] == ' ') ? LineKind::Entry : LineKind::Unspaced;
  return result;
}

// The views point into content, which must outlive them. "\r\n" counts as one break, and a final
// break adds no empty line.
std::vector<std::string_view> LanguageFileParser::SplitLines(std::string_view content) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < content.size()) {
    size_t end = content.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(content.substr(start));
      break;
    }
    lines.push_back(content.substr(start, end - start));
    start = (content[end] == '\r' && end + 1 < content.size() && content[end + 1] == '\n')
                ? end + 2
                : end + 1;
  }
  return lines;
}

std::map<std::string, std::string> LanguageFileParser::Parse(std::string_view content,
                                                             const Problem& problem) {
  // A byte order mark left in place would become part of the first key.
  if (content.substr(0, 3) == "\xEF\xBB\xBF") content.remove_prefix(3);
  std::map<std::string, std::string> texts;
  for (std::string_view raw : SplitLines(content)) {
    Line line = ParseLine(raw);
    switch (line.kind) {
      case LineKind::Skipped:
        continue;
      case LineKind::Empty:
      case LineKind::EmptyKey:
        if (problem) problem(line.kind, raw);
        continue;
      case LineKind::Unspaced:
        if (problem) problem(line.kind, raw);
        break;
      case LineKind::Entry:
      case LineKind::Duplicate:
        break;
    }
    // emplace does not overwrite, so the first text of a repeated key wins.
    auto [it, added] = texts.emplace(std::move(line.key), std::move(line.text));
    if (!added && problem) problem(LineKind::Duplicate, raw);
  }
  return texts;
}

}  // namespace CorvellaGames::Localization::Utility
