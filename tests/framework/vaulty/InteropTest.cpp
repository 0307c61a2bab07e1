// Stores sealed by .NET (Mono's BinaryFormatter, RijndaelManaged and Rfc2898DeriveBytes) open
// here with every value and kind intact, and stores sealed here open in .NET. Skipped when
// Mono's compiler or runtime is not installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "framework/vaulty/Encryptor.h"
#include "framework/vaulty/VaultyUtils.h"
#include "support/TestEngine.h"
#include "tests/framework/vaulty/ReferenceStore.h"

namespace CorvellaGames::VaultyModule::Testing {
namespace {

// Cuts PATH at each colon and looks for the tool in every piece. With "/usr/bin:/bin" the pieces
// are [0, 8) and [9, 13), then start becomes 14 and the loop ends. The <= lets an empty last piece
// be tried too, which means the current directory.
bool OnPath(const std::string& tool) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string all = path;
  size_t start = 0;
  while (start <= all.size()) {
    size_t end = all.find(':', start);
    if (end == std::string::npos) end = all.size();
    if (std::filesystem::exists(std::filesystem::path(all.substr(start, end - start)) / tool))
      return true;
    start = end + 1;
  }
  return false;
}

// A file that cannot be opened gives an empty vector, not an error, so the caller's next check has
// to catch it.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces any existing file. The stream closes on return, so the bytes are on disk before a Mono
// process is started to read them.
void WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// The .NET program is compiled once for the suite and its path kept in static members. Suite setup
// only records what went wrong, in skipReason_ or compileError_; SetUp then turns that into a skip
// or a failure of each test.
class Interop : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!OnPath("mcs") || !OnPath("mono")) {
      skipReason_ =
          "Mono (mono-mcs, mono-runtime) is not installed; the .NET interoperability "
          "tests are skipped";
      return;
    }
    dir_ = std::make_unique<sjtest::TempDir>();
    exe_ = dir_->File("VaultyInterop.exe");
    const std::string source =
        std::string(SJ_SOURCE_DIR) + "/tests/framework/vaulty/interop/VaultyInterop.cs";
    const std::string cmd =
        "mcs -nologo -out:'" + exe_ + "' '" + source + "' > '" + dir_->File("mcs.log") + "' 2>&1";
    // The compiler's output goes to a log file, so its messages can be shown with the failure.
    if (std::system(cmd.c_str()) != 0) {
      compileError_ = "mcs failed: " + std::string(ReadAll(dir_->File("mcs.log")).begin(),
                                                   ReadAll(dir_->File("mcs.log")).end());
    }
  }
  static void TearDownTestSuite() { dir_.reset(); }

  void SetUp() override {
    // The order matters: without Mono there is nothing to compile, so the skip comes first, and
    // the passphrase is checked before a test calls Pass(), which dereferences it.
    if (!skipReason_.empty()) GTEST_SKIP() << skipReason_;
    ASSERT_TRUE(compileError_.empty()) << compileError_;
    ASSERT_TRUE(Encryptor::Passphrase()) << "the passphrase setting is missing";
    RegisterReferenceTypes();  // a module registers its records before it opens a store
  }

  // Runs the .NET program; returns its exit code, with its output in output.
  static int Mono(const std::string& args, std::string& output) {
    const std::string log = dir_->File("mono.log");
    const std::string cmd = "mono '" + exe_ + "' " + args + " > '" + log + "' 2>&1";
    // On POSIX this is a wait status, in which exit code 1 reads as 256, so callers only compare
    // it with 0.
    const int rc = std::system(cmd.c_str());
    auto bytes = ReadAll(log);
    output.assign(bytes.begin(), bytes.end());
    return rc;
  }

  // The text stands unquoted in the shell command, so it must hold no spaces or shell characters.
  static std::string Pass() { return *Encryptor::Passphrase(); }

  static inline std::unique_ptr<sjtest::TempDir> dir_;
  static inline std::string exe_, skipReason_, compileError_;
};

TEST_F(Interop, StoreSealedByDotNetOpensWithEveryValueIntact) {
  const std::string file = dir_->File("from-dotnet.bin");
  std::string out;
  ASSERT_EQ(Mono("seal " + Pass() + " '" + file + "'", out), 0) << out;
  StoredValues values;
  std::string error;
  ASSERT_TRUE(VaultyUtils::Open(ReadAll(file), Pass(), values, error)) << error;
  const StoredValues want = ReferenceValues();
  // Equal sizes, together with every wanted key being found below, prove that there are no extra
  // keys either.
  ASSERT_EQ(values.size(), want.size());
  for (const auto& [key, value] : want) {
    // Stops the test before at() would throw for a missing key.
    ASSERT_TRUE(values.count(key)) << key;
    EXPECT_EQ(values.at(key), value) << key;
  }
  InventoryPayload payload;
  ASSERT_TRUE(Codec<InventoryPayload>::FromValue(values.at("inventory"), payload));
  EXPECT_EQ(payload.items.at(1).itemId, "shield");
}

TEST_F(Interop, StoreSealedHereOpensInDotNetWithEveryValueIntact) {
  std::string error;
  auto blob = VaultyUtils::Seal(ReferenceValues(), Pass(), error);
  ASSERT_FALSE(blob.empty()) << error;
  const std::string file = dir_->File("from-here.bin");
  WriteAll(file, blob);
  std::string out;
  EXPECT_EQ(Mono("check " + Pass() + " '" + file + "'", out), 0) << out;
}

// Covers both directions on one file: the resaved bytes replace the ones .NET wrote, so the final
// check can only pass on what Seal produced. A failed Seal would leave an empty file and fail
// there too.
TEST_F(Interop, DotNetStoreSurvivesAnOpenAndResaveHere) {
  const std::string file = dir_->File("round.bin");
  std::string out;
  ASSERT_EQ(Mono("seal " + Pass() + " '" + file + "'", out), 0) << out;
  StoredValues values;
  std::string error;
  ASSERT_TRUE(VaultyUtils::Open(ReadAll(file), Pass(), values, error)) << error;
  WriteAll(file, VaultyUtils::Seal(values, Pass(), error));
  EXPECT_EQ(Mono("check " + Pass() + " '" + file + "'", out), 0) << out;
}

TEST_F(Interop, CheckedInGraphFixtureMatchesWhatDotNetWritesToday) {
  // The reader's unit tests use a fixture written by .NET; keep it honest.
  const std::string file = dir_->File("graph.bin");
  std::string out;
  ASSERT_EQ(Mono("graph '" + file + "'", out), 0) << out;
  // A plain graph can be compared byte for byte; a sealed store cannot, since its salt and IV
  // differ each time.
  EXPECT_EQ(ReadAll(file), ReadAll(std::string(SJ_SOURCE_DIR) +
                                   "/tests/framework/vaulty/data/dotnet-reference-graph.bin"));
}

}  // namespace
}  // namespace CorvellaGames::VaultyModule::Testing
