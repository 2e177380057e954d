#pragma once
// How a force or torque given to a 3D body is applied.

namespace Engine {

enum class ForceMode {
    Force,    ///< continuous: kept and applied every fixed step until cleared (newtons, newton metres)
    Impulse,  ///< at once: changes the velocity now (newton seconds)
};

}  // namespace Engine
