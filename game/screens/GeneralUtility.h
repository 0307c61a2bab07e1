// The game's quick network check: one query of the device's reachability, no request.
#pragma once

namespace CustomUtility {

class GeneralUtility {
 public:
  // True when the device reports carrier data or a local network; else logs
  // "Error. Check internet connection!" and returns false.
  static bool CheckInternetConnection();
};

}  // namespace CustomUtility
