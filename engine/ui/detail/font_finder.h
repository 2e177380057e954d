#pragma once
// Finds the font files the UI draws with: through fontconfig, or among the assets on the web.

#include <string>
#include <string_view>

namespace Engine::detail {

/// The file fontconfig picks for `pattern` ("DejaVu Sans", "DejaVu Sans:bold"); empty when
/// it has none, or only a font of another family. Looked up once per pattern.
[[nodiscard]] std::string FindFontFile(std::string_view pattern);

}  // namespace Engine::detail
