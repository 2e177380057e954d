#pragma once
// Every heap allocation made through operator new in this program is counted.

#include <cstdint>

namespace Bench {

/// Allocations so far, on every thread.
[[nodiscard]] std::uint64_t AllocationCount();

}  // namespace Bench
