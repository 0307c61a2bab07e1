/*
 * Replaces files in a temporary folder and reads them back, checking that a file changes as a
 * whole or not at all. The sibling with the suffix .new must be gone after success and after
 * failure alike.
 */
#include "engine/storage/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/TestEngine.h"

namespace {

std::string Content(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(AtomicFile, ReplacesTheWholeContentAndCreatesMissingFolders) {
  sjtest::TempDir dir;
  const std::string path = dir.File("a/b/file.txt");
  std::string error;
  // The explicit length of 18 keeps the bytes after the embedded zero; without it the string would
  // end after "first".
  ASSERT_TRUE(engine::AtomicFile::Replace(path, std::string("first\0long content", 18), error))
      << error;
  // Shorter content shows that no tail of the 18 old bytes is left behind.
  ASSERT_TRUE(engine::AtomicFile::Replace(path, "short", error)) << error;
  EXPECT_EQ(Content(path), "short");
  EXPECT_FALSE(std::filesystem::exists(path + ".new"));
}

TEST(AtomicFile, AFailedReplaceSaysWhyAndLeavesNoTemporaryFile) {
  sjtest::TempDir dir;
  const std::string path = dir.File("folder");
  // A folder that is not empty cannot be replaced by a file, so the replace must fail and leave it
  // as it was.
  std::filesystem::create_directories(path + "/inside");  // a folder where the file should go
  std::string error;
  EXPECT_FALSE(engine::AtomicFile::Replace(path, "bytes", error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(path + ".new"));
  EXPECT_TRUE(std::filesystem::is_directory(path + "/inside"));
}

}  // namespace
