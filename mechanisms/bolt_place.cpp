/*
 * Keeps a single index into boltSeats that GetSeat raises and RemoveSeat lowers; which bolt holds
 * which seat is not recorded.
 */
#include "mechanisms/bolt_place.h"

#include <algorithm>

#include "engine/log.h"

namespace Zorvik::Brikolt {

void BoltPlace::OnCreate() { Instance = this; }

Engine::ObjectRef BoltPlace::GetSeat() {
    ++lastAssignIndex;
    if (lastAssignIndex >= static_cast<int>(boltSeats.size())) {
        Engine::Log::Write("No More Seat Available", ObjectHandle().Id());
        return {};
    }
    return boltSeats[static_cast<std::size_t>(lastAssignIndex)];
}

void BoltPlace::RemoveSeat() { lastAssignIndex = std::max(lastAssignIndex - 1, -1); }

// With 3 seats and 5 requests the index stands at 4, and min(5, 3) gives 3.
int BoltPlace::TakenSeats() const { return std::min(lastAssignIndex + 1, static_cast<int>(boltSeats.size())); }

}  // namespace Zorvik::Brikolt
