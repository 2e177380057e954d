#pragma once
// What a rewarded video pays out through: called with true once the reward is earned, never
// with false, and not at all when the video fails or is closed early.

#include <functional>

using RewardCallback = std::function<void(bool)>;
