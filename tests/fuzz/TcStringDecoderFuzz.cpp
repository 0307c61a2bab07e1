// Malformed TC strings must be rejected without reading past the input; whatever decodes must
// survive a round trip through the encoder unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/iabtcf/TcStringDecoder.h"
#include "platform/iabtcf/TcStringEncoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto decoded = platform::iabtcf::TcStringDecoder::Decode(text);
  if (!decoded) return 0;
  auto again = platform::iabtcf::TcStringDecoder::Decode(
      platform::iabtcf::TcStringEncoder::Encode(*decoded));
  if (!again || again->core != decoded->core) std::abort();
  return 0;
}
