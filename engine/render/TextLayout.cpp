/*
 * Breaks text into lines and measures them in pixels for a given face, size and wrap width,
 * caching both opened fonts and finished layouts. Layout asks Font for the face and measures
 * candidate lines with it; without a font it falls back to estimated widths, so callers still get
 * a result. Layouts depend on the fonts they were measured with, so SetFontPath drops both caches
 * together.
 */
#include "engine/render/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/Log.h"

namespace engine::render {

namespace {
constexpr size_t kMaxCachedLayouts = 4096;
constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Looks for the bold face next to the regular one: DejaVuSans.ttf leads to DejaVuSans-Bold.ttf. If
// that file does not exist, bold text uses the regular face.
std::string BoldBeside(const std::string& regular) {
  std::filesystem::path p(regular);
  auto bold = p.parent_path() / (p.stem().string() + "-Bold" + p.extension().string());
  return std::filesystem::exists(bold) ? bold.string() : regular;
}
}  // namespace

TextLayout& TextLayout::Shared() {
  static TextLayout instance;
  return instance;
}

TextLayout::TextLayout() {
  const char* env = std::getenv("SJ_FONT");
  regularPath_ = env && *env ? env : kDefaultFont;
  boldPath_ = BoldBeside(regularPath_);
}

TextLayout::~TextLayout() {
  // Closing a font after TTF_Quit would touch a freed FreeType library; then they go with
  // the process.
  if (TTF_WasInit()) CloseFonts();
}

void TextLayout::CloseFonts() {
  // A face that failed to open is cached under several keys pointing at one font.
  std::set<TTF_Font*> open;
  for (auto& [key, font] : fonts_) open.insert(font);
  for (TTF_Font* font : open)
    if (font) TTF_CloseFont(font);
  fonts_.clear();
}

// Closes the open fonts, so pointers from earlier Font calls and references from earlier Layout
// calls end here. Clearing the failure records lets requested faces be tried, and errors logged,
// again.
void TextLayout::SetFontPath(std::string regularPath) {
  ClearCaches();
  CloseFonts();
  failedPaths_.clear();
  regularPath_ = std::move(regularPath);
  boldPath_ = BoldBeside(regularPath_);
  warned_ = false;
}

// Clamps the size before building the key, so 500 and 400 share one font. The cache owns the
// result and callers must not close it.
TTF_Font* TextLayout::Font(int pixelSize, bool bold, std::string_view fontPath) {
  pixelSize = std::clamp(pixelSize, 1, 400);
  std::string key = std::to_string(pixelSize) + (bold ? "b" : "r") + std::string(fontPath);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  if (!ttfReady_) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
      if (!warned_) Log::Error(std::string("Text: font engine unavailable: ") + TTF_GetError());
      warned_ = true;
      return nullptr;
    }
    ttfReady_ = true;
  }
  std::string path = bold ? boldPath_ : regularPath_;
  // A face that failed once is not tried again at other sizes; the default path is used directly.
  if (!fontPath.empty() && !failedPaths_.count(std::string(fontPath))) {
    path = bold ? BoldBeside(std::string(fontPath)) : std::string(fontPath);
  }
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
  if (!font && !fontPath.empty()) {
    Log::Warning("Text: cannot open font \"" + path + "\"; using the default face");
    failedPaths_[std::string(fontPath)] = true;
    // The inner call has an empty path, so it cannot come back here. Its result is stored under
    // the requested key, even when null.
    return fonts_[key] = Font(pixelSize, bold);
  }
  if (!font) {
    if (!warned_) {
      Log::Error("Text: cannot open font \"" + path + "\" (install fonts-dejavu-core or set " +
                 "SJ_FONT): " + TTF_GetError());
    }
    warned_ = true;
    // Not cached, so a later call tries again, while warned_ keeps the log to one entry.
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  fonts_[key] = font;
  return font;
}

int TextLayout::MeasureWidth(TTF_Font* font, std::string_view utf8) {
  if (utf8.empty()) return 0;
  // Without a font, 8 pixels per byte stand in for the width.
  if (!font) return static_cast<int>(utf8.size()) * 8;
  int w = 0, h = 0;
  std::string copy(utf8);
  TTF_SizeUTF8(font, copy.c_str(), &w, &h);
  return w;
}

void TextLayout::ClearCaches() {
  layouts_.clear();
}

// The returned reference lives in the cache and holds until the cache is cleared, which a later
// call may do once it is full.
const TextLayoutResult& TextLayout::Layout(std::string_view utf8, int pixelSize, bool bold,
                                           int wrapWidthPx, std::string_view fontPath) {
  std::string key;
  key.reserve(utf8.size() + fontPath.size() + 16);
  key.append(fontPath).push_back('|');
  key.append(std::to_string(pixelSize)).push_back(bold ? 'b' : 'r');
  key.append(std::to_string(wrapWidthPx)).push_back('|');
  key.append(utf8);
  if (auto it = layouts_.find(key); it != layouts_.end()) return it->second;
  if (layouts_.size() >= kMaxCachedLayouts) layouts_.clear();

  TextLayoutResult result;
  TTF_Font* font = Font(pixelSize, bold, fontPath);
  result.lineHeightPx = font ? TTF_FontLineSkip(font) : pixelSize;

  auto push = [&](std::string line) {
    const int w = MeasureWidth(font, line);
    result.widthPx = std::max(result.widthPx, w);
    result.lines.push_back({std::move(line), w});
  };
  size_t start = 0;
  // Runs once more when start equals the size, so "a\n" gives "a" and an empty line, and empty
  // text gives one empty line.
  while (start <= utf8.size()) {
    size_t end = utf8.find('\n', start);
    if (end == std::string_view::npos) end = utf8.size();
    std::string_view paragraph = utf8.substr(start, end - start);
    if (wrapWidthPx <= 0 || MeasureWidth(font, paragraph) <= wrapWidthPx) {
      push(std::string(paragraph));
    } else {
      // Greedy breaking at spaces; a single word wider than the box stays on its own line.
      std::string line;
      size_t pos = 0;
      while (pos < paragraph.size()) {
        size_t space = paragraph.find(' ', pos);
        if (space == std::string_view::npos) space = paragraph.size();
        std::string_view word = paragraph.substr(pos, space - pos);
        // With a wrap width of 100, if "aa bb" measures 80 and "aa bb cc" 120, "aa bb" is pushed
        // and "cc" starts the next line. A double space yields an empty word, which keeps the
        // extra space inside a line but vanishes at its start.
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (!line.empty() && MeasureWidth(font, candidate) > wrapWidthPx) {
          push(std::move(line));
          line = std::string(word);
        } else {
          line = std::move(candidate);
        }
        pos = space + 1;
      }
      // The loop pushes a line only when the next word overflows it, so the last one is still
      // pending.
      push(std::move(line));
    }
    if (end == utf8.size()) break;
    start = end + 1;
  }
  return layouts_.emplace(std::move(key), std::move(result)).first->second;
}

}  // namespace engine::render
