// Building screens in code: each function makes a ready-to-use widget tree (objects, rect
// transforms, graphics, control wiring) under a parent, styled plainly so a screenshot reads
// well without art. Positions follow RectSpec: anchors in the parent, pivot, anchored position
// and size. Main thread only; needs a running engine (objects are created in the active scene).
//
//   GameObject* canvas = ui::CreateCanvas("Settings", "Settings");
//   ui::CreateImage(canvas, "Dim", ui::RectSpec::Fill(), Color(0, 0, 0, 0.5f));
//   auto* exit = ui::CreateButton(canvas, "Exit", ui::RectSpec::At({0, -600}, {400, 120}), "Exit");
//   exit->onClick.Subscribe([] { ... });
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/render/Color.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

class Button;
class Dropdown;
class Image;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
class Toggle;

struct RectSpec {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position{0.0f, 0.0f};  // anchored position
  Vec2 size{100.0f, 100.0f};  // size delta (the size, for point anchors)

  // A box of the size whose pivot sits at the anchor point plus the offset. The pivot is the
  // anchor, so At({0, 0}, size, {0, 1}) is flush with the parent's top-left corner.
  static RectSpec At(Vec2 offset, Vec2 size, Vec2 anchor = {0.5f, 0.5f});
  // The parent's whole rectangle inset by the margins.
  static RectSpec Fill(Padding margins = {});
  // A band across the parent's width, its top edge `fromTop` below the parent's top.
  static RectSpec TopBand(float fromTop, float height, float sideMargin = 0.0f);
};

void ApplyRect(RectTransform& rect, const RectSpec& spec);

GameObject* CreateCanvas(std::string name, std::string_view sortingLayer = "Default",
                         int sortingOrder = 0, RenderMode mode = RenderMode::ScreenSpaceCamera);
// An empty element (a container).
RectTransform* CreateRect(GameObject* parent, std::string name, const RectSpec& spec);
Image* CreateImage(GameObject* parent, std::string name, const RectSpec& spec,
                   const Color& color = Color::White(),
                   std::shared_ptr<render::Sprite> sprite = nullptr);
Text* CreateText(GameObject* parent, std::string name, const RectSpec& spec, std::string text,
                 float fontSize = 40.0f, const Color& color = Color::Black(),
                 TextAnchor alignment = TextAnchor::MiddleCenter);
// A coloured box with a centred label (child "Text").
Button* CreateButton(GameObject* parent, std::string name, const RectSpec& spec, std::string label,
                     const Color& color = Color::Hex(0x4a7bd0),
                     const Color& labelColor = Color::White());
// A box with a check mark (children "Background", "Checkmark") and a label on its right.
Toggle* CreateToggle(GameObject* parent, std::string name, const RectSpec& spec, std::string label,
                     bool isOn);
// A track (child "Background"), a fill ("Fill Area/Fill") and a round handle
// ("Handle Slide Area/Handle").
Slider* CreateSlider(GameObject* parent, std::string name, const RectSpec& spec,
                     float minValue = 0.0f, float maxValue = 1.0f, float value = 0.0f);
Dropdown* CreateDropdown(GameObject* parent, std::string name, const RectSpec& spec,
                         const std::vector<std::string>& options);
// A clipped viewport ("Viewport") with a content column ("Viewport/Content") that stacks its
// children from the top and grows to fit them.
ScrollRect* CreateScrollView(GameObject* parent, std::string name, const RectSpec& spec,
                             float spacing = 10.0f);

}  // namespace engine::ui
