/*
 * Checks that the advertising id is fetched on a worker, handed to the callback through the frame
 * loop, and kept only once a fetch has succeeded. The client's scripted answer and call counts are
 * static, so the fixture resets them before and after each test.
 */
#include "framework/utilities/AdIdUtility.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/async/WorkerPool.h"
#include "platform/android/AdvertisingIdClient.h"
#include "support/TestEngine.h"

using CorvellaGames::Kitsmith::Utilities::AdIdUtility;
using platform::android::AdvertisingIdClient;

namespace {
struct AdIdTest : ::testing::Test {
  void SetUp() override { AdvertisingIdClient::Reset(); }
  void TearDown() override { AdvertisingIdClient::Reset(); }

  // Runs frames until the worker's answer has come back through the dispatcher.
  void Settle() {
    // The wait comes first so that the answer is already queued when the frames run; the other way
    // round, the frames could pass before there was anything to deliver.
    engine::WorkerPool::WaitIdle();
    engine->RunFrames(3);
  }
  sjtest::TestEngine engine;
};
}  // namespace

TEST_F(AdIdTest, AFailedFetchAnswersNoneAndIsTriedAgainThenTheIdIsKept) {
  engine->Step();
  AdvertisingIdClient::SetFailure("java.io.IOException: no play services");
  std::vector<std::optional<std::string>> answers;
  engine::LogCapture capture;
  AdIdUtility::FetchAndDo([&](const std::optional<std::string>& id) { answers.push_back(id); });
  Settle();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FALSE(answers[0].has_value());
  EXPECT_TRUE(
      capture.Contains(engine::LogChannel::Error, "AdIdUtility: Error while fetching Ad ID"));
  EXPECT_EQ(AdvertisingIdClient::Calls().mainThreadCalls, 0);

  // The failure was not kept as an answer, so the next call asks the client again and gets the id.
  AdvertisingIdClient::SetFailure(std::nullopt);
  AdvertisingIdClient::SetId("abc-123");
  AdIdUtility::FetchAndDo([&](const std::optional<std::string>& id) { answers.push_back(id); });
  Settle();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[1], std::optional<std::string>("abc-123"));
  // Taken after the successful fetch; an unchanged count at the end proves that the third answer
  // came without another client call.
  int calls = AdvertisingIdClient::Calls().calls;
  AdIdUtility::FetchAndDo([&](const std::optional<std::string>& id) { answers.push_back(id); });
  ASSERT_EQ(answers.size(), 3u);  // kept: at once, on the caller's thread
  EXPECT_EQ(answers[2], std::optional<std::string>("abc-123"));
  EXPECT_EQ(AdvertisingIdClient::Calls().calls, calls);
}
