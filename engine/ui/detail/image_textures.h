#pragma once
// The PNG pictures images draw, loaded once per path on one renderer.

#include <SDL.h>

#include <map>
#include <string>

#include "engine/ui/detail/ttf_handles.h"

namespace Engine::detail {

class ImageTextures {
public:
    explicit ImageTextures(SDL_Renderer* renderer) : m_renderer(renderer) {}

    /// The picture at `path` (relative to the assets folder, or absolute); nullptr when it does
    /// not load, which is logged once.
    SDL_Texture* Get(const std::string& path);

private:
    SDL_Renderer* m_renderer;
    std::map<std::string, TexturePtr> m_textures;
};

}  // namespace Engine::detail
