/*
 * Corrects the scroll position after the frame's updates and writes it back only when the limit
 * changed it.
 */
#include "game/screens/ScrollLimit.h"

#include <algorithm>

#include "engine/ui/ScrollRect.h"

float ScrollLimit::Limit(float p) const {
  // With a limit of 0.8, 0.9 becomes 0.8 and -0.02 becomes 0, while 0.03 stays 0.03.
  if (p > upperScrollLimit || p <= 0.05f) return std::clamp(p, 0.f, upperScrollLimit);
  return p;
}

void ScrollLimit::LateUpdate() {
  auto* view = scrollRect.Get();
  if (!view) return;
  const float p = view->VerticalNormalizedPosition();
  const float limited = Limit(p);
  if (limited != p) view->SetVerticalNormalizedPosition(limited);
}
