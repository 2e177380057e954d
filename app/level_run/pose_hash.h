#pragma once
// A fingerprint of where a run left its pieces, bit for bit: two platforms that step the same
// physics give the same text.

#include <string>
#include <vector>

#include "app/level_run/level_run.h"

namespace Zorvik::Brikolt::App {

/// 64-bit FNV-1a over each piece's index and the bits of its position and rotation, as 16 hex
/// digits.
[[nodiscard]] std::string PoseHash(const std::vector<PiecePose>& poses);

}  // namespace Zorvik::Brikolt::App
