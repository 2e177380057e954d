#pragma once
// Turns SDL's mouse and touch events into the primary pointer (Engine::Pointer), in view pixels.
// The mouse's first button and the first finger are the pointer; whichever goes down first owns
// it until it comes up, and everything else waits. A press over a letterbox bar is not a press;
// an owned pointer that moves or comes up over a bar is held at the view's edge.

#include <SDL.h>

#include "engine/math.h"
#include "engine/window/letterbox.h"

namespace Engine {

class PointerFeed {
public:
    /// Feeds one event; true when it moved the pointer. `windowSize` is the window's size in
    /// window coordinates (touch positions come as fractions of it).
    bool Handle(const SDL_Event& event, const ViewMapping& mapping, Vec2 windowSize);
    /// The window lost the pointer (focus gone): a held press comes up where it was last seen.
    void Cancel();
    /// Whether a press is held.
    [[nodiscard]] bool IsHeld() const { return m_source != Source::None; }

private:
    enum class Source { None, Mouse, Finger };

    bool Down(Source source, SDL_FingerID finger, Vec2 windowPoint, const ViewMapping& mapping);
    bool Moved(Source source, SDL_FingerID finger, Vec2 windowPoint, const ViewMapping& mapping);
    bool Up(Source source, SDL_FingerID finger, Vec2 windowPoint, const ViewMapping& mapping);
    [[nodiscard]] bool Owns(Source source, SDL_FingerID finger) const;

    Source m_source = Source::None;
    SDL_FingerID m_finger = 0;
    Vec2 m_last;
};

}  // namespace Engine
