// Stand-in for the bridge to the Android runtime: static fields, static and instance methods
// of Java classes and objects, reached by class and method name. There is no phone here, so
// the calls run against a simulated device (system version, vibrator, amplitude control, the
// player view's haptic answer) that answers as Android would, records every call for tests
// and logs what would be felt on the engine's plain channel.
// Main thread in practice; every member takes one lock, so other threads do not corrupt it.
// Object references stay valid until Release or Reset; a released reference acts as null.
#pragma once

#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform::android {

// A reference to a Java object or class on the runtime's side; id 0 is Java's null.
struct JavaObject {
  int64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const JavaObject&) const = default;
};

// What crosses the bridge: nothing (void), Java's primitives, strings, references and the two
// array kinds the vibrator takes.
using JavaValue = std::variant<std::monostate, bool, int32_t, int64_t, float, std::string,
                               JavaObject, std::vector<int64_t>, std::vector<int32_t>>;

// An exception raised on the Java side (a missing method on an old system, a refused
// argument, a null receiver). Its text starts with the Java exception's class name.
class JavaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the simulated phone offers. The defaults are a recent phone with a full vibrator.
struct SimulatedDevice {
  int32_t apiLevel = 33;                 // android.os.Build.VERSION.SDK_INT
  bool hasActivity = true;               // the engine's player has a current activity
  bool hasVibratorService = true;        // getSystemService("vibrator") gives an object
  bool hasVibrator = true;               // Vibrator.hasVibrator()
  bool hasAmplitudeControl = true;       // Vibrator.hasAmplitudeControl() (API 26 and later)
  bool viewHapticAnswer = true;          // View.performHapticFeedback's answer
  bool logCalls = true;                  // log what would be felt on the engine's plain channel
  std::set<std::string> failingMethods;  // these method names throw a RuntimeException
  // The package manager's install-source answers.
  std::string packageName = "com.corvellagames.souljudge";
  std::string installerPackageName = "com.android.vending";  // also the initiating one
  int32_t packageSource = 2;                                 // PACKAGE_SOURCE_STORE
};

// One call that reached the bridge, in a readable form such as
// "vibrator.vibrate(OneShot(40, -1))" or "VibrationEffect.createPredefined(5)".
struct BridgeCall {
  std::string receiver;  // "VibrationEffect", "vibrator", "view", "activity", ...
  std::string method;
  std::vector<JavaValue> args;
  std::string text;
};

class AndroidBridge {
 public:
  // The engine's player class, whose static "currentActivity" is the running activity.
  static constexpr const char* kPlayerClass = "com.corvellagames.engine.PlayerActivity";

  // Throws JavaException for an unknown class or field.
  static JavaValue GetStaticField(std::string_view className, std::string_view field);
  // A class reference, null when the class does not exist on this system version.
  static JavaObject FindClass(std::string_view className);
  static JavaValue CallStatic(std::string_view className, std::string_view method,
                              std::vector<JavaValue> args = {});
  static JavaValue CallStatic(const JavaObject& classRef, std::string_view method,
                              std::vector<JavaValue> args = {});
  // Throws JavaException (NullPointerException) on a null or released receiver.
  static JavaValue Call(const JavaObject& target, std::string_view method,
                        std::vector<JavaValue> args = {});
  static void Release(const JavaObject& object);

  // The simulated device; change it before the code under test probes it.
  static SimulatedDevice Device();
  static void SetDevice(const SimulatedDevice& device);
  // The calls since the last ClearCalls (the most recent few thousand).
  static std::vector<BridgeCall> Calls();
  static std::vector<std::string> CallTexts();
  static void ClearCalls();
  // Objects made and not yet released (activity, view and vibrator included).
  static size_t LiveObjectCount();
  // Default device, no objects, no calls.
  static void Reset();
};

}  // namespace platform::android
