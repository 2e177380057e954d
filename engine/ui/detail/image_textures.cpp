/*
 * Turns a picture path into a texture, looking in a cache first and loading the file on a miss.
 */
#include "engine/ui/detail/image_textures.h"

#include <SDL_image.h>

#include <filesystem>

#include "engine/assets.h"
#include "engine/log.h"

namespace Engine::detail {

SDL_Texture* ImageTextures::Get(const std::string& path) {
    auto it = m_textures.find(path);
    if (it != m_textures.end()) return it->second.get();
    const std::filesystem::path given(path);
    const std::filesystem::path file = given.is_absolute() ? given : AssetPath(path);
    TexturePtr texture(IMG_LoadTexture(m_renderer, file.c_str()));
    if (texture) {
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    } else {
        Log::Write("UI image " + file.string() + " did not load: " + IMG_GetError());
    }
    // A failed load is stored as null too, so later calls return nullptr without trying the file
    // again.
    return m_textures.emplace(path, std::move(texture)).first->second.get();
}

}  // namespace Engine::detail
