/*
 * Assembles widgets as small object trees from a few building steps. A RectSpec describes a
 * placement, CreateRect makes an object with it, and CreateImage and CreateText add a graphic on
 * top of that; the larger widgets combine these and then add and wire their control component.
 * Children are placed by anchors and margins, with many sizes derived from the height in the spec,
 * so that height should be the real one and not a stretch delta. The functions return the
 * component, and its object is reached through GetGameObject; CreateCanvas returns the object
 * itself.
 */
#include "engine/ui/UiFactory.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

RectSpec RectSpec::At(Vec2 offset, Vec2 size, Vec2 anchor) {
  RectSpec spec;
  spec.anchorMin = spec.anchorMax = spec.pivot = anchor;
  spec.position = offset;
  spec.size = size;
  return spec;
}

// With stretched anchors the size is a difference from the parent's, and the position moves the
// centre. Left 20 and right 60 in a parent 400 wide give size -80 and position -20: a width of 320
// centred at 180, running from 20 to 340.
RectSpec RectSpec::Fill(Padding m) {
  RectSpec spec;
  spec.anchorMin = {0, 0};
  spec.anchorMax = {1, 1};
  spec.position = {(m.left - m.right) * 0.5f, (m.bottom - m.top) * 0.5f};
  spec.size = {-(m.left + m.right), -(m.top + m.bottom)};
  return spec;
}

// The pivot on the top edge makes a change of height move only the bottom edge. A side margin of
// 10 in a parent 400 wide leaves a width of 380.
RectSpec RectSpec::TopBand(float fromTop, float height, float sideMargin) {
  RectSpec spec;
  spec.anchorMin = {0, 1};
  spec.anchorMax = {1, 1};
  spec.pivot = {0.5f, 1.0f};
  spec.position = {0, -fromTop};
  spec.size = {-2 * sideMargin, height};
  return spec;
}

void ApplyRect(RectTransform& rect, const RectSpec& spec) {
  rect.Set(spec.anchorMin, spec.anchorMax, spec.pivot, spec.position, spec.size);
}

GameObject* CreateCanvas(std::string name, std::string_view sortingLayer, int sortingOrder,
                         RenderMode mode) {
  GameObject* object = GameObject::Create(std::move(name));
  object->AddComponent<RectTransform>();
  auto* canvas = object->AddComponent<Canvas>();
  canvas->renderMode = mode;
  canvas->SetSortingLayerName(sortingLayer);
  canvas->sortingOrder = sortingOrder;
  return object;
}

// The other widgets get their RectTransform through here, so components added later to the same
// object must not bring a second one.
RectTransform* CreateRect(GameObject* parent, std::string name, const RectSpec& spec) {
  GameObject* object = GameObject::Create(std::move(name), parent);
  auto* rect = object->AddComponent<RectTransform>();
  ApplyRect(*rect, spec);
  return rect;
}

Image* CreateImage(GameObject* parent, std::string name, const RectSpec& spec, const Color& color,
                   std::shared_ptr<render::Sprite> sprite) {
  RectTransform* rect = CreateRect(parent, std::move(name), spec);
  auto* image = rect->GetGameObject()->AddComponent<Image>();
  image->color = color;
  image->sprite = std::move(sprite);
  return image;
}

Text* CreateText(GameObject* parent, std::string name, const RectSpec& spec, std::string text,
                 float fontSize, const Color& color, TextAnchor alignment) {
  RectTransform* rect = CreateRect(parent, std::move(name), spec);
  auto* label = rect->GetGameObject()->AddComponent<Text>();
  label->text = std::move(text);
  label->fontSize = fontSize;
  label->color = color;
  label->alignment = alignment;
  return label;
}

Button* CreateButton(GameObject* parent, std::string name, const RectSpec& spec, std::string label,
                     const Color& color, const Color& labelColor) {
  Image* background = CreateImage(parent, std::move(name), spec, color);
  GameObject* object = background->GetGameObject();
  if (!label.empty()) {
    // A height of 100 gives a font size of 40; a height of 40 would give 16 and is raised to 20.
    const float size = std::clamp(spec.size.y * 0.4f, 20.0f, 56.0f);
    Text* text = CreateText(object, "Text", RectSpec::Fill({12, 12, 6, 6}), std::move(label), size,
                            labelColor);
    // Keeps the label from taking pointer hits meant for the button's background.
    text->raycastTarget = false;
  }
  return object->AddComponent<Button>();
}

// The box is a square as tall as the spec, held at the left middle. Frame, Inner and Checkmark are
// created in the order they must be layered: Inner covers all of Frame but a border 4 wide, and
// the mark lies above both.
Toggle* CreateToggle(GameObject* parent, std::string name, const RectSpec& spec, std::string label,
                     bool isOn) {
  RectTransform* root = CreateRect(parent, std::move(name), spec);
  GameObject* object = root->GetGameObject();
  const float box = spec.size.y;
  Image* background = CreateImage(object, "Background",
                                  RectSpec::At({0, 0}, {box, box}, {0.0f, 0.5f}), Color::White());
  background->label.clear();
  CreateImage(background->GetGameObject(), "Frame", RectSpec::Fill({0, 0, 0, 0}),
              Color::Hex(0x555555))
      ->raycastTarget = false;
  CreateImage(background->GetGameObject(), "Inner", RectSpec::Fill({4, 4, 4, 4}), Color::White())
      ->raycastTarget = false;
  // The margins scale with the box: a side of 100 leaves 22 on each edge and a mark 56 wide.
  Image* check = CreateImage(background->GetGameObject(), "Checkmark",
                             RectSpec::Fill({box * 0.22f, box * 0.22f, box * 0.22f, box * 0.22f}),
                             Color::Hex(0x2e9e4f));
  check->raycastTarget = false;
  if (!label.empty()) {
    // The label starts 16 past the box, so at 76 for a box of 60, and takes the rest of the width.
    RectSpec labelSpec = RectSpec::Fill({box + 16, 0, 0, 0});
    CreateText(object, "Label", labelSpec, std::move(label), std::clamp(box * 0.55f, 20.0f, 56.0f),
               Color::Black(), TextAnchor::MiddleLeft);
  }
  auto* toggle = object->AddComponent<Toggle>();
  toggle->targetGraphic = background;
  toggle->graphic = check;
  // Must follow the assignment of graphic: Set refreshes the graphic even when the state is
  // unchanged, which is what hides or shows the mark to match isOn.
  toggle->SetIsOnWithoutNotify(isOn);
  return toggle;
}

Slider* CreateSlider(GameObject* parent, std::string name, const RectSpec& spec, float minValue,
                     float maxValue, float value) {
  RectTransform* root = CreateRect(parent, std::move(name), spec);
  GameObject* object = root->GetGameObject();
  const float h = spec.size.y;
  Image* track = CreateImage(object, "Background", RectSpec::Fill({0, 0, h * 0.3f, h * 0.3f}),
                             Color::Hex(0xc8c8c8));
  (void)track;
  // The sides are inset by half the height, as in the slide area below, so the fill and the handle
  // travel over the same span.
  RectTransform* fillArea =
      CreateRect(object, "Fill Area", RectSpec::Fill({h * 0.5f, h * 0.5f, h * 0.3f, h * 0.3f}));
  Image* fill =
      CreateImage(fillArea->GetGameObject(), "Fill", RectSpec::Fill(), Color::Hex(0x4a7bd0));
  // The handle is as wide as the slider is tall. At a height of 40 the inset of 20 on each side
  // keeps half a handle's width free, so it stays inside the slider at both ends.
  RectTransform* slideArea =
      CreateRect(object, "Handle Slide Area", RectSpec::Fill({h * 0.5f, h * 0.5f, 0, 0}));
  // Both x anchors are 0, so the width is exactly h; the y anchors span the parent, so a size of 0
  // there means its full height.
  RectSpec handleSpec;
  handleSpec.anchorMin = {0, 0};
  handleSpec.anchorMax = {0, 1};
  handleSpec.size = {h, 0};
  Image* handle =
      CreateImage(slideArea->GetGameObject(), "Handle", handleSpec, Color::Hex(0xf5f5f5));
  CreateImage(handle->GetGameObject(), "Knob", RectSpec::Fill({4, 4, 4, 4}), Color::Hex(0x33518a))
      ->raycastTarget = false;
  auto* slider = object->AddComponent<Slider>();
  slider->targetGraphic = handle;
  slider->fillRect = fill->GetRectTransform();
  slider->handleRect = handle->GetRectTransform();
  // The range goes in before the value, so that 5 in a range of 0 to 10 is not held to the default
  // 0 to 1.
  slider->SetMinValue(minValue);
  slider->SetMaxValue(maxValue);
  slider->SetValueWithoutNotify(value);
  return slider;
}

Dropdown* CreateDropdown(GameObject* parent, std::string name, const RectSpec& spec,
                         const std::vector<std::string>& options) {
  Image* background = CreateImage(parent, std::move(name), spec, Color::White());
  GameObject* object = background->GetGameObject();
  CreateImage(object, "Frame", RectSpec::Fill(), Color::Hex(0x777777))->raycastTarget = false;
  CreateImage(object, "Inner", RectSpec::Fill({3, 3, 3, 3}), Color::White())->raycastTarget = false;
  const float size = std::clamp(spec.size.y * 0.45f, 20.0f, 52.0f);
  // The right margin equals the height, which keeps the caption clear of most of the square arrow
  // box at that end.
  Text* caption = CreateText(object, "Label", RectSpec::Fill({20, spec.size.y, 4, 4}), "", size,
                             Color::Black(), TextAnchor::MiddleLeft);
  caption->raycastTarget = false;
  Text* arrow =
      CreateText(object, "Arrow", RectSpec::At({-10, 0}, {spec.size.y, spec.size.y}, {1.0f, 0.5f}),
                 "\xE2\x96\xBC", size, Color::Hex(0x555555));
  arrow->raycastTarget = false;
  auto* dropdown = object->AddComponent<Dropdown>();
  dropdown->captionText = caption;
  dropdown->AddOptions(options);
  return dropdown;
}

// Nests three levels: the outer object carries the ScrollRect, the viewport clips, and the content
// column moves inside it. The background has alpha 0, so it shows nothing while the object still
// carries an Image.
ScrollRect* CreateScrollView(GameObject* parent, std::string name, const RectSpec& spec,
                             float spacing) {
  Image* background = CreateImage(parent, std::move(name), spec, Color(1, 1, 1, 0.0f));
  GameObject* object = background->GetGameObject();
  RectTransform* viewport = CreateRect(object, "Viewport", RectSpec::Fill());
  viewport->GetGameObject()->AddComponent<RectMask2D>();
  // The height starts at 0 and is left to the fitter below. As the pivot is on the top edge, the
  // column grows downward as children are added.
  RectSpec contentSpec = RectSpec::TopBand(0, 0);
  RectTransform* content = CreateRect(viewport->GetGameObject(), "Content", contentSpec);
  auto* column = content->GetGameObject()->AddComponent<VerticalLayoutGroup>();
  column->spacing = spacing;
  column->childControlWidth = true;
  column->childForceExpandWidth = true;
  auto* fitter = content->GetGameObject()->AddComponent<ContentSizeFitter>();
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto* scroll = object->AddComponent<ScrollRect>();
  scroll->viewport = viewport;
  scroll->content = content;
  return scroll;
}

}  // namespace engine::ui
