#pragma once
// Plays named states, each an AnimationClip, on its object's tree, on game time. States change
// by Play, or by authored transitions on triggers, bools and clip ends, checked once a frame.
// Enabling the animator starts its default state again, unless a state was played while it was
// off: that one starts instead, so a caller that plays a state just before the animator's
// object comes on is not overruled by the default.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui/animation_clip.h"
#include "engine/ui/animator_transition.h"

namespace Engine {

class Animator : public Component {
public:
    /// After the game's updates (so their triggers count this frame), before the tweens.
    static constexpr int kExecutionOrder = 900;

    /// The state entered when enabled; empty: the first state added.
    std::string defaultState;
    /// Plays on unscaled time, so it keeps moving while the game is paused (panels shown over
    /// a paused game).
    bool unscaledTime = false;

    void OnEnable() override;
    void OnUpdate() override;

    /// Adds (or replaces) a state.
    void AddState(std::string name, AnimationClip clip);
    /// Adds a transition; transitions are checked in the order added, the first that holds wins.
    void AddTransition(AnimatorTransition transition);
    /// True when a state of this name was added.
    [[nodiscard]] bool HasState(std::string_view name) const;

    /// Enters `state` from its start now (its first values are applied at once while the
    /// animator is enabled; while it is off, the state starts when it is enabled). An unknown
    /// state is logged and ignored.
    void Play(std::string_view state);
    /// Sets a trigger; it stays set until a transition uses it or it is reset.
    void SetTrigger(std::string_view name);
    /// Clears a trigger that no transition has used yet.
    void ResetTrigger(std::string_view name);
    /// True while the trigger is set and unused.
    [[nodiscard]] bool IsTriggerSet(std::string_view name) const;
    /// Sets a bool that transitions read each frame.
    void SetBool(std::string_view name, bool value);
    /// False for a bool never set.
    [[nodiscard]] bool GetBool(std::string_view name) const;

    /// The state playing; empty before any.
    [[nodiscard]] const std::string& CurrentState() const { return m_state; }
    /// Seconds since the current state was entered.
    [[nodiscard]] float StateTime() const;

private:
    struct State {
        std::string name;
        AnimationClip clip;
    };
    [[nodiscard]] const State* Find(std::string_view name) const;
    [[nodiscard]] double Now() const;
    void Enter(const State& state);
    void Sample();
    [[nodiscard]] bool Holds(const AnimatorTransition& transition, float clipTime) const;

    std::vector<State> m_states;
    std::vector<AnimatorTransition> m_transitions;
    std::vector<std::string> m_triggers;
    std::vector<std::pair<std::string, bool>> m_bools;
    std::string m_state;
    std::string m_playedWhileOff;  // entered on the next enable in place of the default
    double m_enteredAt = 0.0;
    std::vector<ObjectRef> m_targets;  // one per track of the current state's clip
};

}  // namespace Engine
