/*
 * Opens stores for both back ends and holds the parts they share: the in-memory map, the seal and
 * open steps and the error reports. On opening, bytes go through OpenBlob into a map; on saving,
 * ToEncryptedBytes turns the map into a blob that the back end's Save writes. Both directions ask
 * Encryptor for the passphrase at each call, and both end a failure with one log line followed by
 * the owner's callback. No lock guards the map.
 */
#include "framework/vaulty/Vaulty.h"

#include "engine/Log.h"
#include "engine/async/WorkerPool.h"
#include "engine/storage/Preferences.h"
#include "framework/utilities/MainThreadDispatcher.h"
#include "framework/vaulty/Encryptor.h"
#include "framework/vaulty/VaultyPersistentPath.h"
#include "framework/vaulty/VaultyPreferences.h"
#include "framework/vaulty/VaultyUtils.h"

namespace CorvellaGames::VaultyModule {
namespace {

const char* kNoPassphrase =
    "the storage passphrase is missing: add \"Passphrase\" to the settings asset "
    "Config/VaultyConfig";

}  // namespace

const char* VaultyErrorName(VaultyError error) {
  switch (error) {
    case VaultyError::Unknown:
      return "Unknown";
    case VaultyError::CorruptedFile:
      return "CorruptedFile";
  }
  // Reached only by a number cast to the enum that matches no enumerator, such as 7.
  return "Unknown";
}

Vaulty::Vaulty(std::string id, VaultyErrorHandler onError, bool autoSave)
    : ErrorCallback(std::move(onError)), autoSave(autoSave), id(std::move(id)) {}

std::unique_ptr<VaultyPreferences> Vaulty::Preferences(std::string id, VaultyErrorHandler onError,
                                                       bool autosave) {
  // The id is copied into the store, not moved, because the next line still reads the preference
  // by it.
  auto store = std::make_unique<VaultyPreferences>(id, std::move(onError), autosave);
  const std::string text = engine::Preferences::GetString(id);
  if (text.empty()) {
    engine::Log::Plain("Vaulty : No save file found. Creating new one.");
  } else {
    store->OpenText(text);
  }
  return store;
}

engine::Task<std::shared_ptr<VaultyPreferences>> Vaulty::PreferencesAsync(
    std::string id, VaultyErrorHandler onError, bool autosave) {
  auto store = std::make_shared<VaultyPreferences>(id, std::move(onError), autosave);
  std::string text = engine::Preferences::GetString(id);
  if (text.empty()) {
    Kitsmith::Utilities::MainThreadDispatcher::Enqueue(
        [] { engine::Log::Plain("Vaulty> No save file found. Creating new one."); });
    // With no text there is nothing to decode, so the task is already finished and no worker is
    // used.
    return engine::Task<std::shared_ptr<VaultyPreferences>>::FromValue(store);
  }
  // The closure shares ownership of the store and owns the text, since this function's locals are
  // gone when the worker runs it.
  return engine::WorkerPool::Run([store, text = std::move(text)] {
    store->OpenText(text);
    return store;
  });
}

std::unique_ptr<VaultyPersistentPath> Vaulty::PersistentPath(std::string id,
                                                             VaultyErrorHandler onError,
                                                             bool autosave) {
  auto store = std::make_unique<VaultyPersistentPath>(std::move(id), std::move(onError), autosave);
  store->Open();
  return store;
}

void Vaulty::Set(std::string_view key, Value value) {
  // An existing entry is assigned in place, so a pointer got earlier from Find then shows the new
  // value. The std::string key is built only for a new entry.
  auto it = storedValues.find(key);
  if (it == storedValues.end()) {
    storedValues.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
  // Each Set with autoSave on seals and writes the whole map: ten calls make ten full saves.
  if (autoSave) Save();
}

Value* Vaulty::Find(std::string_view key) {
  auto it = storedValues.find(key);
  return it == storedValues.end() ? nullptr : &it->second;
}

const Value* Vaulty::Find(std::string_view key) const {
  auto it = storedValues.find(key);
  return it == storedValues.end() ? nullptr : &it->second;
}

void Vaulty::ReportCorrupted() const {
  // Calling an empty std::function throws, and the callback is optional.
  if (ErrorCallback) ErrorCallback(VaultyError::CorruptedFile);
}

void Vaulty::ReportOpenFailure(const std::string& reason) const {
  engine::Log::Plain("Error raised at deserialization process " + reason);
  ReportCorrupted();
}

std::vector<uint8_t> Vaulty::ToEncryptedBytes(const StoredValues& values) {
  std::string error;
  std::vector<uint8_t> blob;
  const auto& passphrase = Encryptor::Passphrase();
  if (!passphrase) {
    error = kNoPassphrase;
  } else {
    blob = VaultyUtils::Seal(values, *passphrase, error);
  }
  // An empty blob is the one failure sign for both branches above, and callers test for it in the
  // same way.
  if (blob.empty()) {
    engine::Log::Plain("Error raised at serialization process " + error);
    ReportCorrupted();
  }
  return blob;
}

StoredValues Vaulty::FromDecryptedBytes(std::span<const uint8_t> bytes) {
  StoredValues values;
  OpenBlob(bytes, values);
  return values;
}

bool Vaulty::OpenBlob(std::span<const uint8_t> bytes, StoredValues& out) {
  // Callers may pass the live storedValues, so old entries are dropped first, and the second clear
  // below drops whatever a failed open left behind.
  out.clear();
  std::string error;
  const auto& passphrase = Encryptor::Passphrase();
  if (!passphrase) {
    error = kNoPassphrase;
  } else if (VaultyUtils::Open(bytes, *passphrase, out, error)) {
    return true;
  }
  out.clear();
  ReportOpenFailure(error);
  return false;
}

void Vaulty::LogInvalidCast(std::string_view key, const Value& stored, const ClrType& wanted) {
  // A null value is named "null" here instead of being asked for its type.
  engine::Log::Error("Vaulty : invalid cast: the value of \"" + std::string(key) + "\" is " +
                     (stored.IsNull() ? std::string("null") : stored.Type().FullName()) + ", not " +
                     wanted.FullName() + ".");
}

}  // namespace CorvellaGames::VaultyModule
