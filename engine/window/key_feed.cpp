/*
 * Matches fresh key-downs by scancode, the key's position, so the keyboard layout does not affect
 * the result.
 */
#include "engine/window/key_feed.h"

namespace Engine {

std::optional<Key> KeyOf(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || event.key.repeat != 0) return std::nullopt;
    switch (event.key.keysym.scancode) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK: return Key::Back;
        default: return std::nullopt;
    }
}

}  // namespace Engine
