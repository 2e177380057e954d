#include "services/haptics/web_haptics.h"

#include <emscripten.h>

#include "engine/log.h"

namespace Brikolt::Services {

void WebHaptics::Initialize() { Engine::Log::Info("Haptics: navigator.vibrate after the first touch"); }

void WebHaptics::Pop() {
    Engine::Log::Info("Haptic pop");
    EM_ASM(
        {
            if (Module.brikoltGestured && navigator.vibrate) navigator.vibrate($0);
        },
        kPopMilliseconds);
}

}  // namespace Brikolt::Services
