#include "engine/input/keyboard.h"

#include <array>

#include "engine/runtime.h"

namespace Engine {
namespace {

constexpr std::size_t kKeys = 1;

// The frame each key's last press is seen by; 0: never pressed.
std::array<std::uint64_t, kKeys> g_downFrame{};

std::uint64_t ThisFrame() {
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->Time().FrameCount() : 0;
}

}  // namespace

void Keyboard::Press(Key key) { g_downFrame[static_cast<std::size_t>(key)] = ThisFrame() + 1; }

void Keyboard::Reset() { g_downFrame = {}; }

bool Keyboard::GetKeyDown(Key key) {
    const std::uint64_t frame = g_downFrame[static_cast<std::size_t>(key)];
    return frame != 0 && frame == ThisFrame();
}

}  // namespace Engine
