/*
 * Pairs a successful video start with one quit; a failed start keeps SDL's message and quits
 * nothing.
 */
#include "engine/window/video_subsystem.h"

#include <SDL.h>

namespace Engine {

VideoSubsystem::VideoSubsystem() {
    m_ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!m_ok) m_error = SDL_GetError();
}

VideoSubsystem::~VideoSubsystem() {
    if (m_ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace Engine
