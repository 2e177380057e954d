#pragma once
// Keeps the object it sits on alive across scene loads.

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/runtime.h"

namespace Zorvik::Brikolt {

class DoNotDestroy : public Engine::Component {
public:
    void OnCreate() override { Engine::Runtime::Current()->DontDestroyOnLoad(Object()); }
};

}  // namespace Zorvik::Brikolt
