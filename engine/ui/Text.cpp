/*
 * Turns a label's string into drawn text along one of two paths. Text without tags goes to the
 * render context as one block, with wrapping and alignment passed along in the style. Tagged text
 * is parsed into styled runs, broken into word pieces with boxes of their own, and drawn piece by
 * piece. Link lookup runs the same layout, so for the same rectangle it tests the boxes that
 * drawing uses. The label keeps no layout between calls; each call works from the current fields.
 */
#include "engine/ui/Text.h"

#include <SDL_ttf.h>

#include <cmath>

#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

using render::HorizontalAlign;
using render::Rect;
using render::TextLayout;
using render::VerticalAlign;

namespace {

// A stretch of text in a single style. The colour counts only while colored is set; other runs
// take the label's tint when drawn.
struct Run {
  std::string text;
  bool bold = false;
  bool colored = false;
  Color color;
  std::string link;
};

// With eight digits the lowest byte is alpha: FF000080 gives the colour FF0000 with alpha 128 /
// 255, about 0.5. A length other than six or eight, or a character that is not a hex digit,
// returns false and leaves out untouched.
bool ParseHexColor(std::string_view hex, Color& out) {
  if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
  if (hex.size() != 6 && hex.size() != 8) return false;
  uint32_t value = 0;
  for (char ch : hex) {
    int digit = (ch >= '0' && ch <= '9')   ? ch - '0'
                : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
                : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10
                                           : -1;
    if (digit < 0) return false;
    value = value * 16 + static_cast<uint32_t>(digit);
  }
  out = hex.size() == 6 ? Color::Hex(value) : Color::Hex(value >> 8, (value & 0xFF) / 255.0f);
  return true;
}

// Removes quotes only as a matching pair at both ends; a lone or mismatched quote stays in the
// result.
std::string Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    v = v.substr(1, v.size() - 2);
  }
  return std::string(v);
}

// Splits tagged text into runs; unknown tags are dropped, a stray '<' stays text.
std::vector<Run> ParseRich(const std::string& text, bool baseBold) {
  std::vector<Run> runs;
  std::vector<Color> colors;
  std::vector<std::string> links;
  int boldDepth = 0;
  Run current;
  // current keeps the style it got at the last flush, so text before a tag is stored in its old
  // style although the depth and the stacks have already changed.
  auto flush = [&] {
    if (!current.text.empty()) runs.push_back(current);
    current.text.clear();
    current.bold = baseBold || boldDepth > 0;
    current.colored = !colors.empty();
    if (current.colored) current.color = colors.back();
    current.link = links.empty() ? std::string() : links.back();
  };
  // There is no text yet, so this call only gives current its starting style.
  flush();
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      const size_t close = text.find('>', i);
      if (close != std::string::npos) {
        std::string_view tag(text.data() + i + 1, close - i - 1);
        bool known = true;
        if (tag == "b") {
          ++boldDepth;
        } else if (tag == "/b") {
          // Stopping at 0 keeps a surplus closing tag from cancelling a later opening one.
          boldDepth = std::max(0, boldDepth - 1);
        } else if (tag.starts_with("color=")) {
          Color c;
          if (ParseHexColor(Unquote(tag.substr(6)), c)) colors.push_back(c);
        } else if (tag == "/color") {
          if (!colors.empty()) colors.pop_back();
        } else if (tag.starts_with("link=")) {
          links.push_back(Unquote(tag.substr(5)));
        } else if (tag == "/link") {
          if (!links.empty()) links.pop_back();
        } else if (tag.find(' ') == std::string_view::npos && !tag.empty() &&
                   (std::isalpha(static_cast<unsigned char>(tag[0])) || tag[0] == '/')) {
          // Other style tags (i, size, u...) are hidden.
        } else {
          // Reached by "a < b > c", whose would-be tag contains spaces: the '<' is kept as text
          // and the scan moves on by one character.
          known = false;
        }
        if (known) {
          runs.push_back(current);
          if (runs.back().text.empty()) runs.pop_back();
          current.text.clear();
          flush();
          i = close + 1;
          continue;
        }
      }
    }
    current.text.push_back(text[i]);
    ++i;
  }
  if (!current.text.empty()) runs.push_back(current);
  return runs;
}

// Relies on TextAnchor counting row by row from the top left, three to a row: value 5 is column 2,
// right, and in VAlign row 1, middle.
HorizontalAlign HAlign(TextAnchor a) {
  const int col = static_cast<int>(a) % 3;
  return col == 0   ? HorizontalAlign::Left
         : col == 1 ? HorizontalAlign::Center
                    : HorizontalAlign::Right;
}
VerticalAlign VAlign(TextAnchor a) {
  const int row = static_cast<int>(a) / 3;
  return row == 0 ? VerticalAlign::Top : row == 1 ? VerticalAlign::Middle : VerticalAlign::Bottom;
}

bool HasTags(const std::string& s) {
  return s.find('<') != std::string::npos;
}

}  // namespace

std::string Text::PlainText() const {
  if (!richText || !HasTags(text)) return text;
  std::string out;
  for (const Run& run : ParseRich(text, bold)) out += run.text;
  return out;
}

// A wrap width of 0 means no wrapping, and is also used when the label has no RectTransform. Three
// wrapped lines of 20 pixels at a spacing of 1.5 give a height of 90.
Vec2 Text::PreferredSize() const {
  const int px = std::max(1, static_cast<int>(std::lround(fontSize)));
  const std::string plain = PlainText();
  auto& layout = TextLayout::Shared();
  const float width = static_cast<float>(layout.Layout(plain, px, bold, 0, font).widthPx);
  const RectTransform* rect = GetRectTransform();
  const int wrapPx = wrap && rect ? static_cast<int>(rect->Size().x) : 0;
  const auto& wrapped = layout.Layout(plain, px, bold, wrapPx, font);
  return {width, wrapped.lineHeightPx * lineSpacing * static_cast<float>(wrapped.lines.size())};
}

// Works in two passes: the first fills lines with pieces whose x counts from the line's own start,
// the second moves them into the rectangle once line widths and total height are known.
std::vector<Text::Piece> Text::LayoutRich(const Rect& rect) const {
  // Laid out at one pixel per unit so that the result does not depend on the output's size.
  const int px = std::max(1, static_cast<int>(std::lround(fontSize)));
  auto& layout = TextLayout::Shared();
  TTF_Font* regular = layout.Font(px, false, font);
  TTF_Font* heavy = layout.Font(px, true, font);
  // Without a regular font the pixel size stands in for the line skip. Bold pieces use the same
  // height, so mixed lines stay evenly spaced.
  const float lineHeight = (regular ? TTF_FontLineSkip(regular) : px) * lineSpacing;

  struct Line {
    std::vector<Piece> pieces;
    float width = 0;
  };
  // Starting with one line keeps lines.back() valid for the first token.
  std::vector<Line> lines(1);
  for (const Run& run : ParseRich(text, bold)) {
    size_t pos = 0;
    while (pos < run.text.size()) {
      if (run.text[pos] == '\n') {
        lines.emplace_back();
        ++pos;
        continue;
      }
      // A token is a word with the spaces that follow it.
      size_t end = pos;
      while (end < run.text.size() && run.text[end] != ' ' && run.text[end] != '\n') ++end;
      while (end < run.text.size() && run.text[end] == ' ') ++end;
      std::string token = run.text.substr(pos, end - pos);
      pos = end;
      const float w = static_cast<float>(layout.MeasureWidth(run.bold ? heavy : regular, token));
      std::string trimmed = token;
      while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
      const float trimmedW =
          static_cast<float>(layout.MeasureWidth(run.bold ? heavy : regular, trimmed));
      // Trailing spaces don't count against the limit: with 80 of 100 used, a word of 20 followed
      // by a space of 5 still fits. An empty line accepts any word, so an overlong one is not
      // preceded by a blank line.
      if (wrap && !lines.back().pieces.empty() && lines.back().width + trimmedW > rect.width) {
        lines.emplace_back();
      }
      Piece piece{token,   {lines.back().width, 0, w, lineHeight}, run.color, run.bold, run.colored,
                  run.link};
      lines.back().width += w;
      lines.back().pieces.push_back(std::move(piece));
    }
  }
  const float total = lineHeight * static_cast<float>(lines.size());
  float top = rect.Top();
  // y grows upward. With y 0, height 100 and total 40, top is 70 and the block runs down to 30,
  // leaving 30 on either side.
  if (VAlign(alignment) == VerticalAlign::Middle) top = rect.y + (rect.height + total) * 0.5f;
  if (VAlign(alignment) == VerticalAlign::Bottom) top = rect.y + total;
  std::vector<Piece> out;
  for (Line& line : lines) {
    float x = rect.x;
    if (HAlign(alignment) == HorizontalAlign::Center) x += (rect.width - line.width) * 0.5f;
    if (HAlign(alignment) == HorizontalAlign::Right) x += rect.width - line.width;
    for (Piece& piece : line.pieces) {
      piece.box.x += x;
      piece.box.y = top - lineHeight;
      out.push_back(std::move(piece));
    }
    top -= lineHeight;
  }
  return out;
}

void Text::DrawGraphic(render::RenderContext& context, const Rect& rect, const Color& tint) {
  if (text.empty()) return;
  render::TextStyle style;
  style.size = fontSize;
  style.color = tint;
  style.bold = bold;
  style.lineSpacing = lineSpacing;
  style.font = font;
  if (!richText || !HasTags(text)) {
    style.horizontal = HAlign(alignment);
    style.vertical = VAlign(alignment);
    style.wrap = wrap;
    context.DrawText(text, rect, style);
    return;
  }
  // The piece boxes already settle alignment and wrapping, so each piece is simply drawn from its
  // left edge.
  style.horizontal = HorizontalAlign::Left;
  style.vertical = VerticalAlign::Middle;
  style.wrap = false;
  for (const Piece& piece : LayoutRich(rect)) {
    style.bold = piece.bold;
    // A tag's colour replaces the tint's, but the alphas multiply: 0.5 under a tint of 0.5 gives
    // 0.25, so fading the label fades its coloured words too.
    style.color = piece.colored ? piece.color.WithAlpha(piece.color.a * tint.a) : tint;
    context.DrawText(piece.text, {piece.box.x, piece.box.y, piece.box.width + 8, piece.box.height},
                     style);
  }
}

// The point is brought into the label's local units to match LocalRect. Boxes include the spaces
// after a word, so the gaps between a link's words answer as well.
std::string Text::FindLinkAt(Vec2 screenPoint) const {
  const RectTransform* rect = GetRectTransform();
  if (!rect) return {};
  const Vec2 local = ScreenToUiLocal(GetGameObject(), screenPoint);
  for (const Piece& piece : LayoutRich(rect->LocalRect())) {
    if (!piece.link.empty() && piece.box.Contains(local)) return piece.link;
  }
  return {};
}

}  // namespace engine::ui
