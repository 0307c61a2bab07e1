/*
 * Resolves names against the persistent data folder and builds whole-file reads, writes, copies
 * and name clean-up on top. Saving, loading, deleting and the sprite lookup get their path from
 * FullPath, which gives null for an empty or refused path, and each caller turns that null into
 * its own empty result. Both copies read all bytes into memory and hand them to SaveFile. Accent
 * stripping splits UTF-8 text into letters and looks each one up in VietnameseSigns.
 */
#include "game/app/FileUtilities.h"

#include <openssl/evp.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/Log.h"
#include "engine/app/Application.h"
#include "engine/resources/Resources.h"

namespace fs = std::filesystem;

// The order is a contract: text k maps to letter k-1 of the first text, so text 3 (é, è...) gives
// "e", at index 2. Adding or moving a row means changing the first text and the loop bound of
// StripVietnameseAccent with it.
const std::string FileUtilities::VietnameseSigns[15] = {
    "aAeEoOuUiIdDyY",
    "áàạảãâấầậẩẫăắằặẳẵ",
    "ÁÀẠẢÃÂẤẦẬẨẪĂẮẰẶẲẴ",
    "éèẹẻẽêếềệểễ",
    "ÉÈẸẺẼÊẾỀỆỂỄ",
    "óòọỏõôốồộổỗơớờợởỡ",
    "ÓÒỌỎÕÔỐỒỘỔỖƠỚỜỢỞỠ",
    "úùụủũưứừựửữ",
    "ÚÙỤỦŨƯỨỪỰỬỮ",
    "íìịỉĩ",
    "ÍÌỊỈĨ",
    "đ",
    "Đ",
    "ýỳỵỷỹ",
    "ÝỲỴỶỸ",
};

namespace {

// The UTF-8 sequences of a text, one per letter.
std::vector<std::string> Letters(std::string_view text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length: 0xC3 >> 5 is 0x6, so two bytes; 0xE1 >> 4 is 0xE, so three.
    // A byte that fits no pattern stands as a letter of its own, so joining the pieces restores
    // the input exactly.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off at the end of the text is shortened to the bytes that are left.
    n = std::min(n, text.size() - i);
    out.emplace_back(text.substr(i, n));
    i += n;
  }
  return out;
}

std::string Md5Hex(std::string_view bytes, bool upper) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
  static const char* lowerDigits = "0123456789abcdef";
  static const char* upperDigits = "0123456789ABCDEF";
  const char* digits = upper ? upperDigits : lowerDigits;
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: the byte 0x3F becomes "3f", and the 16 bytes of an MD5 become 32 digits.
    hex += digits[digest[i] >> 4];
    hex += digits[digest[i] & 0xF];
  }
  return hex;
}

}  // namespace

std::string FileUtilities::GetWritablePath(std::string_view relativePath) {
  return engine::Application::PersistentDataPath() + "/" + std::string(relativePath);
}

bool FileUtilities::IsContainedRelativePath(std::string_view relativePath) {
  // A backslash separates folders on some platforms, so it is refused anywhere in the path before
  // the engine's own check.
  if (relativePath.find('\\') != std::string_view::npos) return false;
  return engine::Resources::IsSafeRelativePath(relativePath);
}

std::optional<std::string> FileUtilities::FullPath(std::string_view path, bool isAbsolute) {
  if (path.empty()) return std::nullopt;
  // An absolute path is used as given; the containment check covers relative ones only, so the
  // caller answers for where it points.
  if (isAbsolute) return std::string(path);
  if (!IsContainedRelativePath(path)) {
    engine::Log::Error("File path '" + std::string(path) +
                       "' is refused: it leaves the persistent data folder.");
    return std::nullopt;
  }
  return GetWritablePath(path);
}

void FileUtilities::Mkdir(std::string_view folder) {
  if (folder.empty()) return;
  std::optional<std::string> full = FullPath(folder, false);
  if (!full) return;
  std::error_code ec;
  // A folder that already exists is no error here, so repeated calls are harmless.
  fs::create_directories(*full, ec);
  if (ec) engine::Log::Error("Mkdir " + *full + ": " + ec.message());
}

std::optional<std::string> FileUtilities::SaveFile(std::string_view bytes, std::string_view path,
                                                   bool isAbsolute) {
  std::optional<std::string> full = FullPath(path, isAbsolute);
  if (!full) return std::nullopt;
  std::error_code ec;
  fs::path parent = fs::path(*full).parent_path();
  // The error code is not read: if the folder could not be made, opening the file fails and the
  // check after close reports it.
  if (!parent.empty()) fs::create_directories(parent, ec);
  std::ofstream out(*full, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so the test that follows covers a failed open, write and flush
  // together.
  out.close();
  if (!out) {
    engine::Log::Error("SaveFile could not write " + *full);
    return std::nullopt;
  }
  return full;
}

std::optional<std::string> FileUtilities::LoadFile(std::string_view path, bool isAbsolute) {
  std::optional<std::string> full = FullPath(path, isAbsolute);
  if (!full) return std::nullopt;
  std::ifstream in(*full, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool FileUtilities::IsFileExist(std::string_view path, bool isAbsolute) {
  std::optional<std::string> full = FullPath(path, isAbsolute);
  std::error_code ec;
  return full && fs::is_regular_file(*full, ec);
}

std::string FileUtilities::CopyFileFromStreamingAssetAndroid(std::string_view from,
                                                             std::string_view to,
                                                             bool /*randomName*/) {
  if (from.empty()) return std::string(from);
  std::optional<std::string> bytes = engine::Resources::ReadPackagedFile(from);
  if (!bytes) {
    engine::Log::Plain("Packaged file " + std::string(from) + " could not be read.");
    return std::string(to);
  }
  // The result is not passed on, so a caller that must know whether the copy succeeded has to
  // check for the file.
  SaveFile(*bytes, to, false);
  return std::string(to);
}

std::shared_ptr<engine::render::Sprite> FileUtilities::GetCacheSprite(std::string_view url,
                                                                      int /*width*/,
                                                                      int /*height*/) {
  if (url.empty()) return nullptr;
  // Only one slash goes: "/a/b.png" becomes "a/b.png", while "/" alone becomes empty and ends as
  // null through FullPath.
  if (url.front() == '/') url.remove_prefix(1);
  std::optional<std::string> full = FullPath(url, false);
  if (!full) return nullptr;
  std::error_code ec;
  if (!fs::is_regular_file(*full, ec)) {
    engine::Log::Plain("Image URL: " + std::string(url));
    return nullptr;
  }
  std::shared_ptr<engine::render::Texture> texture = engine::render::Texture::Load(*full);
  if (!texture) return nullptr;
  auto sprite = std::make_shared<engine::render::Sprite>();
  sprite->name = fs::path(*full).stem().string();
  sprite->texture = texture;
  // The source rectangle spans the whole texture, in pixels; the pivot is a fraction of it, so 0.5
  // is the middle.
  sprite->source = {0, 0, static_cast<float>(texture->Width()),
                    static_cast<float>(texture->Height())};
  sprite->pivot = {0.5f, 0.5f};
  return sprite;
}

std::string FileUtilities::Md5(std::string_view relativePath) {
  std::optional<std::string> bytes = LoadFile(relativePath, false);
  return bytes ? Md5Hex(*bytes, false) : std::string();
}

std::string FileUtilities::CreateMD5(std::string_view text) {
  return Md5Hex(text, true);
}

std::string FileUtilities::StripVietnameseAccent(std::string_view text) {
  // Split once and kept, since the table never changes; bases[k - 1] is the plain letter for text
  // k.
  static const std::vector<std::string> bases = Letters(VietnameseSigns[0]);
  std::string out;
  for (const std::string& letter : Letters(text)) {
    std::string replaced = letter;
    // The outer loop stops once a replacement is found; a letter found in no text is kept as it
    // is.
    for (int k = 1; k < 15 && replaced == letter; ++k)
      for (const std::string& accented : Letters(VietnameseSigns[k]))
        if (accented == letter) {
          replaced = bases[k - 1];
          break;
        }
    out += replaced;
  }
  return out;
}

std::optional<std::string> FileUtilities::LoadFileContent(std::string_view path, bool isAbsolute) {
  if (path.empty()) return std::nullopt;
  std::optional<std::string> full = FullPath(path, isAbsolute);
  // Null is kept for an empty path alone; a refused path gives empty text, like a missing file.
  if (!full) return std::string();
  std::error_code ec;
  if (!fs::is_regular_file(*full, ec)) return std::string();
  std::optional<std::string> bytes = LoadFile(path, isAbsolute);
  if (!bytes) {
    engine::Log::Plain("Could not read " + *full);
    return std::string();
  }
  return bytes;
}

void FileUtilities::DeleteFile(std::string_view path, bool isAbsolute) {
  std::optional<std::string> full = FullPath(path, isAbsolute);
  if (!full) return;
  std::error_code ec;
  // Removing a file that does not exist sets no error, so that case passes without a log line.
  fs::remove(*full, ec);
  if (ec) engine::Log::Plain("DeleteFile " + *full + ": " + ec.message());
}

std::string FileUtilities::CopyFile(std::string_view from, std::string_view to, bool randomName) {
  if (from.empty()) return std::string(from);
  std::string target(to);
  if (randomName) {
    const std::string extension = fs::path(target).extension().string();
    // The extension comes off first so the digits land before it: "img/a.png" becomes "img/a", 32
    // digits, then ".png". Without an extension the digits simply end the name.
    if (!extension.empty()) target.erase(target.size() - extension.size());
    std::random_device device;
    std::mt19937_64 random(device());
    static const char* hex = "0123456789abcdef";
    for (int i = 0; i < 32; ++i) target += hex[random() & 0xF];
    target += extension;
  }
  std::optional<std::string> bytes = LoadFile(from, false);
  if (!bytes) {
    engine::Log::Plain("CopyFile: " + std::string(from) + " could not be read.");
    // The name is returned even though nothing was written, so it does not prove that the file
    // exists.
    return target;
  }
  SaveFile(*bytes, target, false);
  return target;
}

std::string FileUtilities::SanitizeFileName(std::string_view name) {
  auto invalid = [](unsigned char c) {
    return c < 0x20 || std::string_view("\"<>|:*?\\/").find(c) != std::string_view::npos;
  };
  std::string out;
  std::string text(name);
  size_t end = text.size();
  // A run of invalid characters and dots at the very end counts as one run.
  size_t tail = end;
  while (tail > 0 && (text[tail - 1] == '.' || invalid(text[tail - 1]))) --tail;
  bool tailHasDot = text.find('.', tail) != std::string::npos;
  if (!tailHasDot) tail = end;
  for (size_t i = 0; i < tail;) {
    if (invalid(text[i])) {
      while (i < tail && invalid(text[i])) ++i;
      out += '_';
    } else {
      out += text[i++];
    }
  }
  // Stands for the whole cut tail, so "a?." gives "a_" and a name of dots alone gives "_".
  if (tail < end) out += '_';
  return StripVietnameseAccent(out);
}
