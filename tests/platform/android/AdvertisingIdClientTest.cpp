/*
 * Checks how AdvertisingIdClient answers a lookup: the main thread is refused with a
 * JavaException, while a worker gets the configured id or the configured failure. The fixture
 * binds the running thread as the main one and resets the client's static state around each test.
 */
#include "platform/android/AdvertisingIdClient.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/MainThread.h"

using namespace platform::android;

namespace {
struct AdIdClientTest : ::testing::Test {
  void SetUp() override {
    engine::MainThread::BindToCurrentThread();
    AdvertisingIdClient::Reset();
  }
  void TearDown() override { AdvertisingIdClient::Reset(); }
};

JavaObject SomeContext() {
  return JavaObject{1};
}
}  // namespace

TEST_F(AdIdClientTest, RefusesTheMainThreadAndAnswersTheConfiguredIdOnAWorker) {
  AdvertisingIdClient::SetId("my-id");
  EXPECT_THROW(AdvertisingIdClient::GetAdvertisingIdInfo(SomeContext()), JavaException);
  std::string id;
  // The join must come before the checks, because the worker writes id without a lock.
  std::thread([&] {
    id = AdvertisingIdClient::GetAdvertisingIdInfo(SomeContext()).GetId();
  }).join();
  EXPECT_EQ(id, "my-id");
  // The refused call counts too: one on the main thread and one on the worker make 2.
  EXPECT_EQ(AdvertisingIdClient::Calls().calls, 2);
  EXPECT_EQ(AdvertisingIdClient::Calls().mainThreadCalls, 1);
}

TEST_F(AdIdClientTest, ThrowsTheConfiguredFailureAndOnANullContext) {
  AdvertisingIdClient::SetFailure(
      "com.google.android.gms.common.GooglePlayServicesNotAvailableException");
  std::string failure, nullContext;
  std::thread([&] {
    try {
      AdvertisingIdClient::GetAdvertisingIdInfo(SomeContext());
    } catch (const JavaException& e) {
      failure = e.what();
    }
    // With the failure cleared, the null context can raise its own exception.
    AdvertisingIdClient::SetFailure(std::nullopt);
    try {
      AdvertisingIdClient::GetAdvertisingIdInfo(JavaObject{});
    } catch (const JavaException& e) {
      nullContext = e.what();
    }
  }).join();
  EXPECT_NE(failure.find("GooglePlayServicesNotAvailableException"), std::string::npos);
  EXPECT_NE(nullContext.find("NullPointerException"), std::string::npos);
}
