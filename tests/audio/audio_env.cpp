/*
 * Gives the audio tests a uniquely named temporary folder that is deleted with its object;
 * creation failures throw, deletion errors are ignored.
 */
#include "tests/audio/audio_env.h"

#include <stdexcept>
#include <system_error>

namespace AudioTest {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brikolt-audio-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

}  // namespace AudioTest
