#include "services/haptics/web_haptics.h"

#include <emscripten.h>

#include "engine/log.h"

// Browsers ignore vibrate before the page's first gesture; the page sets the flag at its end.
EM_JS(void, BrikoltVibrate, (int milliseconds), {
    if (Module.brikoltGestured && navigator.vibrate) navigator.vibrate(milliseconds);
});

namespace Zorvik::Brikolt::Services {

void WebHaptics::Initialize() { Engine::Log::Info("Haptics: navigator.vibrate after the first touch"); }

void WebHaptics::Pop() {
    Engine::Log::Info("Haptic pop");
    BrikoltVibrate(static_cast<int>(kPopMilliseconds));
}

}  // namespace Zorvik::Brikolt::Services
