// Fonts and line breaking shared by every backend. Fonts are the Debian DejaVu faces (or the
// file named by SJ_FONT / SetFontPath), opened once per pixel size; a layout breaks a text into
// lines at spaces and explicit line breaks and caches the result, so a label that does not
// change costs one lookup a frame. Main thread only. Without a font file nothing is drawn and
// measures are estimates; the first failure is logged once.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine::render {

struct TextLine {
  std::string text;
  int widthPx = 0;
};

struct TextLayoutResult {
  std::vector<TextLine> lines;
  int lineHeightPx = 0;  // distance between baselines
  int widthPx = 0;       // widest line
};

class TextLayout {
 public:
  // The process's one instance.
  static TextLayout& Shared();

  // Overrides the regular face (the bold face is looked up next to it). Clears the caches.
  void SetFontPath(std::string regularPath);
  // Null when no font can be opened. fontPath empty: the default face; a file that cannot be
  // opened falls back to the default face (logged once).
  TTF_Font* Font(int pixelSize, bool bold, std::string_view fontPath = {});
  // wrapWidthPx <= 0: no wrapping, only explicit line breaks.
  const TextLayoutResult& Layout(std::string_view utf8, int pixelSize, bool bold, int wrapWidthPx,
                                 std::string_view fontPath = {});
  int MeasureWidth(TTF_Font* font, std::string_view utf8);
  void ClearCaches();

 private:
  TextLayout();
  ~TextLayout();
  void CloseFonts();
  std::string regularPath_;
  std::string boldPath_;
  bool ttfReady_ = false;
  bool warned_ = false;
  std::unordered_map<std::string, TTF_Font*> fonts_;  // key: size, bold, path
  std::unordered_map<std::string, bool> failedPaths_;
  std::unordered_map<std::string, TextLayoutResult> layouts_;
};

}  // namespace engine::render
