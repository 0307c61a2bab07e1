// Encodes a TC string record as IAB TCF version 2 text: the core segment, then the
// vendors-disclosed segment when the record has one. Vendor sets take the shorter of the bit
// field and range forms. The consent SDK stand-in uses it to write the player's choice.
#pragma once

#include <string>

#include "platform/iabtcf/TcString.h"

namespace platform::iabtcf {

class TcStringEncoder {
 public:
  static std::string Encode(const TcString& tcString);
};

}  // namespace platform::iabtcf
