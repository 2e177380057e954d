/*
 * Checks an address's form before passing it to a replaceable opener, which is SDL's own unless
 * SetUrlOpener has set another. The result is whatever that opener reports.
 */
#include "engine/window/open_url.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/log.h"
#include "engine/printable.h"

namespace Engine {
namespace {

bool SystemOpen(std::string_view address) { return SDL_OpenURL(std::string(address).c_str()) == 0; }

// The function-local static is built on first use, so it is ready even for calls made during
// static initialisation.
std::function<bool(std::string_view)>& Opener() {
    static std::function<bool(std::string_view)> opener = SystemOpen;
    return opener;
}

bool IsWebAddress(std::string_view address) {
    std::string lower(address.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    bool scheme = lower.rfind("https://", 0) == 0 || lower.rfind("http://", 0) == 0;
    bool clean = std::none_of(address.begin(), address.end(),
                              [](unsigned char c) { return c < 0x21 || c == 0x7f; });  // no spaces or controls
    return scheme && clean && address.size() > lower.find("//") + 2;
}

}  // namespace

bool OpenUrl(std::string_view address) {
    if (!IsWebAddress(address)) {
        Log::Write("Not opening '" + Printable(address) + "': only http and https addresses are opened");
        return false;
    }
    return Opener()(address);
}

void SetUrlOpener(std::function<bool(std::string_view)> opener) { Opener() = opener ? std::move(opener) : SystemOpen; }

}  // namespace Engine
