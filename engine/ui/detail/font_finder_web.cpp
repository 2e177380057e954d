// The web build's fonts: the page ships DejaVu Sans and its bold as assets (fonts/).

#include "engine/ui/detail/font_finder.h"

#include <system_error>

#include "engine/assets.h"

namespace Engine::detail {

std::string FindFontFile(std::string_view pattern) {
    const std::filesystem::path file =
        AssetPath(pattern.ends_with(":bold") ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf");
    std::error_code error;
    return std::filesystem::exists(file, error) ? file.string() : std::string();
}

}  // namespace Engine::detail
