/*
 * Starts SDL video on construction and releases it on destruction, with m_ok recording whether
 * there is a hold to give back. For Drivers::Display, the driver SDL settled on is also compared
 * with the names in its driver hint, and an unrequested invisible one turns the start into a
 * failure.
 */
#include "engine/window/video_subsystem.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace Engine {
namespace {

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter: tolower is undefined for a negative char other than EOF.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool Names(std::string_view list, std::string_view driver) {
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        // Without a comma the count is npos, so this takes the whole remainder: "x11, Dummy" gives
        // "x11", then "Dummy", which matches "dummy".
        std::string_view name = list.substr(0, comma);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        if (SameName(name, driver)) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

}  // namespace

bool VideoSubsystem::IsUnaskedInvisible(std::string_view driver, std::string_view asked) {
    const bool invisible = SameName(driver, "offscreen") || SameName(driver, "dummy");
    return invisible && !Names(asked, driver);
}

VideoSubsystem::VideoSubsystem(Drivers drivers) {
    m_ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!m_ok) {
        m_error = SDL_GetError();
        return;
    }
    if (drivers != Drivers::Display) return;
    // With no display SDL quietly picks a driver that draws into memory: a window nobody sees,
    // running for ever. Only a caller who names that driver gets it.
    const char* current = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (current && IsUnaskedInvisible(current, asked ? asked : "")) {
        // Released here because m_ok becomes false, which makes the destructor skip its own quit.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_ok = false;
        m_error = std::string("only SDL's \"") + current + "\" driver, which shows nothing; SDL_VIDEODRIVER=" +
                  current + " asks for it";
    }
}

VideoSubsystem::~VideoSubsystem() {
    if (m_ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace Engine
