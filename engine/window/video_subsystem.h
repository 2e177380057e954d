#pragma once
// SDL's video subsystem, held for as long as this lives (SDL counts the holders).

#include <string>
#include <string_view>

namespace Engine {

class VideoSubsystem {
public:
    /// What a caller accepts from SDL's choice of driver.
    enum class Drivers {
        Any,      ///< whatever SDL finds, an invisible one included (tests, offscreen pictures)
        Display,  ///< one that shows something; "offscreen" and "dummy" only when asked for by name
    };

    explicit VideoSubsystem(Drivers drivers = Drivers::Any);
    ~VideoSubsystem();
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;

    /// Whether SDL's video started; `Error()` says why not.
    [[nodiscard]] bool Ok() const { return m_ok; }
    [[nodiscard]] const std::string& Error() const { return m_error; }

    /// Whether `driver` shows nothing and `asked` (SDL_VIDEODRIVER's comma-separated names) does
    /// not name it: SDL falls back to such a driver on its own when there is no display.
    [[nodiscard]] static bool IsUnaskedInvisible(std::string_view driver, std::string_view asked);

private:
    bool m_ok = false;
    std::string m_error;
};

}  // namespace Engine
