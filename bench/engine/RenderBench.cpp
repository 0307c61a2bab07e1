// Drawing cost of a busy frame: a UI of 500 elements (a 10 x 10 grid of cards, each a
// background, an icon, a label, a meter and a badge) and 20 skeleton characters.
// Targets: under 2 ms a frame on the software renderer at 540x960 (the pixels included), and
// under 1 ms of CPU in the window (collecting, sorting, laying out and issuing every draw; the
// recording context stands in for the GPU, which does the pixel work there).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace {

using namespace engine;

EngineOptions Deterministic() {
  EngineOptions o;
  o.deterministic = true;
  o.runStartupHooks = false;
  o.savePreferencesOnQuit = false;
  return o;
}

// Does what a GPU backend does on the CPU: transforms every vertex and lays out every text,
// and records the draw; no pixels.
class RecordingContext final : public render::RenderContext {
 public:
  void Begin() {
    ResetStacks(render::Affine2{0.5f, 0, 0, -0.5f, 0, 960});
    ResetStats();
    vertices_.clear();
  }
  void FillPolygon(std::span<const Vec2> points, const Color&) override {
    for (const Vec2& p : points) vertices_.push_back(CurrentTransform().Apply(p));
    ++stats_.primitives;
  }
  void FillTexturedPolygon(const render::Texture&, std::span<const Vec2> points,
                           std::span<const Vec2>, const Color& c) override {
    FillPolygon(points, c);
  }
  void DrawTexture(const render::Texture&, const render::Rect&, const render::Rect& dest,
                   const Color& c) override {
    RenderContext::FillRect(dest, c);
  }
  void DrawText(std::string_view utf8, const render::Rect& box,
                const render::TextStyle& style) override {
    const float scale = PixelScale();
    const auto& layout = render::TextLayout::Shared().Layout(
        utf8, static_cast<int>(style.size * scale), style.bold,
        style.wrap ? static_cast<int>(box.width * scale) : 0, style.font);
    for (size_t i = 0; i < layout.lines.size(); ++i) RenderContext::FillRect(box, style.color);
    ++stats_.texts;
  }
  Vec2 MeasureText(std::string_view, const render::TextStyle&, float) override { return {}; }
  void PushClipRect(const render::Rect&) override {}
  void PopClipRect() override {}
  size_t Vertices() const { return vertices_.size(); }

 private:
  std::vector<Vec2> vertices_;
};

// The scene of the targets, built in the engine's active scene.
void BuildBusyFrame() {
  GameObject* canvas = ui::CreateCanvas("Grid");
  for (int i = 0; i < 100; ++i) {
    const float x = -540 + 54 + (i % 10) * 108.0f, y = 960 - 96 - (i / 10) * 192.0f;
    ui::Image* card =
        ui::CreateImage(canvas, "Card", ui::RectSpec::At({x, y}, {100, 184}), Color::Hex(0xf2e8cf));
    GameObject* c = card->GetGameObject();
    ui::CreateImage(c, "Icon", ui::RectSpec::At({0, 30}, {70, 70}), Color::Hex(0x6a994e));
    ui::CreateText(c, "Label", ui::RectSpec::At({0, -30}, {96, 30}), "Soul " + std::to_string(i),
                   22);
    ui::Image* meter =
        ui::CreateImage(c, "Meter", ui::RectSpec::At({0, -70}, {80, 14}), Color::Hex(0xbc4749));
    meter->type = ui::ImageType::Filled;
    meter->fillMethod = ui::FillMethod::Horizontal;
    meter->SetFillAmount(static_cast<float>(i % 10) / 10.0f);
    ui::CreateImage(c, "Badge", ui::RectSpec::At({35, 75}, {20, 20}), Color::Hex(0xf4a259));
  }
  auto data = SkeletonData::FromJsonText(
      R"({"name": "Soul", "animations": [{"name": "idle", "duration": 1.2}]})");
  for (int i = 0; i < 20; ++i) {
    GameObject* g = GameObject::Create("Character");
    g->GetTransform().SetPosition({-400.0f + (i % 5) * 200.0f, -600.0f + (i / 5) * 300.0f});
    auto* skeleton = g->AddComponent<SkeletonAnimation>();
    skeleton->SetSkeletonData(data);
    skeleton->State().SetAnimation(0, "idle", true);
  }
}

void BM_SoftwareFrame540x960(benchmark::State& state) {
  Engine e(Deterministic());
  e.Start();
  BuildBusyFrame();
  e.Step();
  render::OffscreenTarget target(540, 960);
  for (auto _ : state) {
    render::SceneRenderer::Draw(target.Begin(Color::White()));
    target.End();
  }
  state.counters["primitives"] = target.Context().Stats().primitives;
}
BENCHMARK(BM_SoftwareFrame540x960)->Unit(benchmark::kMillisecond);

void BM_FrameCpuCost(benchmark::State& state) {
  Engine e(Deterministic());
  e.Start();
  BuildBusyFrame();
  e.Step();
  RecordingContext context;
  for (auto _ : state) {
    context.Begin();
    render::SceneRenderer::Draw(context);
    benchmark::DoNotOptimize(context.Vertices());
  }
  state.counters["primitives"] = context.Stats().primitives;
}
BENCHMARK(BM_FrameCpuCost)->Unit(benchmark::kMillisecond);

}  // namespace
