#pragma once
// When an animator moves from one state to another. Every condition given must hold; a
// transition with none waits for the end of the clip.

#include <string>

namespace Engine {

struct AnimatorTransition {
    /// The state it leaves; empty: any state (but never into the state already playing,
    /// unless a trigger asks for it).
    std::string from{};
    std::string to{};
    /// Needs this trigger set, and uses it up; empty: no trigger.
    std::string trigger{};
    /// Needs this bool to read `boolValue`; empty: no bool.
    std::string boolName{};
    bool boolValue = true;
    /// Needs the current clip to have reached its length (a looping one: one pass).
    bool atEnd = false;
};

}  // namespace Engine
