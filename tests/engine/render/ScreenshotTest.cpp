// Screenshots of a small test scene, with no display: a world drawable behind and in front of
// a UI canvas by sorting layer, images with fill amounts, a placeholder, and the PNG the
// runner's --screenshot writes, checked by the colour of known pixels.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "engine/window/ScreenshotCapture.h"
#include "support/TestEngine.h"

namespace {

using namespace engine;
using render::OffscreenTarget;

// A world-space square drawn around its object's position.
class Square : public Cloneable<Square>, public render::Renderable {
 public:
  Color color = Color::Red();
  float half = 100.0f;
  void Draw(render::RenderContext& context) override {
    context.FillRect({-half, -half, 2 * half, 2 * half}, color);
  }
};

bool Near(const Color& a, const Color& b) {
  const float t = 4.0f / 255.0f;
  return std::abs(a.r - b.r) <= t && std::abs(a.g - b.g) <= t && std::abs(a.b - b.b) <= t;
}

#define EXPECT_PIXEL(target, x, y, expected)                                                       \
  do {                                                                                             \
    const Color got = (target).PixelAtScreen(x, y);                                                \
    EXPECT_TRUE(Near(got, expected)) << "at (" << (x) << ", " << (y) << ") got (" << got.r << ", " \
                                     << got.g << ", " << got.b << ")";                             \
  } while (0)

class Screenshot : public ::testing::Test {
 protected:
  Screenshot() {
    render::SortingLayers::SetOrder({"Back", "Default", "Front"});
    engine->Start();
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->AddComponent<render::Camera>()->backgroundColor = Color::White();

    // The canvas (Default layer): a blue band across the top and a green box in the middle.
    GameObject* canvas = ui::CreateCanvas("Canvas", "Default", 0);
    ui::CreateImage(canvas, "Band", ui::RectSpec::TopBand(0, 300), Color::Blue());
    ui::CreateImage(canvas, "Box", ui::RectSpec::At({0, 0}, {400, 400}), Color::Green());
    // A horizontal fill at 0.25 from the left, a radial one at 0.5 from the bottom, clockwise.
    auto* bar = ui::CreateImage(canvas, "Bar", ui::RectSpec::At({0, -600}, {800, 100}),
                                Color::Hex(0xff8800));
    bar->type = ui::ImageType::Filled;
    bar->fillMethod = ui::FillMethod::Horizontal;
    bar->SetFillAmount(0.25f);
    auto* pie =
        ui::CreateImage(canvas, "Pie", ui::RectSpec::At({-300, 500}, {200, 200}), Color::Black());
    pie->type = ui::ImageType::Filled;
    pie->SetFillAmount(0.5f);
    ui::CreateImage(canvas, "Halo", ui::RectSpec::At({300, 500}, {300, 200}), Color::Hex(0xffee88),
                    render::Sprite::Placeholder("Halo"));

    // World squares: one behind the canvas, one in front, one at the world's right.
    behind = GameObject::Create("Behind")->AddComponent<Square>();
    behind->SetSortingLayerName("Back");
    behind->half = 300;
    front = GameObject::Create("Front")->AddComponent<Square>();
    front->SetSortingLayerName("Front");
    front->color = Color::Red();
    front->half = 50;
    GameObject* right = GameObject::Create("Right");
    right->GetTransform().SetPosition({400, 0});
    right->AddComponent<Square>()->color = Color::Hex(0x8800ff);
    // A sprite with no art at the world's lower left: a placeholder box of its colour.
    GameObject* soul = GameObject::Create("Soul");
    soul->GetTransform().SetPosition({-400, -700});
    auto* sprite = soul->AddComponent<render::SpriteRenderer>();
    sprite->color = Color::Hex(0x00aaaa);
    sprite->size = {160, 160};
    engine->Step();
  }
  ~Screenshot() override { render::SortingLayers::SetOrder({"Default"}); }

  void Draw(OffscreenTarget& target) {
    render::SceneRenderer::Draw(target.Begin(render::Camera::MainBackground()));
    target.End();
  }

  sjtest::TestEngine engine;
  Square* behind = nullptr;
  Square* front = nullptr;
};

TEST_F(Screenshot, KnownPixelsShowTheSceneInSortingOrder) {
  OffscreenTarget target(540, 960);
  Draw(target);
  EXPECT_PIXEL(target, 540, 1850, Color::Blue());              // the band
  EXPECT_PIXEL(target, 540, 960, Color::Red());                // front square over the box
  EXPECT_PIXEL(target, 540 + 150, 960, Color::Green());        // box over the square behind
  EXPECT_PIXEL(target, 540 - 250, 960, Color::Red());          // the square behind, outside the box
  EXPECT_PIXEL(target, 540 + 450, 960, Color::Hex(0x8800ff));  // the world square at x 400
  EXPECT_PIXEL(target, 20, 20, Color::White());                // the camera's background
  // Fill amounts.
  EXPECT_PIXEL(target, 540 - 350, 360, Color::Hex(0xff8800));
  EXPECT_PIXEL(target, 540 - 100, 360, Color::White());
  EXPECT_PIXEL(target, 240 - 50, 1460, Color::Black());  // clockwise from the bottom: left half
  EXPECT_PIXEL(target, 240 + 50, 1460, Color::White());
  // Placeholders keep their colour where their label is not.
  EXPECT_PIXEL(target, 540 - 400 - 70, 960 - 700 + 70, Color::Hex(0x00aaaa));
  EXPECT_PIXEL(target, 840 - 130, 1460 + 80, Color::Hex(0xffee88));

  // Hiding and reordering change the picture.
  front->SetEnabled(false);
  behind->SetSortingLayerName("Front");
  Draw(target);
  EXPECT_PIXEL(target, 540, 960, Color::Red());  // now the big square covers the box
  EXPECT_PIXEL(target, 540 + 150, 960, Color::Red());
}

TEST_F(Screenshot, TheCaptureWritesAPngWithThePicture) {
  sjtest::TempDir dir;
  const std::string path = dir.File("shot.png");
  ASSERT_TRUE(ScreenshotCapture::Capture(path, 270, 480));
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_EQ(rgba->w, 270);
  ASSERT_EQ(rgba->h, 480);
  // The band at the top is blue, the centre red.
  const auto* px = static_cast<const uint8_t*>(rgba->pixels);
  const uint8_t* top = px + 10 * rgba->pitch + 135 * 4;
  const uint8_t* centre = px + 240 * rgba->pitch + 135 * 4;
  EXPECT_EQ((std::array<int, 3>{top[0], top[1], top[2]}), (std::array<int, 3>{0, 0, 255}));
  EXPECT_EQ((std::array<int, 3>{centre[0], centre[1], centre[2]}), (std::array<int, 3>{255, 0, 0}));
  SDL_FreeSurface(rgba);
  EXPECT_FALSE(ScreenshotCapture::Capture(dir.File("missing/folder/shot.png"), 270, 480));
}

TEST_F(Screenshot, TheCaptureSubsystemTakesTheFrameItWasAskedFor) {
  sjtest::TempDir dir;
  auto* capture =
      engine->AddSubsystem(std::make_unique<ScreenshotCapture>(dir.File("frame.png"), 108, 192, 3));
  engine->Step();  // frame 2
  EXPECT_FALSE(capture->Taken());
  engine->Step();  // frame 3
  EXPECT_TRUE(capture->Taken());
  EXPECT_TRUE(std::filesystem::exists(dir.File("frame.png")));
  EXPECT_EQ(engine->ExitCode(), 0);
}

// A run whose picture cannot be saved does not end as a success.
TEST_F(Screenshot, APictureThatCannotBeSavedGivesTheRunExitCodeOne) {
  sjtest::TempDir dir;
  engine->AddSubsystem(
      std::make_unique<ScreenshotCapture>(dir.File("missing/folder/shot.png"), 108, 192, 0));
  engine->Step();
  EXPECT_EQ(engine->ExitCode(), 0);  // saved at the end of the run
  engine->Shutdown();
  EXPECT_EQ(engine->ExitCode(), 1);
}

}  // namespace
