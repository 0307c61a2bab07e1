// Decodes IAB TCF version 2 consent strings (the core segment and the vendors-disclosed
// segment; the publisher segment is checked for its alphabet and skipped).
// Malformed input (bad characters, a short segment, a wrong version, broken ranges) gives no
// record and a reason; the decoder never reads past the end of its input. Pure function.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/iabtcf/TcString.h"

namespace platform::iabtcf {

class TcStringDecoder {
 public:
  static std::optional<TcString> Decode(std::string_view text, std::string* error = nullptr);
};

}  // namespace platform::iabtcf
