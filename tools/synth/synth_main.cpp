// brikolt-synth OUTPUT_DIR: writes every sound file of the game into OUTPUT_DIR.

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "tools/synth/sound_files.h"
#include "tools/synth/ogg_writer.h"

// Exits with 2 on wrong usage, 1 when the folder or a file cannot be made, and 0 once every file
// is written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: brikolt-synth OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    // A folder that already exists is not an error.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "brikolt-synth: %s: %s\n", folder.string().c_str(), ec.message().c_str());
        return 1;
    }
    for (const Zorvik::Brikolt::Synth::SoundFile& file : Zorvik::Brikolt::Synth::SoundFiles()) {
        std::string error;
        // The first failure ends the run; files written before it stay in the folder.
        if (!Zorvik::Brikolt::Synth::WriteOgg(folder / file.fileName, file.make(), file.quality, error)) {
            std::fprintf(stderr, "brikolt-synth: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
