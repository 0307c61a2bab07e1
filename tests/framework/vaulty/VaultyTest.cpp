/*
 * Exercises an encrypted key-value store through its two back ends, Base64 text in a preference
 * and a raw blob in a file, by writing values, opening a second store under the same name and
 * comparing. The second store matters because the first would answer from its own map in memory.
 * Failures are provoked with damaged data, a value that cannot be sealed or a fault hook, and are
 * seen through error codes gathered by the fixture's handler and through captured log lines. Some
 * of these come from worker threads or the main-thread dispatcher, so the async tests wait for the
 * pool or step the engine before checking them.
 */
#include "framework/vaulty/Vaulty.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "engine/app/Application.h"
#include "engine/async/WorkerPool.h"
#include "engine/storage/Preferences.h"
#include "framework/vaulty/Encryptor.h"
#include "framework/vaulty/VaultyPersistentPath.h"
#include "framework/vaulty/VaultyPreferences.h"
#include "framework/vaulty/VaultyUtils.h"
#include "support/TestEngine.h"
#include "tests/framework/vaulty/ReferenceStore.h"

namespace CorvellaGames::VaultyModule::Testing {
namespace {

// Matches the synchronous open only; the async open words its line differently ("Vaulty> No save
// file...").
constexpr const char* kFresh = "Vaulty : No save file found. Creating new one.";

class VaultyStore : public ::testing::Test {
 protected:
  void SetUp() override { RegisterReferenceTypes(); }
  void TearDown() override {
    // The hook is static, so one left set by a test that ended early would also break saves in the
    // next test.
    VaultyPersistentPath::SetWriteFaultHookForTests({});
    // Handlers from Recorder() point into this fixture, so workers must be finished before it is
    // destroyed. The step comes after the wait so that lines posted by those workers are still
    // delivered.
    engine::WorkerPool::WaitIdle();
    engine_->Step();
  }

  // Drops what the preferences hold in memory and reads them back from their file, as a
  // new run of the app would.
  static void Restart() { engine::Preferences::UseFile(engine::Preferences::FilePath()); }

  // The handler may run on a worker and takes no lock, so read the two vectors only once the pool
  // is idle. Both grow together, which lets errorThreads_[i] name the thread of errors_[i] unless
  // just one of them is cleared.
  VaultyErrorHandler Recorder() {
    return [this](VaultyError e) {
      errors_.push_back(e);
      errorThreads_.push_back(std::this_thread::get_id());
    };
  }

  // Must stay ahead of dir_, which binds to a folder this object provides.
  sjtest::TestEngine engine_;  // saves and preferences in a fresh folder
  const sjtest::TempDir& dir_ = engine_.SaveDir();
  engine::LogCapture log_;
  std::vector<VaultyError> errors_;
  std::vector<std::thread::id> errorThreads_;
};

TEST_F(VaultyStore, NewStoreIsEmptyGivesDefaultsAndSaysItStartsANewOne) {
  auto store = Vaulty::Preferences("fresh", Recorder(), true);
  EXPECT_FALSE(store->Has("anything"));
  EXPECT_EQ(store->Get<int32_t>("count", 5), 5);
  EXPECT_EQ(store->Get<std::string>("name", "none"), "none");
  EXPECT_FALSE(store->Get<bool>("flag"));
  EXPECT_TRUE(log_.Contains(engine::LogChannel::Plain, kFresh));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(VaultyStore, AutoSaveStoresEverySetAndWithoutItOnlySaveDoes) {
  {
    // The inner scope destroys both stores before the restart. The 2 left unsaved in "off" must
    // then be gone, which shows that destruction does not save either.
    auto on = Vaulty::Preferences("on", {}, true);
    on->Set("count", int32_t{3});
    auto off = Vaulty::Preferences("off", {}, false);
    off->Set("count", int32_t{1});
    off->Save();
    off->Set("count", int32_t{2});  // never saved
  }
  Restart();  // what reached the disk
  EXPECT_EQ(Vaulty::Preferences("on")->Get<int32_t>("count"), 3);
  EXPECT_EQ(Vaulty::Preferences("off")->Get<int32_t>("count"), 1);
  const std::string text = engine::Preferences::GetString("on");
  EXPECT_TRUE(VaultyUtils::FromBase64(text)) << "the preference holds the blob as Base64";
}

TEST_F(VaultyStore, EveryValueKindSurvivesBothBackEnds) {
  const StoredValues reference = ReferenceValues();
  auto prefs = Vaulty::Preferences("kinds");
  auto file = Vaulty::PersistentPath("kinds");
  // Both back ends get the same map, so a difference after reopening points to the back end and
  // not to the data.
  for (const auto& [k, v] : reference) {
    prefs->Set(k, v);
    file->Set(k, v);
  }
  prefs->Save();
  file->Save();
  Restart();
  EXPECT_EQ(Vaulty::Preferences("kinds")->StoredValuesMap(), reference);
  EXPECT_EQ(Vaulty::PersistentPath("kinds")->StoredValuesMap(), reference);
}

TEST_F(VaultyStore, TypedRecordsListsAndMapsReadBackAsTheirTypes) {
  auto store = Vaulty::Preferences("typed", {}, true);
  const InventoryPayload payload{true, {{"a", 2}, {"b", 0}}};
  const DateTime when = DateTime::FromSystemClock(std::chrono::system_clock::now());
  store->Set("inventory", payload);
  store->Set("consent", std::map<std::string, bool>{{"t", true}});
  store->Set("when", when);
  store->Set("revenue", 0.5);
  store->Set("name", "text");
  // Opened while the first store is still alive and without a Save() call, so it sees just what
  // the automatic saves wrote.
  auto again = Vaulty::Preferences("typed");
  EXPECT_EQ(again->Get<InventoryPayload>("inventory"), payload);
  EXPECT_EQ((again->Get<std::map<std::string, bool>>("consent")),
            (std::map<std::string, bool>{{"t", true}}));
  EXPECT_EQ(again->Get<DateTime>("when"), when);
  EXPECT_EQ(again->Get<DateTime>("when").ToSystemClock(), when.ToSystemClock());
  EXPECT_EQ(again->Get<double>("revenue"), 0.5);
  EXPECT_EQ(again->Get<std::string>("name"), "text");
}

TEST_F(VaultyStore, DirectMapChangesAreSavedOnlyBySave) {
  auto store = Vaulty::Preferences("direct", {}, false);
  store->Set("keep", int32_t{1});
  store->Set("drop", int32_t{2});
  store->Save();
  store->StoredValuesMap().erase("drop");
  *store->Find("keep") = Value(int32_t{10});
  // The erase and the assignment through Find() bypass Set(), so a store opened now still reads
  // the old 2 for "drop".
  EXPECT_EQ(Vaulty::Preferences("direct")->Get<int32_t>("drop"), 2);
  store->Save();
  auto again = Vaulty::Preferences("direct");
  EXPECT_FALSE(again->Has("drop"));
  EXPECT_EQ(again->Get<int32_t>("keep"), 10);
}

// A type mismatch yields the caller's fallback, even for int32 read as int64: the stored 7 comes
// back as -1. A stored null also gives the fallback for a number, but an empty string for text.
TEST_F(VaultyStore, GetOfAnotherTypeIsAnInvalidCastThatLeavesTheStoreAlone) {
  auto store = Vaulty::Preferences("casts", {}, true);
  store->Set("count", int32_t{7});
  store->Set("nothing", Value());
  // The stored 7 is not converted to true. A missing key would give false as well, so the log
  // check below is what proves the cast failed.
  EXPECT_FALSE(store->Get<bool>("count", false));
  EXPECT_TRUE(log_.Contains(engine::LogChannel::Error, "invalid cast"));
  EXPECT_EQ(store->Get<int64_t>("count", -1), -1);
  EXPECT_EQ(store->Get<int32_t>("nothing", -1), -1);
  EXPECT_EQ(store->Get<std::string>("nothing", "x"), "") << "a null text reads as empty";
  EXPECT_EQ(store->Get<int32_t>("count"), 7);
  EXPECT_TRUE(store->Has("nothing"));
  EXPECT_EQ(store->StoredValuesMap().size(), 2u);
}

TEST_F(VaultyStore, DamagedStoresOpenEmptyReportOnceAndTheNextSaveReplacesThem) {
  auto sealed = [](const std::string& pass) {
    std::string error;
    return VaultyUtils::Seal({{"k", Value(int32_t{1})}}, pass, error);
  };
  auto flipped = sealed(*Encryptor::Passphrase());
  // The salt and IV take the first 64 bytes, so index 67 is the fourth ciphertext byte. One
  // changed bit there keeps the length and the Base64 form valid, which leaves the damage to be
  // found while opening.
  flipped[64 + 3] ^= 0x40;
  // Each case breaks a different condition: the text encoding, the content, the minimum length (40
  // bytes against 64) and the key.
  const std::pair<const char*, std::string> cases[] = {
      {"text that is not Base64", "this is not base64!"},
      {"a flipped byte in the first ciphertext block", VaultyUtils::ToBase64(flipped)},
      {"a blob shorter than salt and IV", VaultyUtils::ToBase64(std::vector<uint8_t>(40, 1))},
      {"a store sealed under another passphrase",
       VaultyUtils::ToBase64(sealed("another passphrase"))},
  };
  for (const auto& [what, text] : cases) {
    // The handler appends, so without clearing, the second case would already see two errors.
    errors_.clear();
    log_.Clear();
    engine::Preferences::SetString("damaged", text);
    auto store = Vaulty::Preferences("damaged", Recorder(), true);
    EXPECT_TRUE(store->StoredValuesMap().empty()) << what;
    EXPECT_EQ(errors_, std::vector<VaultyError>{VaultyError::CorruptedFile}) << what;
    EXPECT_TRUE(
        log_.Contains(engine::LogChannel::Plain, "Error raised at deserialization process "))
        << what;
    EXPECT_EQ(engine::Preferences::GetString("damaged"), text)
        << "kept until the next save: " << what;
    store->Set("k", int32_t{2});
    EXPECT_EQ(Vaulty::Preferences("damaged")->Get<int32_t>("k"), 2) << what;
  }
}

TEST_F(VaultyStore, FailedSealWritesNothingAndReports) {
  auto store = Vaulty::Preferences("seal", Recorder(), false);
  store->Set("good", int32_t{1});
  store->Save();
  const std::string before = engine::Preferences::GetString("seal");
  // The list declares Int32 elements but holds a text, which makes sealing fail. With automatic
  // saving off, this Set() does not try to seal, so the Save() below gives exactly one error.
  store->Set("bad", Value(List{ClrType::Of(ValueKind::Int32), {Value("not an int")}}));
  store->Save();
  // The map is sealed as a whole, so one bad value keeps the entire save from happening and the
  // earlier text stays.
  EXPECT_EQ(engine::Preferences::GetString("seal"), before);
  EXPECT_EQ(errors_, std::vector<VaultyError>{VaultyError::CorruptedFile});
  EXPECT_TRUE(log_.Contains(engine::LogChannel::Plain, "Error raised at serialization process "));
}

TEST_F(VaultyStore, FileStoreKeepsTheRawBlobInItsPersistentPath) {
  auto store = Vaulty::PersistentPath("AppSettings", Recorder(), true);
  const std::string path = dir_.Path() + "/AppSettings.vaulty";
  EXPECT_EQ(store->Path(), path);
  EXPECT_EQ(VaultyUtils::GetPersistentPath("AppSettings"), path);
  EXPECT_TRUE(log_.Contains(engine::LogChannel::Plain, "Vaulty> Path: " + path));
  EXPECT_FALSE(std::filesystem::exists(path));
  store->Set("PromoterConfig", "x");
  const auto size = std::filesystem::file_size(path);
  // After the 64-byte head the ciphertext comes in 32-byte blocks. A size below 64 would wrap
  // round in this unsigned subtraction and could still pass; the next check rules that out.
  EXPECT_EQ((size - 64) % 32, 0u);
  EXPECT_GT(size, 64u + 256u);
  EXPECT_EQ(Vaulty::PersistentPath("AppSettings")->Get<std::string>("PromoterConfig"), "x");
  EXPECT_TRUE(errors_.empty());
}

TEST_F(VaultyStore, FailedFileWriteKeepsMemoryValuesAndIsOnlyLogged) {
  auto store = Vaulty::PersistentPath("blocked", Recorder(), true);
  // Created after the store is opened, so the open sees no file and only the write meets the
  // obstacle.
  std::filesystem::create_directories(store->Path());  // a folder where the file should go
  store->Set("k", int32_t{4});
  EXPECT_TRUE(log_.Contains(engine::LogChannel::Plain,
                            "VaultyPersistentPath.Save() operation raised an error. "));
  // A failed write does not reach the error handler, unlike a failed seal, which reports
  // CorruptedFile.
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(store->Get<int32_t>("k"), 4);
  EXPECT_FALSE(std::filesystem::exists(store->Path() + ".new"));
}

TEST_F(VaultyStore, InterruptedFileSaveLeavesTheLastSavedStoreWhole) {
  auto store = Vaulty::PersistentPath("crash", Recorder(), true);
  store->Set("k", int32_t{1});
  // The exception thrown inside the write must not escape Set(); its text turns up in the log
  // instead.
  VaultyPersistentPath::SetWriteFaultHookForTests([] { throw std::runtime_error("power cut"); });
  store->Set("k", int32_t{2});
  VaultyPersistentPath::SetWriteFaultHookForTests({});
  EXPECT_TRUE(log_.Contains("power cut"));
  auto again = Vaulty::PersistentPath("crash", Recorder());
  EXPECT_EQ(again->Get<int32_t>("k"), 1);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(VaultyStore, UnreadableOrDamagedFileOpensEmptyAndReports) {
  const std::string path = VaultyUtils::GetPersistentPath("broken");
  // The temporary stream closes at the end of the statement, so the bytes are on disk before the
  // store opens. At 41 bytes the text is shorter than the 64-byte head.
  std::ofstream(path, std::ios::binary) << "not a sealed store at all, not even close";
  auto store = Vaulty::PersistentPath("broken", Recorder(), true);
  EXPECT_TRUE(store->StoredValuesMap().empty());
  EXPECT_EQ(errors_, std::vector<VaultyError>{VaultyError::CorruptedFile});
  store->Set("k", true);
  EXPECT_TRUE(Vaulty::PersistentPath("broken")->Get<bool>("k"));
}

TEST_F(VaultyStore, DamagedFileIsKeptAsideWithAWarningNotOverwritten) {
  const std::string path = VaultyUtils::GetPersistentPath("AppSettings");
  std::string error;
  auto sealed = VaultyUtils::Seal({{"k", Value(int32_t{1})}}, *Encryptor::Passphrase(), error);
  // Dropping exactly 32 bytes keeps the ciphertext a whole number of blocks, so the odd length
  // alone cannot give the damage away.
  sealed.resize(sealed.size() - 32);  // cut short by one block
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(sealed.data()),
             static_cast<std::streamsize>(sealed.size()));
  // Searches by prefix because the rest of the name is chosen when the file is set aside. It scans
  // the folder afresh on each call.
  auto asideFiles = [&] {
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(dir_.Path())) {
      if (e.path().filename().string().starts_with("AppSettings.vaulty.damaged-")) {
        found.push_back(e.path().string());
      }
    }
    return found;
  };
  auto store = Vaulty::PersistentPath("AppSettings", Recorder(), true);
  EXPECT_TRUE(store->StoredValuesMap().empty());
  EXPECT_EQ(errors_, std::vector<VaultyError>{VaultyError::CorruptedFile});
  const auto aside = asideFiles();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(VaultyUtils::ReadFromDisk(aside[0]), sealed);
  EXPECT_TRUE(log_.Contains(engine::LogChannel::Warning, path + " is damaged"));
  EXPECT_TRUE(log_.Contains(engine::LogChannel::Warning, aside[0]));
  store->Set("k", int32_t{2});
  EXPECT_EQ(VaultyUtils::ReadFromDisk(aside[0]), sealed) << "the next save leaves it alone";
  EXPECT_EQ(Vaulty::PersistentPath("AppSettings")->Get<int32_t>("k"), 2);

  // A second damage, even within the same second, gets a name of its own.
  std::ofstream(path, std::ios::binary) << "damaged again";
  // The store is discarded at once, since opening alone moves the damaged file aside.
  Vaulty::PersistentPath("AppSettings");
  EXPECT_EQ(asideFiles().size(), 2u);
}

TEST_F(VaultyStore, AsyncOpenOfAnEmptyPreferenceCompletesEmptyAndPostsItsLine) {
  auto task = Vaulty::PreferencesAsync("Bellrin", {}, true);
  // Checked without waiting for the pool: with nothing stored, the task is already complete when
  // returned.
  EXPECT_TRUE(task.IsDone());
  EXPECT_TRUE(task.Result()->StoredValuesMap().empty());
  EXPECT_FALSE(log_.Contains("Vaulty> No save file found. Creating new one."));
  engine_->Step();  // the line comes through the main-thread dispatcher
  engine_->Step();
  EXPECT_TRUE(
      log_.Contains(engine::LogChannel::Plain, "Vaulty> No save file found. Creating new one."));
  task.Result()->Set("k", int32_t{1});
  EXPECT_EQ(Vaulty::Preferences("Bellrin")->Get<int32_t>("k"), 1);
}

TEST_F(VaultyStore, AsyncOpenDecodesOnAWorkerAndReportsThere) {
  Vaulty::Preferences("async", {}, true)->Set("k", "v");
  auto task = Vaulty::PreferencesAsync("async", Recorder(), true);
  // Decoding happens on a worker, so the task may be unfinished until the pool is idle.
  engine::WorkerPool::WaitIdle();
  ASSERT_TRUE(task.IsDone());
  EXPECT_EQ(task.Result()->Get<std::string>("k"), "v");

  engine::Preferences::SetString("async", "%%%");
  auto damaged = Vaulty::PreferencesAsync("async", Recorder(), true);
  engine::WorkerPool::WaitIdle();
  ASSERT_TRUE(damaged.IsDone());
  EXPECT_TRUE(damaged.Result()->StoredValuesMap().empty());
  // An assertion, not an expectation, because index 0 of errorThreads_ is read next. Exactly one
  // error also shows that the good open before it reported none.
  ASSERT_EQ(errors_, std::vector<VaultyError>{VaultyError::CorruptedFile});
  EXPECT_NE(errorThreads_[0], std::this_thread::get_id());
}

TEST_F(VaultyStore, StoresOpenAndSaveOnSeveralThreadsAtOnce) {
  std::vector<std::thread> threads;
  std::atomic<int> good{0};
  for (int t = 0; t < 4; ++t) {
    // The thread number is copied because the loop changes t while threads run. Each thread has
    // its own map and error text, so they share just the counter and whatever Seal, Open and
    // Passphrase use inside.
    threads.emplace_back([t, &good] {
      std::string error;
      StoredValues v{{"t", Value(int32_t{t})}};
      for (int i = 0; i < 5; ++i) {
        auto blob = VaultyUtils::Seal(v, *Encryptor::Passphrase(), error);
        StoredValues back;
        if (VaultyUtils::Open(blob, *Encryptor::Passphrase(), back, error) && back == v) ++good;
      }
    });
  }
  for (auto& th : threads) th.join();
  // Four threads with five round trips each give 20; a failed open or a map that differs leaves
  // the count short.
  EXPECT_EQ(good.load(), 20);
}

}  // namespace
}  // namespace CorvellaGames::VaultyModule::Testing
