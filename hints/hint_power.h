#pragma once
// The stored hint power, as every way of earning it adds to it.

namespace Zorvik::Brikolt {

/// Adds `amount` to the stored "HintPower".
void AddHintPower(int amount);
/// A rewarded video's payout: the reward effect plays and `amount` is added.
void GiveVideoHintReward(int amount);

}  // namespace Zorvik::Brikolt
