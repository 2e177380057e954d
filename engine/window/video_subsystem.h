#pragma once
// SDL's video subsystem, held for as long as this lives (SDL counts the holders).

#include <string>

namespace Engine {

class VideoSubsystem {
public:
    VideoSubsystem();
    ~VideoSubsystem();
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;

    /// Whether SDL's video started; `Error()` says why not.
    [[nodiscard]] bool Ok() const { return m_ok; }
    [[nodiscard]] const std::string& Error() const { return m_error; }

private:
    bool m_ok = false;
    std::string m_error;
};

}  // namespace Engine
