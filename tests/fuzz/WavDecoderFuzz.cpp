// Damaged WAV files must give an error, never a read outside the buffer.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/anim/SkeletonData.h"
#include "engine/audio/WavDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::DecodedWav wav;
  std::string error;
  engine::DecodeWav(std::span<const uint8_t>(data, size), wav, &error);
  // The same bytes as a skeleton data file: malformed JSON must come back as an error too.
  engine::SkeletonData::FromJsonText(std::string_view(reinterpret_cast<const char*>(data), size),
                                     &error);
  return 0;
}
