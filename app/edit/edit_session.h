#pragma once
// What the editor does with a layout, apart from the window: the save, which proves the
// layout and writes it whole or not at all.

#include <filesystem>
#include <string>
#include <vector>

#include "app/edit/level_document.h"

namespace Zorvik::Brikolt::App {

struct SaveResult {
    bool saved = false;
    std::string message;                ///< one line: what was written, or why not (the prover's first problem)
    std::vector<std::string> problems;  ///< every problem the prover found
};

/// Proves `document` as level `number` and, when it passes, writes it over its file (through a
/// temporary file, flushed, then renamed). `scratch` holds the proof's copies.
[[nodiscard]] SaveResult SaveLevel(const LevelDocument& document, int number, const std::filesystem::path& scratch);

/// The level number a file stands for: N for "Level-N.json", else the first level the tap
/// order rule applies to, so an unnumbered file is held to every check.
[[nodiscard]] int LevelNumberOf(const std::filesystem::path& file);

}  // namespace Zorvik::Brikolt::App
