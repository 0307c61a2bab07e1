/*
 * Loads text, settings and addressable assets from files that each test writes into a temporary
 * folder. The fixture points the shared data path at that folder and puts the old path back
 * afterwards, so Write and the loaders agree on one root. Text and settings loads answer at once
 * with a value that may be absent, while addressable loads finish in callbacks that need engine
 * frames to run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/async/WorkerPool.h"
#include "engine/resources/Addressables.h"
#include "engine/resources/Resources.h"
#include "support/TestEngine.h"

namespace sjtest_settings {
// The loader derives the file from this type's name, Config/SampleConfig.json, so renaming the
// struct changes the path.
struct SampleConfig {
  bool AutoInitialize = false;
  int retries = 3;
  std::string name = "default";
};
// A missing key takes its value from a default-constructed SampleConfig, but a key of the wrong
// type still throws. The macro must stand in the struct's own namespace so that argument-dependent
// lookup finds the generated functions.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SampleConfig, AutoInitialize, retries, name)
}  // namespace sjtest_settings

namespace {

using engine::Resources;
using sjtest_settings::SampleConfig;

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = Resources::DataPath();
    Resources::SetDataPath(dir.Path());
  }
  void TearDown() override { Resources::SetDataPath(previous); }
  void Write(const std::string& relative, const std::string& text) {
    std::filesystem::path p = std::filesystem::path(dir.Path()) / relative;
    // An ofstream does not create folders, so the parents must exist first.
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  sjtest::TempDir dir;
  std::string previous;
};

TEST_F(ResourcesTest, TextAssetsAreFoundWithoutExtensionAndFoldersLoadInAStableOrder) {
  Write("Levels/b.json", "B");
  Write("Levels/a.json", "A");
  Write("Levels/Sub/c.txt", "C");
  Write("Levels/a10.json", "A10");
  Write("Levels/picture.png", "not text");
  auto one = Resources::LoadText("Levels/a");
  ASSERT_TRUE(one);
  EXPECT_EQ(one->text, "A");
  EXPECT_EQ(one->path, "Levels/a");
  std::vector<std::string> names;
  for (const auto& t : Resources::LoadAllTexts("Levels/")) names.push_back(t.path);
  // Directory iteration has no fixed order, so the expected order has to come from sorting:
  // capitals precede small letters in byte order, which puts Sub before a, and a precedes a10 as
  // its prefix. The .png is left out.
  EXPECT_EQ(names,
            (std::vector<std::string>{"Levels/Sub/c", "Levels/a", "Levels/a10", "Levels/b"}));
  EXPECT_FALSE(Resources::LoadText("Levels/missing"));
  EXPECT_TRUE(Resources::LoadAllTexts("Nowhere").empty());
}

TEST_F(ResourcesTest, SettingsAssetsMapOntoStructsAndAMissingOrBadFileIsAbsent) {
  EXPECT_EQ(engine::TypeName<SampleConfig>(), "SampleConfig");
  EXPECT_FALSE(Resources::LoadConfig<SampleConfig>());  // no file: absent, quietly
  Write("Config/SampleConfig.json", R"({"AutoInitialize": true, "name": "x"})");
  auto config = Resources::LoadConfig<SampleConfig>();
  ASSERT_TRUE(config);
  EXPECT_TRUE(config->AutoInitialize);
  EXPECT_EQ(config->retries, 3);  // missing field keeps the default
  EXPECT_EQ(config->name, "x");

  engine::LogCapture capture;
  Write("Config/SampleConfig.json", R"({"AutoInitialize": tru)");
  EXPECT_FALSE(Resources::LoadConfig<SampleConfig>());
  EXPECT_TRUE(capture.Contains(engine::LogChannel::Error, "Config/SampleConfig"));
  // This is well-formed JSON, so parsing succeeds and the conversion to int fails, which has a
  // message of its own.
  Write("Config/SampleConfig.json", R"({"retries": "three"})");
  EXPECT_FALSE(Resources::LoadConfig<SampleConfig>());
  EXPECT_TRUE(capture.Contains(engine::LogChannel::Error, "does not fit SampleConfig"));
}

TEST_F(ResourcesTest, PathsLeavingTheDataFolderAreRefused) {
  engine::LogCapture capture;
  EXPECT_FALSE(Resources::LoadText("../etc/passwd"));
  EXPECT_FALSE(Resources::LoadText("/etc/passwd"));
  EXPECT_FALSE(Resources::ReadPackagedFile("../../secret"));
  EXPECT_TRUE(capture.Contains(engine::LogChannel::Error, "refused"));
}

TEST_F(ResourcesTest, AddressableLoadsCompleteOnTheMainThreadAndAreCountedUntilReleased) {
  sjtest::TestEngine e;
  Write("Addressables/Reigns/ReignsData.asset", "{}");
  std::optional<engine::AssetRef> first, second;
  std::string failure;
  engine::Addressables::LoadAssetAsync("Reigns/ReignsData.asset").Then([&](const auto& t) {
    EXPECT_TRUE(engine::MainThread::IsMainThread());
    first = t.Result();
  });
  engine::Addressables::LoadAssetAsync("Reigns/ReignsData").Then([&](const auto& t) {
    second = t.Result();
  });
  engine::Addressables::LoadAssetAsync("Missing/Thing").Then([&](const auto& t) {
    failure = t.Error();
  });
  // WaitIdle lets the workers finish, then Step runs the callbacks. The limit of 200 rounds turns
  // a lost callback into a failed check instead of a hang.
  for (int i = 0; i < 200 && (!first || !second || failure.empty()); ++i) {
    engine::WorkerPool::WaitIdle();
    e->Step();
  }
  ASSERT_TRUE(first && *first);
  EXPECT_EQ((*first)->Text(), "{}");
  EXPECT_EQ(failure, "Addressable asset not found: Missing/Thing");
  EXPECT_TRUE(engine::Addressables::IsLoaded("Reigns/ReignsData.asset"));
  // One release is enough for this key, although the same asset was also requested without its
  // extension and both AssetRefs are still held.
  engine::Addressables::Release("Reigns/ReignsData.asset");
  EXPECT_FALSE(engine::Addressables::IsLoaded("Reigns/ReignsData.asset"));
  engine::Addressables::ReleaseAll();
}

}  // namespace
