/*
 * Plays one state's clip at a time by writing sampled track values onto objects of the animator's
 * tree. Enter records the state's name and start time and resolves the track paths to targets
 * once; Sample turns the elapsed time into values and applies them, on entry while enabled and
 * again on updates. OnUpdate tests the transitions before sampling and takes at most one per
 * update. Setting a trigger or a bool only stores it; it takes effect when Holds reads it. An
 * empty m_state means nothing is playing.
 */
#include "engine/ui/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"

namespace Engine {
namespace {

// Paths name direct children, one segment per level, as the authored tree is laid out.
ObjectRef Resolve(const GameObject& root, std::string_view path) {
    const GameObject* at = &root;
    // "Knob/Glow" is taken as "Knob", then "Glow"; an empty path skips the loop and gives the root
    // itself.
    while (!path.empty() && at) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const GameObject* next = nullptr;
        for (const ObjectRef& child : at->Children()) {
            // The first child of that name wins; a later namesake is not tried, even if only it
            // has the rest of the path.
            if (const GameObject* c = child.Get(); c && c->Name() == segment) {
                next = c;
                break;
            }
        }
        // No match leaves null here, which ends the walk and returns an empty reference; Sample
        // skips that track.
        at = next;
    }
    return at ? at->Handle() : ObjectRef();
}

void Apply(GameObject& object, UiProperty property, float value) {
    switch (property) {
        case UiProperty::Scale:
        case UiProperty::ScaleX:
        case UiProperty::ScaleY: {
            Vec3 s = object.LocalScale();
            // Each test shuts out the other axis only, so Scale passes both; z keeps its value.
            if (property != UiProperty::ScaleY) s.x = value;
            if (property != UiProperty::ScaleX) s.y = value;
            object.SetLocalScale(s);
            break;
        }
        case UiProperty::AnchoredX:
        case UiProperty::AnchoredY:
            if (UiRect* rect = object.GetComponent<UiRect>()) {
                (property == UiProperty::AnchoredX ? rect->anchoredPosition.x : rect->anchoredPosition.y) = value;
            }
            break;
        case UiProperty::Alpha:
            for (const auto& c : object.Components()) {
                if (auto* graphic = dynamic_cast<Graphic*>(c.get())) graphic->color = graphic->color.WithAlpha(value);
            }
            break;
        case UiProperty::FillAmount:
            for (const auto& c : object.Components()) {
                if (auto* image = dynamic_cast<Image*>(c.get())) image->fillAmount = value;
            }
            break;
        case UiProperty::Active: object.SetActive(value >= 0.5f); break;
    }
}

}  // namespace

void Animator::OnEnable() {
    m_state.clear();
    const State* start = defaultState.empty() ? (m_states.empty() ? nullptr : &m_states.front()) : Find(defaultState);
    if (!m_playedWhileOff.empty()) start = Find(m_playedWhileOff);
    // Used up here, so the enable after this one starts the default state again.
    m_playedWhileOff.clear();
    // With no state to start, m_state stays empty and OnUpdate tries again on the next update.
    if (start) Enter(*start);
}

void Animator::OnUpdate() {
    if (m_state.empty()) {
        // States added after the animator was enabled: start the default one now.
        OnEnable();
        return;
    }
    const float time = StateTime();
    for (const AnimatorTransition& transition : m_transitions) {
        if (!Holds(transition, time)) continue;
        // Only the transition taken uses up its trigger; other triggers stay set.
        if (!transition.trigger.empty()) ResetTrigger(transition.trigger);
        Sample();  // a clip that has ended shows its last values before the next state starts
        // Holds has checked that this state exists, and states are never removed, so Find is not
        // null here.
        Enter(*Find(transition.to));
        return;
    }
    Sample();
}

void Animator::AddState(std::string name, AnimationClip clip) {
    auto it = std::find_if(m_states.begin(), m_states.end(), [&](const State& s) { return s.name == name; });
    if (it != m_states.end()) {
        it->clip = std::move(clip);
        // Entering again restarts the new clip from zero and rebuilds m_targets, which must match
        // its tracks by index.
        if (it->name == m_state) Enter(*it);
    } else {
        m_states.push_back({std::move(name), std::move(clip)});
    }
}

void Animator::AddTransition(AnimatorTransition transition) { m_transitions.push_back(std::move(transition)); }

bool Animator::HasState(std::string_view name) const { return Find(name) != nullptr; }

void Animator::Play(std::string_view state) {
    const State* s = Find(state);
    if (!s) {
        Log::Write("Animator has no state \"" + std::string(state) + "\"", Object().Id());
        return;
    }
    // Enter below makes CurrentState answer at once, but OnEnable clears m_state; the name kept
    // here lets the state start from its beginning then.
    if (!IsActiveAndEnabled()) m_playedWhileOff = s->name;
    Enter(*s);
}

void Animator::SetTrigger(std::string_view name) {
    if (!IsTriggerSet(name)) m_triggers.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) { std::erase(m_triggers, name); }

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(m_triggers.begin(), m_triggers.end(), name) != m_triggers.end();
}

void Animator::SetBool(std::string_view name, bool value) {
    for (auto& [key, stored] : m_bools) {
        if (key == name) {
            stored = value;
            return;
        }
    }
    m_bools.emplace_back(std::string(name), value);
}

bool Animator::GetBool(std::string_view name) const {
    for (const auto& [key, stored] : m_bools) {
        if (key == name) return stored;
    }
    return false;
}

float Animator::StateTime() const { return m_state.empty() ? 0.0f : static_cast<float>(Now() - m_enteredAt); }

const Animator::State* Animator::Find(std::string_view name) const {
    for (const State& s : m_states) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

double Animator::Now() const {
    const Runtime* runtime = Runtime::Current();
    if (!runtime) return 0.0;
    return unscaledTime ? runtime->Time().UnscaledTime() : runtime->Time().Time();
}

void Animator::Enter(const State& state) {
    m_state = state.name;
    m_enteredAt = Now();
    m_targets.clear();
    for (const AnimationTrack& track : state.clip.tracks) m_targets.push_back(Resolve(Object(), track.path));
    // While the animator is off nothing is written to the tree; OnEnable enters the state again
    // and samples then.
    if (IsActiveAndEnabled()) Sample();
}

void Animator::Sample() {
    const State* state = Find(m_state);
    if (!state) return;
    const AnimationClip& clip = state->clip;
    float time = StateTime();
    const float length = clip.Length();
    // A 2 s loop at 5 s samples at 1 s. Zero length is left out because fmod by zero gives NaN.
    if (clip.loop && length > 0.0f) time = std::fmod(time, length);
    // Index by position: an Active key may switch this animator off part way; the rest still apply.
    for (std::size_t i = 0; i < clip.tracks.size() && i < m_targets.size(); ++i) {
        if (GameObject* target = m_targets[i].Get())
            Apply(*target, clip.tracks[i].property, clip.tracks[i].Sample(time));
    }
}

bool Animator::Holds(const AnimatorTransition& transition, float clipTime) const {
    if (!transition.from.empty() && transition.from != m_state) return false;
    if (!Find(transition.to)) return false;
    const bool hasTrigger = !transition.trigger.empty();
    // Otherwise an any-state transition on a bool would re-enter its own state every update while
    // the bool matched, holding the clip at its start.
    if (transition.from.empty() && transition.to == m_state && !hasTrigger) return false;
    if (hasTrigger && !IsTriggerSet(transition.trigger)) return false;
    const bool hasBool = !transition.boolName.empty();
    if (hasBool && GetBool(transition.boolName) != transition.boolValue) return false;
    // clipTime is not wrapped for loops, so a 2 s loop passes this test from 2 s onwards, not just
    // at one instant.
    if (transition.atEnd || (!hasTrigger && !hasBool)) {
        const State* current = Find(m_state);
        if (!current || clipTime < current->clip.Length()) return false;
    }
    return true;
}

}  // namespace Engine
