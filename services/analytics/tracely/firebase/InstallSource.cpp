/*
 * Asks the Android package manager who installed the app and fills an InstallSourceInfo. The
 * current activity leads to the package manager and the package name, and the device's API level
 * then picks the older or the newer query. Answers of an unexpected type become an absent text or
 * an empty object instead of an error.
 */
#include "services/analytics/tracely/firebase/InstallSource.h"

#include <optional>

#include "platform/android/AndroidBridge.h"

namespace CorvellaGames::TracelyModule {

using platform::android::AndroidBridge;
using platform::android::JavaObject;
using platform::android::JavaValue;

namespace {

// A Java null or any other non-string answer becomes nullopt, so "no installer known" stays
// distinct from an empty name.
std::optional<std::string> Text(const JavaValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  return std::nullopt;
}

JavaObject Object(const JavaValue& value) {
  if (const auto* object = std::get_if<JavaObject>(&value)) return *object;
  return {};
}

}  // namespace

InstallSourceInfo GetInstallSourceInformation() {
  InstallSourceInfo info;
  JavaObject activity =
      Object(AndroidBridge::GetStaticField(AndroidBridge::kPlayerClass, "currentActivity"));
  JavaObject packageManager = Object(AndroidBridge::Call(activity, "getPackageManager"));
  const std::string packageName =
      Text(AndroidBridge::Call(activity, "getPackageName")).value_or("");
  const JavaValue api = AndroidBridge::GetStaticField("android.os.Build$VERSION", "SDK_INT");
  // An answer that is not an int32 counts as level 0 and so takes the older query.
  const int32_t apiLevel = std::holds_alternative<int32_t>(api) ? std::get<int32_t>(api) : 0;
  // getInstallSourceInfo exists from API level 30: level 29 asks for the installer name alone and
  // leaves the other fields at their defaults, level 30 goes to the else branch.
  if (apiLevel < 30) {
    info.InstallingPackageName =
        Text(AndroidBridge::Call(packageManager, "getInstallerPackageName", {packageName}));
  } else {
    JavaObject source =
        Object(AndroidBridge::Call(packageManager, "getInstallSourceInfo", {packageName}));
    info.InitiatingPackageName = Text(AndroidBridge::Call(source, "getInitiatingPackageName"));
    info.InstallingPackageName = Text(AndroidBridge::Call(source, "getInstallingPackageName"));
    info.OriginatingPackageName = Text(AndroidBridge::Call(source, "getOriginatingPackageName"));
    const JavaValue kind = AndroidBridge::Call(source, "getPackageSource");
    if (std::holds_alternative<int32_t>(kind))
      info.Source = static_cast<PackageSource>(std::get<int32_t>(kind));
    AndroidBridge::Release(source);
  }
  AndroidBridge::Release(packageManager);
  AndroidBridge::Release(activity);
  return info;
}

}  // namespace CorvellaGames::TracelyModule
