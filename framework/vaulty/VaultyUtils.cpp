/*
 * Chains the steps between a map and its stored form: Seal serializes and then encrypts, Open
 * decrypts and then deserializes, and each stops at the first step that fails and passes on that
 * step's reason. The Base64 pair wraps OpenSSL's block functions and adds the strict input checks
 * and length corrections they leave to the caller. The file helpers build a store's path and read
 * it whole.
 */
#include "framework/vaulty/VaultyUtils.h"

#include <openssl/evp.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/app/Application.h"
#include "framework/vaulty/Encryptor.h"
#include "framework/vaulty/GrowableBuffer.h"
#include "framework/vaulty/NrbfReader.h"
#include "framework/vaulty/NrbfWriter.h"

namespace CorvellaGames::VaultyModule {

std::optional<std::vector<uint8_t>> VaultyUtils::Serialize(const StoredValues& values,
                                                           std::string& error) {
  GrowableBuffer buffer;
  if (auto failure = NrbfWriter::Write(values, buffer)) {
    error = *failure;
    return std::nullopt;
  }
  auto whole = buffer.WholeBuffer();
  return std::vector<uint8_t>(whole.begin(), whole.end());
}

bool VaultyUtils::Deserialize(std::span<const uint8_t> plaintext, StoredValues& out,
                              std::string& error) {
  return NrbfReader::Read(plaintext, out, error);
}

std::vector<uint8_t> VaultyUtils::Seal(const StoredValues& values, std::string_view passphrase,
                                       std::string& error) {
  auto plaintext = Serialize(values, error);
  // Encrypt is not reached when serializing failed, so error still holds the serializer's reason.
  if (!plaintext) return {};
  return Encryptor::Encrypt(*plaintext, passphrase, error);
}

bool VaultyUtils::Open(std::span<const uint8_t> blob, std::string_view passphrase,
                       StoredValues& out, std::string& error) {
  out.clear();
  auto plaintext = Encryptor::Decrypt(blob, passphrase, error);
  return plaintext && Deserialize(*plaintext, out, error);
}

std::string VaultyUtils::ToBase64(std::span<const uint8_t> bytes) {
  // Every started group of 3 bytes becomes 4 characters: 4 bytes give (4 + 2) / 3 = 2 groups, so 8
  // characters. EVP_EncodeBlock also writes a closing zero byte, which lands on the string's own
  // terminator.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

std::optional<std::vector<uint8_t>> VaultyUtils::FromBase64(std::string_view input) {
  // Spaces, tabs and line breaks anywhere are skipped, as .NET's decoder skips them.
  std::string compact;
  compact.reserve(input.size());
  for (char c : input) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') compact.push_back(c);
  }
  const std::string_view text = compact;
  // Empty input is valid and decodes to zero bytes, which callers can tell from the nullopt of a
  // malformed text.
  if (text.empty()) return std::vector<uint8_t>{};
  if (text.size() % 4 != 0) return std::nullopt;
  size_t pad = 0;
  if (text.back() == '=') ++pad;
  if (text.size() >= 2 && text[text.size() - 2] == '=') ++pad;
  // Only the counted padding at the end is exempt from the alphabet check, so a stray '=' is
  // refused: in "AA=A" pad is 1, the loop covers indexes 0 to 2 and stops at the '='.
  for (size_t i = 0; i < text.size() - pad; ++i) {
    const char c = text[i];
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '+' || c == '/';
    if (!ok) return std::nullopt;
  }
  std::vector<uint8_t> out(text.size() / 4 * 3);
  const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                static_cast<int>(text.size()));
  if (n < 0 || static_cast<size_t>(n) < pad) return std::nullopt;
  // EVP_DecodeBlock counts padding as decoded zero bytes, so they are cut off here: "QQ==" decodes
  // to 3 bytes, and less 2 for the padding leaves the single byte 0x41.
  out.resize(static_cast<size_t>(n) - pad);
  return out;
}

std::string VaultyUtils::GetPersistentPath(std::string_view id) {
  std::string path = engine::Application::PersistentDataPath();
  path += std::filesystem::path::preferred_separator;
  path += id;
  path += ".vaulty";
  return path;
}

std::vector<uint8_t> VaultyUtils::ReadFromDisk(const std::string& path, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return {};
  std::ifstream in;
  // On some platforms a directory can be opened as a stream, so it is left unopened on purpose and
  // ends in the "cannot open" error below.
  if (!std::filesystem::is_directory(path, ec)) in.open(path, std::ios::binary);
  if (!in.is_open()) {
    if (error)
      *error = "cannot open " + path + (errno ? ": " + std::string(std::strerror(errno)) : "");
    return {};
  }
  std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
  if (in.bad()) {
    if (error) *error = "cannot read " + path;
    return {};
  }
  return bytes;
}

}  // namespace CorvellaGames::VaultyModule
