#pragma once
// A press at a world point through the main camera this frame, and its release the next.

#include "engine/input/pointer.h"
#include "engine/math.h"
#include "engine/physics/camera.h"
#include "engine/runtime.h"

namespace Zorvik::Brikolt::Testing {

inline void PressAndRelease(Engine::Runtime& runtime, Engine::Vec3 world) {
    Engine::Vec2 at = Engine::Camera::Main()->WorldToScreenPoint(world);
    Engine::Pointer::Press(at);
    runtime.RunFrame();
    Engine::Pointer::Release(at);
    runtime.RunFrame();
}

}  // namespace Zorvik::Brikolt::Testing
