// What a store reports to its owner's error callback. Only CorruptedFile is ever reported: a
// store that could not be opened (it then starts empty) or sealed (nothing was written).
#pragma once

#include <cstdint>
#include <functional>

namespace CorvellaGames::VaultyModule {

enum class VaultyError : int32_t { Unknown = 0, CorruptedFile = 1 };

const char* VaultyErrorName(VaultyError error);  // "Unknown", "CorruptedFile"

// Called on the thread that opened or saved the store (a worker for Vaulty::PreferencesAsync).
using VaultyErrorHandler = std::function<void(VaultyError)>;

}  // namespace CorvellaGames::VaultyModule
