/*
 * Checks skeleton data parsing and the animation state that plays it on numbered tracks. The
 * fixture advances a clock and the state together in fixed frames, and a recorder turns each
 * entry's start, complete and end events into lines stamped with that clock. Comparing the lines
 * therefore checks both order and timing. Start is raised by an update and not by SetAnimation,
 * which is why handlers attached just after the call still see it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/anim/AnimationState.h"

namespace {

using engine::AnimationState;
using engine::SkeletonData;
using engine::TrackEntry;

// The durations are whole numbers of 0.0625 s frames (popup 6, idle 8, hell 16, freeze 24), so
// completions fall exactly on a frame. EXPECT is used because ASSERT cannot return from a function
// that yields a value.
std::shared_ptr<const SkeletonData> Soul() {
  std::string error;
  auto data = SkeletonData::FromJsonText(R"({
    "name": "Soul", "skins": ["default", "gold"],
    "animations": [
      {"name": "hell", "duration": 1.0},
      {"name": "heaven", "duration": 1.0, "color": "#FFEE88"},
      {"name": "idle", "duration": 0.5, "pose": "wave"},
      {"name": "popup", "duration": 0.375},
      {"name": "freeze", "duration": 1.5}]})",
                                         &error);
  EXPECT_TRUE(data) << error;
  return data;
}

// Records "<event> <animation> @<time>" in the order the events arrive.
struct Recorder {
  std::vector<std::string> lines;
  float* clock = nullptr;
  // The handlers keep a pointer to this recorder, so it must stay in place for as long as the
  // entry can raise events. Without a clock the time is written as 0.
  void Watch(const std::shared_ptr<TrackEntry>& entry) {
    auto note = [this](const char* what) {
      return [this, what](TrackEntry& e) {
        char at[32];
        std::snprintf(at, sizeof at, " @%.4g", clock ? *clock : 0.f);
        lines.push_back(std::string(what) + " " + e.AnimationName() + at);
      };
    };
    entry->OnStart(note("start"));
    entry->OnComplete(note("complete"));
    entry->OnEnd(note("end"));
  }
};

class AnimationStateTest : public ::testing::Test {
 protected:
  // Rounds to whole frames, so the time played can differ a little from the request: 3.1 s is 49.6
  // frames, which becomes 50 frames or 3.125 s.
  void Run(float seconds, float frame = 0.0625f) {  // exact in binary: no drift
    for (int i = 0, n = int(seconds / frame + 0.5f); i < n; ++i) {
      // The clock moves before the update, so an event carries the time at the end of its frame;
      // the first possible start is @0.0625.
      clock += frame;
      state.Update(frame);
    }
  }
  AnimationState state{Soul()};
  float clock = 0.f;
  Recorder recorder{{}, &clock};
};

TEST(SkeletonData, KeepsAnimationOrderSkinsAndDerivedPoses) {
  auto data = Soul();
  ASSERT_TRUE(data);
  EXPECT_EQ(data->Name(), "Soul");
  ASSERT_EQ(data->Animations().size(), 5u);
  EXPECT_EQ(data->Animations()[3].name, "popup");
  EXPECT_EQ(data->Skins(), (std::vector<std::string>{"default", "gold"}));
  // The data gives no pose for hell or popup, so theirs are derived, while idle's comes from its
  // own "wave" entry.
  EXPECT_EQ(data->FindAnimation("hell")->pose, engine::SkeletonPose::LeanLeft);
  EXPECT_EQ(data->FindAnimation("popup")->pose, engine::SkeletonPose::Pop);
  EXPECT_EQ(data->FindAnimation("idle")->pose, engine::SkeletonPose::Wave);
  EXPECT_EQ(data->FindAnimation("heaven")->color, engine::Color::Hex(0xFFEE88));
  // Neither animation states a colour, yet the two still get different ones.
  EXPECT_NE(data->FindAnimation("hell")->color, data->FindAnimation("freeze")->color);
  EXPECT_EQ(data->FindAnimation("nope"), nullptr);
}

TEST(SkeletonData, RefusesMalformedData) {
  const char* cases[] = {
      "not json",
      R"([])",
      R"({"animations": []})",
      R"({"name": "X", "animations": [{"duration": 1}]})",
      R"({"name": "X", "animations": [{"name": "a", "duration": -1}]})",
      R"({"name": "X", "animations": [{"name": "a", "color": "red"}]})",
  };
  for (const char* text : cases) {
    std::string error;
    EXPECT_FALSE(SkeletonData::FromJsonText(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  // A name alone is enough: animations may be missing, and the skins then fall back to "default".
  auto bare = SkeletonData::FromJsonText(R"({"name": "Bare"})");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->Skins(), (std::vector<std::string>{"default"}));
}

TEST_F(AnimationStateTest, ALoopingEntryCompletesAtEveryLoopEnd) {
  auto entry = state.SetAnimation(0, "hell", true);
  recorder.Watch(entry);
  Run(3.1f);
  EXPECT_EQ(recorder.lines, (std::vector<std::string>{"start hell @0.0625", "complete hell @1",
                                                      "complete hell @2", "complete hell @3"}));
  // 3.125 s played less three loops of 1 s leaves 0.125 s.
  EXPECT_FLOAT_EQ(entry->AnimationTime(), 0.125f);
}

TEST_F(AnimationStateTest, AOnceEntryCompletesOnceAndHoldsItsLastPose) {
  auto entry = state.SetAnimation(0, "popup", false);
  recorder.Watch(entry);
  Run(2.f);
  EXPECT_EQ(recorder.lines,
            (std::vector<std::string>{"start popup @0.0625", "complete popup @0.375"}));
  // Nothing replaces the entry, so it stays current and no end is raised.
  EXPECT_EQ(state.GetCurrent(0), entry);
  EXPECT_FLOAT_EQ(entry->AnimationTime(), 0.375f);
}

TEST_F(AnimationStateTest, TimeScaleSpeedsAnEntryUp) {
  auto entry = state.SetAnimation(0, "hell", false);
  entry->SetTimeScale(2.f);
  recorder.Watch(entry);
  Run(0.6f);
  // At double speed the 1 s animation completes after 0.5 s of clock time.
  EXPECT_EQ(recorder.lines, (std::vector<std::string>{"start hell @0.0625", "complete hell @0.5"}));
}

TEST_F(AnimationStateTest, QueuedWithoutDelayFollowsTheNextLoopEnd) {
  recorder.Watch(state.SetAnimation(0, "idle", true));
  Run(0.6f);
  // Queued at 0.625 s, in the middle of idle's second loop, so it takes over when that loop ends
  // at 1 s. The run stops at 1.625 s, before hell could complete.
  recorder.Watch(state.AddAnimation(0, "hell", false, 0.f));
  Run(1.f);
  EXPECT_EQ(recorder.lines,
            (std::vector<std::string>{"start idle @0.0625", "complete idle @0.5",
                                      "complete idle @1", "end idle @1", "start hell @1"}));
  EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "hell");
}

TEST_F(AnimationStateTest, APositiveDelayCountsFromThePreviousEntrysStart) {
  // freeze lasts 1.5 s; queued from its completion with delay 2, the next one takes over when
  // freeze has played 2 s, i.e. 0.5 s after it completed.
  auto freeze = state.SetAnimation(0, "freeze", false);
  // Watched before the queueing handler is added, so the completion is recorded first.
  recorder.Watch(freeze);
  freeze->OnComplete(
      [this](TrackEntry&) { recorder.Watch(state.AddAnimation(0, "popup", false, 2.f)); });
  Run(3.f);
  EXPECT_EQ(recorder.lines,
            (std::vector<std::string>{"start freeze @0.0625", "complete freeze @1.5",
                                      "end freeze @2", "start popup @2", "complete popup @2.375"}));
}

TEST_F(AnimationStateTest, ChainsAndCompletionHandlersCanSetTheNextAnimation) {
  // The character pattern: pop-up once, and on its completion idle in a loop.
  auto pop = state.SetAnimation(0, "popup", false);
  recorder.Watch(pop);
  // Setting idle inside the handler ends popup at once, hence both lines at 0.375. The new entry
  // starts with the following update at 0.4375, yet its time counts from 0.375, so it completes at
  // 0.375 + 0.5 = 0.875.
  pop->OnComplete([this](TrackEntry&) { recorder.Watch(state.SetAnimation(0, "idle", true)); });
  Run(1.0f);
  EXPECT_EQ(recorder.lines, (std::vector<std::string>{
                                "start popup @0.0625", "complete popup @0.375", "end popup @0.375",
                                "start idle @0.4375", "complete idle @0.875"}));
}

TEST_F(AnimationStateTest, SetAnimationDropsTheQueueAndUnknownNamesWarn) {
  engine::LogCapture capture;
  recorder.Watch(state.SetAnimation(0, "hell", true));
  auto queued = state.AddAnimation(0, "heaven", true, 0.f);
  recorder.Watch(queued);
  recorder.Watch(state.SetAnimation(0, "idle", true));
  EXPECT_TRUE(state.Queue(0).empty());
  // No update has run, so both ends are raised inside SetAnimation at time 0, the queued entry
  // before the current one. An end can thus arrive without a start.
  EXPECT_EQ(recorder.lines, (std::vector<std::string>{"end heaven @0", "end hell @0"}));
  // An unknown name returns null and leaves the playing entry alone.
  EXPECT_EQ(state.SetAnimation(0, "dance", true), nullptr);
  EXPECT_TRUE(capture.Contains(engine::LogChannel::Warning, "\"dance\""));
  EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "idle");
}

TEST_F(AnimationStateTest, AddingToAnEmptyTrackWaitsForTheDelay) {
  recorder.Watch(state.AddAnimation(1, "popup", false, 1.f));
  Run(1.5f);
  // With no previous entry the delay counts from the call: start at 1 s, completion 0.375 s later.
  EXPECT_EQ(recorder.lines, (std::vector<std::string>{"start popup @1", "complete popup @1.375"}));
}

TEST_F(AnimationStateTest, ReloadingTheDataEndsEveryTrack) {
  recorder.Watch(state.SetAnimation(0, "hell", true));
  // The new data has the same content, but setting it still ends the entry and empties the track.
  state.SetData(Soul());
  EXPECT_EQ(recorder.lines, (std::vector<std::string>{"end hell @0"}));
  EXPECT_EQ(state.GetCurrent(0), nullptr);
}

}  // namespace
