#pragma once
// A non-tappable level part; it only takes the level's depth offset, once.

#include "engine/component.h"

namespace Zorvik::Brikolt {

class PropBase : public Engine::Component {
public:
    void OnStart() override { SetZOffset(); }
    void SetZOffset();
};

}  // namespace Zorvik::Brikolt
