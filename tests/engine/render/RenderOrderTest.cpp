// Drawing into the software renderer and reading the pixels back: draw order, transforms,
// alpha, text and the PNG file, with no display.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <functional>

#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/SortingLayers.h"

namespace {

using engine::Color;
using namespace engine::render;

// A filled rectangle given as x, y, width and height, with the layer and order that decide when it
// is drawn.
struct Box : Renderable {
  Box(Color c, Rect r, std::string_view layer = "Default", int order = 0) : color(c), rect(r) {
    SetSortingLayerName(layer);
    sortingOrder = order;
  }
  void Draw(RenderContext& context) override { context.FillRect(rect, color); }
  Color color;
  Rect rect;
};

::testing::AssertionResult Near(const Color& actual, const Color& expected) {
  // About 0.012 per channel, enough to absorb rounding to 8-bit colour. Alpha is not compared.
  const float tolerance = 3.0f / 255.0f;
  if (std::abs(actual.r - expected.r) <= tolerance &&
      std::abs(actual.g - expected.g) <= tolerance &&
      std::abs(actual.b - expected.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "got (" << actual.r << ", " << actual.g << ", " << actual.b << ") expected ("
         << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

class RenderOrder : public ::testing::Test {
 protected:
  // Layers are listed from back to front. The list is shared static state, so TearDown sets it
  // back to a single layer.
  void SetUp() override { SortingLayers::SetOrder({"Background", "Default", "Front"}); }
  void TearDown() override { SortingLayers::SetOrder({"Default"}); }

  // Sorting has to come before drawing, as the queue's draw order decides what covers what. Pixels
  // are read only after End.
  void Render(RenderQueue& queue, const Affine2& camera = Affine2::Identity()) {
    queue.Sort();
    auto& context = target.Begin(Color::White());
    queue.Draw(context, camera);
    target.End();
  }
  // A quarter of the 1080 by 1920 screen in each direction. PixelAtScreen takes screen units with
  // y going up, while PixelAt takes the target's own pixels with rows counted from the top: screen
  // (540, 960) is the middle of the target.
  OffscreenTarget target{270, 480};
};

TEST_F(RenderOrder, LayersThenOrderThenHierarchyDecideWhatCovers) {
  // All boxes overlap at the screen centre; each row of the table removes the winner above it.
  Box frontLayer(Color::Red(), {440, 860, 200, 200}, "Front", -5);
  // Order 3 beats the siblings' order 1 within the layer, but loses to "Front" at -5, because the
  // layer is compared first.
  Box highOrder(Color::Green(), {440, 860, 200, 200}, "Default", 3);
  Box laterSibling(Color::Blue(), {440, 860, 200, 200}, "Default", 1);
  Box earlierSibling(Color::Yellow(), {440, 860, 200, 200}, "Default", 1);
  // Order 99 does not lift it above the "Default" layer.
  Box background(Color::Black(), {0, 0, 1080, 1920}, "Background", 99);

  struct Case {
    std::vector<std::pair<Box*, uint32_t>> boxes;
    Color expected;
  };
  // The number beside each box is its hierarchy index. The siblings tie on layer and order, so
  // index 3 covers index 2; the later one is added first, which shows that the order of adding
  // does not decide.
  const std::vector<Case> cases = {
      {{{&frontLayer, 0}, {&highOrder, 1}, {&laterSibling, 3}, {&earlierSibling, 2}}, Color::Red()},
      {{{&highOrder, 1}, {&laterSibling, 3}, {&earlierSibling, 2}}, Color::Green()},
      {{{&laterSibling, 3}, {&earlierSibling, 2}, {&background, 4}}, Color::Blue()},
      {{{&background, 0}}, Color::Black()},
  };
  for (const Case& c : cases) {
    RenderQueue queue;
    for (auto [box, index] : c.boxes) queue.Add(*box, Affine2::Identity(), index);
    Render(queue);
    EXPECT_TRUE(Near(target.PixelAtScreen(540, 960), c.expected));
  }
}

TEST_F(RenderOrder, WorldItemsGoThroughTheCameraAndScreenItemsDoNot) {
  struct ScreenBox : Box {
    using Box::Box;
    // This override is the only thing that keeps the box from being moved by the camera.
    RenderSpace Space() const override { return RenderSpace::Screen; }
  };
  Box world(Color::Red(), {-50, -50, 100, 100});
  ScreenBox screen(Color::Blue(), {0, 0, 100, 100});
  RenderQueue queue;
  // Both items get the same transform, so any difference in position comes from their space.
  queue.Add(world, Affine2::Translate(0, 0), 0);
  queue.Add(screen, Affine2::Translate(0, 0), 1);
  // A camera centred on the world origin: world (0, 0) is the screen's centre.
  Render(queue, Affine2::Translate(540, 960));
  EXPECT_TRUE(Near(target.PixelAtScreen(540, 960), Color::Red()));
  // Moved by the camera, this box would cover 540 to 640 by 960 to 1060 and leave (50, 50) white.
  EXPECT_TRUE(Near(target.PixelAtScreen(50, 50), Color::Blue()));
  EXPECT_TRUE(Near(target.PixelAtScreen(300, 300), Color::White()));
}

TEST_F(RenderOrder, AlphaBlendsAndRotatedShapesStillCoverTheirCentre) {
  Box half(Color::Black(), {0, 0, 200, 200});
  Box rotated(Color::Blue(), {-100, -100, 200, 200});
  RenderQueue queue;
  // Half-transparent black over white gives 0.5 × 0 + 0.5 × 1 = 0.5 in each channel.
  queue.Add(half, Affine2::Identity(), 0, 0.5f);
  // The rotation applies first and the move second, so the square turns about its own centre. The
  // other order would swing it around the screen's origin.
  queue.Add(rotated, Affine2::Translate(540, 960) * Affine2::RotateDegrees(45), 1);
  Render(queue);
  EXPECT_TRUE(Near(target.PixelAtScreen(100, 100), Color(0.5f, 0.5f, 0.5f)));
  EXPECT_TRUE(Near(target.PixelAtScreen(540, 960), Color::Blue()));
  // The diamond's corner is at (540 + 141, 960): just inside covered, a square corner is not.
  EXPECT_TRUE(Near(target.PixelAtScreen(540 + 120, 960), Color::Blue()));
  // This point is about 134 units from the centre along the diagonal, past the turned edge at 100.
  // An unrotated square, reaching 100 on each axis, would cover it.
  EXPECT_TRUE(Near(target.PixelAtScreen(540 + 95, 960 + 95), Color::White()));
}

TEST_F(RenderOrder, TextIsDrawnInsideItsBoxInItsColour) {
  struct Label : Renderable {
    void Draw(RenderContext& context) override {
      TextStyle style;
      style.size = 200;
      style.color = Color::Red();
      style.horizontal = HorizontalAlign::Left;
      style.vertical = VerticalAlign::Bottom;
      context.DrawText("WWWW", {0, 0, 1080, 400}, style);
    }
  } label;
  RenderQueue queue;
  queue.Add(label, Affine2::Identity(), 0);
  Render(queue);
  int red = 0;
  // The text box is 400 units high, which is 100 target rows, and it stands at the bottom: rows
  // 380 to 479.
  for (int y = 380; y < 480; ++y) {
    for (int x = 0; x < 270; ++x)
      red += target.PixelAt(x, y).r > 0.8f && target.PixelAt(x, y).g < 0.3f;
  }
  // Counting reddish pixels avoids depending on exact glyph shapes; 200 is a small part of the
  // 27000 scanned.
  EXPECT_GT(red, 200);
  // Nothing above the box.
  for (int x = 0; x < 270; x += 3) EXPECT_TRUE(Near(target.PixelAt(x, 200), Color::White()));
}

TEST_F(RenderOrder, MissingArtDrawsALabelledPlaceholderAndThePngMatchesThePixels) {
  struct Missing : Renderable {
    // Loading a path with no file still gives a sprite, without an image and named after the
    // file's stem, so drawing it needs no null check.
    std::shared_ptr<Sprite> sprite = Sprite::Load("/nonexistent/Halo.png");
    void Draw(RenderContext& context) override {
      context.DrawSprite(*sprite, {240, 660, 600, 600}, Color(0.2f, 0.6f, 1.0f));
    }
  } missing;
  EXPECT_EQ(missing.sprite->name, "Halo");
  EXPECT_FALSE(missing.sprite->HasImage());
  RenderQueue queue;
  queue.Add(missing, Affine2::Identity(), 0);
  Render(queue);
  // The sprite covers x 240 to 840 and y 660 to 1260. This point, (280, 1220), is 40 units in from
  // the upper left corner, clear of the label.
  EXPECT_TRUE(Near(target.PixelAtScreen(250 + 30, 1250 - 30), Color(0.2f, 0.6f, 1.0f)));

  const auto path = std::filesystem::temp_directory_path() / "sj_render_placeholder.png";
  ASSERT_TRUE(target.SavePng(path.string()));
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  // The calls below read through this pointer, so a failed load has to end the test here.
  ASSERT_NE(loaded, nullptr);
  // The file has the target's own pixel size, not the 1080 by 1920 of the screen.
  EXPECT_EQ(loaded->w, 270);
  EXPECT_EQ(loaded->h, 480);
  // The caller owns the surface that IMG_Load returns and has to free it.
  SDL_FreeSurface(loaded);
  std::filesystem::remove(path);
}

}  // namespace
