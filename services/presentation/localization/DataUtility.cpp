/*
 * Computes MD5 digests as hex text and turns separated sheets into a table of key, language code
 * and text. Parse collects the candidate languages from the settings and reads the file, then
 * ParseSheet maps the header to columns and stores the rows. Bad header cells and repeated keys
 * are logged and skipped, and the rest of the sheet is still read.
 */
#include "services/presentation/localization/DataUtility.h"

#include <openssl/evp.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/Log.h"
#include "services/presentation/localization/Glossara.h"
#include "services/presentation/localization/LanguageConfig.h"
#include "services/presentation/localization/LanguageFileParser.h"

namespace CorvellaGames::Localization::Utility {

std::string DataUtility::Md5OfBytes(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // A failed digest gives an empty string, which cannot be mistaken for a real one of 32 digits.
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) return {};
  static const char* hex = "0123456789abcdef";
  std::string text;
  text.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // The high half of the byte comes first, so 0x3f becomes "3f".
    text += hex[digest[i] >> 4];
    text += hex[digest[i] & 0xf];
  }
  return text;
}

std::string DataUtility::Md5(const std::string& absolutePath) {
  std::ifstream file(absolutePath, std::ios::binary);
  if (!file) return {};
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return {};
  return Md5OfBytes(bytes);
}

void DataUtility::ParseSheet(std::string_view content, char separator,
                             const std::vector<std::pair<std::string, std::string>>& candidates,
                             SheetData& output) {
  std::map<size_t, std::string> columns;  // column index -> language code
  for (std::string_view line : LanguageFileParser::SplitLines(content)) {
    std::vector<std::string> cells;
    size_t cellStart = 0;
    // Every separator ends a cell, so "k", two tabs and "x" give three cells with an empty middle
    // one. A line always yields at least one cell, which makes cells[0] below valid.
    while (true) {
      size_t next = line.find(separator, cellStart);
      cells.emplace_back(line.substr(
          cellStart, next == std::string_view::npos ? std::string_view::npos : next - cellStart));
      if (next == std::string_view::npos) break;
      cellStart = next + 1;
    }

    // As long as no column is mapped, a line is read as a header; its first cell stands over the
    // keys and is not matched.
    if (columns.empty()) {
      for (size_t i = 1; i < cells.size(); ++i) {
        const std::string* code = nullptr;
        for (const auto& [name, candidateCode] : candidates)
          if (name == cells[i]) {
            code = &candidateCode;
            break;
          }
        if (!code) {
          engine::Log::Error(engine::Log::Escape(cells[i]) + " title is not a valid language.");
          continue;
        }
        // Two header cells may lead to the same code; the leftmost keeps it, and the later column
        // is left out of every row.
        bool taken = false;
        for (const auto& [index, mapped] : columns) taken = taken || mapped == *code;
        if (taken) {
          engine::Log::Error(engine::Log::Escape(cells[i]) + " title not unique.");
          continue;
        }
        columns[i] = *code;
      }
      continue;
    }

    const std::string& key = cells[0];
    // The output may hold rows of earlier sheets, so a key repeated across sheets is also refused
    // and the first row stays whole.
    if (output.count(key)) {
      engine::Log::Error(engine::Log::Escape(key) + " key not unique.");
      continue;
    }
    std::map<std::string, std::string> row;
    // Each row gets an entry for every mapped language. With columns en and fr, a row holding only
    // the key and "Hi" stores "Hi" for en and an empty text for fr.
    for (const auto& [index, code] : columns)
      row[code] = index < cells.size() ? cells[index] : std::string();
    output.emplace(key, std::move(row));
  }
}

void DataUtility::Parse(const std::string& path, char separator, bool onlyActiveLanguages,
                        SheetData& output) {
  // Without language settings the list stays empty, so no header name matches and no row is
  // stored.
  std::vector<std::pair<std::string, std::string>> candidates;
  if (const Scriptables::LanguageConfig* config = Glossara::Config()) {
    auto locales = onlyActiveLanguages ? config->ActiveLocales() : config->Locales();
    for (const auto& locale : locales) candidates.emplace_back(locale.name, locale.code);
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    engine::Log::Error("Cannot read the sheet " + path + ".");
    return;
  }
  std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ParseSheet(content, separator, candidates, output);
}

}  // namespace CorvellaGames::Localization::Utility
