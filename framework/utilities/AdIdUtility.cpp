/*
 * Looks up the advertising id on a worker and keeps it in one cache guarded by a mutex. FetchAndDo
 * tries the kept value first; on a miss, Fetch fills the cache and the result goes through the
 * main thread's queue to the callback.
 */
#include "framework/utilities/AdIdUtility.h"

#include <memory>
#include <mutex>

#include "engine/async/OutsideOperation.h"
#include "engine/async/WorkerPool.h"
#include "framework/logging/LogManager.h"
#include "framework/utilities/MainThreadDispatcher.h"
#include "platform/android/AdvertisingIdClient.h"
#include "platform/android/AndroidBridge.h"

namespace CorvellaGames::Kitsmith::Utilities {
namespace {

using platform::android::AdvertisingIdClient;
using platform::android::AndroidBridge;
using platform::android::JavaObject;

struct Cache {
  std::mutex mutex;
  JavaObject activity;
  std::optional<AdvertisingIdClient::Info> adInfo;
  std::string value;
};

Cache& TheCache() {
  static Cache* cache = new Cache();
  return *cache;
}

// Runs on a worker: the client blocks on the play services and refuses the main thread.
std::optional<std::string> Fetch() {
  Cache& c = TheCache();
  // Held for the whole lookup, so overlapping fetches run one after another and a later one reuses
  // the adInfo that an earlier one obtained.
  std::lock_guard lock(c.mutex);
  try {
    if (!c.adInfo) {
      if (!c.activity) {
        auto field = AndroidBridge::GetStaticField(AndroidBridge::kPlayerClass, "currentActivity");
        if (auto* object = std::get_if<JavaObject>(&field)) c.activity = *object;
      }
      c.adInfo = AdvertisingIdClient::GetAdvertisingIdInfo(c.activity);
    }
    c.value = c.adInfo->GetId();
    if (c.value.empty()) return std::nullopt;
    return c.value;
  } catch (const std::exception& e) {
    // The failure ends here as an empty result, so the worker job carries on, queues the callback
    // and finishes the token.
    AdIdUtility::Logger().Error("Error while fetching Ad ID", e);
    c.value.clear();
    return std::nullopt;
  }
}

}  // namespace

CorvellaGames::Utilities::ILog& AdIdUtility::Logger() {
  static auto& log = CorvellaGames::Utilities::LogManager::GetLogger("AdIdUtility");
  return log;
}

void AdIdUtility::FetchAndDo(Callback callback) {
  std::string kept;
  {
    // The value is copied and the lock released before the callback runs, so a callback may call
    // FetchAndDo again without deadlocking.
    std::lock_guard lock(TheCache().mutex);
    kept = TheCache().value;
  }
  if (!kept.empty()) {
    if (callback) callback(kept);
    return;
  }
  // The caller waits for the id: the clock waits with it until the answer is queued.
  auto token =
      std::make_shared<engine::OutsideOperation>(engine::OutsideOperation::Begin("advertising id"));
  engine::WorkerPool::Enqueue([callback = std::move(callback), token] {
    std::optional<std::string> id = Fetch();
    // Captures copies, because the worker job may be gone before the main thread runs this.
    MainThreadDispatcher::Enqueue([callback, id] {
      if (callback) callback(id);
    });
    token->Finish();
  });
}

}  // namespace CorvellaGames::Kitsmith::Utilities
