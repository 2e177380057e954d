/*
 * Looks the setting up on each call; while it is on, 0.4 seconds becomes 0.1.
 */
#include "ui/motion/reduce_motion.h"

#include "vocabulary/prefs_handler.h"

namespace Zorvik::Brikolt::ReduceMotion {

bool IsOn() { return PrefsHandler::GetBool(Key); }

float Seconds(float seconds) { return IsOn() ? seconds * kTweenShare : seconds; }

}  // namespace Zorvik::Brikolt::ReduceMotion
