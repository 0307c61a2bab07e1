/*
 * Drives a simulated Android device through Java calls made by name, whose results come back as
 * variants that the tests unpack with std::get. A test sets the device up where it needs to,
 * fetches a vibrator and then checks returned values, thrown JavaExceptions or the recorded call
 * texts. The bridge is reached through static functions, so the fixture resets it before and after
 * each test.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "platform/android/AndroidBridge.h"

namespace {

using platform::android::AndroidBridge;
using platform::android::JavaException;
using platform::android::JavaObject;
using platform::android::JavaValue;

class AndroidBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override { AndroidBridge::Reset(); }
  void TearDown() override { AndroidBridge::Reset(); }

  // Goes from the player class to its current activity and asks that for the service. std::get
  // throws if either result is not an object, which ends the test there.
  static JavaObject Vibrator() {
    auto activity = std::get<JavaObject>(
        AndroidBridge::GetStaticField(AndroidBridge::kPlayerClass, "currentActivity"));
    return std::get<JavaObject>(
        AndroidBridge::Call(activity, "getSystemService", {std::string("vibrator")}));
  }
};

TEST_F(AndroidBridgeTest, AnswersTheProbeFromTheSimulatedDevice) {
  auto device = AndroidBridge::Device();
  device.apiLevel = 27;
  device.hasAmplitudeControl = false;
  AndroidBridge::SetDevice(device);

  EXPECT_EQ(std::get<int32_t>(AndroidBridge::GetStaticField("android.os.Build$VERSION", "SDK_INT")),
            27);
  JavaObject vibrator = Vibrator();
  ASSERT_TRUE(vibrator);
  EXPECT_TRUE(std::get<bool>(AndroidBridge::Call(vibrator, "hasVibrator")));
  EXPECT_FALSE(std::get<bool>(AndroidBridge::Call(vibrator, "hasAmplitudeControl")));
  EXPECT_TRUE(AndroidBridge::FindClass("android.os.VibrationEffect"));
  // At API level 27 the class exists but this factory method does not yet, so finding the class is
  // not enough to call it.
  EXPECT_THROW(
      AndroidBridge::CallStatic("android.os.VibrationEffect", "createPredefined", {int32_t{0}}),
      JavaException);
}

TEST_F(AndroidBridgeTest, RecordsVibrationsAndLogsWhatWouldBeFelt) {
  engine::LogCapture log;
  JavaObject vibrator = Vibrator();
  // The Java method takes a long of milliseconds and an int amplitude, hence the two integer
  // widths. -1 is Android's default amplitude.
  auto effect = std::get<JavaObject>(AndroidBridge::CallStatic(
      "android.os.VibrationEffect", "createOneShot", {int64_t{40}, int32_t{-1}}));
  AndroidBridge::Call(vibrator, "vibrate", {effect});
  AndroidBridge::Release(effect);
  // The effect is already released here, so the record must hold its text and not depend on the
  // live object.
  auto texts = AndroidBridge::CallTexts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), "vibrator.vibrate(OneShot(40, -1))");
  EXPECT_TRUE(log.Contains("[android] vibrator.vibrate(OneShot(40, -1))"));
}

TEST_F(AndroidBridgeTest, RefusesWhatAndroidRefuses) {
  JavaObject vibrator = Vibrator();
  // Amplitude 0 is not a valid one-shot amplitude on Android.
  EXPECT_THROW(AndroidBridge::CallStatic("android.os.VibrationEffect", "createOneShot",
                                         {int64_t{40}, int32_t{0}}),
               JavaException);
  // An empty JavaObject acts as the null reference, and a call on it throws.
  EXPECT_THROW(AndroidBridge::Call(JavaObject{}, "vibrate", {int64_t{40}}), JavaException);

  auto device = AndroidBridge::Device();
  device.failingMethods = {"cancel"};
  // Level 25 is before VibrationEffect, so the class is gone while vibrating for a plain duration
  // still works. The vibrator fetched before the change stays usable.
  device.apiLevel = 25;
  AndroidBridge::SetDevice(device);
  EXPECT_THROW(AndroidBridge::Call(vibrator, "cancel"), JavaException);
  EXPECT_FALSE(AndroidBridge::FindClass("android.os.VibrationEffect"));
  EXPECT_NO_THROW(AndroidBridge::Call(vibrator, "vibrate", {int64_t{40}}));
}

TEST_F(AndroidBridgeTest, ComposesPrimitivesInOrder) {
  auto device = AndroidBridge::Device();
  device.logCalls = false;
  AndroidBridge::SetDevice(device);
  JavaObject vibrator = Vibrator();
  // Counted once the vibrator exists, so the two releases below must bring the count back to this
  // value, with nothing else left alive.
  size_t before = AndroidBridge::LiveObjectCount();
  auto composition = std::get<JavaObject>(
      AndroidBridge::CallStatic("android.os.VibrationEffect", "startComposition"));
  AndroidBridge::Call(composition, "addPrimitive", {int32_t{1}, 0.5f, int32_t{20}});
  // Scale and delay are left out here, and the recorded text then lists the primitive's id alone.
  AndroidBridge::Call(composition, "addPrimitive", {int32_t{7}});
  auto effect = std::get<JavaObject>(AndroidBridge::Call(composition, "compose"));
  AndroidBridge::Call(vibrator, "vibrate", {effect});
  EXPECT_EQ(AndroidBridge::CallTexts().back(),
            "vibrator.vibrate(Composition(Primitive(1, 0.5, 20), Primitive(7)))");
  AndroidBridge::Release(effect);
  AndroidBridge::Release(composition);
  EXPECT_EQ(AndroidBridge::LiveObjectCount(), before);
}

}  // namespace
