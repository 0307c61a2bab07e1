// Vaulty: a named store of text keys to values (booleans, integers, floats, date-times, texts,
// lists, maps and registered module records; see Codec.h), held in memory and saved whole,
// serialized as a .NET object graph and sealed under the storage module's passphrase, into one
// stored preference (Vaulty::Preferences, Vaulty::PreferencesAsync) or one file in the
// persistent data folder (Vaulty::PersistentPath). A damaged or missing store opens empty.
// Threads: a store is used by one thread, the main thread, once open; only the opening of
// PreferencesAsync runs on a worker. Stores live as long as their owner holds them.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "engine/async/Task.h"
#include "framework/vaulty/Codec.h"
#include "framework/vaulty/Value.h"
#include "framework/vaulty/VaultyError.h"

namespace CorvellaGames::VaultyModule {

class VaultyPreferences;
class VaultyPersistentPath;

class Vaulty {
 public:
  virtual ~Vaulty() = default;
  Vaulty(const Vaulty&) = delete;
  Vaulty& operator=(const Vaulty&) = delete;

  // The store kept in the preference named id, opened before it returns.
  static std::unique_ptr<VaultyPreferences> Preferences(std::string id,
                                                        VaultyErrorHandler onError = {},
                                                        bool autosave = false);
  // The same, opened on a worker: the preference is read now, decoding and opening run on the
  // worker (onError is called there). Use the store only once the task is done.
  static engine::Task<std::shared_ptr<VaultyPreferences>> PreferencesAsync(
      std::string id, VaultyErrorHandler onError = {}, bool autosave = false);
  // The store kept in the file VaultyUtils::GetPersistentPath(id), opened before it returns.
  static std::unique_ptr<VaultyPersistentPath> PersistentPath(std::string id,
                                                              VaultyErrorHandler onError = {},
                                                              bool autosave = false);

  // Makes a record type readable by stores; call it before opening a store that holds one.
  template <VaultyRecordType T>
  static void RegisterType() {
    T::VaultyType();
  }

  // defaultValue when the key is absent. A stored value of another type than T (or a null read
  // as a bool, number or date-time) is the caller's mistake: logged as an invalid cast on the
  // error channel, the store unchanged, and defaultValue returned.
  template <Encodable T>
  T Get(std::string_view key, T defaultValue = T{}) const {
    auto it = storedValues.find(key);
    if (it == storedValues.end()) return defaultValue;
    T out{};
    if (!Codec<T>::FromValue(it->second, out)) {
      LogInvalidCast(key, it->second, Codec<T>::Type());
      return defaultValue;
    }
    return out;
  }

  // Replaces or adds the key's value, then saves when the store saves on every set.
  template <Encodable T>
  void Set(std::string_view key, const T& value) {
    Set(key, Codec<T>::ToValue(value));
  }
  void Set(std::string_view key, Value value);

  // True when the key is in the map (also with a null value).
  bool Has(std::string_view key) const { return storedValues.find(key) != storedValues.end(); }

  // Seals the whole map and writes it to the back end; failures are logged (and a failed seal
  // reported as CorruptedFile), the last saved state then stays.
  virtual void Save() = 0;

  // The stored value itself (not a copy), or null when the key is absent. Changes made through
  // it, like those through StoredValues(), reach the back end at the next Save.
  Value* Find(std::string_view key);
  const Value* Find(std::string_view key) const;
  // The whole map, for look-ups, adds, removals, clearing and enumeration.
  StoredValues& StoredValuesMap() { return storedValues; }
  const StoredValues& StoredValuesMap() const { return storedValues; }

  // The sealed blob of values, or empty after a failure (logged and reported).
  std::vector<uint8_t> ToEncryptedBytes(const StoredValues& values);
  // The map a blob opens to, or an empty map after a failure (logged and reported).
  StoredValues FromDecryptedBytes(std::span<const uint8_t> bytes);

  const std::string& Id() const { return id; }
  bool AutoSave() const { return autoSave; }

  VaultyErrorHandler ErrorCallback;

 protected:
  Vaulty(std::string id, VaultyErrorHandler onError, bool autoSave);

  void ReportCorrupted() const;
  void ReportOpenFailure(const std::string& reason) const;  // logs, reports; the map stays empty
  // FromDecryptedBytes that also tells whether the blob opened: false after a failure (logged
  // and reported, out empty).
  bool OpenBlob(std::span<const uint8_t> bytes, StoredValues& out);

  bool autoSave;
  StoredValues storedValues;
  std::string id;

 private:
  static void LogInvalidCast(std::string_view key, const Value& stored, const ClrType& wanted);
};

}  // namespace CorvellaGames::VaultyModule
