#pragma once
// Turns SDL's key events into the game's keys (Engine::Keyboard): Escape and a phone's back key
// are Back. Held keys repeat in SDL; a repeat is not a new press.

#include <SDL.h>

#include <optional>

#include "engine/input/keyboard.h"

namespace Engine {

/// The game's key a fresh key press stands for; none for anything else.
[[nodiscard]] std::optional<Key> KeyOf(const SDL_Event& event);

}  // namespace Engine
