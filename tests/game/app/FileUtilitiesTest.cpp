/*
 * Covers the file helpers that work below the save folder, the text helpers for names and accents,
 * and the web request used for links. The file tests write input straight into a test engine's
 * save folder, call the helper with a relative path, and check the result on disk or in the log.
 * The request tests run a routine against a local server and count what arrives there. Empty
 * paths, missing files and refused addresses are tested beside the normal cases, because the
 * helpers answer them with different values.
 */
#include "game/app/FileUtilities.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/Log.h"
#include "engine/resources/Resources.h"
#include "engine/routine/Routine.h"
#include "game/app/ProjectConstants.h"
#include "game/app/Utilities.h"
#include "support/LocalHttpServer.h"
#include "support/TestEngine.h"

namespace {

class FileUtilitiesTest : public ::testing::Test {
 protected:
  // Writes without using FileUtilities, so a fault in SaveFile cannot hide one in the function
  // under test. Missing parent folders are created first, because opening the stream would fail
  // without them.
  void WriteSaved(const std::string& relative, const std::string& bytes) {
    std::filesystem::create_directories(
        std::filesystem::path(engine_.SaveDir().File(relative)).parent_path());
    std::ofstream(engine_.SaveDir().File(relative), std::ios::binary) << bytes;
  }
  sjtest::TestEngine engine_;
};

// A 1x1 PNG picture.
const std::string kPng(
    "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0\x1f\x15\xc4\x89\0\0\0\rIDATx"
    "\x9c"
    "c\xf8\xcf\xc0\xf0\x1f\0\x05\0\x01\xff\x89\x99=\x1d\0\0\0\0IEND\xae"
    "B`\x82",
    70);

TEST_F(FileUtilitiesTest, CachedPictureIsReadWithOrWithoutALeadingSlash) {
  // The bytes of kPng contain zeros, so the string is built with its length of 70. Without that
  // length it would end at the first zero, after eight bytes, and would not be a picture.
  WriteSaved("CrossPromo/Tolv2_Small_01.png", kPng);
  auto plain = FileUtilities::GetCacheSprite("CrossPromo/Tolv2_Small_01.png", 4, 4);
  auto slashed = FileUtilities::GetCacheSprite("/CrossPromo/Tolv2_Small_01.png", 4, 4);
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(slashed, nullptr);
  // Both spellings must lead to the same texture object, so a leading slash does not cause a
  // second load.
  EXPECT_EQ(plain->texture, slashed->texture);
  // The width is the picture's own 1 and not the 4 passed in the call.
  EXPECT_EQ(plain->texture->Width(), 1);
  EXPECT_FLOAT_EQ(plain->pivot.x, 0.5f);
}

TEST_F(FileUtilitiesTest, MissingPictureLogsItsUrlWithoutTheLeadingSlash) {
  engine::LogCapture log;
  EXPECT_EQ(FileUtilities::GetCacheSprite("/CrossPromo/None.png", 4, 4), nullptr);
  EXPECT_TRUE(log.Contains("Image URL: CrossPromo/None.png"));
  EXPECT_EQ(FileUtilities::GetCacheSprite("", 4, 4), nullptr);
}

// A picture name from a remote setting must not reach a file outside the save folder.
TEST_F(FileUtilitiesTest, PicturePathsThatLeaveTheSaveFolderAreRefused) {
  // A valid picture is placed just outside the save folder, so a null result cannot come from a
  // missing file or from bad bytes.
  std::filesystem::path outside =
      std::filesystem::path(engine_.SaveDir().Path()).parent_path() / "outside-picture.png";
  std::ofstream(outside, std::ios::binary) << kPng;
  const std::string outsideName = outside.filename().string();
  // Four ways out are tried: up through a subfolder, straight up, an absolute path behind extra
  // slashes, and up with backslashes.
  for (const std::string& url : {"CrossPromo/../../" + outsideName, "../" + outsideName,
                                 "//" + outside.string(), "CrossPromo/..\\..\\" + outsideName}) {
    engine::LogCapture log;
    EXPECT_EQ(FileUtilities::GetCacheSprite(url, 4, 4), nullptr) << url;
    // The error line shows that the path was rejected. A null result alone would look the same as
    // a missing picture.
    EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "is refused")) << url;
  }
  // Saving follows the same rule: no path is returned, and the check below shows that no file was
  // written either.
  EXPECT_FALSE(FileUtilities::SaveFile("x", "CrossPromo/../../escaped.txt", false).has_value());
  EXPECT_FALSE(std::filesystem::exists(
      std::filesystem::path(engine_.SaveDir().Path()).parent_path() / "escaped.txt"));
  // The picture lies beside the save folder, so the test removes it itself.
  std::filesystem::remove(outside);
}

TEST_F(FileUtilitiesTest, SaveAndLoadStayBelowTheSaveFolder) {
  auto saved = FileUtilities::SaveFile("bytes", "CrossPromo/a.bin", false);
  ASSERT_TRUE(saved.has_value());
  // SaveFile returns the full path, while LoadFile and IsFileExist take the relative one.
  EXPECT_EQ(*saved, engine_.SaveDir().File("CrossPromo/a.bin"));
  EXPECT_EQ(FileUtilities::LoadFile("CrossPromo/a.bin", false).value_or(""), "bytes");
  EXPECT_TRUE(FileUtilities::IsFileExist("CrossPromo/a.bin", false));
  EXPECT_FALSE(FileUtilities::IsFileExist("", false));
  EXPECT_FALSE(FileUtilities::SaveFile("bytes", "", false).has_value());
  FileUtilities::Mkdir("Empty/Folder");
  EXPECT_TRUE(std::filesystem::is_directory(engine_.SaveDir().File("Empty/Folder")));
}

TEST_F(FileUtilitiesTest, PackagedFileIsCopiedToTheSaveFolder) {
  EXPECT_EQ(
      FileUtilities::CopyFileFromStreamingAssetAndroid("Languages/en.txt", "Copy/en.txt", false),
      "Copy/en.txt");
  EXPECT_EQ(FileUtilities::LoadFile("Copy/en.txt", false),
            engine::Resources::ReadPackagedFile("Languages/en.txt"));
  EXPECT_EQ(FileUtilities::CopyFileFromStreamingAssetAndroid("", "x", false), "");
  engine::LogCapture log;
  // The target name is returned even though the source does not exist and nothing is copied. A
  // caller has to use IsFileExist to learn whether the copy was made.
  EXPECT_EQ(FileUtilities::CopyFileFromStreamingAssetAndroid("Missing.png", "Copy/m.png", false),
            "Copy/m.png");
  EXPECT_FALSE(FileUtilities::IsFileExist("Copy/m.png", false));
}

TEST_F(FileUtilitiesTest, DigestsOfTextAndFileAgreeInTheirCases) {
  WriteSaved("digest.txt", "soul judge");
  // CreateMD5 hashes text and gives upper-case digits, while Md5 hashes a file's contents and
  // gives lower-case ones. The two must be brought to one case before they are compared.
  const std::string upper = FileUtilities::CreateMD5("soul judge");
  const std::string lower = FileUtilities::Md5("digest.txt");
  EXPECT_EQ(upper.size(), 32u);
  EXPECT_EQ(FileUtilities::CreateMD5(""), "D41D8CD98F00B204E9800998ECF8427E");
  std::string lowered = upper;
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF.
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(lower, lowered);
  EXPECT_EQ(FileUtilities::Md5("missing.txt"), "");
}

TEST(FileUtilitiesAccents, VietnameseAccentsBecomeTheirBaseLetters) {
  EXPECT_EQ(FileUtilities::StripVietnameseAccent("Việt"), "Viet");
  EXPECT_EQ(FileUtilities::StripVietnameseAccent("đ"), "d");
  // Capital letters stay capital when the accent goes, and unaccented text passes through
  // unchanged.
  EXPECT_EQ(FileUtilities::StripVietnameseAccent("ĐẶNG Ỹ plain"), "DANG Y plain");
}

TEST(ProjectConstantsTest, SceneNamesByIndex) {
  using ProjectConstants::ExtentionHelpers;
  using ProjectConstants::Scenes;
  EXPECT_EQ(ExtentionHelpers::GetName(Scenes::Init), "Init");
  EXPECT_EQ(ExtentionHelpers::GetName(Scenes::MainScene), "MainScene");
  // END marks the end of the list and is not a scene, so it gives the fallback name.
  EXPECT_EQ(ExtentionHelpers::GetName(Scenes::END), "InvalidScene");
}

class WebRequestTest : public ::testing::Test {
 protected:
  sjtest::TestEngine engine_;
  testsupport::LocalHttpServer server_;
};

TEST_F(WebRequestTest, GetRequestSendsToAWebAddressAndIgnoresTheAnswer) {
  // The server answers with an error status, so the test shows that the routine ends whatever the
  // answer is. The count of one below also shows that the request is not repeated.
  server_.Route("/impression", {.status = 500});
  engine_->Start();
  engine::RoutineHandle request =
      engine::Routines::Start(Utilities::GetRequest(server_.Url("/impression")));
  // The limit is 2500 turns of at least 2 ms, so at least five seconds. The sleep gives the
  // network real time to answer between frames.
  for (int i = 0; i < 2500 && request.IsRunning(); ++i) {
    engine_->Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_FALSE(request.IsRunning());
  EXPECT_EQ(server_.RequestCount("/impression"), 1);
}

// A link from a remote setting is requested only when it is a web address.
TEST_F(WebRequestTest, GetRequestRefusesWhatIsNotAWebAddress) {
  engine_->Start();
  // The cases are two other schemes, an empty string, an address without a host, and one without a
  // scheme.
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "", "http:///nohost",
                          "127.0.0.1/impression"}) {
    engine::LogCapture log;
    engine::RoutineHandle request = engine::Routines::Start(Utilities::GetRequest(url));
    // No frame has been stepped since the start, so the refusal has to come before the routine's
    // first wait.
    EXPECT_FALSE(request.IsRunning()) << url;
    EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "GetRequest refused")) << url;
  }
  EXPECT_TRUE(server_.Requests().empty());
}

TEST(UtilitiesTest, PrintTagsTheLineWithTheComponent) {
  engine::LogCapture log;
  Utilities::Print(nullptr, "hello");
  EXPECT_TRUE(log.Contains("<KX>null: hello"));
}

}  // namespace

namespace {

TEST_F(FileUtilitiesTest, CopyDeleteAndTextOfSavedFiles) {
  WriteSaved("from.png", "pixels");
  EXPECT_EQ(FileUtilities::CopyFile("from.png", "Copies/to.png", false), "Copies/to.png");
  EXPECT_EQ(FileUtilities::LoadFileContent("Copies/to.png", false).value_or(""), "pixels");
  // With the last argument true, 32 characters are put between the name and its extension, so the
  // length is 9 + 32 + 4 = 45. The new name is known only from the return value.
  const std::string random = FileUtilities::CopyFile("from.png", "Copies/to.png", true);
  EXPECT_EQ(random.size(), std::string("Copies/to").size() + 32 + 4);
  EXPECT_EQ(random.substr(random.size() - 4), ".png");
  EXPECT_TRUE(FileUtilities::IsFileExist(random, false));
  EXPECT_EQ(FileUtilities::CopyFile("", "x", false), "");
  FileUtilities::DeleteFile("Copies/to.png", false);
  EXPECT_FALSE(FileUtilities::IsFileExist("Copies/to.png", false));
  // A missing file gives an empty text that counts as a value, which is why the fallback "x" does
  // not appear. An empty path gives no value at all, as the next line checks.
  EXPECT_EQ(FileUtilities::LoadFileContent("missing.txt", false).value_or("x"), "");
  EXPECT_FALSE(FileUtilities::LoadFileContent("", false).has_value());
}

TEST(FileUtilitiesNames, SanitizedNamesHoldNoInvalidCharacters) {
  EXPECT_EQ(FileUtilities::SanitizeFileName("a/b\\c"), "a_b_c");
  // A run of invalid characters becomes one underscore, so the three in "?<>" give "what_.png".
  // Dots at the end of a name are treated the same way, while the dot before an extension stays.
  EXPECT_EQ(FileUtilities::SanitizeFileName("what?<>.png"), "what_.png");
  EXPECT_EQ(FileUtilities::SanitizeFileName("name..."), "name_");
  EXPECT_EQ(FileUtilities::SanitizeFileName("Việt"), "Viet");
}

}  // namespace
