/*
 * Looks up both font patterns of TextTextures on a worker thread, dropping the returned paths.
 */
#include "engine/ui/font_prefetch.h"

#include "engine/ui/detail/font_finder.h"
#include "engine/ui/detail/text_textures.h"

namespace Engine {

#ifdef __EMSCRIPTEN__
FontPrefetch::FontPrefetch() = default;
FontPrefetch::~FontPrefetch() = default;
#else
FontPrefetch::FontPrefetch()
    : m_worker([] {
          for (const char* pattern : detail::TextTextures::kFontPatterns) (void)detail::FindFontFile(pattern);
      }) {}

// Destroying a std::thread that is still joinable would end the program.
FontPrefetch::~FontPrefetch() { m_worker.join(); }
#endif

}  // namespace Engine
