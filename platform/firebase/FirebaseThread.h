// The one thread on which every part of the Firebase stand-in answers (app start, and what
// later parts add), as the real SDK completes its tasks off the main thread.
#pragma once

#include "platform/common/SdkThread.h"

namespace platform::firebase {

SdkThread& FirebaseThread();

}  // namespace platform::firebase
