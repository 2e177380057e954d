#pragma once
// The root component of every level: the move budget and count, the end-of-moves
// notification, and the carriers that flung pieces fly away on.

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace Zorvik::Brikolt {

class InteractableProp;

class LevelManager : public Engine::Component {
public:
    static inline Engine::Ref<LevelManager> Instance;

    int totalMoves = 0;
    /// Moves counted so far, less those undone.
    int userMoves = 0;
    int rigidbodyCount = 2;
    /// Carriers made in advance, inactive, newest last (the top of the stack).
    std::vector<Engine::ObjectRef> rigidbodiesStack;
    /// Every piece of the level in its fixed order.
    std::vector<Engine::Ref<InteractableProp>> levelProps;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void RegisterMove(bool isToRegister);
    /// Raises the end of moves if the budget is used up, unless `move` (the counted move that
    /// scheduled this check) has been undone since.
    void CheckLevelCompletion(std::uint64_t move);
    /// A carrier: one made in advance while any are left, else a new active copy.
    [[nodiscard]] Engine::ObjectRef GetRigidBodyObject();
    void SpawnRigidbodies();

private:
    // Counted moves not undone, oldest first; an undo takes back the newest.
    std::vector<std::uint64_t> standingMoves;
    std::uint64_t lastMove = 0;
};

}  // namespace Zorvik::Brikolt
