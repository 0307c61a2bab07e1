// A conversion value of the analytics event catalogue (fine value, coarse value, lock window).
// A plain value record; safe to copy anywhere.
#pragma once

#include <string>

namespace CorvellaGames::TracelyModule::Models {

enum class CoarseValue { Low = 0, Medium = 1, High = 2 };

struct ConversionValue {
  int FineValue = 0;
  CoarseValue _coarseValue = CoarseValue::Low;
  bool LockWindow = false;

  ConversionValue() = default;
  ConversionValue(int fineValue, CoarseValue coarseValue, bool lockWindow)
      : FineValue(fineValue), _coarseValue(coarseValue), LockWindow(lockWindow) {}
  ConversionValue(int fineValue, int coarseValue, bool lockWindow)
      : ConversionValue(fineValue, static_cast<enum CoarseValue>(coarseValue), lockWindow) {}

  // "low", "medium" or "high".
  std::string CoarseValueText() const;
  // "{FineValue};{coarse};{True|False}".
  std::string ToString() const;
  bool operator==(const ConversionValue&) const = default;
};

}  // namespace CorvellaGames::TracelyModule::Models
