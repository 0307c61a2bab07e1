/*
 * Sets the shared flag to false each time the component wakes, then logs it.
 */
#include "game/screens/HellHeavenAB.h"

#include "engine/Log.h"

namespace CustomUtility {

void HellHeavenAB::Awake() {
  HeavenHellRemoved = false;
  engine::Log::Plain(std::string("HeavenHellRemoved: ") + (HeavenHellRemoved ? "True" : "False"));
}

}  // namespace CustomUtility
