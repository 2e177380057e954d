#pragma once
// The bolt tray of a level: its seats are handed out and taken back like a stack.

#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace Zorvik::Brikolt {

class BoltPlace : public Engine::Component {
public:
    /// The tray of the current level; the last one created wins.
    static inline Engine::Ref<BoltPlace> Instance;

    /// The seats, in the order they are handed out.
    std::vector<Engine::ObjectRef> boltSeats;
    /// Index of the last seat handed out; -1: none.
    int lastAssignIndex = -1;

    void OnCreate() override;

    /// The next free seat. With none left it logs "No More Seat Available" and returns none;
    /// the request still counts, so a later RemoveSeat balances it.
    [[nodiscard]] Engine::ObjectRef GetSeat();
    /// Takes the last handed-out seat back; never below -1.
    void RemoveSeat();
    /// How many seats are taken now (requests past the last seat not counted).
    [[nodiscard]] int TakenSeats() const;
};

}  // namespace Zorvik::Brikolt
