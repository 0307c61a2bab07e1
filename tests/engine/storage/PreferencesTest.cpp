/*
 * Drives the process-wide Preferences store through its JSON file: set values, save, drop the
 * memory by choosing the file again, and read back. UseFile does not read the file; the first
 * access after it does, and load warnings appear at that moment. This is why the tests may write
 * the file after a reload and start capturing logs just before the first read. Damage to the
 * file's structure empties the store, while one bad value costs only its own key.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/storage/Preferences.h"
#include "support/TestEngine.h"

namespace {

using engine::Preferences;

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override { Preferences::UseFile(dir.File("preferences.json")); }
  // The hook is shared by the whole process and would otherwise stay set for later tests.
  void TearDown() override { Preferences::SetSaveFaultHookForTests(nullptr); }
  // Choosing the same file again throws away the values in memory, so what is read next must come
  // from disk.
  void Reload() { Preferences::UseFile(dir.File("preferences.json")); }
  sjtest::TempDir dir;
};

TEST_F(PreferencesTest, ValuesOfEachTypeSurviveSaveAndReload) {
  Preferences::SetInt("Level", 12);
  Preferences::SetFloat("Volume", 0.3f);
  Preferences::SetString("Name", "Azrail \"the\" angel");
  Preferences::SetInt("Gone", 1);
  Preferences::DeleteKey("Gone");
  ASSERT_TRUE(Preferences::Save());
  Reload();
  EXPECT_EQ(Preferences::GetInt("Level"), 12);
  // Exact equality on purpose: the written decimal text has to read back as the same float.
  EXPECT_EQ(Preferences::GetFloat("Volume"), 0.3f);
  EXPECT_EQ(Preferences::GetString("Name"), "Azrail \"the\" angel");
  EXPECT_FALSE(Preferences::HasKey("Gone"));
  EXPECT_EQ(Preferences::GetInt("Missing", 5), 5);
  EXPECT_EQ(Preferences::GetInt("Volume", -1), -1);  // stored as another type
  Preferences::SetString("Broken", "\xff\xfe");      // not UTF-8: saved, not thrown
  EXPECT_TRUE(Preferences::Save());
  Reload();
  EXPECT_TRUE(Preferences::HasKey("Broken"));
  EXPECT_EQ(Preferences::GetInt("Level"), 12);
  Preferences::DeleteAll();
  EXPECT_FALSE(Preferences::HasKey("Level"));
}

TEST_F(PreferencesTest, UnsavedChangesAreLostAndNothingIsWrittenWithoutSave) {
  Preferences::SetInt("Gold", 100);
  // Switching files does not save pending changes.
  Reload();
  EXPECT_FALSE(Preferences::HasKey("Gold"));
  EXPECT_FALSE(std::filesystem::exists(dir.File("preferences.json")));
}

TEST_F(PreferencesTest, AKillDuringSaveLeavesTheLastSavedStateWhole) {
  Preferences::SetInt("Gold", 100);
  ASSERT_TRUE(Preferences::Save());
  // The child gets its own copy of the store, so its changes can reach the parent only through the
  // file.
  pid_t child = fork();
  if (child == 0) {
    Preferences::SetInt("Gold", 999);
    for (int i = 0; i < 2000; ++i) Preferences::SetString("k" + std::to_string(i), "value");
    // The signal cannot be caught, so no cleanup runs and the file stays as the interrupted save
    // left it.
    Preferences::SetSaveFaultHookForTests([] { raise(SIGKILL); });  // dies half-way
    Preferences::Save();
    // Reached only if the hook did not fire, and then WIFSIGNALED is false and the test fails.
    // _exit also keeps the child from running the rest of the test program.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  engine::LogCapture capture;
  // The parent still holds 100 in memory, so without this reload the next check would say nothing
  // about the file.
  Reload();
  EXPECT_EQ(Preferences::GetInt("Gold"), 100);
  EXPECT_FALSE(Preferences::HasKey("k1"));
  EXPECT_FALSE(capture.Contains(engine::LogChannel::Warning, "damaged"));
}

TEST_F(PreferencesTest, ADamagedFileLoadsEmptyWithAWarningAndIsKeptAside) {
  // Broken at the level of the whole file: cut-off text, a root that is not an object, and
  // sections that are not objects.
  const char* damaged[] = {"{\"ints\": {\"Gold\": 1", "[1, 2]", "{\"ints\": 5}",
                           "{\"floats\": [1]}", "{\"strings\": \"x\"}"};
  for (const char* text : damaged) {
    // Has to come before the write and the capture; the file is then read, and the warning logged,
    // by HasKey below.
    Reload();
    std::ofstream(dir.File("preferences.json")) << text;
    engine::LogCapture capture;
    EXPECT_FALSE(Preferences::HasKey("Gold")) << text;
    EXPECT_TRUE(capture.Contains(engine::LogChannel::Warning, "damaged")) << text;
    EXPECT_FALSE(std::filesystem::exists(dir.File("preferences.json"))) << text;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
      std::filesystem::remove(e.path());  // one aside file per case
  }
  Reload();
  std::ofstream(dir.File("preferences.json")) << "not json";
  EXPECT_FALSE(Preferences::HasKey("Gold"));
  int aside = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
    aside += e.path().filename().string().find("preferences.json.damaged-") == 0;
  EXPECT_EQ(aside, 1);
  // After a damaged load the store is empty but usable, and saving creates a fresh file under the
  // old name.
  Preferences::SetInt("Gold", 2);
  ASSERT_TRUE(Preferences::Save());
  Reload();
  EXPECT_EQ(Preferences::GetInt("Gold"), 2);
}

TEST_F(PreferencesTest, AnUnreadableValueCostsOnlyItsOwnKeyWithAWarningNamingIt) {
  struct Case {
    const char* file;
    const char* dropped;
  };
  // Values outside the range or of the wrong kind, one per file. -2147483649 is one below the
  // lowest int, and 18446744073709551615 would turn into -1, a valid int, if it were read as a
  // signed 64-bit number without a check.
  const Case cases[] = {
      {R"({"ints":{"keep":7},"floats":{"f":1e300}})", "f"},
      {R"({"ints":{"keep":7},"floats":{"f":-1e39}})", "f"},
      {R"({"ints":{"keep":7,"big":99999999999}})", "big"},
      {R"({"ints":{"keep":7,"big":-2147483649}})", "big"},
      {R"({"ints":{"keep":7,"big":18446744073709551615}})", "big"},
      {R"({"ints":{"keep":7,"half":1.5}})", "half"},
      {R"({"ints":{"keep":7,"Gold":"many"}})", "Gold"},
      {R"({"ints":{"keep":7},"floats":{"v":[]}})", "v"},
      {R"({"ints":{"keep":7},"strings":{"s":null}})", "s"},
  };
  for (const Case& c : cases) {
    std::ofstream(dir.File("preferences.json")) << c.file;
    Reload();
    // Starts before the first access, which is what loads the file and logs the dropped key.
    engine::LogCapture capture;
    EXPECT_EQ(Preferences::GetInt("keep"), 7) << c.file;
    EXPECT_FALSE(Preferences::HasKey(c.dropped)) << c.file;
    EXPECT_TRUE(
        capture.Contains(engine::LogChannel::Warning, std::string("dropped \"") + c.dropped + "\""))
        << c.file;
    EXPECT_FALSE(capture.Contains("damaged")) << c.file;
    EXPECT_TRUE(std::filesystem::exists(dir.File("preferences.json"))) << c.file;
  }
  // The limits themselves are kept.
  std::ofstream(dir.File("preferences.json"))
      << R"({"ints":{"lo":-2147483648,"hi":2147483647},"floats":{"max":3.4028234663852886e38}})";
  Reload();
  EXPECT_EQ(Preferences::GetInt("lo"), INT32_MIN);
  EXPECT_EQ(Preferences::GetInt("hi"), INT32_MAX);
  // The number in the file is FLT_MAX written as a double, so the range check must include its
  // limit.
  EXPECT_EQ(Preferences::GetFloat("max"), FLT_MAX);
}

TEST_F(PreferencesTest, ANonFiniteFloatIsRefusedWithAnErrorAndEveryOtherValueSurvives) {
  Preferences::SetInt("keep", 7);
  Preferences::SetFloat("f", 0.5f);
  // JSON has no notation for these values. Refusing them leaves the earlier 0.5 in place and
  // creates no new key.
  for (float bad : {NAN, INFINITY, -INFINITY}) {
    engine::LogCapture capture;
    Preferences::SetFloat("f", bad);
    EXPECT_TRUE(capture.Contains(engine::LogChannel::Error, "\"f\" not stored")) << bad;
    Preferences::SetFloat("new", bad);
    EXPECT_FALSE(Preferences::HasKey("new")) << bad;
  }
  ASSERT_TRUE(Preferences::Save());
  Reload();
  EXPECT_EQ(Preferences::GetInt("keep"), 7);
  EXPECT_EQ(Preferences::GetFloat("f"), 0.5f);
  // The smallest subnormal float must survive the text form without becoming zero or losing its
  // sign.
  Preferences::SetFloat("tiny", -FLT_TRUE_MIN);
  Preferences::SetFloat("max", FLT_MAX);
  ASSERT_TRUE(Preferences::Save());
  Reload();
  EXPECT_EQ(Preferences::GetFloat("tiny"), -FLT_TRUE_MIN);
  EXPECT_EQ(Preferences::GetFloat("max"), FLT_MAX);
}

TEST(PreferencesAtQuit, TheEngineSavesThemWhenItQuits) {
  sjtest::TempDir saves;
  {
    sjtest::TestEngine e;
    Preferences::SetInt("SessionID", 3);
    e->Step();
    // The test never calls Save, so the value can reach the disk only through Quit.
    e->Quit();
    EXPECT_EQ(engine::Preferences::FilePath(), e.SaveDir().File("preferences.json"));
    // Drops the values in memory so that the next read shows what Quit wrote.
    Preferences::UseFile(e.SaveDir().File("preferences.json"));
    EXPECT_EQ(Preferences::GetInt("SessionID"), 3);
  }
}

}  // namespace
