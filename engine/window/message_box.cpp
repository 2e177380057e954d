/*
 * Shows SDL's modal error box without a parent window, so none need exist.
 */
#include "engine/window/message_box.h"

#include <SDL.h>

namespace Engine {

void ShowErrorBox(const std::string& title, const std::string& message) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

}  // namespace Engine
