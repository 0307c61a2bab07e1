/*
 * Runs calls made by class and method name against a simulated device and turns each into readable
 * text. A call takes the one mutex, is recorded and only then answered, so one that throws at that
 * point still shows in the list. Objects live in a map from id to SimObject; an object's role
 * picks the methods it answers, and the device's system version decides which of them exist.
 * Effects are not played: their description is built when they are made and appears in the text of
 * the vibrate call that uses them. Log lines are written after the mutex is released.
 */
#include "platform/android/AndroidBridge.h"

#include <charconv>
#include <map>
#include <mutex>
#include <optional>

#include "engine/Log.h"

namespace platform::android {
namespace {

constexpr int32_t kContentViewId = 16908290;  // android.R.id.content
constexpr const char* kEffectClass = "android.os.VibrationEffect";
// On reaching this number the older half goes: with 4096 calls kept, the next one first drops
// 2048, so 2049 remain after it.
constexpr size_t kMaxRecordedCalls = 4096;

// One object on the simulated side. An empty description makes the role stand for the object in
// call texts; primitives fill up only on a composition, until compose reads them.
struct SimObject {
  std::string className;
  std::string role;         // how calls on it are written: "vibrator", "view", ...
  std::string description;  // what an effect or composition holds
  std::vector<std::string> primitives;
};

struct BridgeState {
  std::mutex mutex;
  SimulatedDevice device;
  std::map<int64_t, SimObject> objects;
  // Starts at 1 because id 0 is null. Reset leaves it running, so a reference from before a Reset
  // never matches a newer object.
  int64_t nextId = 1;
  std::vector<BridgeCall> calls;
  // The few objects the runtime hands out once and keeps.
  JavaObject activity, contentView, playerView, vibrator;
};

BridgeState& State() {
  static BridgeState* state = new BridgeState();
  return *state;
}

// Hands out the next id and stores the object under it. The object stays in the map, and in
// LiveObjectCount, until Release or Reset; apart from the four kept references, whoever receives
// it has to release it.
JavaObject Make(BridgeState& s, std::string className, std::string role,
                std::string description = {}) {
  JavaObject ref{s.nextId++};
  s.objects[ref.id] = SimObject{std::move(className), std::move(role), std::move(description), {}};
  return ref;
}

const SimObject* Find(BridgeState& s, const JavaObject& ref) {
  auto it = s.objects.find(ref.id);
  return it == s.objects.end() ? nullptr : &it->second;
}

std::string ShortName(std::string_view className) {
  size_t dot = className.rfind('.');
  return std::string(dot == std::string_view::npos ? className : className.substr(dot + 1));
}

template <class T>
std::string ListText(const std::vector<T>& v) {
  std::string text = "[";
  for (size_t i = 0; i < v.size(); ++i) text += (i ? ", " : "") + std::to_string(v[i]);
  return text + "]";
}

// Writes a value as it appears in call texts. An effect shows its description, such as OneShot(40,
// -1), and an object without one its role. Objects are looked up in the state, so the mutex must
// be held.
struct ValueVisitor {
  BridgeState& s;
  std::string operator()(std::monostate) const { return "void"; }
  std::string operator()(bool b) const { return b ? "true" : "false"; }
  std::string operator()(int32_t v) const { return std::to_string(v); }
  std::string operator()(int64_t v) const { return std::to_string(v); }
  std::string operator()(float v) const {
    char buffer[32];
    // Gives the shortest text that reads back as the same float, 0.5 rather than 0.500000,
    // whatever the locale.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : "?";
  }
  std::string operator()(const std::string& v) const { return "\"" + v + "\""; }
  std::string operator()(const JavaObject& o) const {
    if (!o) return "null";
    const SimObject* obj = Find(s, o);
    if (!obj) return "released";
    return obj->description.empty() ? obj->role : obj->description;
  }
  std::string operator()(const std::vector<int64_t>& v) const { return ListText(v); }
  std::string operator()(const std::vector<int32_t>& v) const { return ListText(v); }
};

std::string ValueText(BridgeState& s, const JavaValue& value) {
  return std::visit(ValueVisitor{s}, value);
}

std::string ArgsText(BridgeState& s, const std::vector<JavaValue>& args) {
  std::string text;
  for (size_t i = 0; i < args.size(); ++i) text += (i ? ", " : "") + ValueText(s, args[i]);
  return text;
}

[[noreturn]] void Throw(const std::string& javaClass, const std::string& message) {
  throw JavaException(javaClass + ": " + message);
}

[[noreturn]] void NoSuchMethod(std::string_view className, std::string_view method) {
  Throw("java.lang.NoSuchMethodError", std::string(className) + "." + std::string(method));
}

// Fetches one argument, or throws as for a missing overload when it is absent or of another type.
// Nothing is converted: an int32_t where an int64_t is wanted is refused. Some callers drop the
// result and use it as a check only.
template <class T>
const T& Arg(const std::vector<JavaValue>& args, size_t index, std::string_view method) {
  if (index >= args.size() || !std::holds_alternative<T>(args[index]))
    Throw("java.lang.NoSuchMethodError",
          "no overload of " + std::string(method) + " takes these arguments");
  return std::get<T>(args[index]);
}

// -1 asks for the default amplitude; 0 is refused here and let through only by the waveform case.
bool AmplitudeValid(int32_t amplitude) {
  return amplitude == -1 || (amplitude >= 1 && amplitude <= 255);
}

void CheckAmplitude(int32_t amplitude) {
  if (!AmplitudeValid(amplitude))
    Throw("java.lang.IllegalArgumentException",
          "amplitude must either be DEFAULT_AMPLITUDE, or between 1 and 255 inclusive (amplitude=" +
              std::to_string(amplitude) + ")");
}

// Records the call and, for what a player would feel, notes a line for the log.
void Record(BridgeState& s, std::string receiver, std::string_view method,
            const std::vector<JavaValue>& args, std::optional<std::string>& logLine) {
  BridgeCall call;
  call.receiver = std::move(receiver);
  call.method = std::string(method);
  call.args = args;
  // The text is built now, so releasing or changing an argument object later does not alter it.
  call.text = call.receiver + "." + call.method + "(" + ArgsText(s, args) + ")";
  if (s.device.logCalls &&
      (method == "vibrate" || method == "cancel" || method == "performHapticFeedback"))
    logLine = "[android] " + call.text;
  // A long session keeps only the recent calls: enough for any test, bounded for a player.
  if (s.calls.size() >= kMaxRecordedCalls)
    s.calls.erase(s.calls.begin(), s.calls.begin() + kMaxRecordedCalls / 2);
  s.calls.push_back(std::move(call));
  // Comes after push_back so that a call told to fail is still listed; the throw keeps the caller
  // from reaching its answer.
  if (s.device.failingMethods.count(std::string(method)))
    Throw("java.lang.RuntimeException", "simulated failure of " + std::string(method));
}

void FlushLog(const std::optional<std::string>& line) {
  if (line) engine::Log::Plain(*line);
}

// Makes effect objects whose description is the whole effect in text. Checks go from the outside
// in: the class needs system version 26, some methods a later one, and only then are the arguments
// read.
JavaValue StaticEffectCall(BridgeState& s, std::string_view method,
                           const std::vector<JavaValue>& args) {
  const int32_t api = s.device.apiLevel;
  if (api < 26) Throw("java.lang.ClassNotFoundException", kEffectClass);
  if (method == "createPredefined") {
    if (api < 29) NoSuchMethod(kEffectClass, method);
    int32_t id = Arg<int32_t>(args, 0, method);
    return Make(s, kEffectClass, "effect", "Predefined(" + std::to_string(id) + ")");
  }
  if (method == "createOneShot") {
    int64_t ms = Arg<int64_t>(args, 0, method);
    int32_t amplitude = Arg<int32_t>(args, 1, method);
    if (ms <= 0) Throw("java.lang.IllegalArgumentException", "timing must be positive");
    CheckAmplitude(amplitude);
    return Make(s, kEffectClass, "effect",
                "OneShot(" + std::to_string(ms) + ", " + std::to_string(amplitude) + ")");
  }
  if (method == "createWaveform") {
    const auto& timings = Arg<std::vector<int64_t>>(args, 0, method);
    if (args.size() == 3) {
      const auto& amplitudes = Arg<std::vector<int32_t>>(args, 1, method);
      int32_t repeat = Arg<int32_t>(args, 2, method);
      if (amplitudes.size() != timings.size())
        Throw("java.lang.IllegalArgumentException", "timing and amplitude arrays differ");
      // Zero is allowed in a waveform, where it is a pause, so it skips the check that would
      // refuse it. Timings {0, 50}, amplitudes {0, 255} and repeat -1 give "Waveform([0, 50], [0,
      // 255], -1)".
      for (int32_t a : amplitudes)
        if (a != 0) CheckAmplitude(a);
      return Make(s, kEffectClass, "effect",
                  "Waveform(" + ValueText(s, timings) + ", " + ValueText(s, amplitudes) + ", " +
                      std::to_string(repeat) + ")");
    }
    int32_t repeat = Arg<int32_t>(args, 1, method);
    return Make(s, kEffectClass, "effect",
                "Waveform(" + ValueText(s, timings) + ", " + std::to_string(repeat) + ")");
  }
  if (method == "startComposition") {
    if (api < 30) NoSuchMethod(kEffectClass, method);
    return Make(s, "android.os.VibrationEffect$Composition", "composition");
  }
  NoSuchMethod(kEffectClass, method);
}

// Answers a method by the role of its target. Several cases call Make while obj is in use, which
// works because adding to the map leaves references to its entries valid. A known role with an
// unknown method, and a role without a branch such as an effect, end in NoSuchMethod.
JavaValue ObjectCall(BridgeState& s, const JavaObject& target, SimObject& obj,
                     std::string_view method, const std::vector<JavaValue>& args) {
  const SimulatedDevice& d = s.device;
  if (obj.role == "activity") {
    if (method == "findViewById") {
      if (Arg<int32_t>(args, 0, method) != kContentViewId) return JavaObject{};
      if (!s.contentView) s.contentView = Make(s, "android.widget.FrameLayout", "contentView");
      return s.contentView;
    }
    if (method == "getPackageManager")
      return Make(s, "android.app.ApplicationPackageManager", "packageManager");
    if (method == "getPackageName") return d.packageName;
    if (method == "getSystemService") {
      if (Arg<std::string>(args, 0, method) != "vibrator" || !d.hasVibratorService)
        return JavaObject{};
      if (!s.vibrator) s.vibrator = Make(s, "android.os.SystemVibrator", "vibrator");
      return s.vibrator;
    }
  } else if (obj.role == "packageManager") {
    if (method == "getInstallerPackageName") {
      // Only checks that a string was passed; the answer is the same for every package name.
      Arg<std::string>(args, 0, method);
      return d.installerPackageName;
    }
    if (method == "getInstallSourceInfo") {
      if (d.apiLevel < 30) NoSuchMethod(obj.className, method);
      Arg<std::string>(args, 0, method);
      return Make(s, "android.content.pm.InstallSourceInfo", "installSourceInfo");
    }
  } else if (obj.role == "installSourceInfo") {
    if (method == "getInitiatingPackageName" || method == "getInstallingPackageName")
      return d.installerPackageName;
    if (method == "getOriginatingPackageName") return JavaObject{};
    if (method == "getPackageSource") return d.packageSource;
  } else if (obj.role == "contentView") {
    if (method == "getChildAt") {
      if (Arg<int32_t>(args, 0, method) != 0) return JavaObject{};
      if (!s.playerView) s.playerView = Make(s, "android.view.SurfaceView", "view");
      return s.playerView;
    }
  } else if (obj.role == "view") {
    if (method == "performHapticFeedback") {
      Arg<int32_t>(args, 0, method);
      if (args.size() > 1) Arg<int32_t>(args, 1, method);
      return d.viewHapticAnswer;
    }
  } else if (obj.role == "vibrator") {
    if (method == "hasVibrator") return d.hasVibrator;
    if (method == "hasAmplitudeControl") {
      if (d.apiLevel < 26) NoSuchMethod(obj.className, method);
      return d.hasAmplitudeControl;
    }
    if (method == "cancel") return std::monostate{};
    if (method == "vibrate") {
      // An object argument picks the effect form even when it is null or released, which then
      // throws instead of falling through to the timed forms.
      if (!args.empty() && std::holds_alternative<JavaObject>(args[0])) {
        if (d.apiLevel < 26) NoSuchMethod(obj.className, method);
        const SimObject* effect = Find(s, std::get<JavaObject>(args[0]));
        if (!effect || effect->role != "effect")
          Throw("java.lang.NullPointerException", "vibrate with a null effect");
        return std::monostate{};
      }
      if (args.size() == 1) {
        Arg<int64_t>(args, 0, method);
        return std::monostate{};
      }
      Arg<std::vector<int64_t>>(args, 0, method);
      Arg<int32_t>(args, 1, method);
      return std::monostate{};
    }
  } else if (obj.role == "composition") {
    // Id 1 with scale 0.5 adds "Primitive(1, 0.5)"; scale and delay are optional but positional.
    // Returning the target lets calls be chained.
    if (method == "addPrimitive") {
      int32_t id = Arg<int32_t>(args, 0, method);
      std::string text = std::to_string(id);
      if (args.size() > 1) text += ", " + ValueText(s, Arg<float>(args, 1, method));
      if (args.size() > 2) text += ", " + std::to_string(Arg<int32_t>(args, 2, method));
      obj.primitives.push_back("Primitive(" + text + ")");
      return target;
    }
    if (method == "compose") {
      // The primitives stay in the composition, so composing again gives another effect with the
      // same text. One that holds 1 at 0.5 and then 7 becomes "Composition(Primitive(1, 0.5),
      // Primitive(7))".
      if (obj.primitives.empty())
        Throw("java.lang.IllegalStateException", "Composition must have at least one element");
      std::string text = "Composition(";
      for (size_t i = 0; i < obj.primitives.size(); ++i)
        text += (i ? ", " : "") + obj.primitives[i];
      return Make(s, kEffectClass, "effect", text + ")");
    }
  }
  NoSuchMethod(obj.className, method);
}

}  // namespace

// Reads are recorded like calls, with the field as the method and no arguments, so SDK_INT appears
// as "Build$VERSION.SDK_INT()".
JavaValue AndroidBridge::GetStaticField(std::string_view className, std::string_view field) {
  BridgeState& s = State();
  std::optional<std::string> logLine;
  std::lock_guard lock(s.mutex);
  Record(s, ShortName(className), field, {}, logLine);
  if (className == "android.os.Build$VERSION" && field == "SDK_INT") return s.device.apiLevel;
  if (className == "android.R$id" && field == "content") return kContentViewId;
  if (className == kPlayerClass && field == "currentActivity") {
    if (!s.device.hasActivity) return JavaObject{};
    if (!s.activity) s.activity = Make(s, "android.app.Activity", "activity");
    return s.activity;
  }
  Throw("java.lang.NoSuchFieldError", std::string(className) + "." + std::string(field));
}

// Leaves no record of the lookup. The class reference keeps the full name as its description,
// which CallStatic reads back, and each successful call makes a new object to be released.
JavaObject AndroidBridge::FindClass(std::string_view className) {
  BridgeState& s = State();
  std::lock_guard lock(s.mutex);
  bool exists = className == "android.os.Build$VERSION" || className == "android.R$id" ||
                className == kPlayerClass || (className == kEffectClass && s.device.apiLevel >= 26);
  if (!exists) return JavaObject{};
  return Make(s, "java.lang.Class", ShortName(className), std::string(className));
}

JavaValue AndroidBridge::CallStatic(std::string_view className, std::string_view method,
                                    std::vector<JavaValue> args) {
  BridgeState& s = State();
  std::optional<std::string> logLine;
  JavaValue result;
  {
    std::lock_guard lock(s.mutex);
    Record(s, ShortName(className), method, args, logLine);
    if (className != kEffectClass)
      Throw("java.lang.ClassNotFoundException", std::string(className));
    result = StaticEffectCall(s, method, args);
  }
  FlushLog(logLine);
  return result;
}

// Turns the reference into a class name and lets the other overload do the work. A null, released
// or non-class reference throws before anything is recorded.
JavaValue AndroidBridge::CallStatic(const JavaObject& classRef, std::string_view method,
                                    std::vector<JavaValue> args) {
  std::string className;
  {
    BridgeState& s = State();
    std::lock_guard lock(s.mutex);
    const SimObject* obj = Find(s, classRef);
    if (!obj || obj->className != "java.lang.Class")
      Throw("java.lang.NullPointerException", "static call on a null class");
    className = obj->description;
  }
  // Outside the block because the other overload locks the same mutex, which is not recursive.
  return CallStatic(className, method, std::move(args));
}

JavaValue AndroidBridge::Call(const JavaObject& target, std::string_view method,
                              std::vector<JavaValue> args) {
  BridgeState& s = State();
  std::optional<std::string> logLine;
  JavaValue result;
  {
    std::lock_guard lock(s.mutex);
    auto it = s.objects.find(target.id);
    // A released id is no longer in the map, so it is treated as null; the attempt is recorded
    // under "null".
    if (it == s.objects.end()) {
      Record(s, "null", method, args, logLine);
      Throw("java.lang.NullPointerException",
            "Attempt to invoke " + std::string(method) + " on a null object reference");
    }
    Record(s, it->second.role, method, args, logLine);
    result = ObjectCall(s, target, it->second, method, args);
  }
  FlushLog(logLine);
  return result;
}

void AndroidBridge::Release(const JavaObject& object) {
  BridgeState& s = State();
  std::lock_guard lock(s.mutex);
  // The runtime's long-lived objects are only ever handed out as the same references.
  if (object == s.activity || object == s.contentView || object == s.playerView ||
      object == s.vibrator)
    return;
  s.objects.erase(object.id);
}

SimulatedDevice AndroidBridge::Device() {
  BridgeState& s = State();
  std::lock_guard lock(s.mutex);
  return s.device;
}

// Objects already handed out stay: taking the vibrator service away affects the next
// getSystemService, not a vibrator reference held from before.
void AndroidBridge::SetDevice(const SimulatedDevice& device) {
  BridgeState& s = State();
  std::lock_guard lock(s.mutex);
  s.device = device;
}

std::vector<BridgeCall> AndroidBridge::Calls() {
  BridgeState& s = State();
  std::lock_guard lock(s.mutex);
  return s.calls;
}

std::vector<std::string> AndroidBridge::CallTexts() {
  BridgeState& s = State();
  std::lock_guard lock(s.mutex);
  std::vector<std::string> texts;
  texts.reserve(s.calls.size());
  for (const BridgeCall& call : s.calls) texts.push_back(call.text);
  return texts;
}

void AndroidBridge::ClearCalls() {
  BridgeState& s = State();
  std::lock_guard lock(s.mutex);
  s.calls.clear();
}

size_t AndroidBridge::LiveObjectCount() {
  BridgeState& s = State();
  std::lock_guard lock(s.mutex);
  return s.objects.size();
}

void AndroidBridge::Reset() {
  BridgeState& s = State();
  std::lock_guard lock(s.mutex);
  s.device = SimulatedDevice{};
  s.objects.clear();
  s.calls.clear();
  // The kept references must go together with the map, or later lookups would hand out ids that
  // are no longer in it.
  s.activity = s.contentView = s.playerView = s.vibrator = JavaObject{};
}

}  // namespace platform::android
