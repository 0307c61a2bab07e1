// Decodes RIFF/WAVE bytes into float samples. Pure and thread-safe; every length in the file is
// checked against the buffer, so damaged input gives an error, never an out-of-bounds read.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct DecodedWav {
  int channels = 0;
  int frequency = 0;
  std::vector<float> samples;  // interleaved, -1..1
};

// Returns false and sets *error on failure; more than two channels are refused.
bool DecodeWav(std::span<const uint8_t> bytes, DecodedWav& out, std::string* error);

}  // namespace engine
