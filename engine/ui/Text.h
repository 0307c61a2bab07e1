// A UI text label: its string, font size (screen pixels), colour, alignment in its rectangle,
// wrapping at the rectangle's width, bold, line spacing and an optional font file. With rich
// text on, the tags <b>, <color=#RRGGBB> (or #RRGGBBAA) and <link="id"> are understood (others
// are hidden), and FindLinkAt tells which link lies under a screen point. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

class Text : public Cloneable<Text, Graphic> {
 public:
  std::string text;
  float fontSize = 40.0f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  bool bold = false;
  float lineSpacing = 1.0f;
  bool richText = true;
  std::string font;  // a font file; empty: the default face

  Text() { color = Color::Black(); }

  // Unwrapped width, and height when wrapped at the current width.
  Vec2 PreferredSize() const override;
  void DrawGraphic(render::RenderContext& context, const render::Rect& rect,
                   const Color& color) override;

  // The id of the <link> under the screen point, or empty.
  std::string FindLinkAt(Vec2 screenPoint) const;

  // One laid-out piece of rich text, in the label's local units.
  struct Piece {
    std::string text;
    render::Rect box;
    Color color;
    bool bold = false;
    bool colored = false;
    std::string link;
  };
  std::vector<Piece> LayoutRich(const render::Rect& rect) const;
  // The text without its tags.
  std::string PlainText() const;
};

}  // namespace engine::ui
