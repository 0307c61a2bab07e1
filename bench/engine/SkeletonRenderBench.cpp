// Drawing 20 skeleton characters (figure and label) into the 540x960 software renderer; part
// of the frame budget of a judging screen (a full frame is under 2 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderQueue.h"

static void BM_Draw20Skeletons(benchmark::State& state) {
  auto data = engine::SkeletonData::FromJsonText(R"({"name": "Soul", "animations": [
      {"name": "Hell"}, {"name": "Heaven"}, {"name": "IdleAir"}, {"name": "Idle"}]})");
  std::vector<std::unique_ptr<engine::SkeletonAnimation>> skeletons;
  engine::render::RenderQueue queue;
  for (int i = 0; i < 20; ++i) {
    auto s = std::make_unique<engine::SkeletonAnimation>();
    s->SetSkeletonData(data);
    s->showLabel = state.range(0) != 0;
    s->State().SetAnimation(0, data->Animations()[size_t(i) % 4].name, true);
    s->State().Update(0.1f * float(i));
    queue.Add(*s,
              engine::render::Affine2::Translate(150.f + float(i % 4) * 260.f,
                                                 250.f + float(i / 4) * 360.f),
              uint32_t(i));
    skeletons.push_back(std::move(s));
  }
  queue.Sort();
  engine::render::OffscreenTarget target(540, 960);
  for (auto _ : state) {
    queue.Draw(target.Begin(engine::Color::White()), engine::render::Affine2::Identity());
    target.End();
  }
}
// Arg: with name labels (1) or figures only (0). The empty frame alone (clearing) is ~0.3 ms.
BENCHMARK(BM_Draw20Skeletons)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
